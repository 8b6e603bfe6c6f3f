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

// Interval at which the ready timer looks whether the synthesizer can play yet, so waiting music
// starts at most about this long after the sounds are ready.
constexpr int READY_POLL_MS = 100;
constexpr int MIN_TEMPO = 20;
constexpr int MAX_TEMPO = 400;

// Text of only whitespace comes back empty, so past that check find_last_not_of is sure to find a
// character. For " 120 " first is 1 and the last is 3, which gives a length of 3.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A whole number from 20 to 400, or nothing.
std::optional<int> tempo_of(const std::string& answer) {
    // std::from_chars does not skip leading whitespace, so without the trimming " 120" would be
    // refused.
    const std::string text = trimmed(answer);
    int tempo = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), tempo);
    // The comparison of end with the end of the text refuses answers that merely begin with a
    // number: "120.5" parses as 120 but stops at the full stop. A number too large for int is
    // refused through error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        tempo < MIN_TEMPO || tempo > MAX_TEMPO) {
        return std::nullopt;
    }
    return tempo;
}

// Removes all full stops at the end, so "A.." becomes "A" and "..." becomes empty. The pause
// announcement uses it on the context it places inside its own sentence.
std::string without_trailing_full_stops(std::string text) {
    while (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

// The label proper of a menu text, before its shortcut.
std::string label_of(const std::string& text) {
    // Without a tab, find returns npos and substr keeps the whole text.
    return text.substr(0, text.find('\t'));
}

}  // namespace

// --- Commands ---

ScoreEventsOptions MainFrame::_metronome_options(ScoreEventsOptions options) const {
    // The metronome settings are read when the events are built. A resumed playback takes its
    // events from the stored remainder and so keeps the settings it was started with.
    return with_metronome(context_.settings.metronome, std::move(options));
}

// With from_start the options keep their defaults. Otherwise both the measure and the position
// inside it are set, so playing begins at the cursor and not at the barline.
ScoreEventsOptions MainFrame::_from_cursor(bool from_start) const {
    ScoreEventsOptions options;
    if (!from_start) {
        options.start_measure_index = context_.editor->cursor().measure;
        options.start_position = context_.editor->position_in_measure();
    }
    return options;
}

void MainFrame::_play_all(bool from_start) {
    PlaybackSession& session = *playback_;
    const Cursor& cursor = context_.editor->cursor();
    // Must be built from the same four values as the key stored by _pause_playback, or resuming
    // would not recognise an unmoved cursor.
    const PlaybackCursorKey here{cursor.staff, cursor.voice, cursor.measure,
                                 context_.editor->position_in_measure()};
    if (session.resume_events && session.resume_cursor == here && !from_start) {
        // Copied, not moved: _start_playback may only queue the music, and the stored remainder
        // has to stay whole until _begin_playback clears it.
        std::vector<PlaybackEvent> remaining = *session.resume_events;
        _start_playback(std::move(remaining), context_.t("playback_resumed"));
        return;
    }
    // Cleared here as well as in _begin_playback, which is not reached when there is nothing to
    // play; the old pause point would otherwise survive a fresh start.
    session.resume_events.reset();
    session.resume_cursor.reset();
    _start_playback(
        score_events(context_.editor->score(), _metronome_options(_from_cursor(from_start))),
        context_.t("playing_all"));
}

void MainFrame::_play_staff(bool from_start) {
    ScoreEventsOptions options = _from_cursor(from_start);
    const int staff = context_.editor->cursor().staff;
    // The index counts from 0 while the announcement counts from 1: staff 0 is spoken as number 1.
    options.staff_indices = std::set<int>{staff};
    _start_playback(score_events(context_.editor->score(), _metronome_options(std::move(options))),
                    context_.t("playing_staff", {{"number", staff + 1},
                                                 {"instrument", context_.editor->staff().name}}));
}

void MainFrame::_play_voice(bool from_start) {
    ScoreEventsOptions options = _from_cursor(from_start);
    const Cursor& cursor = context_.editor->cursor();
    options.staff_indices = std::set<int>{cursor.staff};
    options.voice_indices = std::set<int>{cursor.voice};
    _start_playback(
        score_events(context_.editor->score(), _metronome_options(std::move(options))),
        context_.t("playing_voice", {{"voice", cursor.voice + 1}, {"staff", cursor.staff + 1}}));
}

void MainFrame::_play_measure() {
    ScoreEventsOptions options;
    // No start position is set, so the cursor's place inside the measure does not matter. The
    // spoken number comes from the display position, not from this index.
    options.measure_index = context_.editor->cursor().measure;
    _start_playback(score_events(context_.editor->score(), _metronome_options(std::move(options))),
                    context_.t("playing_measure",
                               {{"number", context_.editor->display_position().measure_number}}));
}

void MainFrame::_play_arpeggio() {
    const Cursor& cursor = context_.editor->cursor();
    std::vector<PlaybackEvent> events = arpeggio_events(context_.editor->score(), cursor.measure,
                                                        context_.editor->position_in_measure());
    // With the cursor after four events the insertion index is 4 and the second attempt uses event
    // 3. At index 0 there is no earlier event to fall back on.
    if (events.empty() && cursor.insertion_index > 0) {
        // After the last event of a measure the chord just played is meant.
        events = arpeggio_events(context_.editor->score(), cursor.measure,
                                 context_.editor->position_in_measure(cursor.insertion_index - 1));
    }
    if (events.empty()) {
        announce(context_.t("nothing_at_position"));
        return;
    }
    _start_playback(std::move(events), context_.t("playing_arpeggio"));
}

// --- Starting, following, pausing ---

void MainFrame::_start_playback(std::vector<PlaybackEvent> events,
                                const std::string& announcement) {
    PlaybackSession& session = *playback_;
    // A new request replaces one still waiting for the sounds, even when the new one turns out to
    // be empty.
    session.waiting.reset();
    session.ready_timer.Stop();
    if (events.empty()) {
        announce(context_.t("nothing_to_play"));
        return;
    }
    // Neither available nor failed means still loading. A failed driver goes on to
    // _begin_playback, where a refused start is announced with its reason.
    if (!sound_.driver().available() && !sound_.driver().failure()) {
        // The SoundFont is still loading: the window stays usable and the
        // music starts as soon as the synthesizer is ready.
        session.waiting = WaitingPlayback{std::move(events), announcement};
        // A wxTimer started this way repeats, so _on_playback_ready_timer is called until
        // something stops the timer.
        session.ready_timer.Start(READY_POLL_MS);
        announce(_inline_text("Přehrávání ještě není připraveno, začne, jakmile se načtou zvuky.",
                         "Playback is not ready yet; it starts as soon as the sounds are loaded."));
        return;
    }
    _begin_playback(std::move(events), announcement);
}

bool MainFrame::_begin_playback(std::vector<PlaybackEvent> events,
                                const std::string& announcement) {
    PlaybackSession& session = *playback_;
    // The driver takes the other list below; this one stays so that _pause_playback can work out
    // what is left.
    session.events = events;
    session.resume_events.reset();
    session.resume_cursor.reset();
    session.tracking_staff = context_.editor->cursor().staff;
    // Identifies this playback in its reports. Starting, pausing and resetting each raise the
    // number, so if playback 5 is paused, its late reports no longer match the current 6.
    const std::uint64_t playback = ++session.playback;
    // Runs on the driver's thread, so it works with captured copies and touches the window only
    // inside the posted function. The staff is fixed at the start, and later cursor moves do not
    // change which staff is followed.
    auto on_event = [poster = session.poster, tracked = session.last_event,
                     staff = session.tracking_staff, playback, this](const PlaybackEvent& event) {
        if (event.staff_index != staff) {
            return;  // another staff, or a metronome click
        }
        // Recorded before posting, so a pause can find the last started event even if the posted
        // cursor move has not run yet.
        tracked->set(event, playback);
        poster->post([this, event, playback] { _follow_playback(event, playback); });
    };
    auto on_complete = [poster = session.poster, playback, this] {
        poster->post([this, playback] { _playback_finished(playback); });
    };
    session.active =
        sound_.driver().play_events(std::move(events), std::move(on_event), std::move(on_complete));
    if (!session.active) {
        announce(context_.t("playback_unavailable", {{"error", sound_.failure_reason()}}));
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
    if (!sound_.driver().available() && !sound_.driver().failure()) {
        return;  // still loading
    }
    session.ready_timer.Stop();
    // Taken out before the reset, which would destroy the waiting events.
    WaitingPlayback waiting = std::move(*session.waiting);
    session.waiting.reset();
    _begin_playback(std::move(waiting.events), waiting.announcement);
}

// Both checks count: _playback_finished clears active without raising the number, so a report
// arriving after the natural end still matches by number and is stopped by active.
void MainFrame::_follow_playback(const PlaybackEvent& event, std::uint64_t playback) {
    if (playback != playback_->playback || !playback_->active) {
        return;  // a report of a playback since paused or replaced
    }
    // Silent: nothing is announced or re-rendered while the music plays.
    _move_cursor_to_event(event);
}

void MainFrame::_move_cursor_to_event(const PlaybackEvent& event) {
    if (event.staff_index < 0 ||
        event.staff_index >= static_cast<int>(context_.editor->score().staves.size())) {
        return;
    }
    Cursor cursor = context_.editor->cursor();
    cursor.staff = event.staff_index;
    // Negative indices become 0; only the staff is compared with the size of the score.
    cursor.voice = std::max(0, event.voice_index);
    cursor.measure = std::max(0, event.measure_index);
    cursor.insertion_index = std::max(0, event.event_index);
    // These optional parts describe the place the cursor is leaving and must not be carried to the
    // new one.
    cursor.metadata_position.reset();
    cursor.boundary_event.reset();
    cursor.after_boundary_event.reset();
    context_.editor->set_cursor(cursor);
}

// A different number means a pause, reset or newer start came first; going on would clear its
// active flag or its pause point.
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
    // Checked first because waiting music has not reached the driver: there is nothing to stop and
    // no elapsed time to resume from.
    if (session.waiting) {
        session.waiting.reset();
        session.ready_timer.Stop();
        announce(_inline_text("Čekající přehrávání zrušeno.", "Waiting playback cancelled."));
        return;
    }
    if (!session.active) {
        announce(context_.t("playback_not_running"));
        return;
    }
    const double elapsed = sound_.driver().stop();
    session.active = false;
    // Read before the number is raised, since the event was recorded under the number of the
    // playback being paused.
    const std::optional<PlaybackEvent> last = session.last_event->get(session.playback);
    ++session.playback;  // reports still on their way are stale now
    // After a resume session.events holds only the remainder, so a second pause is measured from
    // that shorter list.
    session.resume_events = remaining_events(session.events, elapsed);
    if (last) {
        _move_cursor_to_event(*last);
    }
    const Cursor& cursor = context_.editor->cursor();
    // Taken after the cursor has moved to the last event, so that _play_all finds the same key if
    // the user stays there.
    session.resume_cursor = PlaybackCursorKey{cursor.staff, cursor.voice, cursor.measure,
                                              context_.editor->position_in_measure()};
    _place_caret();
    _focus_console();
    announce(context_.t("playback_paused",
                        {{"context", without_trailing_full_stops(_describe_context(true))}}));
}

bool MainFrame::playback_active() const {
    return playback_->active;
}

// Unlike a pause, this leaves no point to resume from, keeps the cursor where it is and announces
// nothing. The sound bank change calls it before replacing the driver.
void MainFrame::_reset_playback() {
    sound_.driver().stop();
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
    _ask_tempo(context_.t("tempo"), _inline_text("Tempo v BPM:", "Tempo in BPM:"));
}

void MainFrame::_playback_tempo() {
    // The translated text is also a menu label and may carry a shortcut after a tab, which does
    // not belong in a dialog title.
    _ask_tempo(label_of(context_.t("playback_tempo")), context_.t("playback_tempo_prompt"));
}

void MainFrame::_ask_tempo(const std::string& title, const std::string& prompt) {
    const std::optional<std::string> answer =
        prompts_->ask_text(this, title, prompt, std::to_string(context_.editor->score().tempo_bpm));
    // Cancelling leaves the score untouched and unmodified. An answer that is refused below also
    // changes nothing, and the question is not asked again.
    if (!answer) {
        return;
    }
    const std::optional<int> tempo = tempo_of(*answer);
    if (!tempo) {
        announce(
            _inline_text("Tempo musí být mezi 20 a 400 BPM.", "Tempo must be between 20 and 400 BPM."));
        return;
    }
    context_.editor->set_tempo(*tempo);
    context_.modified = true;
    _render_score();
    _focus_console();
    announce("Tempo " + std::to_string(*tempo) + " BPM.");
}

}  // namespace brevino
