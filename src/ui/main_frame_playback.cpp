// Sound from the window: the preview of a note when it is entered or read,
// the playback commands with their double presses, pausing and resuming,
// the cursor that follows the music, and the two tempo commands.
//
// The driver reports started events and the natural end on its worker
// thread; those reports only remember the event and post the work to the
// interface thread, where every change to the cursor and the window's state
// is made.
#include <wx/timer.h>

#include <algorithm>
#include <charconv>
#include <utility>

#include "core/announcer/object_announcer.h"
#include "playback/metronome.h"
#include "playback/midi_preview.h"
#include "playback/score_events.h"
#include "playback/settings_options.h"
#include "ui/main_frame.h"
#include "ui/playback_session.h"

namespace brevino {
namespace {

constexpr int READY_POLL_MS = 100;
constexpr int MIN_TEMPO = 20;
constexpr int MAX_TEMPO = 400;

// A preview that sounds through the mixer's channel settings instead of the
// driver's plain preview.
PlaybackEvent mixer_preview(const Staff& staff, const Note& note, bool whole_chord) {
    const int program = staff.midi_program;
    PlaybackEvent event{
        .start = 0.0,
        .duration = program >= 24 && program <= 39 ? 0.65 : 0.4,
        .program = program,
        .channel = staff.percussion ? PERCUSSION_CHANNEL : 0,
        .volume = staff.volume,
        .pan = staff.pan,
    };
    for (const Pitch& pitch : note.pitches) {
        event.notes.push_back(staff_midi_note(staff, pitch));
        if (!whole_chord) {
            break;
        }
    }
    return event;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A whole number from 20 to 400, or nothing.
std::optional<int> tempo_of(const std::string& answer) {
    const std::string text = trimmed(answer);
    int tempo = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), tempo);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        tempo < MIN_TEMPO || tempo > MAX_TEMPO) {
        return std::nullopt;
    }
    return tempo;
}

std::string without_trailing_full_stops(std::string text) {
    while (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

// The label proper of a menu text, before its shortcut.
std::string label_of(const std::string& text) {
    return text.substr(0, text.find('\t'));
}

}  // namespace

// --- Note previews ---

void MainFrame::_preview_note(const Event& event) {
    const Note* note = event.as_note();
    // A preview would cut off the music being played (the driver plays one
    // thing at a time); reading along while it plays stays silent.
    if (note == nullptr || playback_->active) {
        return;
    }
    const Score& score = editor_->score();
    const Staff& staff = editor_->staff();
    const bool any_solo = std::any_of(score.staves.begin(), score.staves.end(),
                                      [](const Staff& other) { return other.solo; });
    if (staff.muted || (any_solo && !staff.solo)) {
        return;
    }
    const bool whole_chord = settings_.sound.play_whole_chord;
    bool started = false;
    if (staff.percussion || staff.volume != 100 || staff.pan != 64) {
        started = midi_preview_->play_events({mixer_preview(staff, *note, whole_chord)});
    } else {
        // A transposing staff sounds transposed.
        Note sounding = *note;
        for (Pitch& pitch : sounding.pitches) {
            pitch = transpose_pitch(pitch, staff.transposition);
        }
        started = midi_preview_->play(sounding, staff.midi_program, whole_chord);
    }
    if (!started) {
        _note_sound_failure();
    }
}

void MainFrame::_note_sound_failure() {
    // While the SoundFont still loads there is no failure to tell; once the
    // synthesizer has failed, the user hears why a single time.
    if (!midi_preview_->failure() || sound_failure_told_) {
        return;
    }
    sound_failure_told_ = true;
    sound_notice_ = t_("playback_unavailable", {{"error", _sound_failure_reason()}});
}

std::string MainFrame::_sound_failure_reason() const {
    const std::string error = midi_preview_->error();
    const std::optional<SynthFailure> failure = midi_preview_->failure();
    if (t_.language() != "cs" || !failure) {
        // The driver's own texts are English.
        return error.empty() ? "unknown audio error" : error;
    }
    switch (*failure) {
        case SynthFailure::no_audio_output:
            return "nepodařilo se otevřít žádný zvukový výstup";
        case SynthFailure::soundfont_unusable:
            return "SoundFont chybí nebo ho nelze načíst";
        case SynthFailure::other:
            break;
    }
    return error.empty() ? "neznámá chyba zvuku" : error;
}

// --- Commands ---

bool MainFrame::_handle_playback_shortcut(const std::string& shortcut, bool auto_repeat) {
    struct Command {
        const char* action;
        bool restartable;
    };
    static constexpr Command COMMANDS[] = {{"play_all", true},       {"play_staff", true},
                                           {"play_voice", true},     {"play_measure", false},
                                           {"play_arpeggio", false}, {"playback_tempo", false}};
    const auto found =
        std::find_if(std::begin(COMMANDS), std::end(COMMANDS),
                     [&](const Command& c) { return _is_shortcut(c.action, shortcut); });
    if (found == std::end(COMMANDS)) {
        return false;
    }
    if (auto_repeat) {
        // A held key plays nothing more, and a later press is a fresh one.
        playback_->shortcuts.forget();
        return true;
    }
    const bool from_start = playback_->shortcuts.press(shortcut, found->restartable);
    const std::string_view action = found->action;
    if (action == "play_all") {
        _play_all(from_start);
    } else if (action == "play_staff") {
        _play_staff(from_start);
    } else if (action == "play_voice") {
        _play_voice(from_start);
    } else if (action == "play_measure") {
        _play_measure();
    } else if (action == "play_arpeggio") {
        _play_arpeggio();
    } else {
        _playback_tempo();
    }
    return true;
}

void MainFrame::_run_playback_command(MenuCommand command) {
    switch (command) {
        case MenuCommand::PLAY_ALL:
            return _play_all(false);
        case MenuCommand::PLAY_STAFF:
            return _play_staff(false);
        case MenuCommand::PLAY_VOICE:
            return _play_voice(false);
        case MenuCommand::PLAY_MEASURE:
            return _play_measure();
        case MenuCommand::PLAY_ARPEGGIO:
            return _play_arpeggio();
        case MenuCommand::PAUSE_PLAYBACK:
            return _pause_playback();
        case MenuCommand::PLAYBACK_TEMPO:
            return _playback_tempo();
        case MenuCommand::INSERT_TEMPO:
            return _insert_tempo();
        default:
            return;
    }
}

ScoreEventsOptions MainFrame::_metronome_options(ScoreEventsOptions options) const {
    return with_metronome(settings_.metronome, std::move(options));
}

ScoreEventsOptions MainFrame::_from_cursor(bool from_start) const {
    ScoreEventsOptions options;
    if (!from_start) {
        options.start_measure_index = editor_->cursor().measure;
        options.start_position = editor_->position_in_measure();
    }
    return options;
}

void MainFrame::_play_all(bool from_start) {
    PlaybackSession& session = *playback_;
    const Cursor& cursor = editor_->cursor();
    const PlaybackCursorKey here{cursor.staff, cursor.voice, cursor.measure,
                                 editor_->position_in_measure()};
    if (session.resume_events && session.resume_cursor == here && !from_start) {
        std::vector<PlaybackEvent> remaining = *session.resume_events;
        _start_playback(std::move(remaining), t_("playback_resumed"));
        return;
    }
    session.resume_events.reset();
    session.resume_cursor.reset();
    _start_playback(score_events(editor_->score(), _metronome_options(_from_cursor(from_start))),
                    t_("playing_all"));
}

void MainFrame::_play_staff(bool from_start) {
    ScoreEventsOptions options = _from_cursor(from_start);
    const int staff = editor_->cursor().staff;
    options.staff_indices = std::set<int>{staff};
    _start_playback(
        score_events(editor_->score(), _metronome_options(std::move(options))),
        t_("playing_staff", {{"number", staff + 1}, {"instrument", editor_->staff().name}}));
}

void MainFrame::_play_voice(bool from_start) {
    ScoreEventsOptions options = _from_cursor(from_start);
    const Cursor& cursor = editor_->cursor();
    options.staff_indices = std::set<int>{cursor.staff};
    options.voice_indices = std::set<int>{cursor.voice};
    _start_playback(
        score_events(editor_->score(), _metronome_options(std::move(options))),
        t_("playing_voice", {{"voice", cursor.voice + 1}, {"staff", cursor.staff + 1}}));
}

void MainFrame::_play_measure() {
    ScoreEventsOptions options;
    options.measure_index = editor_->cursor().measure;
    _start_playback(
        score_events(editor_->score(), _metronome_options(std::move(options))),
        t_("playing_measure", {{"number", editor_->display_position().measure_number}}));
}

void MainFrame::_play_arpeggio() {
    const Cursor& cursor = editor_->cursor();
    std::vector<PlaybackEvent> events =
        arpeggio_events(editor_->score(), cursor.measure, editor_->position_in_measure());
    if (events.empty() && cursor.insertion_index > 0) {
        // After the last event of a measure the chord just played is meant.
        events = arpeggio_events(editor_->score(), cursor.measure,
                                 editor_->position_in_measure(cursor.insertion_index - 1));
    }
    if (events.empty()) {
        announce(t_("nothing_at_position"));
        return;
    }
    _start_playback(std::move(events), t_("playing_arpeggio"));
}

// --- Starting, following, pausing ---

void MainFrame::_start_playback(std::vector<PlaybackEvent> events,
                                const std::string& announcement) {
    PlaybackSession& session = *playback_;
    session.waiting.reset();
    session.ready_timer.Stop();
    if (events.empty()) {
        announce(t_("nothing_to_play"));
        return;
    }
    if (!midi_preview_->available() && !midi_preview_->failure()) {
        // The SoundFont is still loading: the window stays usable and the
        // music starts as soon as the synthesizer is ready.
        session.waiting = WaitingPlayback{std::move(events), announcement};
        session.ready_timer.Start(READY_POLL_MS);
        announce(
            _inline_text("Přehrávání ještě není připraveno, začne, jakmile se načtou zvuky.",
                         "Playback is not ready yet; it starts as soon as the sounds are loaded."));
        return;
    }
    _begin_playback(std::move(events), announcement);
}

bool MainFrame::_begin_playback(std::vector<PlaybackEvent> events,
                                const std::string& announcement) {
    PlaybackSession& session = *playback_;
    session.events = events;
    session.resume_events.reset();
    session.resume_cursor.reset();
    session.tracking_staff = editor_->cursor().staff;
    const std::uint64_t playback = ++session.playback;
    auto on_event = [poster = session.poster, tracked = session.last_event,
                     staff = session.tracking_staff, playback, this](const PlaybackEvent& event) {
        if (event.staff_index != staff) {
            return;  // another staff, or a metronome click
        }
        tracked->set(event, playback);
        poster->post([this, event, playback] { _follow_playback(event, playback); });
    };
    auto on_complete = [poster = session.poster, playback, this] {
        poster->post([this, playback] { _playback_finished(playback); });
    };
    session.active =
        midi_preview_->play_events(std::move(events), std::move(on_event), std::move(on_complete));
    if (!session.active) {
        announce(t_("playback_unavailable", {{"error", _sound_failure_reason()}}));
        return false;
    }
    announce(announcement);
    return true;
}

void MainFrame::_on_playback_ready_timer() {
    PlaybackSession& session = *playback_;
    if (!session.waiting) {
        session.ready_timer.Stop();
        return;
    }
    if (!midi_preview_->available() && !midi_preview_->failure()) {
        return;  // still loading
    }
    session.ready_timer.Stop();
    WaitingPlayback waiting = std::move(*session.waiting);
    session.waiting.reset();
    _begin_playback(std::move(waiting.events), waiting.announcement);
}

void MainFrame::_follow_playback(const PlaybackEvent& event, std::uint64_t playback) {
    if (playback != playback_->playback || !playback_->active) {
        return;  // a report of a playback since paused or replaced
    }
    // Silent: nothing is announced or re-rendered while the music plays.
    _move_cursor_to_event(event);
}

void MainFrame::_move_cursor_to_event(const PlaybackEvent& event) {
    if (event.staff_index < 0 ||
        event.staff_index >= static_cast<int>(editor_->score().staves.size())) {
        return;
    }
    Cursor cursor = editor_->cursor();
    cursor.staff = event.staff_index;
    cursor.voice = std::max(0, event.voice_index);
    cursor.measure = std::max(0, event.measure_index);
    cursor.insertion_index = std::max(0, event.event_index);
    cursor.metadata_position.reset();
    cursor.boundary_event.reset();
    cursor.after_boundary_event.reset();
    editor_->set_cursor(cursor);
}

void MainFrame::_playback_finished(std::uint64_t playback) {
    if (playback != playback_->playback) {
        return;
    }
    playback_->active = false;
    playback_->resume_events.reset();
    playback_->resume_cursor.reset();
}

void MainFrame::_pause_playback() {
    PlaybackSession& session = *playback_;
    if (session.waiting) {
        session.waiting.reset();
        session.ready_timer.Stop();
        announce(_inline_text("Čekající přehrávání zrušeno.", "Waiting playback cancelled."));
        return;
    }
    if (!session.active) {
        announce(t_("playback_not_running"));
        return;
    }
    const double elapsed = midi_preview_->stop();
    session.active = false;
    const std::optional<PlaybackEvent> last = session.last_event->get(session.playback);
    ++session.playback;  // reports still on their way are stale now
    session.resume_events = remaining_events(session.events, elapsed);
    if (last) {
        _move_cursor_to_event(*last);
    }
    const Cursor& cursor = editor_->cursor();
    session.resume_cursor = PlaybackCursorKey{cursor.staff, cursor.voice, cursor.measure,
                                              editor_->position_in_measure()};
    _place_caret();
    _focus_console();
    announce(
        t_("playback_paused", {{"context", without_trailing_full_stops(_describe_context(true))}}));
}

bool MainFrame::playback_active() const {
    return playback_->active;
}

void MainFrame::_reset_playback() {
    midi_preview_->stop();
    PlaybackSession& session = *playback_;
    ++session.playback;
    session.active = false;
    session.events.clear();
    session.resume_events.reset();
    session.resume_cursor.reset();
    session.waiting.reset();
    session.ready_timer.Stop();
    session.shortcuts.forget();
}

// --- Tempo ---

void MainFrame::_insert_tempo() {
    _ask_tempo(t_("tempo"), _inline_text("Tempo v BPM:", "Tempo in BPM:"));
}

void MainFrame::_playback_tempo() {
    _ask_tempo(label_of(t_("playback_tempo")), t_("playback_tempo_prompt"));
}

void MainFrame::_ask_tempo(const std::string& title, const std::string& prompt) {
    const std::optional<std::string> answer =
        prompts_->ask_text(this, title, prompt, std::to_string(editor_->score().tempo_bpm));
    if (!answer) {
        return;
    }
    const std::optional<int> tempo = tempo_of(*answer);
    if (!tempo) {
        announce(_inline_text("Tempo musí být mezi 20 a 400 BPM.",
                              "Tempo must be between 20 and 400 BPM."));
        return;
    }
    editor_->_checkpoint();
    editor_->mutable_score().tempo_bpm = *tempo;
    modified_ = true;
    _render_score();
    _focus_console();
    announce("Tempo " + std::to_string(*tempo) + " BPM.");
}

}  // namespace brevino
