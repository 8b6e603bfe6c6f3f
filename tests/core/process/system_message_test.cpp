/*
 * Checks that Windows system messages become readable text, with their placeholders filled in or
 * removed. Each case gives a raw message, the subject to insert and the text to be shown.
 */
#include "core/process/system_message.h"

#include <gtest/gtest.h>

#include <string>

namespace brevino {
namespace {

TEST(SystemMessageTest, InsertsNeverStayLiteral) {
    struct Case {
        std::string text, subject, shown;
    };
    // Each numbered insert takes the same subject, so %1!s! and %2 both become x.ly. An empty
    // subject removes the insert together with the space after it. %n turns into a space, %% into
    // one percent sign, and a final full stop or line break is dropped.
    for (const Case& c : {
             Case{"The system cannot find the file specified.\r\n", "",
                  "The system cannot find "
                  "the file specified"},
             Case{"%1 is not a valid Win32 application.\r\n", "C:\\LilyPond\\lilypond.exe",
                  "C:\\LilyPond\\lilypond.exe is not a valid Win32 application"},
             Case{"%1 is not a valid Win32 application.\r\n", "",
                  "is not a valid Win32 application"},
             Case{"The file %1!s! is in use by %2.", "x.ly", "The file x.ly is in use by x.ly"},
             Case{"Line one.%nLine two.", "", "Line one. Line two"},
             Case{"100%% done.", "", "100% done"},
             Case{"A lone % sign", "", "A lone % sign"},
         }) {
        EXPECT_EQ(message_with_inserts(c.text, c.subject), c.shown) << c.text;
    }
}

}  // namespace
}  // namespace brevino
