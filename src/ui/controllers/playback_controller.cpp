/*
 * Builds lists of playback events from the score and the cursor, hands them to the sound driver
 * and keeps the cursor in step with the music. The play commands end in `start`, which either
 * parks the events until the synthesizer is ready, for `poll_ready` to pick up, or passes them to
 * `_begin`. Each playback gets a number that its reports carry back to `_follow` and `_finished`,
 * so that reports of an earlier one are dropped. `pause` stores the remaining events with the
 * cursor position, and `play_all` resumes them only while both still fit.
 */
#include "ui/controllers/playback_controller.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <tuple>
#include <utility>

#include "playback/metronome.h"
#include "playback/midi_preview.h"
#include "playback/settings_options.h"

namespace brevino {
namespace {

constexpr int READY_POLL_MS = 100;
// The refusal text in `_ask_tempo` spells out both limits, so they have to change together.
constexpr int MIN_TEMPO = 20;
constexpr int MAX_TEMPO = 400;

// Text of nothing but blanks gives an empty string. Otherwise `first` is a kept character, so the
// search from the end always succeeds: "  96 " has first 2 and last 3, a length of 2.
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
    // Parsing stops at the first character that is no digit, so "120.5" reads as 120 with `end` at
    // the point and is refused below. A number too large for an int comes back as an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), tempo);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        tempo < MIN_TEMPO || tempo > MAX_TEMPO) {
        return std::nullopt;
    }
    return tempo;
}

// Removes a whole run of them, so "Measure 3..." becomes "Measure 3"; text made only of full stops
// becomes empty.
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

PlaybackController::PlaybackController(WindowContext& context, Feedback& feedback,
                                       SoundPreview& sound, PlaybackWindow window,
                                       PlaybackShortcutMemory::Now clock)
    : context_(context),
      feedback_(feedback),
      sound_(sound),
      window_(std::move(window)),
      session_(std::move(clock)) {}

PlaybackController::~PlaybackController() {
    // The driver's worker may outlive the controller by a moment; it finds
    // nothing to post to.
    window_.poster->detach();
}

void PlaybackController::register_commands(CommandRegistry& registry) {
    using M = MenuCommand;
    using D = DocumentNeed;
    using K = KeyStage;
    // Pressed twice quickly, the first three start from the beginning.
    for (const auto& [menu, action, play] :
         {std::tuple{M::PLAY_ALL, "play_all", &PlaybackController::play_all},
          std::tuple{M::PLAY_STAFF, "play_staff", &PlaybackController::play_staff},
          std::tuple{M::PLAY_VOICE, "play_voice", &PlaybackController::play_voice}}) {
        // The member pointer is copied into the closure, which is kept in the registry long after
        // this loop's tuples are gone.
        registry.add({menu, action, D::SAYS, K::DOCUMENT,
                      [this, play = play](const CommandCall& call) {
                          // No value means a held key and plays nothing; a value of false still
                          // plays, from the cursor.
                          if (const std::optional<bool> from_start = _from_start(call, true)) {
                              (this->*play)(*from_start);
                          }
                      }});
    }
    for (const auto& [menu, action, play] :
         {std::tuple{M::PLAY_MEASURE, "play_measure", &PlaybackController::play_measure},
          std::tuple{M::PLAY_ARPEGGIO, "play_arpeggio", &PlaybackController::play_arpeggio},
          std::tuple{M::PLAYBACK_TEMPO, "playback_tempo", &PlaybackController::playback_tempo}}) {
        registry.add({menu, action, D::SAYS, K::DOCUMENT,
                      [this, play = play](const CommandCall& call) {
                          // Only the presence of a value counts here. An optional holding false
                          // tests as true, so the command runs unless the key is being held.
                          if (_from_start(call, false)) {
                              (this->*play)();
                          }
                      }});
    }
    registry.add({M::INSERT_TEMPO, {}, D::NEEDS, K::MENU,
                  [this](const CommandCall&) { insert_tempo(); }});
    registry.add(
        {M::PAUSE_PLAYBACK, {}, D::NEEDS, K::MENU, [this](const CommandCall&) { pause(); }});
}

std::optional<bool> PlaybackController::_from_start(const CommandCall& call, bool restartable) {
    // A menu choice starts from the cursor and leaves the shortcut memory untouched, so it can't
    // become half of a double press.
    if (!call.from_key()) {
        return false;
    }
    if (call.repeated) {
        // A held key plays nothing more, and a later press is a fresh one.
        session_.shortcuts.forget();
        return std::nullopt;
    }
    return session_.shortcuts.press(call.shortcut, restartable);
}

// Adds the metronome settings to the options of everything played through `score_events`. An
// arpeggio is built without them, and a resumed playback reuses events made earlier.
ScoreEventsOptions PlaybackController::_options(ScoreEventsOptions options) const {
    return with_metronome(context_.settings.metronome, std::move(options));
}

// From the start, the options keep their defaults. Otherwise both the measure and the position in
// it are set, so playing begins in the middle of a measure if the cursor is there.
ScoreEventsOptions PlaybackController::_from_cursor(bool from_start) const {
    ScoreEventsOptions options;
    if (!from_start) {
        options.start_measure_index = context_.editor->cursor().measure;
        options.start_position = context_.editor->position_in_measure();
    }
    return options;
}

void PlaybackController::play_all(bool from_start) {
    const Cursor& cursor = context_.editor->cursor();
    // Built from the same four values that `pause` stores, so moving to another staff, voice,
    // measure or position is enough to give up resuming.
    const PlaybackCursorKey here{cursor.staff, cursor.voice, cursor.measure,
                                 context_.editor->position_in_measure()};
    if (session_.resume_events && session_.resume_cursor == here && !from_start) {
        // A copy, since `_begin` clears `resume_events` before it hands the events to the driver.
        std::vector<PlaybackEvent> remaining = *session_.resume_events;
        start(std::move(remaining), context_.t("playback_resumed"));
        return;
    }
    // The cursor has moved or a fresh start was asked for, so the paused remainder no longer
    // applies.
    session_.resume_events.reset();
    session_.resume_cursor.reset();
    start(score_events(context_.editor->score(), _options(_from_cursor(from_start))),
          context_.t("playing_all"));
}

void PlaybackController::play_staff(bool from_start) {
    ScoreEventsOptions options = _from_cursor(from_start);
    const int staff = context_.editor->cursor().staff;
    // Staff indices count from 0 and the announcement from 1: index 0 is spoken as staff 1.
    options.staff_indices = std::set<int>{staff};
    start(score_events(context_.editor->score(), _options(std::move(options))),
          context_.t("playing_staff",
                     {{"number", staff + 1}, {"instrument", context_.editor->staff().name}}));
}

void PlaybackController::play_voice(bool from_start) {
    ScoreEventsOptions options = _from_cursor(from_start);
    const Cursor& cursor = context_.editor->cursor();
    // Voice numbers are counted within a staff, so both filters are needed to single out one
    // voice.
    options.staff_indices = std::set<int>{cursor.staff};
    options.voice_indices = std::set<int>{cursor.voice};
    start(score_events(context_.editor->score(), _options(std::move(options))),
          context_.t("playing_voice", {{"voice", cursor.voice + 1}, {"staff", cursor.staff + 1}}));
}

void PlaybackController::play_measure() {
    ScoreEventsOptions options;
    // Plays the whole measure wherever the cursor stands in it. The number announced is the
    // displayed one, which is asked of the editor and not derived from the index.
    options.measure_index = context_.editor->cursor().measure;
    start(score_events(context_.editor->score(), _options(std::move(options))),
          context_.t("playing_measure",
                     {{"number", context_.editor->display_position().measure_number}}));
}

void PlaybackController::play_arpeggio() {
    const Cursor& cursor = context_.editor->cursor();
    std::vector<PlaybackEvent> events = arpeggio_events(context_.editor->score(), cursor.measure,
                                                        context_.editor->position_in_measure());
    // Tried for any position that yields no events, not just a measure's end. With
    // `insertion_index` 4 the event at 3 is used; at 0 there is nothing before the cursor in the
    // measure.
    if (events.empty() && cursor.insertion_index > 0) {
        // After the last event of a measure the chord just played is meant.
        events = arpeggio_events(context_.editor->score(), cursor.measure,
                                 context_.editor->position_in_measure(cursor.insertion_index - 1));
    }
    if (events.empty()) {
        feedback_.announce(context_.t("nothing_at_position"));
        return;
    }
    start(std::move(events), context_.t("playing_arpeggio"));
}

void PlaybackController::start(std::vector<PlaybackEvent> events,
                               const std::string& announcement) {
    // A new start replaces one still waiting, even when it turns out to have nothing to play.
    session_.waiting.reset();
    window_.stop_ready_poll();
    if (events.empty()) {
        feedback_.announce(context_.t("nothing_to_play"));
        return;
    }
    // Neither available nor failed means still loading. After a failure the events go on to
    // `_begin`, so that the reason is announced and nobody waits for sounds that won't come.
    if (!sound_.driver().available() && !sound_.driver().failure()) {
        // The SoundFont is still loading: the window stays usable and the
        // music starts as soon as the synthesizer is ready.
        session_.waiting = WaitingPlayback{std::move(events), announcement};
        window_.start_ready_poll(READY_POLL_MS);
        feedback_.announce(context_.text(
            "Přehrávání ještě není připraveno, začne, jakmile se načtou zvuky.",
            "Playback is not ready yet; it starts as soon as the sounds are loaded."));
        return;
    }
    _begin(std::move(events), announcement);
}

bool PlaybackController::_begin(std::vector<PlaybackEvent> events,
                                const std::string& announcement) {
    // The driver is given the original list, so a copy stays here for `pause` to work out what is
    // left.
    session_.events = events;
    session_.resume_events.reset();
    session_.resume_cursor.reset();
    // Fixed for the whole playback: the cursor follows this staff even when several are sounding.
    session_.tracking_staff = context_.editor->cursor().staff;
    // Raising the number makes all reports of earlier playbacks stale.
    const std::uint64_t playback = ++session_.playback;
    // Runs on the driver's worker thread, so it works on captured copies and leaves `session_`
    // alone; `this` is used only inside the posted work. The captured poster and last event are
    // shared, which keeps them alive for as long as the driver holds the closure.
    auto on_event = [poster = window_.poster, tracked = session_.last_event,
                     staff = session_.tracking_staff, playback,
                     this](const PlaybackEvent& event) {
        if (event.staff_index != staff) {
            return;  // another staff, or a metronome click
        }
        // Stored at once as well as posted, so `pause` can find the last event heard even if its
        // `_follow` hasn't run yet.
        tracked->set(event, playback);
        poster->post([this, event, playback] { _follow(event, playback); });
    };
    auto on_complete = [poster = window_.poster, playback, this] {
        poster->post([this, playback] { _finished(playback); });
    };
    session_.active =
        sound_.driver().play_events(std::move(events), std::move(on_event), std::move(on_complete));
    // By now any earlier pause point has been cleared, so after a refused start `play_all` builds
    // its events anew.
    if (!session_.active) {
        feedback_.announce(
            context_.t("playback_unavailable", {{"error", sound_.failure_reason()}}));
        return false;
    }
    feedback_.announce(announcement);
    return true;
}

void PlaybackController::poll_ready() {
    // The wait may have been cancelled before this tick arrived.
    if (!session_.waiting) {
        window_.stop_ready_poll();
        return;
    }
    if (!sound_.driver().available() && !sound_.driver().failure()) {
        return;  // still loading
    }
    window_.stop_ready_poll();
    // Taken out and cleared before starting, so that a further tick can't start the same music
    // twice.
    WaitingPlayback waiting = std::move(*session_.waiting);
    session_.waiting.reset();
    _begin(std::move(waiting.events), waiting.announcement);
}

void PlaybackController::_follow(const PlaybackEvent& event, std::uint64_t playback) {
    if (playback != session_.playback || !session_.active) {
        return;  // a report of a playback since paused or replaced
    }
    // Silent: nothing is announced or re-rendered while the music plays.
    _move_cursor_to_event(event);
}

void PlaybackController::_move_cursor_to_event(const PlaybackEvent& event) {
    // An event that belongs to no staff of the score leaves the cursor where it is.
    if (event.staff_index < 0 ||
        event.staff_index >= static_cast<int>(context_.editor->score().staves.size())) {
        return;
    }
    Cursor cursor = context_.editor->cursor();
    cursor.staff = event.staff_index;
    // Negative indices are raised to 0, so the cursor never gets one from an event.
    cursor.voice = std::max(0, event.voice_index);
    cursor.measure = std::max(0, event.measure_index);
    cursor.insertion_index = std::max(0, event.event_index);
    // These describe the place the cursor came from; left in, they would be combined with the new
    // event's position.
    cursor.metadata_position.reset();
    cursor.boundary_event.reset();
    cursor.after_boundary_event.reset();
    context_.editor->set_cursor(cursor);
}

void PlaybackController::_finished(std::uint64_t playback) {
    // Without this test, the end report of a playback that has just been paused would wipe out the
    // point to resume from.
    if (playback != session_.playback) {
        return;
    }
    session_.active = false;
    session_.resume_events.reset();
    session_.resume_cursor.reset();
}

void PlaybackController::pause() {
    // Checked before `active`, because a waiting start isn't playing yet and would be reported as
    // not running.
    if (session_.waiting) {
        session_.waiting.reset();
        window_.stop_ready_poll();
        feedback_.announce(
            context_.text("Čekající přehrávání zrušeno.", "Waiting playback cancelled."));
        return;
    }
    if (!session_.active) {
        feedback_.announce(context_.t("playback_not_running"));
        return;
    }
    const double elapsed = sound_.driver().stop();
    session_.active = false;
    // Read before the number is raised below, since the event was stored under the current one.
    const std::optional<PlaybackEvent> last = session_.last_event->get(session_.playback);
    ++session_.playback;  // reports still on their way are stale now
    session_.resume_events = remaining_events(session_.events, elapsed);
    if (last) {
        // Must come before the resume position is taken: `play_all` compares against where the
        // cursor ends up, not where it was when the pause was asked for.
        _move_cursor_to_event(*last);
    }
    const Cursor& cursor = context_.editor->cursor();
    session_.resume_cursor = PlaybackCursorKey{cursor.staff, cursor.voice, cursor.measure,
                                               context_.editor->position_in_measure()};
    // The cursor moved silently during the music, so the caret catches up only now.
    window_.place_caret();
    feedback_.focus_console();
    feedback_.announce(context_.t(
        "playback_paused", {{"context", without_trailing_full_stops(window_.describe_context())}}));
}

void PlaybackController::reset() {
    sound_.driver().stop();
    // Raised even if nothing is playing, so that reports already posted can't move the cursor in
    // the next document.
    ++session_.playback;
    session_.active = false;
    session_.events.clear();
    session_.resume_events.reset();
    session_.resume_cursor.reset();
    session_.waiting.reset();
    window_.stop_ready_poll();
    session_.shortcuts.forget();
}

void PlaybackController::insert_tempo() {
    _ask_tempo(context_.t("tempo"), context_.text("Tempo v BPM:", "Tempo in BPM:"));
}

void PlaybackController::playback_tempo() {
    // The menu text may carry a tab and a shortcut, which don't belong in the dialog's caption.
    _ask_tempo(label_of(context_.t("playback_tempo")), context_.t("playback_tempo_prompt"));
}

// Shared by both tempo commands, which differ only in their wording: each offers the score's tempo
// as the initial value and changes that same tempo. Cancelling is silent, while an answer that is
// no whole number in range is announced and leaves the score alone.
void PlaybackController::_ask_tempo(const std::string& title, const std::string& prompt) {
    const std::optional<std::string> answer =
        window_.ask_text(title, prompt, std::to_string(context_.editor->score().tempo_bpm));
    if (!answer) {
        return;
    }
    const std::optional<int> tempo = tempo_of(*answer);
    if (!tempo) {
        feedback_.announce(context_.text("Tempo musí být mezi 20 a 400 BPM.",
                                         "Tempo must be between 20 and 400 BPM."));
        return;
    }
    context_.editor->set_tempo(*tempo);
    context_.modified = true;
    feedback_.render();
    feedback_.focus_console();
    feedback_.announce("Tempo " + std::to_string(*tempo) + " BPM.");
}

}  // namespace brevino
