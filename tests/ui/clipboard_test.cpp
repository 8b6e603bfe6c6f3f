// The music clipboard from the window: copying a selection, pasting it in
// another voice or another window as one undo step, and the selection
// commands of the Edit menu.
#include <wx/clipbrd.h>

#include <regex>

#include "frame_test_fixture.h"
#include "io/native/native_format.h"

namespace brevino {
namespace {

// Tests share one music clipboard, so it is emptied before each. Notes are entered by key presses
// as a user would, and results are compared as strings of note letters.
class ClipboardTest : public MainFrameTest {
  protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        // Without this the test of an empty clipboard could paste music left by an earlier test.
        MainFrame::music_clipboard().clear();  // shared by the windows of a run
    }
    // Opens a score of one staff with two empty voices.
    void two_voices() {
        Score score = Score::blank();
        score.staves[0].voices.push_back(Voice(2));
        const std::filesystem::path path = directory / "duet.brv.json";
        save_score(score, path);
        // The answer is queued before Ctrl+O, because the open command takes its path from the
        // prompts while the key is being handled.
        prompts->open_answers.push_back(path);
        press({.code = 'O', .ctrl = true});
    }
    void type(std::string_view letters, MainFrame* target = nullptr) {
        // Letter keys carry upper-case codes, so the text is converted: "cde" presses C, D and E.
        for (const char letter : letters) {
            press({.code = std::toupper(letter)}, target);
        }
    }
    static std::string steps(const Voice& voice) {
        std::string text;
        for (const Measure& measure : voice.measures) {
            for (const Event& event : measure.events) {
                if (event.is_note()) {
                    // Rests are skipped, a chord counts by its first pitch, and barlines leave no
                    // mark, so notes E F | G read "efg".
                    text += event.note().pitches[0].step();
                }
            }
        }
        return text;
    }
};

TEST_F(ClipboardTest, ASelectionAcrossABarlinePastesIntoAnotherVoiceAsOneUndoStep) {
    open();
    two_voices();
    type("cdefga");  // C D E F | G A
    // From the start, two steps right pass C and D; three more with Shift mark E, F and G, the
    // last one beyond the barline.
    press({.code = WXK_HOME, .ctrl = true});
    press({.code = WXK_RIGHT});
    press({.code = WXK_RIGHT});
    for (int i = 0; i < 3; ++i) {
        press({.code = WXK_RIGHT, .shift = true});
    }
    EXPECT_EQ(message(), "Selected objects: 3.");
    press({.code = 'C', .ctrl = true});
    EXPECT_EQ(message(), "Copied objects: 3.");
    // If the system clipboard cannot be opened, this check is skipped and the rest of the test
    // still runs.
    if (wxTheClipboard->Open()) {
        // Other programs get the short names as text.
        wxTextDataObject text;
        EXPECT_TRUE(wxTheClipboard->GetData(text));
        wxTheClipboard->Close();
        // One word without spaces is expected for each of the three objects; their spelling is
        // left open.
        EXPECT_TRUE(std::regex_match(text.GetText().utf8_string(), std::regex("\\S+ \\S+ \\S+")))
            << text.GetText();
    }

    press({.code = WXK_DOWN});  // the second voice
    press({.code = WXK_HOME, .ctrl = true});
    // Taken after the cursor moves and right before the paste, so the difference is due to the
    // paste alone.
    const std::size_t steps_before = frame->editor().undo_depth();
    press({.code = 'V', .ctrl = true});
    EXPECT_EQ(message(), "Pasted objects: 3.");
    const Staff& staff = frame->editor().score().staves[0];
    EXPECT_EQ(steps(staff.voices[1]), "efg");
    EXPECT_EQ(steps(staff.voices[0]), "cdefga");
    EXPECT_EQ(frame->editor().undo_depth(), steps_before + 1);
    EXPECT_TRUE(frame->modified());

    press({.code = 'Z', .ctrl = true});
    // The voices are read through the editor again, so the check does not rely on the earlier
    // staff reference outliving the undo.
    EXPECT_EQ(steps(frame->editor().score().staves[0].voices[1]), "");
    EXPECT_EQ(steps(frame->editor().score().staves[0].voices[0]), "cdefga");
}

TEST_F(ClipboardTest, MusicCopiedInOneWindowIsPastedInAnother) {
    open();
    new_score();
    type("cde");
    press({.code = 'A', .ctrl = true});
    EXPECT_EQ(message(), "Selected objects: 3. From 4c4 in measure 1 to 4e4 in measure 1.");
    press({.code = 'C', .ctrl = true});

    press({.code = 'N', .ctrl = true});  // the new score opens in a second window
    // Lets the second window finish opening before it is looked up and given keys.
    testing::pump_events(50);
    ASSERT_EQ(MainFrame::_live_frames().size(), 2u);
    MainFrame* second = MainFrame::_live_frames().back();
    ASSERT_NE(second, frame);
    press({.code = 'V', .ctrl = true}, second);
    // The second window's own message field is read, since the keys went there.
    EXPECT_EQ(second->messages()->GetValue().utf8_string(), "Pasted objects: 3.");
    EXPECT_EQ(steps(second->editor().score().staves[0].voices[0]), "cde");
    // The copies are the window's own: new identifiers.
    EXPECT_NE(second->editor().score().staves[0].voices[0].measures[0].events[0].id(),
              frame->editor().score().staves[0].voices[0].measures[0].events[0].id());
}

TEST_F(ClipboardTest, NothingToCopyOrPasteIsSaid) {
    open("cs");
    new_score();
    // The note is entered but not selected, so Ctrl+C has nothing to take.
    press({.code = 'C'});
    press({.code = 'C', .ctrl = true});
    EXPECT_EQ(message(), "Není označen žádný hudební objekt.");
    // The failed copy left the clipboard empty, so pasting gives the same message and the single
    // note stays alone.
    press({.code = 'V', .ctrl = true});
    EXPECT_EQ(message(), "Není označen žádný hudební objekt.");
    EXPECT_TRUE(frame->editor().score().staves[0].voices[0].measures[0].events.size() == 1);
}

TEST_F(ClipboardTest, TheEditMenuSelectsAndCopies) {
    open();
    two_voices();
    type("cd");
    press({.code = WXK_DOWN});
    type("e");
    // Sends the event that picking the item from the menu would send, so the menu's own route to
    // the command is tested.
    const auto choose = [this](MenuCommand command) {
        wxCommandEvent menu(wxEVT_MENU, MainFrame::menu_id(command));
        frame->GetEventHandler()->ProcessEvent(menu);
    };
    // The cursor is in the second voice, which holds only E; selecting the staff then adds C and D
    // from the first voice.
    choose(MenuCommand::SELECT_VOICE);
    EXPECT_EQ(message(), "Selected objects: 1. 4e4 in measure 1.");
    choose(MenuCommand::SELECT_STAFF);
    EXPECT_EQ(message(), "Selected objects: 3. From 4c4 in measure 1 to 4e4 in measure 1.");
    choose(MenuCommand::COPY);
    EXPECT_EQ(message(), "Copied objects: 3.");
    EXPECT_EQ(MainFrame::music_clipboard().size(), 3u);
    choose(MenuCommand::PASTE);
    EXPECT_EQ(message(), "Pasted objects: 3.");
}

}  // namespace
}  // namespace brevino
