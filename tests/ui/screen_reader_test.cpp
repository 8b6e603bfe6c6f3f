// What a screen reader user meets in the window: the console's caret on the
// music being read or written, short note announcements, positions spoken
// in words, speech that stops on Ctrl, and nothing said twice when a screen
// reader reads focus changes by itself.
#include <wx/textctrl.h>

#include "frame_test_fixture.h"

namespace brevino {
namespace {

class ScreenReaderTest : public MainFrameTest {
  protected:
    // The console's text from the caret to the end of its line.
    std::string at_caret() const {
        const wxString text = frame->console()->GetValue();
        const long caret = frame->console()->GetInsertionPoint();
        const wxString rest = text.Mid(static_cast<std::size_t>(caret));
        return rest.BeforeFirst('\n').utf8_string();
    }
    // The console's line holding the caret.
    std::string caret_line() const {
        long column = 0;
        long line = 0;
        frame->console()->PositionToXY(frame->console()->GetInsertionPoint(), &column, &line);
        return frame->console()->GetLineText(line).utf8_string();
    }
};

TEST_F(ScreenReaderTest, CaretFollowsTheCursorThroughTheMusic) {
    open();
    new_score();
    for (const int key : {'C', 'D', 'E'}) {
        press({.code = key});
    }
    EXPECT_EQ(caret_line(), "Measure 1, 4/4: 4c4 4d4 4e4");
    EXPECT_EQ(at_caret(), "");  // just after the music written
    press({.code = WXK_LEFT});
    EXPECT_EQ(at_caret(), "4e4");
    press({.code = WXK_LEFT});
    press({.code = WXK_LEFT});
    EXPECT_EQ(at_caret(), "4c4 4d4 4e4");
    press({.code = WXK_RIGHT});
    EXPECT_EQ(at_caret(), "4d4 4e4");
    // Into the next measure: the caret goes to its line.
    press({.code = WXK_END, .ctrl = true});
    press({.code = 'F'});
    press({.code = 'G'});
    EXPECT_EQ(caret_line(), "Measure 2, 4/4: 4g4");
    press({.code = WXK_HOME, .ctrl = true});
    EXPECT_EQ(caret_line(), "Measure 1, 4/4: 4c4 4d4 4e4 4f4");
}

TEST_F(ScreenReaderTest, NotesInOneMeasureAreHeardWithoutTheirPlaceAgain) {
    open();
    new_score();
    press({.code = 'C'});
    EXPECT_EQ(message(),
              "4c4, measure 1 plus 0, object 4, voice 1, staff 1, instrument unnamed1, key "
              "signature 0, no sharps or flats, system 1");
    press({.code = 'D'});
    EXPECT_EQ(message(), "4d4");
    press({.code = WXK_LEFT});
    EXPECT_EQ(message(), "4d4");
    // A jump is heard with where it landed, and so is the note after it.
    press({.code = WXK_END, .ctrl = true});
    EXPECT_NE(message().find("measure 1 plus 2"), std::string::npos) << message();
    press({.code = 'E'});
    EXPECT_EQ(message().substr(0, 21), "4e4, measure 1 plus 2");
    press({.code = 'F'});
    EXPECT_EQ(message(), "4f4");
    press({.code = 'G'});  // the next measure
    EXPECT_EQ(message().substr(0, 21), "4g4, measure 2 plus 0");
}

TEST_F(ScreenReaderTest, PositionsAreSpokenInWordsAndWrittenAsFigures) {
    open();
    new_score();
    press({.code = '4'});  // an eighth note, then the end of the music
    press({.code = 'C'});
    press({.code = WXK_END, .ctrl = true});
    EXPECT_NE(message().find("measure 1 plus 1/2"), std::string::npos) << message();
    EXPECT_NE(speech.spoken.back().find("measure 1 plus a half"), std::string::npos)
        << speech.spoken.back();
}

TEST_F(ScreenReaderTest, TitleMarksTheFirstEditAtOnce) {
    open();
    new_score();
    EXPECT_EQ(title().find('*'), std::string::npos);
    press({.code = 'C'});
    EXPECT_NE(title().find(" *"), std::string::npos) << title();
}

TEST_F(ScreenReaderTest, ControlAloneStopsSpeech) {
    open();
    new_score();
    press({.code = 'C'});
    const int before = speech.stops;
    press({.code = WXK_CONTROL, .ctrl = true});
    EXPECT_EQ(speech.stops, before + 1);
    EXPECT_EQ(message().substr(0, 3), "4c4");  // the field keeps the result
}

TEST_F(ScreenReaderTest, WithAScreenReaderFocusChangesAreLeftToIt) {
    speech.screen_reader = true;
    open();
    testing::pump_events(100);
    // The console, read by the screen reader on focus, says it already.
    EXPECT_EQ(
        message(),
        "No score is open. Choose File, New, Blank score or New score wizard, or File, Open.");
    EXPECT_TRUE(speech.spoken.empty()) << speech.spoken.front();
    new_score();
    const std::size_t heard = speech.spoken.size();
    press({.code = WXK_F6});
    testing::pump_events(50);
    press({.code = WXK_F6});
    testing::pump_events(50);
    EXPECT_EQ(speech.spoken.size(), heard);
    EXPECT_EQ(message(), "New blank score.");
    // In the message field the screen reader reads a new result itself.
    press({.code = 'C'});
    frame->messages()->SetFocus();
    testing::pump_events(50);
    ASSERT_EQ(wxWindow::FindFocus(), frame->messages());
    const std::size_t before_undo = speech.spoken.size();
    press({.code = 'Z', .ctrl = true});
    EXPECT_EQ(message().substr(0, 7), "Undone:");
    EXPECT_EQ(speech.spoken.size(), before_undo);
}

}  // namespace
}  // namespace brevino
