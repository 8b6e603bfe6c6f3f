// Answers the dialogs a window or dialog shows, in place of the user: each
// answer gets the dialog, shown without a modal loop, acts on it as the user
// would and gives its result. An unexpected dialog fails the test instead of
// blocking it.
#pragma once

#include <gtest/gtest.h>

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
};

}  // namespace brevino
