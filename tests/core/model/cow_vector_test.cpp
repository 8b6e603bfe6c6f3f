/*
 * Checks that CowVector behaves as an independent value although copies share elements: writes,
 * structural edits and sorting on one vector must not show in its copy.
 */
#include "core/model/cow_vector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace brevino {
namespace {

TEST(CowVectorTest, WritesDetachOnlyWhatTheyTouch) {
    CowVector<std::string> original{"a", "b", "c"};
    const CowVector<std::string> copy = original;
    EXPECT_TRUE(original.shares_element(copy, 0));

    original[1] += "!";
    EXPECT_EQ(copy[1], "b");
    // std::as_const picks the const operator[], so this check only reads and cannot count as a
    // write.
    EXPECT_EQ(std::as_const(original)[1], "b!");
    EXPECT_TRUE(std::as_const(original).shares_element(copy, 0));
    EXPECT_FALSE(std::as_const(original).shares_element(copy, 1));
}

TEST(CowVectorTest, StructuralChangesLeaveCopiesAlone) {
    CowVector<int> items{1, 2, 3, 4};
    const CowVector<int> copy = items;
    items.insert(0, 0);
    items.erase(2);
    items.push_back(9);
    // Step by step: {0,1,2,3,4}, {0,1,3,4}, {0,1,3,4,9}, then {1,3,4,0,9}. The target index is the
    // element's final position.
    items.move(0, 3);
    EXPECT_EQ(std::vector<int>(std::as_const(items).begin(), std::as_const(items).end()),
              (std::vector<int>{1, 3, 4, 0, 9}));
    EXPECT_EQ(std::vector<int>(copy.begin(), copy.end()), (std::vector<int>{1, 2, 3, 4}));
    // The end is exclusive, so 3, 4 and 0 go and 9 stays.
    items.erase(1, 4);
    EXPECT_EQ(items, (CowVector<int>{1, 9}));
    items.clear();
    EXPECT_TRUE(items.empty());
    EXPECT_THROW(std::as_const(items).at(0), std::out_of_range);
}

TEST(CowVectorTest, IteratorsWorkWithAlgorithms) {
    CowVector<int> items{5, 3, 8};
    const CowVector<int> copy = items;
    // Sorting writes through the mutable iterators, which must detach from the copy.
    std::sort(items.begin(), items.end());
    EXPECT_EQ(items, (CowVector<int>{3, 5, 8}));
    EXPECT_EQ(copy, (CowVector<int>{5, 3, 8}));
    EXPECT_EQ(*std::max_element(copy.begin(), copy.end()), 8);
    EXPECT_EQ(CowVector<int>().begin(), CowVector<int>().end());
}

}  // namespace
}  // namespace brevino
