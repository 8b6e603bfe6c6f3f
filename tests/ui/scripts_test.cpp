/*
 * Runs Lua scripts from a folder in the test's directory through the window's keys and checks the
 * score, the message and the speech they leave behind. A test writes its script, opens a score,
 * queues the answer to the script list and presses Ctrl+F3. The script starts only from the event
 * loop after that question has closed, and the window goes on answering while it runs, so a test
 * pumps events until it has ended before looking at results. Escape or closing the window stops a
 * running script, and one that fails or is stopped must leave the score as it was.
 */
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "frame_test_fixture.h"

namespace brevino {
namespace {

constexpr KeyPress USER_SCRIPTS{.code = WXK_F3, .ctrl = true};
constexpr KeyPress REPEAT_SCRIPT{.code = 'R', .ctrl = true};

class ScriptsWindowTest : public MainFrameTest {
  protected:
    std::filesystem::path scripts() const { return directory / "Brevino" / "scripts"; }
    void write(const std::string& name, const std::string& source) const {
        // Does nothing when the folder is already there, so several scripts can be written one
        // after another.
        std::filesystem::create_directories(scripts());
        // The unnamed stream closes with this statement, so the script is complete on disk before
        // the window looks for it.
        std::ofstream(scripts() / name) << source;
    }
    // Lets the script started last run to its end.
    void wait_for_script() {
        // Gives up after 1000 rounds, so a script that never ends fails the test and does not hang
        // it.
        for (int wait = 0; wait < 1000 && frame->script_running(); ++wait) {
            testing::pump_events(10);
        }
        // A fatal assertion in a helper leaves only the helper: the calling test records the
        // failure but runs on.
        ASSERT_FALSE(frame->script_running());
    }
    // Opens a score and starts `source` (which must not end by itself) from
    // the user scripts.
    void start_endless_script(const std::string& source) {
        write("endless.lua", source);
        open();
        new_score();
        // Index 0 is this script as long as no other lies in the folder. The answer must be queued
        // before the key asks for it.
        prompts->choice_answers.push_back(0);
        press(USER_SCRIPTS);
        testing::pump_events(100);
        // Catches a script that ended or failed early, which would make the checks on a running
        // one meaningless.
        ASSERT_TRUE(frame->script_running());
    }
    std::size_t events() const {
        // Looks at the first measure of the first voice only, which is enough for the up to four
        // quarters these tests write.
        return frame->editor().score().staves[0].voices[0].measures[0].events.size();
    }
    // The last `count` texts handed to speech.
    std::vector<std::string> last_spoken(std::size_t count) const {
        // With one text spoken and two wanted, the start is 0 and that one text is returned.
        // Subtracting without the test would wrap around, since sizes are unsigned.
        const std::size_t from = speech.spoken.size() > count ? speech.spoken.size() - count : 0;
        return {speech.spoken.begin() + static_cast<long>(from), speech.spoken.end()};
    }
};

TEST_F(ScriptsWindowTest, NeedADocument) {
    open();
    for (const KeyPress& key : {USER_SCRIPTS, REPEAT_SCRIPT}) {
        frame->announce("before");
        press(key);
        EXPECT_EQ(message(), frame->t()("no_score_loaded")) << key.code;
    }
    EXPECT_TRUE(prompts->choices.empty());
}

TEST_F(ScriptsWindowTest, AnEmptyFolderIsCreatedAndNamed) {
    for (const auto& [language, text] : {std::pair{"cs", "Ve složce nejsou žádné skripty: "},
                                         std::pair{"en", "There are no scripts in: "}}) {
        open(language);
        new_score();
        // Removed after the window is open, so the key press itself has to create the folder. In
        // the second language it also clears away the one made in the first round.
        std::filesystem::remove_all(scripts());
        press(USER_SCRIPTS);
        EXPECT_TRUE(std::filesystem::is_directory(scripts())) << language;
        EXPECT_EQ(message(), text + scripts().string());
        frame->Destroy();
        testing::pump_events(50);
    }
    EXPECT_TRUE(prompts->choices.empty());
}

TEST_F(ScriptsWindowTest, TheChosenScriptRunsAfterTheDialogAndCanBeRepeated) {
    write("a_notes.lua",
          "-- Title: Two notes\n"
          "editor:insert_pitch('c'); editor:insert_pitch('d')\n"
          "announce('first'); announce('second')\n");
    write("b_other.lua", "announce('other')\n");
    open();
    new_score();
    press(REPEAT_SCRIPT);
    EXPECT_EQ(message(), "No script has been run yet.");

    prompts->choice_answers.push_back(std::nullopt);  // cancelled: nothing runs
    press(USER_SCRIPTS);
    testing::pump_events(50);
    EXPECT_EQ(events(), 0u);
    EXPECT_FALSE(frame->modified());

    prompts->choice_answers.push_back(0);
    press(USER_SCRIPTS);
    // A recorded question holds its title, its prompt and then the entries. The first script is
    // listed by the text of its Title comment, the second, which has none, by its file name
    // without the extension.
    EXPECT_EQ(
        prompts->choices.back(),
        (std::vector<std::string>{"User scripts", "Select a script:", "Two notes", "b_other"}));
    EXPECT_EQ(events(), 0u);  // queued until the dialog is gone
    testing::pump_events(50);
    wait_for_script();
    EXPECT_EQ(events(), 2u);
    EXPECT_TRUE(frame->modified());
    EXPECT_NE(title().find(" *"), std::string::npos);
    EXPECT_EQ(message(), "second");
    // Both announcements reach speech in the order the script made them, while the message field
    // keeps just the last.
    EXPECT_EQ(last_spoken(2), (std::vector<std::string>{"first", "second"}));

    press(REPEAT_SCRIPT);
    wait_for_script();
    // The repeat adds its own c and d to the two already there, 2 + 2 = 4, without asking for a
    // script again.
    EXPECT_EQ(events(), 4u);
    EXPECT_EQ(message(), "second");
}

TEST_F(ScriptsWindowTest, AFailingScriptIsOneAnnouncementAndLeavesTheScore) {
    write("broken.lua",
          "editor:insert_pitch('c'); announce('half done')\n"
          "error('no more')\n");
    open("cs");
    new_score();
    const std::string before = console_text();
    prompts->choice_answers.push_back(0);
    press(USER_SCRIPTS);
    testing::pump_events(50);
    wait_for_script();
    EXPECT_EQ(message(), "broken.lua: ScriptError: broken.lua:2: no more");
    EXPECT_EQ(events(), 0u);
    EXPECT_FALSE(frame->modified());
    EXPECT_EQ(console_text(), before);
    // The script announced this before its second line failed. An announcement must be held back
    // along with the edits, or the user would hear of work that was then dropped.
    EXPECT_EQ(std::count(speech.spoken.begin(), speech.spoken.end(), "half done"), 0);

    // The window goes on: the same script is repeated and fails the same way.
    frame->announce("before");
    // A script that failed still counts as the last one run.
    press(REPEAT_SCRIPT);
    wait_for_script();
    EXPECT_EQ(message(), "broken.lua: ScriptError: broken.lua:2: no more");
}

TEST_F(ScriptsWindowTest, AnEndlessScriptLeavesTheWindowAnsweringAndEscapeStopsIt) {
    start_endless_script("editor:insert_pitch('c')\nwhile true do end\n");
    EXPECT_EQ(message(), "Script running. Press Escape to stop it.");
    // Keys and commands wait for the script: they only say so.
    frame->announce("before");
    press({.code = 'D'});
    EXPECT_EQ(message(), "Script running. Press Escape to stop it.");
    frame->announce("before");
    frame->_run_menu_command(MenuCommand::UNDO);
    EXPECT_EQ(message(), "Script running. Press Escape to stop it.");

    press({.code = WXK_ESCAPE});
    wait_for_script();
    EXPECT_EQ(message(), "endless.lua: ScriptStopped: The script was stopped.");
    // The c was inserted before the endless loop began, so a stopped script loses its edits just
    // as a failed one does.
    EXPECT_EQ(events(), 0u);
    EXPECT_FALSE(frame->modified());
    press({.code = 'E'});  // the window is itself again
    // Exactly one event also shows that the D pressed during the script was discarded and not
    // saved up for later.
    EXPECT_EQ(events(), 1u);
}

TEST_F(ScriptsWindowTest, ClosingTheWindowStopsARunningScript) {
    start_endless_script("while true do end\n");
    // True means the window did not refuse to close, even with a script running.
    EXPECT_TRUE(frame->Close());
    testing::pump_events(50);
    // The frame is gone by now, so the check goes through a static function and no longer touches
    // the pointer.
    EXPECT_TRUE(MainFrame::_live_frames().empty());
}

}  // namespace
}  // namespace brevino
