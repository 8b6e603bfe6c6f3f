/*
 * Feeds difficult texts to the function that makes file names and compares the results. The table
 * covers path separators, control characters, broken UTF-8, blanks, dots and reserved Windows
 * device names; the second test covers the length limit.
 */
#include "output/safe_file_name.h"

#include <gtest/gtest.h>

#include <string>

namespace brevino {
namespace {

TEST(SafeFileNameTest, NamesAlwaysStayOnePlainComponent) {
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"Flétna 1", "Flétna 1"},
        {"../../x", "_.._x"},
        {"..\\..\\windows", "_.._windows"},
        {"/etc/passwd", "_etc_passwd"},
        {"a:b*c?d\"e<f>g|h", "a_b_c_d_e_f_g_h"},
        {"line\nbreak\ttab", "line_break_tab"},
        {"nel\xC2\x85", "nel_"},
        {"bad\xFF byte", "bad\uFFFD byte"},
        {"  two   blanks\u00A0 ", "two blanks"},
        {".hidden", "hidden"},
        {"end. . ", "end"},
        {"..", "fallback"},
        {" . ", "fallback"},
        {"", "fallback"},
        {"CON", "CON_"},
        {"nul.txt", "nul_.txt"},
        {"console", "console"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(safe_file_name(text, "fallback"), expected) << text;
    }
}

TEST(SafeFileNameTest, LongNamesAreCutAtACharacterBoundary) {
    std::string text;
    for (int i = 0; i < 100; ++i) {
        text += "é";  // two bytes each
    }
    // The single byte in front shifts the two-byte characters, so the limit of 120 falls inside
    // the sixtieth one: 1 + 60 * 2 is 121.
    text = "x" + text;
    const std::string name = safe_file_name(text, "");
    EXPECT_EQ(name.size(), 119u);  // "x" and 59 whole characters fit in 120 bytes
    EXPECT_EQ(name.back(), "é"[1]);
}

}  // namespace
}  // namespace brevino
