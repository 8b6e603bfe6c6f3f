// The object-announcement settings: one check box per piece of information
// the spoken description of an object may include.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/settings/settings_records.h"
#include "ui/dialogs/preference_dialog.h"

class wxCheckBox;

namespace brevino {

struct AnnouncementFlag {
    bool AnnouncementSettings::*field;
    std::string_view czech;
    std::string_view english;
};

// Every flag of AnnouncementSettings, in the order the dialog shows them.
extern const std::array<AnnouncementFlag, 14> ANNOUNCEMENT_FLAGS;

class AnnouncementSettingsDialog : public PreferenceDialog {
  public:
    // Shows `settings` (which must outlive the dialog); OK writes every flag
    // into it and calls `on_save`.
    AnnouncementSettingsDialog(wxWindow* parent, AnnouncementSettings& settings,
                               const std::string& language, SaveCallback on_save,
                               DialogRunner* runner = nullptr);

    // The check box of flag `index` of ANNOUNCEMENT_FLAGS.
    wxCheckBox* check_box(std::size_t index) const { return boxes_.at(index); }

  private:
    void _accept() override;

    AnnouncementSettings& settings_;
    SaveCallback on_save_;
    std::array<wxCheckBox*, ANNOUNCEMENT_FLAGS.size()> boxes_{};
};

}  // namespace brevino
