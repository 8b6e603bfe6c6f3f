// The note-name keyboard: whether the letter keys name the notes the Czech
// way (C D E F G A H) or the English way (A B C D E F G).
#pragma once

#include <functional>
#include <string>

#include "ui/dialogs/preference_dialog.h"

class wxRadioBox;

namespace brevino {

class KeyboardSettingsDialog : public PreferenceDialog {
  public:
    // Takes the chosen naming, "czech" or "english".
    using NamingCallback = std::function<void(const std::string&)>;

    // Selects the Czech layout when `naming` is "czech", the English one
    // otherwise; OK passes the selected naming to `on_save`.
    KeyboardSettingsDialog(wxWindow* parent, const std::string& naming, const std::string& language,
                           NamingCallback on_save, DialogRunner* runner = nullptr);

    wxRadioBox* layout_choice() const { return layouts_; }

  private:
    void _accept() override;

    NamingCallback on_save_;
    wxRadioBox* layouts_ = nullptr;
};

}  // namespace brevino
