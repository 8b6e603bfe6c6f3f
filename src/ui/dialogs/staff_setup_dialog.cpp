/*
 * Edits one staff's setup, with the instrument chosen in two steps: a group, then one of its
 * entries. A program number is split into group and entry when the dialog is filled and put
 * together again by _program(). Choosing another group refills the instrument list and then acts
 * as if its first instrument had been chosen, which resets the clef, transposition and name.
 * get_setup() reads the controls at the time of the call.
 */
#include "ui/dialogs/staff_setup_dialog.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <span>

#include "core/catalogues/instruments.h"
#include "ui/dialogs/labelled_rows.h"
#include "ui/dialogs/staff_notation_rows.h"

namespace brevino {
namespace {

wxString wx_text(std::string_view text) {
    return wxString::FromUTF8(text.data(), text.size());
}

// Trim() changes the string it is called on, hence the copy; true trims the right end and false
// the left.
std::string trimmed(const wxString& text) {
    wxString copy = text;
    return copy.Trim(true).Trim(false).utf8_string();
}

}  // namespace

StaffSetupDialog::StaffSetupDialog(wxWindow* parent, const std::string& language,
                                   const std::optional<StaffSetup>& setup)
    : AccessibleDialog(parent, wx_text(language == "cs" ? "Nástroj osnovy" : "Staff instrument"),
                       language, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    _build(setup.value_or(StaffSetup{}));
}

// The order matters: the group must be selected before _fill_instruments() reads it, and the list
// must be filled before an instrument can be selected.
void StaffSetupDialog::_build(const StaffSetup& setup) {
    LabelledRows rows(this);
    name_ = rows.add(_text("Název osnovy:", "Staff name:"),
                     [](wxWindow* p) { return new wxTextCtrl(p, wxID_ANY); });
    group_ = rows.add(_text("Skupina nástrojů:", "Instrument group:"),
                      [](wxWindow* p) { return new wxChoice(p, wxID_ANY); });
    instrument_ = rows.add(_text("Nástroj a zvuk:", "Instrument and sound:"),
                           [](wxWindow* p) { return new wxChoice(p, wxID_ANY); });
    clef_ =
        rows.add(_text("Klíč:", "Clef:"), [](wxWindow* p) { return new wxChoice(p, wxID_ANY); });
    voices_ = rows.add(_text("Počet hlasů:", "Number of voices:"), [](wxWindow* p) {
        return new wxSpinCtrl(p, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                              wxSP_ARROW_KEYS, 1, 8, 1);
    });
    const StaffNotationRows notation = add_staff_notation_rows(rows, language());
    transposition_ = notation.transposition;
    percussion_ = notation.percussion;
    style_ = notation.style;

    // The position in this list serves as the group number, and the code counts on group n holding
    // programs 8n to 8n+7 in order.
    for (const CategoryLabel& category : CATEGORY_LABELS) {
        group_->Append(wx_text(language() == "cs" ? category.label_cs : category.label_en));
    }
    for (const wxString& clef : {_text("Houslový", "Treble"), _text("Basový", "Bass"),
                                 _text("Altový", "Alto"), _text("Tenorový", "Tenor")}) {
        clef_->Append(clef);
    }

    const Instrument& instrument = instrument_by_program(setup.program);
    // Eight programs make a group: program 42 gives group 42 / 8 = 5 and, below, entry 42 % 8 = 2.
    group_->SetSelection(instrument.program / 8);
    _fill_instruments();
    instrument_->SetSelection(instrument.program % 8);
    // An empty name is shown as the instrument's name, so get_setup() then returns that name
    // rather than an empty one.
    name_->ChangeValue(setup.name.empty() ? wx_text(instrument.name(language()))
                                          : wxString::FromUTF8(setup.name));
    clef_->SetSelection(option_index(SETUP_CLEFS, setup.clef));
    voices_->SetValue(setup.voices);
    transposition_->SetValue(setup.transposition);
    percussion_->SetValue(setup.percussion);
    style_->SetSelection(option_index(SETUP_STYLES, setup.notation_style));

    // Setting a selection from code sends no choice event, so these handlers run on the user's
    // choices and the values filled in above are not replaced by instrument defaults.
    group_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { _on_group_changed(); });
    instrument_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { _on_instrument_changed(); });

    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(rows.sizer(), wxSizerFlags(1).Expand().Border());
    layout->Add(_standard_buttons(), wxSizerFlags().Expand().Border());
    SetSizerAndFit(layout);
    SetMinSize(wxSize(480, 280));
    _focus_first_input();
}

// Needs a selected group, as at() throws for an index out of range. Clear() also drops the
// instrument selection, so the caller must set one afterwards.
void StaffSetupDialog::_fill_instruments() {
    instrument_->Clear();
    const std::string_view key =
        CATEGORY_LABELS.at(static_cast<std::size_t>(group_->GetSelection())).key;
    for (const Instrument& instrument : instruments_in_category(key)) {
        instrument_->Append(wx_text(instrument.name(language())));
    }
}

// Reverses the split made in _build(): group 5 and entry 2 give 5 * 8 + 2 = 42. An instrument list
// without a selection counts as its first entry.
int StaffSetupDialog::_program() const {
    return group_->GetSelection() * 8 + std::max(instrument_->GetSelection(), 0);
}

// Selecting the first instrument from code sends no event, so the instrument handler is called
// directly to bring the other fields into line.
void StaffSetupDialog::_on_group_changed() {
    _fill_instruments();
    instrument_->SetSelection(0);
    _on_instrument_changed();
}

// Replaces the clef, transposition and name even if the user has edited them; the voices,
// percussion and display style stay as they are.
void StaffSetupDialog::_on_instrument_changed() {
    const int program = _program();
    clef_->SetSelection(option_index(SETUP_CLEFS, default_clef(program)));
    transposition_->SetValue(default_transposition(program));
    name_->ChangeValue(wx_text(instrument_by_program(program).name(language())));
}

// A name of blanks alone is empty after trimming and becomes the instrument's name; "  Solo "
// becomes "Solo". The dialog has no tuning row, so the result carries DEFAULT_TUNING.
StaffSetup StaffSetupDialog::get_setup() const {
    const int program = _program();
    std::string name = trimmed(name_->GetValue());
    if (name.empty()) {
        name = std::string(instrument_by_program(program).name(language()));
    }
    return {.program = program,
            .clef = std::string(SETUP_CLEFS[static_cast<std::size_t>(clef_->GetSelection())]),
            .voices = voices_->GetValue(),
            .name = std::move(name),
            .transposition = transposition_->GetValue(),
            .percussion = percussion_->GetValue(),
            .notation_style =
                std::string(SETUP_STYLES[static_cast<std::size_t>(style_->GetSelection())]),
            .tuning = DEFAULT_TUNING};
}

}  // namespace brevino
