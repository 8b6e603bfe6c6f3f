// The print-part dialog: which staff to print as a part of its own.
#pragma once

#include <string>
#include <vector>

#include "core/model/score.h"
#include "ui/dialogs/accessible_dialog.h"

class wxChoice;

namespace brevino {

// The staves as the dialog lists them: "{n}. {name}", numbered from 1.
std::vector<std::string> print_part_entries(const Score& score);

class PrintPartDialog : public AccessibleDialog {
  public:
    PrintPartDialog(wxWindow* parent, const Score& score, const std::string& language);

    // The chosen staff, from 0.
    int staff_index() const;
    wxChoice* staff_choice() const { return staves_; }

  private:
    wxChoice* staves_ = nullptr;
};

}  // namespace brevino
