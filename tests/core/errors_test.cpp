/*
 * Pins the name error_kind reports for the project's exception types and for the standard library
 * ones it maps.
 */
#include "core/errors.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/editor/editor_error.h"

namespace brevino {
namespace {

TEST(ErrorKindTest, EveryKindNamesItself) {
    EXPECT_EQ(error_kind(ValueError("x")), "ValueError");
    EXPECT_EQ(error_kind(TypeError("x")), "TypeError");
    EXPECT_EQ(error_kind(EditorError("note_required")), "EditorError");
    EXPECT_EQ(error_kind(MeasureOverflow()), "MeasureOverflow");
    EXPECT_EQ(error_kind(std::invalid_argument("x")), "ValueError");
    // filesystem_error derives from std::runtime_error, so it must be recognised before the
    // general RuntimeError case.
    EXPECT_EQ(error_kind(std::filesystem::filesystem_error("x", std::error_code())), "OSError");
    EXPECT_EQ(error_kind(std::runtime_error("x")), "RuntimeError");
}

}  // namespace
}  // namespace brevino
