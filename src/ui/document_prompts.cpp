#include "ui/document_prompts.h"

#include <wx/choicdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

namespace brevino {
namespace {

wxString wx_text(const std::string& text) {
    return wxString::FromUTF8(text.data(), text.size());
}

std::filesystem::path path_of(const wxString& text) {
    const wxScopedCharBuffer bytes = text.utf8_str();
    return std::filesystem::path(std::string(bytes.data(), bytes.length()));
}

}  // namespace

std::optional<std::filesystem::path> WxDocumentPrompts::open_path(wxWindow* parent,
                                                                  const std::string& title,
                                                                  const std::string& wildcard) {
    wxFileDialog dialog(parent, wx_text(title), wxString(), wxString(), wx_text(wildcard),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) {
        return std::nullopt;
    }
    return path_of(dialog.GetPath());
}

std::optional<SaveChoice> WxDocumentPrompts::save_path(wxWindow* parent, const std::string& title,
                                                       const std::string& wildcard) {
    wxFileDialog dialog(parent, wx_text(title), wxString(), wxString(), wx_text(wildcard),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK) {
        return std::nullopt;
    }
    return SaveChoice{path_of(dialog.GetPath()), dialog.GetFilterIndex()};
}

bool WxDocumentPrompts::ask_yes_no(wxWindow* parent, const std::string& question,
                                   const std::string& caption) {
    wxMessageDialog dialog(parent, wx_text(question), wx_text(caption), wxYES_NO | wxICON_WARNING);
    return dialog.ShowModal() == wxID_YES;
}

void WxDocumentPrompts::show_error(wxWindow* parent, const std::string& text,
                                   const std::string& caption) {
    wxMessageDialog dialog(parent, wx_text(text), wx_text(caption), wxOK | wxICON_ERROR);
    dialog.ShowModal();
}

std::optional<int> WxDocumentPrompts::choose_one(wxWindow* parent, const std::string& caption,
                                                 const std::string& prompt,
                                                 const std::vector<std::string>& choices) {
    wxArrayString entries;
    for (const std::string& choice : choices) {
        entries.Add(wx_text(choice));
    }
    wxSingleChoiceDialog dialog(parent, wx_text(prompt), wx_text(caption), entries);
    if (dialog.ShowModal() != wxID_OK || dialog.GetSelection() == wxNOT_FOUND) {
        return std::nullopt;
    }
    return dialog.GetSelection();
}

}  // namespace brevino
