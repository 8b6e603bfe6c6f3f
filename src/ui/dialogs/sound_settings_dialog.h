// The synthesizer settings: which notes are previewed, and the SoundFont
// (the bundled bank or a custom SF2 or SF3 file).
#pragma once

#include <memory>
#include <string>

#include "core/settings/settings_records.h"
#include "ui/dialogs/preference_dialog.h"

class wxButton;
class wxCheckBox;
class wxRadioButton;
class wxTextCtrl;

namespace brevino {

class DocumentPrompts;

class SoundSettingsDialog : public PreferenceDialog {
  public:
    // Shows `settings` (which must outlive the dialog). Browse asks for a
    // file through `prompts` (the wxWidgets file dialog when null). OK
    // refuses a custom bank whose path lacks the .sf2 or .sf3 extension or
    // names no file; otherwise it writes the three flags and the path (empty
    // for the bundled bank) and calls `on_save`.
    SoundSettingsDialog(wxWindow* parent, SoundSettings& settings, const std::string& language,
                        SaveCallback on_save, DialogRunner* runner = nullptr,
                        DocumentPrompts* prompts = nullptr);
    ~SoundSettingsDialog() override;

    wxCheckBox* insert_box() const { return insert_; }
    wxCheckBox* navigation_box() const { return navigation_; }
    wxCheckBox* chord_box() const { return chord_; }
    wxRadioButton* default_bank() const { return default_bank_; }
    wxRadioButton* custom_bank() const { return custom_bank_; }
    wxTextCtrl* path_field() const { return path_; }
    wxButton* browse_button() const { return browse_; }

    // What choosing a bank and pressing Browse do.
    void _on_bank_changed();
    void _on_browse();

  private:
    void _accept() override;

    SoundSettings& settings_;
    SaveCallback on_save_;
    DocumentPrompts* prompts_;
    std::unique_ptr<DocumentPrompts> own_prompts_;
    wxCheckBox* insert_ = nullptr;
    wxCheckBox* navigation_ = nullptr;
    wxCheckBox* chord_ = nullptr;
    wxRadioButton* default_bank_ = nullptr;
    wxRadioButton* custom_bank_ = nullptr;
    wxTextCtrl* path_ = nullptr;
    wxButton* browse_ = nullptr;
};

}  // namespace brevino
