/*
 * Shows a list of topics beside a read-only field with the chosen topic's text. The topics are
 * built once, in the constructor, and the list titles are added in the same order, so a list
 * position is also an index into topics_. Choosing a title goes through _on_topic_selected to
 * show_topic, which can also be called directly.
 */
#include "ui/dialogs/help_dialog.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "ui/accessible_name.h"

namespace brevino {

HelpDialog::HelpDialog(wxWindow* parent, const std::string& language, const ShortcutMap& shortcuts,
                       const std::filesystem::path& settings_path)
    : AccessibleDialog(parent,
                       wxString::FromUTF8(language == "cs" ? "Témata nápovědy" : "Help topics"),
                       language, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      topics_(help_topics(language, shortcuts, settings_path)) {
    wxArrayString titles;
    for (const HelpTopic& topic : topics_) {
        titles.Add(wxString::FromUTF8(topic.title));
    }
    topic_list_ =
        new wxListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, titles, wxLB_SINGLE);
    set_accessible_name(topic_list_, _text("Témata nápovědy", "Help topics"));
    contents_ = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                               wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2);
    set_accessible_name(contents_, _text("Obsah tématu", "Topic contents"));
    // Cancel's identifier, so Escape and Alt+C close it as well.
    auto* close = new wxButton(this, wxID_CANCEL, _text("&Zavřít", "&Close"));

    auto* panes = new wxBoxSizer(wxHORIZONTAL);
    panes->Add(topic_list_, wxSizerFlags(1).Expand().Border());
    panes->Add(contents_, wxSizerFlags(3).Expand().Border());
    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(panes, wxSizerFlags(1).Expand());
    layout->Add(close, wxSizerFlags().Right().Border());
    SetSizer(layout);
    SetMinSize(wxSize(620, 420));
    SetSize(wxSize(900, 650));

    topic_list_->Bind(wxEVT_LISTBOX, &HelpDialog::_on_topic_selected, this);
    // Selecting a row from code sends no wxEVT_LISTBOX, so the first topic has to be shown
    // explicitly. With no topics, both the selection and the field stay empty.
    if (!topics_.empty()) {
        topic_list_->SetSelection(0);
        show_topic(0);
    }
    topic_list_->SetFocus();
}

void HelpDialog::show_topic(int index) {
    // Also covers the -1 that stands for no selection: with 5 topics, -1 and 5 leave the field as
    // it was.
    if (index < 0 || static_cast<std::size_t>(index) >= topics_.size()) {
        return;
    }
    // After a user's choice the list is already on this row; only a direct call has to move it.
    if (topic_list_->GetSelection() != index) {
        topic_list_->SetSelection(index);
    }
    // No change notification: a screen reader reads the topic when the user
    // moves into the field, from its first line.
    contents_->ChangeValue(wxString::FromUTF8(topics_[static_cast<std::size_t>(index)].body));
    contents_->SetInsertionPoint(0);
    contents_->ShowPosition(0);
}

void HelpDialog::_on_topic_selected(wxCommandEvent& event) {
    show_topic(event.GetSelection());
}

}  // namespace brevino
