/*
 * Lists the findings of a score review and lets the user pick one to go to. Row numbers match
 * positions in issues_, which is how selected_issue() finds its result. With no findings a single
 * message row takes their place, and neither the go button nor the list's key and double-click
 * handlers are set up. The first row is spoken once, when the dialog first appears.
 */
#include "ui/dialogs/review_dialog.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include <utility>

#include "accessibility/speech_output.h"
#include "core/announcer/spoken_text.h"

namespace brevino {
namespace {

// Any severity other than "error" and "warning" is named as information.
std::string_view severity_name(std::string_view severity, std::string_view language) {
    const bool czech = language == "cs";
    if (severity == "error") {
        return czech ? "chyba" : "error";
    }
    if (severity == "warning") {
        return czech ? "varování" : "warning";
    }
    return czech ? "informace" : "information";
}

}  // namespace

// A warning with the message "Empty bar" reads "warning: Empty bar" in English.
std::string review_line(const ReviewIssue& issue, std::string_view language) {
    return std::string(severity_name(issue.severity, language)) + ": " + issue.message;
}

ScoreReviewDialog::ScoreReviewDialog(wxWindow* parent, std::vector<ReviewIssue> issues,
                                     const std::string& language, SpeechOutput* speech)
    : AccessibleDialog(parent,
                       wxString::FromUTF8(language == "cs" ? "Kontrola partitury" : "Score review"),
                       language, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      issues_(std::move(issues)),
      speech_(speech != nullptr ? *speech : platform_speech()) {
    list_ = new wxListBox(this, wxID_ANY);
    _set_accessible_name(list_, _text("Výsledky kontroly partitury", "Score review results"));
    // The loop uses issues_ because the parameter has already been moved from.
    for (const ReviewIssue& issue : issues_) {
        list_->Append(wxString::FromUTF8(review_line(issue, language)));
    }
    // This row also guarantees that row 0 exists for the selection below and for the text spoken
    // on showing.
    if (issues_.empty()) {
        list_->Append(_text("Nebyly nalezeny žádné problémy.", "No problems were found."));
    }
    list_->SetSelection(0);

    auto* buttons = new wxStdDialogButtonSizer();
    if (!issues_.empty()) {
        auto* go = new wxButton(this, wxID_OK, _text("&Přejít na problém", "&Go to issue"));
        go->SetDefault();
        buttons->AddButton(go);
        // Enter on a line, or a double click, goes to its finding.
        list_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { _on_ok(); });
        list_->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
            if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) {
                _on_ok();
            } else {
                // Keys that are not skipped never reach the list, so without this the arrow keys
                // would stop moving the selection.
                event.Skip();
            }
        });
    }
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _text("&Zavřít", "&Close")));
    buttons->Realize();

    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(list_, wxSizerFlags(1).Expand().Border());
    layout->Add(buttons, wxSizerFlags().Expand().Border());
    SetSizer(layout);
    SetMinSize(wxSize(560, 300));
    SetSize(wxSize(850, 430));
    list_->SetFocus();
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        // The show event also arrives when the dialog is hidden, and again if it is shown once
        // more; the two tests limit speech to the first appearance.
        if (event.IsShown() && !spoken_) {
            spoken_ = true;
            // The explicit this-> selects the member function, since the constructor's parameter
            // of the same name would otherwise hide it.
            speech_.speak(spoken_text(list_->GetString(0).utf8_string(), this->language()), false);
        }
    });
}

std::optional<ReviewIssue> ScoreReviewDialog::selected_issue() const {
    const int selection = list_->GetSelection();
    // The message row sits at index 0 without a finding behind it, so an empty review returns
    // nothing even though a row is selected.
    if (issues_.empty() || selection < 0 || selection >= static_cast<int>(issues_.size())) {
        return std::nullopt;
    }
    return issues_[static_cast<std::size_t>(selection)];
}

}  // namespace brevino
