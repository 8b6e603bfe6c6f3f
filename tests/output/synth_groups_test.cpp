/*
 * Splits one list of channel messages into groups with synth_groups and checks that nothing a
 * group needs is lost. A part is one key of a melodic channel, or the whole drum channel, and has
 * to stay within one group. Notes are shared out among the groups, while controls and program
 * changes are repeated in each group that plays their channel. The main test compares every group
 * with the input for several group counts, below, at and above the number of parts.
 */
#include "output/synth_groups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "playback/playback_event.h"

namespace brevino {
namespace {

// Puts the kind in the upper four bits of the status and the channel in the lower four, so NOTE_ON
// on channel 1 is 0x91.
ChannelMessage message(double seconds, std::uint8_t kind, int channel, int data1, int data2 = 0) {
    return ChannelMessage{.seconds = seconds,
                          .status = static_cast<std::uint8_t>(kind | channel),
                          .data1 = static_cast<std::uint8_t>(data1),
                          .data2 = static_cast<std::uint8_t>(data2)};
}

// A melodic channel with a repeated key and a pedal, a second channel with
// a program change in the middle, and drums.
std::vector<ChannelMessage> performance() {
    // Listed in time order. Messages at the same time keep the order written here, which the
    // comparisons of controls rely on.
    std::vector<ChannelMessage> messages = {
        message(0, PROGRAM_CHANGE, 0, 40), message(0, CONTROL_CHANGE, 0, 7, 100),
        message(0, PROGRAM_CHANGE, 1, 0),  message(0, NOTE_ON, 0, 60, 80),
        message(0, NOTE_ON, 0, 64, 80),    message(0, NOTE_ON, 1, 48, 70),
        message(0, NOTE_ON, PERCUSSION_CHANNEL, 42, 90),
        message(0.5, CONTROL_CHANGE, 0, 64, 127), message(0.5, NOTE_OFF, 0, 60),
        message(0.5, NOTE_ON, 0, 60, 80),  message(0.5, NOTE_ON, PERCUSSION_CHANNEL, 46, 90),
        message(1, NOTE_OFF, 0, 60),       message(1, NOTE_OFF, 0, 64),
        message(1, NOTE_OFF, 1, 48),       message(1, PROGRAM_CHANGE, 1, 73),
        message(1, NOTE_ON, 1, 72, 60),    message(1, CONTROL_CHANGE, 0, 64, 0),
        message(2, NOTE_OFF, 1, 72),       message(3, CONTROL_CHANGE, 5, 7, 90),
    };
    return messages;
}

bool is_note(const ChannelMessage& m) {
    return m.kind() == NOTE_ON || m.kind() == NOTE_OFF;
}

// The messages as comparable tuples.
auto key(const ChannelMessage& m) {
    return std::tuple(m.seconds, m.status, m.data1, m.data2);
}

TEST(SynthGroups, EveryNoteOnceWithItsKeyAndEveryControlWhereItsChannelPlays) {
    const std::vector<ChannelMessage> messages = performance();
    // There are five parts, so 5 gives each its own group and 32 must still give five groups, not
    // empty ones.
    for (const int count : {1, 2, 3, 5, 32}) {
        const std::vector<std::vector<ChannelMessage>> groups = synth_groups(messages, count);
        // Parts: keys 60 and 64 of channel 0, 48 and 72 of channel 1, the drums.
        ASSERT_EQ(groups.size(), static_cast<std::size_t>(std::min(count, 5))) << count;
        // Remembers the group in which a part was first met.
        std::map<std::pair<int, int>, std::size_t> group_of_part;
        std::size_t notes = 0;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            EXPECT_FALSE(groups[g].empty()) << count;
            // Messages at equal times pass in either order; the comparison of controls below
            // checks their order within a channel.
            EXPECT_TRUE(std::is_sorted(groups[g].begin(), groups[g].end(),
                                       [](const auto& a, const auto& b) {
                                           return a.seconds < b.seconds;
                                       }));
            std::set<int> channels;
            for (const ChannelMessage& m : groups[g]) {
                if (!is_note(m)) {
                    continue;
                }
                ++notes;
                channels.insert(m.channel());
                // All drum keys count as one part, so 42 and 46 must share a group, whereas 60 and
                // 64 on channel 0 may be separated.
                const int part_key = m.channel() == PERCUSSION_CHANNEL ? 0 : m.data1;
                // emplace leaves an existing entry alone, so `at` shows the first group of the
                // part and differs from g if the part turns up in a second one.
                const auto [at, fresh] = group_of_part.emplace(std::pair(m.channel(), part_key), g);
                EXPECT_EQ(at->second, g) << "a part split between groups, " << count;
            }
            // Every other message of the channels it plays, in order.
            for (const int channel : channels) {
                // For channel 0 this is program 40, volume 100, pedal down and pedal up, even in a
                // group that plays just one of its keys.
                std::vector<std::tuple<double, std::uint8_t, std::uint8_t, std::uint8_t>> want;
                std::vector<std::tuple<double, std::uint8_t, std::uint8_t, std::uint8_t>> got;
                for (const ChannelMessage& m : messages) {
                    if (m.channel() == channel && !is_note(m)) {
                        want.push_back(key(m));
                    }
                }
                for (const ChannelMessage& m : groups[g]) {
                    if (m.channel() == channel && !is_note(m)) {
                        got.push_back(key(m));
                    }
                }
                EXPECT_EQ(got, want) << "channel " << channel << ", " << count;
            }
        }
        // The groups together hold as many note messages as the input, so none was dropped or
        // copied into two groups.
        EXPECT_EQ(notes, static_cast<std::size_t>(std::count_if(messages.begin(), messages.end(),
                                                                is_note)));
        // A channel without notes keeps its messages in the first group.
        EXPECT_EQ(std::count_if(groups[0].begin(), groups[0].end(),
                                [](const ChannelMessage& m) { return m.channel() == 5; }),
                  1);
    }
}

TEST(SynthGroups, NoMessagesMakeOneEmptyGroup) {
    // Asking for eight groups of nothing still gives one, so a caller can count on a first group.
    const std::vector<std::vector<ChannelMessage>> groups = synth_groups({}, 8);
    ASSERT_EQ(groups.size(), 1U);
    EXPECT_TRUE(groups[0].empty());
}

}  // namespace
}  // namespace brevino
