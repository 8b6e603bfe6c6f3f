/*
 * Runs the same edits on CowVector and std::vector and compares the contents after them, for sizes
 * around 32 and beyond. A copy taken before the edits must keep its values and go on sharing the
 * elements that were not written.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "core/model/cow_vector.h"

namespace brevino {
namespace {

std::vector<int> values(const CowVector<int>& vector) {
    return std::vector<int>(vector.begin(), vector.end());
}

CowVector<int> counting(int count) {
    std::vector<int> items(static_cast<std::size_t>(count));
    std::iota(items.begin(), items.end(), 0);
    return CowVector<int>(items);
}

std::vector<int> counting_values(int count) {
    return values(counting(count));
}

// Every edit across chunk boundaries against the same edit on std::vector.
TEST(CowVectorChunks, EditsMatchAPlainVector) {
    // The counts fall just below, on and just above 32, with 0 and 1 as the smallest cases.
    for (const int count : {0, 1, 31, 32, 33, 64, 100}) {
        for (int index = 0; index <= count; index += 7) {
            CowVector<int> vector = counting(count);
            const CowVector<int> snapshot = vector;
            std::vector<int> expected = counting_values(count);
            vector.insert(static_cast<std::size_t>(index), -1);
            expected.insert(expected.begin() + index, -1);
            EXPECT_EQ(values(vector), expected) << count << " insert " << index;
            // The second argument is an exclusive end: for index 7 this removes positions 3 to 7.
            // The insert before it guarantees that position index exists, even when index equals
            // count.
            vector.erase(static_cast<std::size_t>(index / 2), static_cast<std::size_t>(index + 1));
            expected.erase(expected.begin() + index / 2, expected.begin() + index + 1);
            EXPECT_EQ(values(vector), expected) << count << " erase " << index;
            vector.push_back(7);
            expected.push_back(7);
            if (!expected.empty()) {
                // Moving the first element to the last place is a rotation: {0, 1, 7} becomes {1,
                // 7, 0}, and pop_back then leaves {1, 7}.
                vector.move(0, expected.size() - 1);
                expected.push_back(expected.front());
                expected.erase(expected.begin());
                vector.pop_back();
                expected.pop_back();
            }
            EXPECT_EQ(values(vector), expected) << count << " move " << index;
            EXPECT_EQ(values(snapshot), counting_values(count)) << "the copy is untouched";
        }
    }
}

TEST(CowVectorChunks, WriteCopiesOnlyTheTouchedElement) {
    CowVector<int> vector = counting(100);
    const CowVector<int> snapshot = vector;
    vector[70] = -1;
    vector.push_back(100);
    EXPECT_EQ(snapshot[70], 70);
    EXPECT_EQ(snapshot.size(), 100U);
    for (std::size_t i = 0; i < 100; ++i) {
        // Index 70 alone was overwritten; the appended value lies past the snapshot's end, so it
        // disturbs no shared element.
        EXPECT_EQ(vector.shares_element(snapshot, i), i != 70) << i;
    }
    CowVector<int> moved = std::move(vector);
    EXPECT_EQ(moved.size(), 101U);
    EXPECT_TRUE(vector.empty());  // NOLINT: a moved-from vector is empty by contract
}

}  // namespace
}  // namespace brevino
