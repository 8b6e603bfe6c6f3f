// The voice-insertion dialog: where the new voice goes relative to the
// active one and which way its stems point.
#pragma once

#include <string>

#include "ui/dialogs/accessible_dialog.h"

class wxRadioBox;

namespace brevino {

struct VoiceInsertSettings {
    std::string position = "below";       // "above" or "below"
    std::string stem_direction = "auto";  // "auto", "up" or "down"

    friend bool operator==(const VoiceInsertSettings&, const VoiceInsertSettings&) = default;
};

class VoiceInsertDialog : public AccessibleDialog {
  public:
    VoiceInsertDialog(wxWindow* parent, const std::string& language);

    VoiceInsertSettings get_settings() const;

    wxRadioBox* position_choice() const { return position_; }
    wxRadioBox* stem_choice() const { return stems_; }

  private:
    wxRadioBox* position_ = nullptr;
    wxRadioBox* stems_ = nullptr;
};

}  // namespace brevino
