/*
 * Collects the folder, the base name and, for voices, the staff of a part export. The constructor
 * fills the controls from the score and the initial directory, and values() reads them back when
 * called, so nothing is kept in between. The mode survives only as staff_: it is created for
 * voices and stays null otherwise, and values() relies on that to decide whether a staff index
 * belongs in the result.
 */
#include "ui/dialogs/part_export_dialog.h"

#include <wx/choice.h>
#include <wx/filepicker.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cctype>

#include "core/files/utf8_path.h"
#include "ui/dialogs/labelled_rows.h"

namespace brevino {
namespace {

wxString wx_text(std::string_view text) {
    return wxString::FromUTF8(text.data(), text.size());
}

// Both searches work on bytes; the unsigned char parameter matters because std::isspace is
// undefined for negative values, which UTF-8 bytes of accented letters can be. In " Suite " first
// is position 1 and last is 6, one past the "e". For an all-blank text first is the end and last
// the beginning, so the comparison fails and the result is empty.
std::string trimmed(std::string_view text) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
}

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// With English, no voices and "mp3" this gives "Export staves to MP3"; with voices and "mid" it
// gives "Export staff voices to MID".
wxString title_of(const std::string& language, bool voices, const std::string& file_format) {
    const bool czech = language == "cs";
    const std::string kind =
        czech ? (voices ? "hlasy osnovy" : "osnovy") : (voices ? "staff voices" : "staves");
    return wx_text((czech ? "Exportovat " + kind + " do " : "Export " + kind + " to ") +
                   upper(file_format));
}

}  // namespace

// The fallback depends on the trimmed title, so a title of blanks alone also gives "skladba" or
// "score".
std::string proposed_part_name(const Score& score, const std::string& language) {
    std::string name = trimmed(score.title);
    if (name.empty()) {
        name = language == "cs" ? "skladba" : "score";
    }
    return name;
}

PartExportDialog::PartExportDialog(wxWindow* parent, const Score& score,
                                   const std::string& language, bool voices,
                                   const std::string& file_format,
                                   const std::filesystem::path& initial_directory)
    : AccessibleDialog(parent, title_of(language, voices, file_format), language,
                       wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    LabelledRows rows(this);
    name_ = rows.add(_text("Název skladby:", "Score name:"), [&](wxWindow* p) {
        return new wxTextCtrl(p, wxID_ANY, wx_text(proposed_part_name(score, language)));
    });
    folder_ = rows.add(_text("Cílová složka:", "Destination folder:"), [&](wxWindow* p) {
        return new wxDirPickerCtrl(p, wxID_ANY, wx_text(path_to_utf8(initial_directory)),
                                   _text("Vyberte cílovou složku", "Select a destination folder"),
                                   wxDefaultPosition, wxDefaultSize,
                                   wxDIRP_USE_TEXTCTRL | wxDIRP_DIR_MUST_EXIST);
    });
    if (voices) {
        staff_ = rows.add(_text("Osnova / nástroj:", "Staff / instrument:"),
                          [](wxWindow* p) { return new wxChoice(p, wxID_ANY); });
        // The labels count from 1 while the choice counts from 0: a second staff named Viola reads
        // "2. Viola" and is returned as index 1.
        for (std::size_t index = 0; index < score.staves.size(); ++index) {
            staff_->Append(wx_text(std::to_string(index + 1) + ". " + score.staves[index].name));
        }
        staff_->SetSelection(0);
    }
    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(rows.sizer(), wxSizerFlags(1).Expand().Border());
    layout->Add(_standard_buttons(), wxSizerFlags().Expand().Border());
    SetSizer(layout);
    // The voices variant is 40 units taller to hold the extra staff row. FromDIP scales the size
    // to the display's resolution.
    SetSize(FromDIP(wxSize(720, voices ? 280 : 240)));
    name_->SetFocus();
}

PartExportValues PartExportDialog::values() const {
    // The fallback name is applied only when the field is first filled, so a field the user has
    // cleared comes back as an empty base name.
    PartExportValues values{.directory = std::filesystem::path(folder_->GetPath().ToStdWstring()),
                            .base_name = trimmed(name_->GetValue().utf8_string())};
    // The null test comes first because the staff choice exists only for voices. Without a
    // selection the index stays unset.
    if (staff_ != nullptr && staff_->GetSelection() != wxNOT_FOUND) {
        values.staff_index = staff_->GetSelection();
    }
    return values;
}

}  // namespace brevino
