// The About dialog: the About text in one read-only field, read from the
// top, and a Close button.
#pragma once

#include <string>
#include <string_view>

#include "ui/dialogs/accessible_dialog.h"

class wxTextCtrl;

namespace brevino {

class AboutDialog : public AccessibleDialog {
  public:
    AboutDialog(wxWindow* parent, std::string_view version, const std::string& language);

    wxTextCtrl* information() const { return information_; }

  private:
    wxTextCtrl* information_ = nullptr;
};

}  // namespace brevino
