#include "playback/midi_preview.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "playback/cancel_flag.h"

namespace brevino {

using Clock = std::chrono::steady_clock;

// One playback: its cancel flag and whether its worker has ended.
struct Playback {
    CancelFlag cancel{};
    std::mutex mutex{};
    std::condition_variable ended_signal{};
    bool ended = false;

    void mark_ended() {
        {
            const std::lock_guard lock(mutex);
            ended = true;
        }
        ended_signal.notify_all();
    }

    bool wait_ended(std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex);
        return ended_signal.wait_for(lock, timeout, [this] { return ended; });
    }
};

// Everything the interface thread, the loader and the workers share. The
// re-entrant lock guards the synthesizer and every field below it, so that a
// stop on the interface thread never interleaves with a worker's messages.
// Threads hold the state by shared pointer, so a worker that outlives its
// driver still touches valid memory (and finds the synthesizer gone).
struct MidiPreview::State {
    mutable std::recursive_mutex lock{};
    std::condition_variable_any ready_signal{};
    std::unique_ptr<SynthBackend> synth{};
    bool loading = true;
    bool closed = false;
    std::string error{};
    std::optional<SynthFailure> failure{};
    std::string audio_driver{};
    std::shared_ptr<Playback> current{};
    std::optional<Clock::time_point> started{};
    std::optional<PlaybackEvent> last_event{};

    bool available() const { return synth != nullptr && !closed; }
};

namespace {

using State = MidiPreview::State;

// The playback whose worker runs on this thread, so that close() called from
// a callback does not wait for itself.
thread_local const Playback* running_playback = nullptr;

// Installs what the opening produced, unless the driver was closed meanwhile.
void finish_opening(const std::shared_ptr<State>& state, std::unique_ptr<SynthBackend> synth,
                    std::string error, SynthFailure failure = SynthFailure::other) {
    if (!synth && error.empty()) {
        error = "The synthesizer could not be started";
    }
    std::unique_ptr<SynthBackend> discarded;
    {
        const std::lock_guard guard(state->lock);
        state->loading = false;
        state->error = std::move(error);
        if (!synth) {
            state->failure = failure;
        }
        if (synth && !state->closed) {
            state->audio_driver = synth->audio_driver();
            state->synth = std::move(synth);
        } else {
            discarded = std::move(synth);
        }
    }
    state->ready_signal.notify_all();
}

void open_in_background(const std::shared_ptr<State>& state, SynthOpener opener) {
    try {
        std::thread([state, opener = std::move(opener)] {
            try {
                finish_opening(state, opener(), {});
            } catch (const SynthesizerError& failure) {
                finish_opening(state, nullptr, failure.what(), failure.failure());
            } catch (const std::exception& failure) {
                finish_opening(state, nullptr, failure.what());
            } catch (...) {
                finish_opening(state, nullptr, {});
            }
        }).detach();
    } catch (const std::system_error& failure) {
        finish_opening(state, nullptr, failure.what());
    }
}

// One timed message of a timeline.
struct Action {
    double time;
    bool note_on;
    std::size_t event;
    // Order among actions at the same time: note-offs of earlier notes, then
    // note-ons, then the note-offs of notes that have no length at all.
    int rank;
};

std::vector<Action> actions_of(const std::vector<PlaybackEvent>& events) {
    std::vector<Action> actions;
    actions.reserve(events.size() * 2);
    for (std::size_t index = 0; index < events.size(); ++index) {
        const PlaybackEvent& event = events[index];
        actions.push_back({event.start, true, index, 1});
        actions.push_back(
            {std::max(event.end(), event.start), false, index, event.duration > 0.0 ? 0 : 2});
    }
    // At equal times, in whole microseconds so that a rounding error does not
    // count, the note-off goes first, so a repeated key sounds again; a note
    // without length still ends after it began, never stays on.
    const auto tick = [](double time) { return std::llround(time * 1e6); };
    std::stable_sort(actions.begin(), actions.end(), [&](const Action& a, const Action& b) {
        const auto tick_a = tick(a.time);
        const auto tick_b = tick(b.time);
        return tick_a < tick_b || (tick_a == tick_b && a.rank < b.rank);
    });
    return actions;
}

void send(SynthBackend& synth, const PlaybackEvent& event, bool note_on) {
    if (event.sustain_pedal) {
        synth.control_change(event.channel, SUSTAIN_CONTROLLER, note_on ? PEDAL_DOWN : PEDAL_UP);
        return;
    }
    if (!note_on) {
        for (const int note : event.notes) {
            synth.note_off(event.channel, note);
        }
        return;
    }
    synth.program_select(event.channel, event.program);
    synth.control_change(event.channel, 7, event.volume);
    synth.control_change(event.channel, 10, event.pan);
    synth.control_change(event.channel, 11, 127);
    for (const int note : event.notes) {
        synth.note_on(event.channel, note, event.velocity);
    }
}

void run_worker(const std::shared_ptr<State>& state, const std::shared_ptr<Playback>& playback,
                Clock::time_point started, const std::vector<PlaybackEvent>& events,
                const MidiPreview::EventCallback& on_event,
                const MidiPreview::CompleteCallback& on_complete) {
    bool cancelled = false;
    for (const Action& action : actions_of(events)) {
        const auto due = started + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(action.time));
        if (playback->cancel.wait_until(due)) {
            cancelled = true;
            break;
        }
        const PlaybackEvent& event = events[action.event];
        {
            const std::lock_guard guard(state->lock);
            if (!state->available()) {
                // Released under us (closed): nothing more may be sent.
                cancelled = true;
                break;
            }
            if (action.note_on && !event.sustain_pedal) {
                state->last_event = event;
            }
            send(*state->synth, event, action.note_on);
        }
        // A pedal is no place to follow: the note it goes down at reports.
        if (action.note_on && !event.sustain_pedal && on_event) {
            on_event(event);
        }
    }
    {
        const std::lock_guard guard(state->lock);
        // stop() has already silenced everything; a worker that is no longer
        // current must not cut the notes the next playback has just started.
        if (cancelled && state->synth && state->current == playback) {
            for (int channel = 0; channel < 16; ++channel) {
                state->synth->all_notes_off(channel);
            }
        }
        if (state->current == playback) {
            state->started.reset();
        }
    }
    if (!cancelled && on_complete) {
        on_complete();
    }
}

}  // namespace

MidiPreview::MidiPreview(MidiPreviewOptions options)
    : soundfont_path_(resolve_soundfont_path(options.soundfont)),
      state_(std::make_shared<State>()) {
    open_in_background(state_, [options = std::move(options), path = soundfont_path_] {
        return open_fluidsynth(FluidSynthOptions{
            .soundfont_path = path,
            .audio_drivers = options.audio_drivers,
            .gain = options.gain,
            .text_settings = options.text_settings,
        });
    });
}

MidiPreview::MidiPreview(SynthOpener opener, std::filesystem::path soundfont_path)
    : soundfont_path_(std::move(soundfont_path)), state_(std::make_shared<State>()) {
    open_in_background(state_, std::move(opener));
}

MidiPreview::~MidiPreview() {
    close();
}

bool MidiPreview::play(const Note& note, int program, bool whole_chord) {
    PlaybackEvent event{
        .start = 0.0,
        .duration = program >= 24 && program <= 39 ? 0.65 : 0.4,
        .program = program,
        .channel = 0,
        .velocity = velocity_for_note(note, program),
        .volume = 127,
        .pan = 64,
    };
    for (const Pitch& pitch : note.pitches) {
        event.notes.push_back(midi_note(pitch));
        if (!whole_chord) {
            break;
        }
    }
    return play_events({std::move(event)});
}

bool MidiPreview::play_events(std::vector<PlaybackEvent> events, EventCallback on_event,
                              CompleteCallback on_complete) {
    const std::lock_guard guard(state_->lock);
    if (!state_->available() || events.empty()) {
        return false;
    }
    stop();
    auto playback = std::make_shared<Playback>();
    const Clock::time_point started = Clock::now();
    state_->current = playback;
    state_->started = started;
    state_->last_event.reset();
    try {
        // Ended playbacks are never joined: the worker owns what it uses, and
        // close() waits for the current one through its ended signal.
        std::thread([state = state_, playback, started, events = std::move(events),
                     on_event = std::move(on_event), on_complete = std::move(on_complete)] {
            running_playback = playback.get();
            run_worker(state, playback, started, events, on_event, on_complete);
            playback->mark_ended();
        }).detach();
    } catch (const std::system_error&) {
        state_->started.reset();
        playback->cancel.set();
        return false;
    }
    return true;
}

double MidiPreview::stop() {
    const std::lock_guard guard(state_->lock);
    const double elapsed = playback_position();
    if (state_->current) {
        state_->current->cancel.set();
    }
    state_->started.reset();
    if (state_->synth) {
        for (int channel = 0; channel < 16; ++channel) {
            state_->synth->all_notes_off(channel);
        }
    }
    return elapsed;
}

void MidiPreview::close() {
    std::shared_ptr<Playback> playback;
    {
        const std::lock_guard guard(state_->lock);
        if (state_->closed) {
            return;
        }
        stop();
        state_->closed = true;
        playback = state_->current;
    }
    if (playback && playback.get() != running_playback) {
        playback->wait_ended(std::chrono::milliseconds(500));
    }
    std::unique_ptr<SynthBackend> released;
    {
        const std::lock_guard guard(state_->lock);
        released = std::move(state_->synth);
        state_->current.reset();
    }
    state_->ready_signal.notify_all();
}

bool MidiPreview::available() const {
    const std::lock_guard guard(state_->lock);
    return state_->available();
}

bool MidiPreview::is_playing() const {
    const std::lock_guard guard(state_->lock);
    return state_->started.has_value() && state_->current && !state_->current->cancel.is_set();
}

double MidiPreview::playback_position() const {
    const std::lock_guard guard(state_->lock);
    if (!state_->started) {
        return 0.0;
    }
    const std::chrono::duration<double> elapsed = Clock::now() - *state_->started;
    return std::max(elapsed.count(), 0.0);
}

std::optional<PlaybackEvent> MidiPreview::last_event() const {
    const std::lock_guard guard(state_->lock);
    return state_->last_event;
}

std::string MidiPreview::error() const {
    const std::lock_guard guard(state_->lock);
    return state_->error;
}

std::optional<SynthFailure> MidiPreview::failure() const {
    const std::lock_guard guard(state_->lock);
    return state_->failure;
}

std::string MidiPreview::audio_driver() const {
    const std::lock_guard guard(state_->lock);
    return state_->audio_driver;
}

bool MidiPreview::wait_until_ready(std::chrono::milliseconds timeout) const {
    std::unique_lock guard(state_->lock);
    return state_->ready_signal.wait_for(guard, timeout, [this] { return !state_->loading; });
}

}  // namespace brevino
