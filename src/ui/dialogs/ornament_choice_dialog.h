// The choice of a melodic ornament for the focused note: the catalogue's
// ornaments in its order, each one's description shown and spoken as the
// user moves through the list.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ui/dialogs/accessible_dialog.h"

class wxListBox;
class wxTextCtrl;

namespace brevino {

class AccessibilityAnnouncer;
class SpeechOutput;

class OrnamentChoiceDialog : public AccessibleDialog {
  public:
    // Descriptions are spoken through `speech` (the platform's when null).
    // The first ornament is selected.
    OrnamentChoiceDialog(wxWindow* parent, const std::string& language,
                         SpeechOutput* speech = nullptr);
    ~OrnamentChoiceDialog() override;

    // The key of the selected ornament; nothing without a selection.
    std::optional<std::string_view> chosen_key() const;

    // Shows and speaks the description of the selected ornament, as a
    // change of the selection does.
    void _on_selection_changed();

    wxListBox* list() const { return list_; }
    wxTextCtrl* description_field() const { return description_; }

  private:
    std::string_view _selected_description() const;

    wxListBox* list_ = nullptr;
    wxTextCtrl* description_ = nullptr;
    std::unique_ptr<AccessibilityAnnouncer> announcer_;
};

}  // namespace brevino
