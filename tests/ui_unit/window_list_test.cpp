/*
 * Checks the labels of window list entries and the stepping from one window to another, both with
 * positions counted from zero.
 */
#include "ui/window_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brevino {
namespace {

TEST(WindowListTest, TheFirstNineEntriesHaveKeysOfTheirOwn) {
    // Position 0 is shown as 1, so position 8 is the last with a Ctrl shortcut and position 9 gets
    // only its number.
    EXPECT_EQ(window_entry_label(0, "song.brv.json"), "&1 song.brv.json\tCtrl+1");
    EXPECT_EQ(window_entry_label(8, "Nová partitura"), "&9 Nová partitura\tCtrl+9");
    EXPECT_EQ(window_entry_label(9, "tenth"), "&10 tenth");
}

TEST(WindowListTest, CyclingGoesRoundEitherWay) {
    struct Case {
        std::size_t position;
        std::size_t count;
        int amount;
        std::size_t expected;
    };
    // Steps wrap in both directions, even by more than a full round: from 1 of 4 by -6 gives -5,
    // and adding 8 gives 3.
    const std::vector<Case> cases = {
        {0, 3, 1, 1}, {2, 3, 1, 0}, {0, 3, -1, 2}, {1, 2, -1, 0}, {0, 1, 1, 0}, {1, 4, -6, 3},
    };
    for (const Case& entry : cases) {
        EXPECT_EQ(cycled_position(entry.position, entry.count, entry.amount), entry.expected)
            << entry.position << " of " << entry.count << " by " << entry.amount;
    }
}

}  // namespace
}  // namespace brevino
