/*
 * Edits a copy of the score's part definitions, taken at construction, and writes it back only
 * through apply. Each button's action changes the copy and then rebuilds the list from it, so a
 * line's index is also the index of its part. Add and Edit share the same two questions, a name
 * and then the staves. Staff numbers count from 1 in the definitions and from 0 in the prompt, so
 * they are shifted on the way in and out.
 */
#include "ui/dialogs/linked_parts_dialog.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include <algorithm>

#include "ui/document_prompts.h"
#include "ui/structure_input.h"

namespace brevino {

std::string part_line(const PartDefinition& part, const std::vector<std::string>& staff_names) {
    std::string staves;
    for (const int number : part.staff_numbers()) {
        // Keeps number - 1 inside the names. With staves Flute and Oboe, a part Winds holding 2
        // and 5 gives "Winds: Oboe".
        if (number >= 1 && number <= static_cast<int>(staff_names.size())) {
            staves +=
                (staves.empty() ? "" : ", ") + staff_names[static_cast<std::size_t>(number - 1)];
        }
    }
    return part.name() + ": " + staves;
}

PartsDialog::PartsDialog(wxWindow* parent, const Score& score, const std::string& language,
                         DocumentPrompts& prompts)
    : AccessibleDialog(parent,
                       wxString::FromUTF8(language == "cs" ? "Propojené party" : "Linked parts"),
                       language, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      parts_(score.parts),
      prompts_(prompts) {
    // Names are kept in score order, since a staff number is its position here plus one.
    for (const Staff& staff : score.staves) {
        staff_names_.push_back(staff.name);
    }
    list_ = new wxListBox(this, wxID_ANY);
    _set_accessible_name(list_, _text("Seznam propojených partů", "Linked parts list"));
    auto* add = new wxButton(this, wxID_ANY, _text("&Přidat…", "&Add…"));
    auto* edit = new wxButton(this, wxID_ANY, _text("&Upravit…", "&Edit…"));
    auto* remove = new wxButton(this, wxID_ANY, _text("&Odebrat", "&Remove"));
    add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _add(); });
    edit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _edit(); });
    remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _remove(); });
    _refill(0);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton* button : {add, edit, remove}) {
        buttons->Add(button, wxSizerFlags().Border());
    }
    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(list_, wxSizerFlags(1).Expand().Border());
    layout->Add(buttons, wxSizerFlags().Border());
    layout->Add(_standard_buttons(), wxSizerFlags().Expand().Border());
    SetSizer(layout);
    SetMinSize(wxSize(520, 340));
    SetSize(wxSize(700, 450));
    list_->SetFocus();
}

// Copies instead of moving, so the dialog's own list stays usable afterwards.
void PartsDialog::apply(Score& score) const {
    score.parts = parts_;
}

std::optional<PartDefinition> PartsDialog::_ask_part(const std::string& name,
                                                     const std::vector<int>& staves) {
    const std::optional<std::string> entered = prompts_.ask_text(
        this, GetTitle().utf8_string(), _text("Název partu:", "Part name:").utf8_string(), name);
    // A cancelled or blank name ends the questions before the staves are asked for.
    if (!entered || trim_text(*entered).empty()) {
        return std::nullopt;
    }
    std::vector<int> selected;
    // The prompt works with positions in staff_names_: staff number 3 is preselected as index 2.
    for (const int number : staves) {
        selected.push_back(number - 1);
    }
    const std::optional<std::vector<int>> chosen = prompts_.choose_many(
        this, GetTitle().utf8_string(),
        _text("Vyberte osnovy partu:", "Select staves for the part:").utf8_string(), staff_names_,
        selected);
    if (!chosen || chosen->empty()) {
        return std::nullopt;
    }
    std::vector<int> numbers;
    for (const int index : *chosen) {
        numbers.push_back(index + 1);
    }
    return PartDefinition(trim_text(*entered), numbers);
}

void PartsDialog::_add() {
    const int selection = list_->GetSelection();
    if (const std::optional<PartDefinition> part = _ask_part({}, {})) {
        parts_.push_back(*part);
        // The new part goes to the end while the selection stays where it was; only when no line
        // was selected does the selection go to the first line.
        _refill(selection);
    }
}

void PartsDialog::_edit() {
    const int selection = list_->GetSelection();
    if (selection == wxNOT_FOUND || parts_.empty()) {
        return;
    }
    const PartDefinition& current = parts_.at(static_cast<std::size_t>(selection));
    if (const std::optional<PartDefinition> part =
            _ask_part(current.name(), current.staff_numbers())) {
        // Written at the same index, so an edited part keeps its place in the order. A cancelled
        // question leaves the old definition as it was.
        parts_[static_cast<std::size_t>(selection)] = *part;
        _refill(selection);
    }
}

void PartsDialog::_remove() {
    const int selection = list_->GetSelection();
    if (selection == wxNOT_FOUND || parts_.empty()) {
        return;
    }
    parts_.erase(parts_.begin() + selection);
    // The old index now belongs to the part that followed the removed one, so that part becomes
    // selected. After removing index 2 of three parts, _refill lowers it to 1.
    _refill(selection);
}

void PartsDialog::_refill(int selection) {
    // Clearing also drops the selection, which is why callers read it beforehand and pass it in.
    list_->Clear();
    for (const PartDefinition& part : parts_) {
        list_->Append(wxString::FromUTF8(part_line(part, staff_names_)));
    }
    // Without parts there is no line to select, and the last index below would be -1.
    if (parts_.empty()) {
        return;
    }
    const int last = static_cast<int>(parts_.size()) - 1;
    list_->SetSelection(selection == wxNOT_FOUND ? 0 : std::min(selection, last));
}

}  // namespace brevino
