// The help dialog: the topic titles in a list beside a read-only field that
// holds the selected topic, read from its start, and a Close button.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/settings/shortcut_table.h"
#include "ui/dialogs/accessible_dialog.h"
#include "ui/help/help_topics.h"

class wxCommandEvent;
class wxListBox;
class wxTextCtrl;

namespace brevino {

class HelpDialog : public AccessibleDialog {
  public:
    // The topics of `language` with the user's `shortcuts` and the folders
    // beside `settings_path`; the first topic is shown.
    HelpDialog(wxWindow* parent, const std::string& language, const ShortcutMap& shortcuts,
               const std::filesystem::path& settings_path);

    wxListBox* topic_list() const { return topic_list_; }
    wxTextCtrl* contents() const { return contents_; }
    const std::vector<HelpTopic>& topics() const { return topics_; }

    // Shows topic `index` as if the user had chosen it in the list.
    void show_topic(int index);

  private:
    void _on_topic_selected(wxCommandEvent& event);

    std::vector<HelpTopic> topics_;
    wxListBox* topic_list_ = nullptr;
    wxTextCtrl* contents_ = nullptr;
};

}  // namespace brevino
