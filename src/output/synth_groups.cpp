/*
 * Balances one message stream over several lists by counting note-ons. A first pass weighs every
 * part of the music, the parts are dealt out heaviest first to the least loaded group, and a
 * second pass copies the messages: a note to the one group that owns its part, other messages to
 * each group that plays their channel. Both passes number parts with `part_of`, so a note-off
 * lands where its note-on did. `available_cores` stands apart and shares no state with the split.
 */
#include "output/synth_groups.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

#include "playback/playback_event.h"

namespace brevino {
namespace {

constexpr int kChannels = 16;
constexpr int kKeys = 128;
// A part of the music no two groups share: one key of a melodic channel,
// or the whole percussion channel (counted as its key 0).
using PartIndex = int;

bool is_note(const ChannelMessage& message) {
    return message.kind() == NOTE_ON || message.kind() == NOTE_OFF;
}

// Channel 2, key 60 gives 2 * 128 + 60 = 316, and 316 / 128 gives channel 2 back. The result
// indexes the tables directly, so channels must be 0..15 and keys 0..127.
PartIndex part_of(const ChannelMessage& message) {
    const int key = message.channel() == PERCUSSION_CHANNEL ? 0 : message.data1;
    return message.channel() * kKeys + key;
}

}  // namespace

std::vector<std::vector<ChannelMessage>> synth_groups(const std::vector<ChannelMessage>& messages,
                                                      int count) {
    std::vector<std::int64_t> notes(kChannels * kKeys, 0);
    std::vector<bool> played(kChannels * kKeys, false);
    std::array<bool, kChannels> used{};
    for (const ChannelMessage& message : messages) {
        used[static_cast<std::size_t>(message.channel())] = true;
        if (is_note(message)) {
            const auto part = static_cast<std::size_t>(part_of(message));
            played[part] = true;
            notes[part] += message.kind() == NOTE_ON ? 1 : 0;
        }
    }
    std::vector<PartIndex> parts;
    for (PartIndex part = 0; part < kChannels * kKeys; ++part) {
        if (played[static_cast<std::size_t>(part)]) {
            parts.push_back(part);
        }
    }
    // Stable, so parts with equal counts stay in part order and the same input gives the same
    // split.
    std::stable_sort(parts.begin(), parts.end(), [&](PartIndex a, PartIndex b) {
        return notes[static_cast<std::size_t>(a)] > notes[static_cast<std::size_t>(b)];
    });
    // Three parts with `count` 8 make 3 groups; no parts, or a `count` below 1, make one.
    const auto groups = static_cast<std::size_t>(
        std::clamp(static_cast<int>(parts.size()), 1, std::max(count, 1)));
    std::vector<std::int64_t> load(groups, 0);
    std::vector<std::size_t> group_of(kChannels * kKeys, 0);
    for (const PartIndex part : parts) {
        // The first of equal loads wins. Counts 5, 4, 3, 2 over two groups go to groups 0, 1, 1, 0
        // and load both with 7.
        const auto lightest =
            static_cast<std::size_t>(std::min_element(load.begin(), load.end()) - load.begin());
        group_of[static_cast<std::size_t>(part)] = lightest;
        load[lightest] += notes[static_cast<std::size_t>(part)];
    }
    // The groups that play each channel; a channel without notes goes to
    // the first group, which keeps its messages all the same.
    std::array<std::vector<bool>, kChannels> plays_channel;
    plays_channel.fill(std::vector<bool>(groups, false));
    for (const PartIndex part : parts) {
        plays_channel[static_cast<std::size_t>(part / kKeys)][group_of[static_cast<std::size_t>(part)]] =
            true;
    }
    for (int channel = 0; channel < kChannels; ++channel) {
        std::vector<bool>& groups_of_channel = plays_channel[static_cast<std::size_t>(channel)];
        if (used[static_cast<std::size_t>(channel)] &&
            std::none_of(groups_of_channel.begin(), groups_of_channel.end(),
                         [](bool plays) { return plays; })) {
            groups_of_channel[0] = true;
        }
    }
    std::vector<std::vector<ChannelMessage>> out(groups);
    for (const ChannelMessage& message : messages) {
        if (is_note(message)) {
            out[group_of[static_cast<std::size_t>(part_of(message))]].push_back(message);
            continue;
        }
        const std::vector<bool>& groups_of_channel =
            plays_channel[static_cast<std::size_t>(message.channel())];
        for (std::size_t group = 0; group < groups; ++group) {
            if (groups_of_channel[group]) {
                out[group].push_back(message);
            }
        }
    }
    return out;
}

int available_cores() {
#ifdef __linux__
    cpu_set_t cores;
    CPU_ZERO(&cores);
    // 0 asks about the calling thread. If the call fails, the count falls through to the standard
    // library's, which may be 0 when unknown.
    if (sched_getaffinity(0, sizeof(cores), &cores) == 0) {
        return std::max(1, CPU_COUNT(&cores));
    }
#endif
    return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
}

}  // namespace brevino
