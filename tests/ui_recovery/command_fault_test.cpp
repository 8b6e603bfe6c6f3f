// A command that fails unexpectedly, pressed on the keyboard of a real
// display: the window stays, the unsaved score is in its backup, and the
// user hears what happened.
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>

#include <fstream>
#include <stdexcept>

#include "frame_test_fixture.h"
#include "io/score_files/score_files.h"
#include "ui/commands/command_failure.h"

namespace brevino {
namespace {

using CommandFaultTest = MainFrameTest;

// The out-of-range error that once ended the program from the open command.
std::exception_ptr string_fault() {
    // Wraps the error without throwing it here, so that it can be handed to the injected fault and
    // raised when the command runs.
    return std::make_exception_ptr(std::out_of_range("basic_string::replace: __pos"));
}

// Ctrl+S through the toolkit (X key events, GTK, the menu accelerator), the
// road on which an exception meets the application object.
void press_save_on_the_display(MainFrame* frame) {
    // Simulated keys go to whatever holds the keyboard focus on the display, not to a given
    // window, so the frame is raised and its console focused first. The 150 ms of pumping let both
    // requests take effect before the key is sent.
    frame->Raise();
    frame->console()->SetFocus();
    testing::pump_events(150);
    wxUIActionSimulator keys;
    keys.Char('S', wxMOD_CONTROL);
    // The shortcut is handled only when its key events come back through the event loop; without
    // this pumping the callers would check too early.
    testing::pump_events(300);
}

// Counts the notes in the first measure of the first voice on the first staff, skipping other
// events. The at() calls throw if one of these is missing, so an empty score fails the test
// instead of counting as 0.
std::size_t notes_in(const Score& score) {
    std::size_t notes = 0;
    for (const auto& event : score.staves.at(0).voices.at(0).measures.at(0).events) {
        notes += event.is_note() ? 1 : 0;
    }
    return notes;
}

TEST_F(CommandFaultTest, TheWindowGoesOnAndTheUnsavedScoreIsInItsBackup) {
    open("en");
    new_score();
    press({.code = 'C'});
    ASSERT_TRUE(frame->modified());
    const std::filesystem::path backup = frame->_backup_path();
    // With no backup beforehand, the file loaded below must have been written for the failed
    // command.
    ASSERT_FALSE(std::filesystem::exists(backup));

    {
        const InjectedCommandFault fault("save", string_fault());
        press_save_on_the_display(frame);
    }

    const std::string said =
        "The command Save failed with an unexpected error; Brevino keeps "
        "running, and the unsaved changes are backed up in " +
        backup.string() + ".";
    EXPECT_EQ(message(), said);
    // Said once: the failed command counts as carried out, so the toolkit
    // does not try its key again.
    EXPECT_EQ(std::count(speech.spoken.begin(), speech.spoken.end(), said), 1);
    EXPECT_EQ(speech.spoken.back(), said);
    ASSERT_EQ(MainFrame::_live_frames().size(), 1U);
    EXPECT_TRUE(frame->modified());
    EXPECT_EQ(notes_in(load_score_file(backup)), 1U);

    // The window still takes notes.
    press({.code = 'D'});
    EXPECT_EQ(notes_in(frame->editor().score()), 2U);
    EXPECT_NE(message(), said);
}

TEST_F(CommandFaultTest, InCzechOnlyTheModifiedScoreIsBackedUpAndAFailedBackupIsSaid) {
    open("cs");
    new_score();
    new_score();
    ASSERT_EQ(MainFrame::_live_frames().size(), 2U);
    MainFrame* const clean = MainFrame::_live_frames().front();
    MainFrame* const edited = MainFrame::_live_frames().back();
    press({.code = 'E'}, edited);
    ASSERT_TRUE(edited->modified());
    ASSERT_FALSE(clean->modified());
    frame = edited;

    {
        const InjectedCommandFault fault("save", string_fault());
        press_save_on_the_display(edited);
    }
    const std::filesystem::path backup = edited->_backup_path();
    const std::string said =
        "Příkaz Uložit selhal nečekanou chybou; Brevino běží dál a neuložené "
        "změny jsou zálohovány v " +
        backup.string() + ".";
    EXPECT_EQ(message(), said);
    EXPECT_EQ(speech.spoken.back(), said);
    EXPECT_EQ(notes_in(load_score_file(backup)), 1U);
    // This window holds a score too but was not edited, so the failure handling must pass it over.
    EXPECT_FALSE(std::filesystem::exists(clean->_backup_path()));

    // A backup that cannot be written is never reported as written.
    std::filesystem::remove_all(backup.parent_path());
    // A plain file now has the folder's name, so nothing can be created below it and the next
    // backup must fail. The folder has to be removed first to free the name.
    std::ofstream(backup.parent_path()) << "a file where the backups folder belongs";
    {
        const InjectedCommandFault fault("save", string_fault());
        press_save_on_the_display(edited);
    }
    // Searching from position 0 can match only at the start, so a result of 0 means that the
    // message begins with this text. The reason after the colon is left open.
    EXPECT_EQ(
        message().rfind("Příkaz Uložit selhal nečekanou chybou; Brevino běží dál, ale "
                        "zálohu " +
                            backup.string() + " se nepodařilo zapsat, proto změny hned uložte: ",
                        0),
        0U)
        << message();
    EXPECT_EQ(speech.spoken.back(), message());
    EXPECT_EQ(MainFrame::_live_frames().size(), 2U);
    EXPECT_TRUE(edited->modified());
}

TEST_F(CommandFaultTest, FaultsOutsideCommandsAreCaughtAtTheEventLoop) {
    open("en");
    new_score();
    press({.code = 'F'});
    const std::string said =
        "An unexpected error occurred; Brevino keeps running, and the unsaved changes are backed "
        "up in " +
        frame->_backup_path().string() + ".";
    // A timer's handler, then a call queued to run after the current event.
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [](wxTimerEvent&) { throw std::runtime_error("tick"); });
    timer.StartOnce(10);
    testing::pump_events(300);
    EXPECT_EQ(message(), said);
    EXPECT_EQ(speech.spoken.back(), said);

    // Both faults give the same message, so the texts alone could not show that the second was
    // handled. With the old backup gone, the file loaded at the end must come from the second
    // fault.
    std::filesystem::remove(frame->_backup_path());
    frame->CallAfter([] { throw std::logic_error("queued"); });
    testing::pump_events(300);
    EXPECT_EQ(message(), said);
    EXPECT_EQ(speech.spoken.back(), said);
    EXPECT_EQ(notes_in(load_score_file(frame->_backup_path())), 1U);
    ASSERT_EQ(MainFrame::_live_frames().size(), 1U);
}

TEST_F(CommandFaultTest, AScoreThatAScriptIsChangingIsNotReadForItsBackup) {
    std::filesystem::create_directories(directory / "Brevino" / "scripts");
    // The loop never ends by itself, so the script is still running when the fault strikes.
    std::ofstream(directory / "Brevino" / "scripts" / "endless.lua") << "while true do end\n";
    open("en");
    new_score();
    press({.code = 'G'});
    prompts->choice_answers.push_back(0);
    press({.code = WXK_F3, .ctrl = true});
    testing::pump_events(100);
    ASSERT_TRUE(frame->script_running());

    frame->CallAfter([] { throw std::logic_error("queued"); });
    testing::pump_events(300);
    const std::string said =
        "An unexpected error occurred; Brevino keeps running, but the backup " +
        frame->_backup_path().string() +
        " could not be written, so save your changes now: A script is changing that score right "
        "now.";
    EXPECT_EQ(message(), said);
    EXPECT_EQ(speech.spoken.back(), said);
    EXPECT_FALSE(std::filesystem::exists(frame->_backup_path()));

    press({.code = WXK_ESCAPE});
    // Waits at most 1000 rounds of 10 ms, about ten seconds, and leaves as soon as the script
    // stops. The limit makes a script that ignores Escape fail the check below instead of hanging
    // the test.
    for (int wait = 0; wait < 1000 && frame->script_running(); ++wait) {
        testing::pump_events(10);
    }
    EXPECT_FALSE(frame->script_running());
    EXPECT_TRUE(frame->modified());
}

}  // namespace
}  // namespace brevino
