// Answers the dialogs a window or dialog shows, in place of the user: each
// answer gets the dialog, shown without a modal loop, acts on it as the user
// would and gives its result. An unexpected dialog fails the test instead of
// blocking it.
#pragma once

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "gui_test_support.h"
#include "ui/dialogs/accessible_dialog.h"
#include "ui/dialogs/dialog_runner.h"

namespace brevino {

using DialogAnswer = std::function<int(AccessibleDialog&)>;

struct ScriptedDialogs : DialogRunner {
    std::deque<DialogAnswer> answers;
    std::vector<std::string> titles;
    std::vector<std::string> errors;
    // The labels of each popped-up menu's items (submenus by their own
    // label), and the labels to choose in the next ones; an empty label
    // dismisses the menu.
    std::vector<std::vector<std::string>> popups;
    std::deque<std::string> popup_choices;

    int run(AccessibleDialog& dialog) override {
        titles.push_back(dialog.GetTitle().utf8_string());
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected dialog: " << titles.back();
            return wxID_CANCEL;
        }
        const DialogAnswer answer = answers.front();
        answers.pop_front();
        dialog.Show();
        testing::pump_events(30);
        const int result = answer(dialog);
        dialog.Hide();
        return result;
    }
    void show_error(wxWindow*, const std::string& text, const std::string&) override {
        errors.push_back(text);
    }
    void popup_menu(wxWindow* window, wxMenu& menu) override {
        std::vector<std::string> labels;
        for (const wxMenuItem* item : menu.GetMenuItems()) {
            if (!item->IsSeparator()) {
                labels.push_back(item->GetItemLabelText().utf8_string());
            }
        }
        popups.push_back(labels);
        if (popup_choices.empty()) {
            ADD_FAILURE() << "unexpected popup menu";
            return;
        }
        const std::string choice = popup_choices.front();
        popup_choices.pop_front();
        if (choice.empty()) {
            return;
        }
        const int id = menu.FindItem(wxString::FromUTF8(choice));
        ASSERT_NE(id, wxNOT_FOUND) << choice;
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
    }
};

}  // namespace brevino
