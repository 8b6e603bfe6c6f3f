// The keyboard-shortcut settings: one text field per configurable action in
// a scrolling list, each holding the action's shortcut.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/settings/shortcut_table.h"
#include "ui/dialogs/preference_dialog.h"
#include "ui/dialogs/shortcut_actions.h"

class wxTextCtrl;

namespace brevino {

class ShortcutSettingsDialog : public PreferenceDialog {
  public:
    // Shows the shortcuts of `shortcuts` (which must outlive the dialog).
    // OK brings every field to canonical form and refuses a text that names
    // no key, a key the window never receives for that action and a
    // shortcut given to two actions; otherwise it stores every field in
    // `shortcuts` and calls `on_save`.
    ShortcutSettingsDialog(wxWindow* parent, ShortcutMap& shortcuts, const std::string& language,
                           SaveCallback on_save, DialogRunner* runner = nullptr);

    // The field of `action`; nullptr for an action the dialog does not list.
    wxTextCtrl* field(std::string_view action) const;

  private:
    void _accept() override;

    ShortcutMap& shortcuts_;
    SaveCallback on_save_;
    std::array<wxTextCtrl*, SHORTCUT_ACTIONS.size()> fields_{};
};

}  // namespace brevino
