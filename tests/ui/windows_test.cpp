#include <wx/menu.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

#include "frame_test_fixture.h"

namespace brevino {
namespace {

using WindowsTest = MainFrameTest;

// The Window menu's labels, with "[x]" after the checked entry.
std::vector<std::string> window_entries(const MainFrame& window) {
    std::vector<std::string> labels;
    for (const wxMenuItem* item : window.window_menu()->GetMenuItems()) {
        if (item->IsSeparator()) {
            labels.emplace_back("-");
            continue;
        }
        labels.push_back(item->GetItemLabel().utf8_string() +
                         (item->IsCheckable() && item->IsChecked() ? " [x]" : ""));
    }
    return labels;
}

TEST_F(WindowsTest, EachWindowListsAllWindowsAndMarksItself) {
    open();
    new_score();
    new_score();  // the first window holds a score: a second window opens
    std::vector<MainFrame*> frames = MainFrame::_live_frames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1]->GetTitle(), frames[0]->GetTitle());
    // GTK shows no Ctrl+Tab in a label; the accelerators work regardless.
    const std::vector<std::string> head{"&Next window", "&Previous window", "-"};
    std::vector<std::string> first = head;
    first.insert(first.end(), {"&1 New score\tCtrl+1 [x]", "&2 New score\tCtrl+2"});
    std::vector<std::string> second = head;
    second.insert(second.end(), {"&1 New score\tCtrl+1", "&2 New score\tCtrl+2 [x]"});
    EXPECT_EQ(window_entries(*frames[0]), first);
    EXPECT_EQ(window_entries(*frames[1]), second);

    // Entries follow the document names as titles change.
    frames[1]->_close_document();
    EXPECT_EQ(window_entries(*frames[0]).back(), "&2 No score\tCtrl+2");
}

TEST_F(WindowsTest, ClosingAWindowRenumbersTheOthersWithoutReusingNumbers) {
    open();
    new_score();
    new_score();
    new_score();
    std::vector<MainFrame*> frames = MainFrame::_live_frames();
    ASSERT_EQ(frames.size(), 3u);
    const int highest = frames[2]->window_number();
    EXPECT_TRUE(frames[0]->Close());
    testing::pump_events(100);
    frames = MainFrame::_live_frames();
    ASSERT_EQ(frames.size(), 2u);
    for (MainFrame* window : frames) {
        const std::vector<std::string> entries = window_entries(*window);
        ASSERT_EQ(entries.size(), 5u);
        EXPECT_EQ(entries[3].rfind("&1 New score\tCtrl+1", 0), 0u);
        EXPECT_EQ(entries[4].rfind("&2 New score\tCtrl+2", 0), 0u);
    }
    frame = frames[0];
    new_score();
    EXPECT_GT(MainFrame::_live_frames().back()->window_number(), highest);
}

TEST_F(WindowsTest, CyclingAndNumberKeysActivateTheOtherWindows) {
    open();
    new_score();
    new_score();
    new_score();
    const std::vector<MainFrame*> frames = MainFrame::_live_frames();
    ASSERT_EQ(frames.size(), 3u);
    const auto focused_window = [] {
        testing::pump_events(150);
        const wxWindow* focus = wxWindow::FindFocus();
        return focus == nullptr ? nullptr : wxGetTopLevelParent(const_cast<wxWindow*>(focus));
    };
    frames[0]->_activate_window(frames[0]);
    EXPECT_EQ(focused_window(), frames[0]);
    frames[0]->_cycle_window(-1);  // wraps round to the last window
    EXPECT_EQ(focused_window(), frames[2]);
    press({.code = WXK_TAB, .ctrl = true}, frames[2]);  // and on to the first
    EXPECT_EQ(focused_window(), frames[0]);
    press({.code = '2', .ctrl = true}, frames[0]);
    EXPECT_EQ(focused_window(), frames[1]);

    // The same through the X server: GTK itself would spend Ctrl+Tab on
    // moving the focus, and the toolkit must not.
    wxUIActionSimulator keys;
    keys.Char(WXK_TAB, wxMOD_CONTROL);
    EXPECT_EQ(focused_window(), frames[2]);
    keys.Char(WXK_TAB, wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_EQ(focused_window(), frames[1]);
}

TEST_F(WindowsTest, CyclingWithOneWindowDoesNothing) {
    open();
    frame->_cycle_window(1);
    EXPECT_EQ(MainFrame::_live_frames().size(), 1u);
    EXPECT_EQ(window_entries(*frame).back(), "&1 No score\tCtrl+1 [x]");
}

}  // namespace
}  // namespace brevino
