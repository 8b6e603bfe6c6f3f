/*
 * Builds a scrolling list of text fields, one for each row of SHORTCUT_ACTIONS, and on acceptance
 * turns their contents into a new shortcut map. fields_ runs parallel to that table: the
 * constructor fills it, and field() and _accept() use the same index to pair an action with its
 * control. _accept() collects all the texts and has checked_shortcuts() judge them as a set before
 * it touches the map.
 */
#include "ui/dialogs/shortcut_settings_dialog.h"

#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <utility>
#include <vector>

#include "core/errors.h"
#include "ui/accessible_name.h"
#include "ui/dialogs/labelled_rows.h"

namespace brevino {

ShortcutSettingsDialog::ShortcutSettingsDialog(wxWindow* parent, ShortcutMap& shortcuts,
                                               const std::string& language, SaveCallback on_save,
                                               DialogRunner* runner)
    : PreferenceDialog(
          parent, wxString::FromUTF8(language == "cs" ? "Klávesové zkratky" : "Keyboard shortcuts"),
          language, runner, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      shortcuts_(shortcuts),
      on_save_(std::move(on_save)) {
    auto* content = new wxBoxSizer(wxVERTICAL);
    const wxString hint =
        _text("Zadejte zkratky ve tvaru Ctrl+F3. Každá zkratka musí být jedinečná.",
              "Enter shortcuts such as Ctrl+F3. Every shortcut must be unique.");
    content->Add(new wxStaticText(this, wxID_ANY, hint), wxSizerFlags().Border());
    auto* area = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      wxVSCROLL | wxTAB_TRAVERSAL);
    area->SetScrollRate(0, 12);
    // A screen reader entering the list hears how to fill it in.
    set_accessible_name(area, hint);
    LabelledRows rows(area);
    for (std::size_t i = 0; i < SHORTCUT_ACTIONS.size(); ++i) {
        const ShortcutAction& row = SHORTCUT_ACTIONS[i];
        // An action without a shortcut starts with an empty field. A string_view need not end in a
        // null character, so its size is passed along with the data.
        const std::optional<std::string_view> current = find_shortcut(shortcuts_, row.action);
        const wxString value =
            current ? wxString::FromUTF8(current->data(), current->size()) : wxString();
        // value is captured by reference and lives for one pass of the loop, so the factory has to
        // run inside rows.add().
        fields_[i] = rows.add(_text(row.czech, row.english), [&value](wxWindow* parent) {
            return new wxTextCtrl(parent, wxID_ANY, value);
        });
    }
    area->SetSizer(rows.sizer());
    content->Add(area, wxSizerFlags(1).Expand());
    _finish_layout(content);
    SetMinSize(wxSize(520, 440));
    SetSize(wxSize(660, 680));
}

wxTextCtrl* ShortcutSettingsDialog::field(std::string_view action) const {
    for (std::size_t i = 0; i < SHORTCUT_ACTIONS.size(); ++i) {
        if (SHORTCUT_ACTIONS[i].action == action) {
            return fields_[i];
        }
    }
    return nullptr;
}

void ShortcutSettingsDialog::_accept() {
    std::vector<std::pair<std::string, std::string>> typed;
    typed.reserve(SHORTCUT_ACTIONS.size());
    for (std::size_t i = 0; i < SHORTCUT_ACTIONS.size(); ++i) {
        typed.emplace_back(std::string(SHORTCUT_ACTIONS[i].action),
                           fields_[i]->GetValue().utf8_string());
    }
    std::vector<std::pair<std::string, std::string>> checked;
    try {
        checked = checked_shortcuts(typed, language());
    } catch (const ValueError& error) {
        // The reason follows the prefix, as in "Invalid shortcut: Duplicate shortcut: F7 (Save,
        // Open)".
        throw ValueError(_text("Neplatná zkratka", "Invalid shortcut").utf8_string() + ": " +
                         error.what());
    }
    // shortcuts_ is a reference, so this assignment changes the map the caller passed in. It must
    // follow the check, since a throw above then leaves that map as it was.
    shortcuts_ = with_shortcuts(std::move(shortcuts_), checked);
    if (on_save_) {
        on_save_();
    }
}

}  // namespace brevino
