/*
 * Edits a SoundSettings through three check boxes, two radio buttons and a file path. The
 * constructor copies the settings into the controls, and _on_browse can fill in the path and
 * switch to the custom bank. _on_bank_changed ties the path field and the Browse button to the
 * chosen bank, and has to be called after each change of the radio buttons made in code. _accept
 * checks the path first and only then writes to the caller's settings. An empty path stands for
 * the bundled bank.
 */
#include "ui/dialogs/sound_settings_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <utility>

#include "core/errors.h"
#include "core/files/utf8_path.h"
#include "ui/dialogs/preference_choices.h"
#include "ui/document_prompts.h"

namespace brevino {

SoundSettingsDialog::SoundSettingsDialog(wxWindow* parent, SoundSettings& settings,
                                         const std::string& language, SaveCallback on_save,
                                         DialogRunner* runner, DocumentPrompts* prompts)
    : PreferenceDialog(parent,
                       wxString::FromUTF8(language == "cs" ? "FluidSynth – zvuk a přehrávání"
                                                           : "FluidSynth sound and playback"),
                       language, runner, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      settings_(settings),
      on_save_(std::move(on_save)),
      prompts_(prompts) {
    // prompts_ is the pointer in use and owns nothing; own_prompts_ holds the fallback so that it
    // lives as long as the dialog. Prompts passed in must therefore outlive the dialog.
    if (prompts_ == nullptr) {
        own_prompts_ = std::make_unique<WxDocumentPrompts>(this->language());
        prompts_ = own_prompts_.get();
    }
    auto* content = new wxBoxSizer(wxVERTICAL);
    insert_ = _add_check_box(content, "Přehrát tón při vložení", "Play note on insertion",
                             settings_.play_on_insert);
    navigation_ = _add_check_box(content, "Přehrát tón při pohybu", "Play note on navigation",
                                 settings_.play_on_navigation);
    chord_ = _add_check_box(content, "Přehrát celý akord", "Play the whole chord",
                            settings_.play_whole_chord);

    // wxRB_GROUP starts a new group, and the next radio button, created without the style, joins
    // it. The two must stay together in this order to exclude each other.
    default_bank_ = new wxRadioButton(this, wxID_ANY,
                                      _text("Implicitní vestavěná banka (MuseScore General)",
                                            "Default bundled bank (MuseScore General)"),
                                      wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    custom_bank_ = new wxRadioButton(
        this, wxID_ANY,
        _text("Vlastní banka SF2 nebo SF3 ze souboru", "Custom SF2 or SF3 bank from a file"));
    for (wxRadioButton* bank : {default_bank_, custom_bank_}) {
        _set_accessible_name(bank, bank->GetLabel());
        content->Add(bank, wxSizerFlags().Border());
        bank->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { _on_bank_changed(); });
    }
    (settings_.soundfont.empty() ? default_bank_ : custom_bank_)->SetValue(true);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    const wxString path_label = _text("Soubor banky:", "Bank file:");
    row->Add(new wxStaticText(this, wxID_ANY, path_label),
             wxSizerFlags().CenterVertical().Border());
    path_ = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(settings_.soundfont));
    _set_accessible_name(path_, path_label);
    row->Add(path_, wxSizerFlags(1).CenterVertical().Border());
    browse_ = new wxButton(this, wxID_ANY, _text("&Procházet…", "&Browse…"));
    browse_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _on_browse(); });
    row->Add(browse_, wxSizerFlags().CenterVertical().Border());
    content->Add(row, wxSizerFlags().Expand());
    content->Add(new wxStaticText(
                     this, wxID_ANY,
                     _text("Prázdná cesta používá kvalitní přibalený MuseScore General SoundFont.",
                           "An empty path uses the bundled MuseScore General SoundFont.")),
                 wxSizerFlags().Border());
    _finish_layout(content);
    SetMinSize(wxSize(650, 320));
    // IncTo raises each dimension separately: a best size of 700 by 280 becomes 700 by 320.
    wxSize size = GetBestSize();
    size.IncTo(wxSize(650, 320));
    SetSize(size);
    // Setting a radio button in code sends no event, so the path controls are brought into line
    // here.
    _on_bank_changed();
}

// Defined here, where DocumentPrompts is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
SoundSettingsDialog::~SoundSettingsDialog() = default;

// The path text is kept while disabled, so switching to the bundled bank and back loses nothing.
void SoundSettingsDialog::_on_bank_changed() {
    const bool custom = custom_bank_->GetValue();
    path_->Enable(custom);
    browse_->Enable(custom);
}

void SoundSettingsDialog::_on_browse() {
    // Descriptions and patterns alternate between the bars. Both letter cases are listed because
    // some platforms match file names case-sensitively.
    const std::string wildcard = std::string("SoundFont (*.sf2;*.sf3)|*.sf2;*.sf3;*.SF2;*.SF3|") +
                                 _text("Všechny soubory", "All files").utf8_string() + "|*";
    const std::optional<std::filesystem::path> chosen = prompts_->open_path(
        this, _text("Vyberte SoundFont", "Select a SoundFont").utf8_string(), wildcard);
    // Without a chosen file, the bank and the path stay as they were.
    if (!chosen) {
        return;
    }
    // Neither this nor ChangeValue sends an event, hence the direct call that enables the path
    // controls.
    custom_bank_->SetValue(true);
    path_->ChangeValue(wxString::FromUTF8(path_to_utf8(*chosen)));
    _on_bank_changed();
}

void SoundSettingsDialog::_accept() {
    const std::string path =
        chosen_soundfont(custom_bank_->GetValue(), path_->GetValue().utf8_string());
    // Comes before the first assignment, so a refused path leaves all of the settings untouched.
    if (const std::optional<std::string> problem = soundfont_problem(path, language())) {
        throw ValueError(*problem);
    }
    settings_.play_on_insert = insert_->GetValue();
    settings_.play_on_navigation = navigation_->GetValue();
    settings_.play_whole_chord = chord_->GetValue();
    settings_.soundfont = path;
    // The callback may be empty. It runs last, when the settings already hold the new values.
    if (on_save_) {
        on_save_();
    }
}

}  // namespace brevino
