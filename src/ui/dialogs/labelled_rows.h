// Rows of a visible label and the control it names, for dialog forms: the
// label goes in the left column, the control, named after the label, in the
// right one.
#pragma once

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ui/dialogs/accessible_dialog.h"

namespace brevino {

class LabelledRows {
  public:
    explicit LabelledRows(wxWindow* parent) : parent_(parent), grid_(new wxFlexGridSizer(2)) {
        grid_->AddGrowableCol(1);
    }

    // Creates the label, then the control that `make` builds on the parent
    // (so the label comes first in tab and reading order), and names it.
    template <typename Make>
    auto add(const wxString& label, Make make) {
        grid_->Add(new wxStaticText(parent_, wxID_ANY, label),
                   wxSizerFlags().CenterVertical().Border());
        auto* control = make(parent_);
        grid_->Add(control, wxSizerFlags().Expand().Border());
        AccessibleDialog::_set_accessible_name(control, label);
        return control;
    }

    wxWindow* parent() const { return parent_; }
    wxFlexGridSizer* sizer() const { return grid_; }

  private:
    wxWindow* parent_;
    wxFlexGridSizer* grid_;
};

}  // namespace brevino
