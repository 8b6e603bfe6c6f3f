#include <gtest/gtest.h>

#include "random_editing.h"

namespace brevino {
namespace {

// Random sessions of entry, deletion, structure changes and undo keep every
// promise of the model after every step. A longer run is bench/editor_integrity.
TEST(EditorIntegrity, RandomEditingKeepsTheScoreConsistent) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        EXPECT_EQ(testing::run_random_editing(seed, 300), "");
    }
}

}  // namespace
}  // namespace brevino
