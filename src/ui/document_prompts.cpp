/*
 * Asks the user through modal wxWidgets dialogs and turns the button pressed into a plain value.
 * Each dialog lives on the stack of its method, so the path, index or text is read out before the
 * method returns and the dialog is destroyed. In the methods that return an optional, any result
 * but OK gives nothing. Text goes in as UTF-8 through `wx_text` and chosen paths come back through
 * `path_of`. The language is looked up through a reference on each call, so a change takes effect
 * at the next dialog.
 */
#include "ui/document_prompts.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ui/accessible_name.h"
#include "ui/dialogs/choice_dialog.h"
#include "ui/dialogs/text_entry_dialog.h"

namespace brevino {
namespace {

// Names the encoding outright, because building a wxString from plain char data would use the
// current locale and could garble Czech letters.
wxString wx_text(const std::string& text) {
    return wxString::FromUTF8(text.data(), text.size());
}

// Goes through wide characters, the native form of paths on Windows, so letters outside the system
// code page survive there.
std::filesystem::path path_of(const wxString& text) {
    return std::filesystem::path(text.ToStdWstring());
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
    // The overwrite prompt covers the name the dialog settles on. A caller that changes the name
    // afterwards, as `native_save_path` can, gets a path the user was not asked about.
    wxFileDialog dialog(parent, wx_text(title), wxString(), wxString(), wx_text(wildcard),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK) {
        return std::nullopt;
    }
    // The filter index counts from 0, which is how `save_as_format` reads it when the wildcard was
    // built from `SAVE_AS_FILTERS`.
    return SaveChoice{path_of(dialog.GetPath()), dialog.GetFilterIndex()};
}

std::optional<std::filesystem::path> WxDocumentPrompts::choose_directory(wxWindow* parent,
                                                                         const std::string& title) {
    wxDirDialog dialog(parent, wx_text(title), wxString(),
                       wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) {
        return std::nullopt;
    }
    return path_of(dialog.GetPath());
}

std::string WxDocumentPrompts::_text(const char* czech, const char* english) const {
    // Only exactly "cs" selects Czech; any other value falls back to English.
    return language_ == "cs" ? czech : english;
}

bool WxDocumentPrompts::ask_yes_no(wxWindow* parent, const std::string& question,
                                   const std::string& caption) {
    wxMessageDialog dialog(parent, wx_text(question), wx_text(caption),
                           wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
    // Own labels make the buttons follow the program's language instead of the system's.
    dialog.SetYesNoLabels(wx_text(_text("&Ano", "&Yes")), wx_text(_text("&Ne", "&No")));
    // Comparing with Yes alone makes every other result a refusal.
    return dialog.ShowModal() == wxID_YES;
}

// Each button's id doubles as the modal result, which the switch at the end turns into an answer.
// A result other than Save or Don't save counts as Cancel, so changes are given up only by an
// explicit choice.
SaveChangesAnswer WxDocumentPrompts::ask_save_changes(wxWindow* parent, const std::string& question,
                                                      const std::string& caption) {
    // A dialog of our own: the toolkit's message box lets Tab stop on its
    // text, where Enter pressed the discarding button.
    wxDialog dialog(parent, wxID_ANY, wx_text(caption));
    auto* layout = new wxBoxSizer(wxVERTICAL);  // every control is owned by the dialog
    auto* text = new wxStaticText(&dialog, wxID_ANY, wx_text(question));
    layout->Add(text, 0, wxALL, 15);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* save = new wxButton(&dialog, wxID_SAVE, wx_text(_text("&Uložit", "&Save")));
    auto* dont_save = new wxButton(&dialog, wxID_NO, wx_text(_text("&Neukládat", "&Don't save")));
    auto* cancel = new wxButton(&dialog, wxID_CANCEL, wx_text(_text("Zrušit", "Cancel")));
    for (wxButton* button : std::initializer_list<wxButton*>{save, dont_save, cancel}) {
        buttons->Add(button, 0, wxALL, 5);
        const int id = button->GetId();
        // Without this handler the Save and Don't save ids would not end the dialog, as wxWidgets
        // closes by itself only for ids such as OK and Cancel. The id is captured by value because
        // it is gone after each pass of the loop.
        button->Bind(wxEVT_BUTTON, [&dialog, id](wxCommandEvent&) { dialog.EndModal(id); });
    }
    layout->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
    dialog.SetSizerAndFit(layout);
    // The question is static text, which never takes the focus, so it is handed over here together
    // with the caption.
    set_accessible_name(&dialog, wx_text(caption), wx_text(question));
    dialog.SetEscapeId(wxID_CANCEL);
    save->SetDefault();
    // The default button answers Enter only while no other button has the focus, so Save gets the
    // focus as well.
    save->SetFocus();
    // Centring comes after the sizer has fitted the dialog, as it depends on the final size.
    dialog.CentreOnParent();
    switch (dialog.ShowModal()) {
        case wxID_SAVE:
            return SaveChangesAnswer::save;
        case wxID_NO:
            return SaveChangesAnswer::dont_save;
        default:
            return SaveChangesAnswer::cancel;
    }
}

void WxDocumentPrompts::show_error(wxWindow* parent, const std::string& text,
                                   const std::string& caption) {
    wxMessageDialog dialog(parent, wx_text(text), wx_text(caption), wxOK | wxICON_ERROR);
    dialog.SetOKLabel(wx_text(_text("OK", "OK")));
    dialog.ShowModal();
}

std::optional<int> WxDocumentPrompts::choose_one(wxWindow* parent, const std::string& caption,
                                                 const std::string& prompt,
                                                 const std::vector<std::string>& choices) {
    ChoiceDialog dialog(parent, caption, prompt, choices, ChoiceKind::one, language_);
    if (dialog.ShowModal() != wxID_OK) {
        // Cancelling gives no index at all, so it can't be mistaken for choosing entry 0.
        return std::nullopt;
    }
    return dialog.selected();
}

std::optional<std::string> WxDocumentPrompts::ask_text(wxWindow* parent, const std::string& caption,
                                                       const std::string& prompt,
                                                       const std::string& value) {
    TextEntryDialog dialog(parent, caption, prompt, language_, value);
    if (dialog.ShowModal() != wxID_OK) {
        // An empty optional keeps cancelling distinct from an empty text.
        return std::nullopt;
    }
    return dialog.value();
}

std::optional<std::vector<int>> WxDocumentPrompts::choose_many(
    wxWindow* parent, const std::string& caption, const std::string& prompt,
    const std::vector<std::string>& choices, const std::vector<int>& selected) {
    ChoiceDialog dialog(parent, caption, prompt, choices, ChoiceKind::many, language_);
    // The marks must be set before `ShowModal`, which returns only once the user has finished.
    dialog.tick(selected);
    if (dialog.ShowModal() != wxID_OK) {
        return std::nullopt;
    }
    return dialog.ticked();
}

}  // namespace brevino
