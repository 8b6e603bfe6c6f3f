/*
 * Turns playback events into one list of channel messages in playing order. The distinct staves
 * become tracks, each track sets up its channel at time 0, and every event is split into an on and
 * an off action, which are sorted and then expanded into pedal and note messages. All messages
 * pass through one MessageList, which remembers what each channel last received. Nothing is sorted
 * after that, so messages must be added in the order they are to be played.
 */
#include "output/performance_messages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace brevino {
namespace {

std::uint8_t data_byte(int value) {
    // A MIDI data byte must keep its top bit clear, so 200 becomes 127 instead of looking like a
    // status byte.
    return static_cast<std::uint8_t>(std::clamp(value, 0, 127));
}

std::uint8_t status_byte(std::uint8_t kind, int channel) {
    // The kind fills the upper four bits and the channel the lower four: 0x90 on channel 3 gives
    // 0x93. Clamping keeps a large channel from spilling into the kind.
    return static_cast<std::uint8_t>(kind | std::clamp(channel, 0, 15));
}

// What a channel was last told, so that changes are sent only when needed.
struct ChannelSetup {
    int program = -1;
    int volume = -1;
    int pan = -1;
    bool operator==(const ChannelSetup&) const = default;
};

ChannelSetup setup_of(const PlaybackEvent& event) {
    // Values are clamped before they are compared, so volumes 130 and 127 count as the same and
    // cause no repeated set-up.
    return {.program = std::clamp(event.program, 0, 127),
            .volume = std::clamp(event.volume, 0, 127),
            .pan = std::clamp(event.pan, 0, 127)};
}

class MessageList {
  public:
    explicit MessageList(std::vector<ChannelMessage>& out) : out_(out) {}

    void add(double seconds, int track, std::uint8_t kind, int channel, int data1, int data2 = 0) {
        out_.push_back({.seconds = seconds,
                        .track = track,
                        .status = status_byte(kind, channel),
                        .data1 = data_byte(data1),
                        .data2 = data_byte(data2)});
    }

    // Sends the event's program and mixer values to its channel when they
    // differ from what the channel has; bank 0 the first time.
    void set_up(double seconds, int track, const PlaybackEvent& event) {
        const int channel = std::clamp(event.channel, 0, 15);
        const ChannelSetup wanted = setup_of(event);
        std::optional<ChannelSetup>& current = channels_[static_cast<std::size_t>(channel)];
        // An empty optional equals no setup, so the first call for a channel always goes on to
        // send one.
        if (current == wanted) {
            return;
        }
        if (!current) {
            if (channel != PERCUSSION_CHANNEL) {
                // Bank select takes effect with the next program change, so both controllers must
                // come before it.
                add(seconds, track, CONTROL_CHANGE, channel, 0, 0);
                add(seconds, track, CONTROL_CHANGE, channel, 32, 0);
            }
            add(seconds, track, CONTROL_CHANGE, channel, 11, 127);
        }
        // A difference in one value resends all three: a change of pan alone also repeats the
        // program and volume.
        add(seconds, track, PROGRAM_CHANGE, channel, wanted.program);
        add(seconds, track, CONTROL_CHANGE, channel, 7, wanted.volume);
        add(seconds, track, CONTROL_CHANGE, channel, 10, wanted.pan);
        current = wanted;
    }

  private:
    std::vector<ChannelMessage>& out_;
    // Indexed by channel, not by track, so a track notices when another one sharing its channel
    // has changed the setup.
    std::array<std::optional<ChannelSetup>, 16> channels_{};
};

std::vector<int> staves_of(const std::vector<PlaybackEvent>& events) {
    std::vector<int> staves;
    for (const PlaybackEvent& event : events) {
        staves.push_back(event.staff_index);
    }
    std::sort(staves.begin(), staves.end());
    staves.erase(std::unique(staves.begin(), staves.end()), staves.end());
    // Generated clicks (staff -1) take the last track.
    if (!staves.empty() && staves.front() < 0) {
        // Sorting put the negative staff first; the rotation moves that one entry to the end, so
        // {-1, 0, 2} becomes {0, 2, -1}.
        std::rotate(staves.begin(), staves.begin() + 1, staves.end());
    }
    return staves;
}

// A note-on or note-off of one event; offs sort before ons at equal ticks.
struct Action {
    double seconds = 0.0;
    std::int64_t tick = 0;
    bool on = false;
    std::size_t event = 0;
};

// Times are compared in whole ticks: a note-off a rounding error after the
// next note-on of its key is simultaneous with it and must not cut it.
std::vector<Action> actions_of(const std::vector<PlaybackEvent>& events, double ticks_per_second) {
    const auto tick_of = [&](double seconds) { return std::llround(seconds * ticks_per_second); };
    std::vector<Action> actions;
    actions.reserve(events.size() * 2);
    for (std::size_t index = 0; index < events.size(); ++index) {
        const double start = std::max(0.0, events[index].start);
        // An end before the start, as from a negative duration or an event lying wholly before 0,
        // is raised to the start.
        const double end = std::max(start, events[index].end());
        actions.push_back({.seconds = start, .tick = tick_of(start), .on = true, .event = index});
        actions.push_back({.seconds = end, .tick = tick_of(end), .on = false, .event = index});
    }
    // The stable sort keeps event order among equal actions. At 1e6 ticks per second, an off at
    // 1.0000000002 s and an on at 1.0 s share tick 1000000 and the off goes first. Each keeps its
    // own seconds, so these can step back slightly within a tick.
    std::stable_sort(actions.begin(), actions.end(), [](const Action& a, const Action& b) {
        return a.tick != b.tick ? a.tick < b.tick : (!a.on && b.on);
    });
    return actions;
}

}  // namespace

PerformanceMessages performance_messages(const std::vector<PlaybackEvent>& events,
                                         double ticks_per_second) {
    PerformanceMessages result{.track_staves = staves_of(events)};
    const auto track_of = [&](const PlaybackEvent& event) {
        const auto found =
            std::find(result.track_staves.begin(), result.track_staves.end(), event.staff_index);
        return static_cast<int>(found - result.track_staves.begin());
    };
    MessageList list(result.messages);
    for (std::size_t track = 0; track < result.track_staves.size(); ++track) {
        // This takes the first event in list order, which need not be the earliest. One always
        // exists, because the track's staff came from an event.
        const auto first = std::find_if(events.begin(), events.end(), [&](const PlaybackEvent& e) {
            return e.staff_index == result.track_staves[track];
        });
        list.set_up(0.0, static_cast<int>(track), *first);
    }
    for (const Action& action : actions_of(events, ticks_per_second)) {
        const PlaybackEvent& event = events[action.event];
        const int track = track_of(event);
        if (action.on) {
            // The setup precedes the notes so that they start with their own program, volume and
            // pan. It also restores a channel that another track took over, even during the
            // set-ups at time 0.
            list.set_up(action.seconds, track, event);
        }
        if (event.sustain_pedal) {
            list.add(action.seconds, track, CONTROL_CHANGE, event.channel, SUSTAIN_CONTROLLER,
                     action.on ? PEDAL_DOWN : PEDAL_UP);
        }
        for (const int key : event.notes) {
            if (action.on) {
                // The lower limit is 1 because MIDI treats a note-on with velocity 0 as a
                // note-off.
                list.add(action.seconds, track, NOTE_ON, event.channel, key,
                         std::clamp(event.velocity, 1, 127));
            } else {
                list.add(action.seconds, track, NOTE_OFF, event.channel, key, 0);
            }
        }
    }
    return result;
}

}  // namespace brevino
