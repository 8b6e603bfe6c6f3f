// A list to choose from under a prompt, for the questions the window asks
// (a clef, a key, a user script, the staves of a part): one entry, or any
// number of ticked entries. The list is named after the prompt and OK and
// Cancel speak the dialog's language, which the toolkit's own choice
// dialogs do not.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/dialogs/accessible_dialog.h"

class wxListBox;

namespace brevino {

// Whether the user picks one entry or ticks several.
enum class ChoiceKind { one, many };

class ChoiceDialog : public AccessibleDialog {
  public:
    // `caption` is the title and `prompt` the label of the list, both in
    // `language`. The first entry is selected; for ChoiceKind::many none
    // is ticked. Enter or a double click on an entry of a one-entry list
    // confirms it.
    ChoiceDialog(wxWindow* parent, std::string_view caption, std::string_view prompt,
                 const std::vector<std::string>& choices, ChoiceKind kind,
                 const std::string& language);

    // Ticks the entries at `indices` (ChoiceKind::many); indices outside
    // the list are ignored.
    void tick(const std::vector<int>& indices);

    // The selected entry; nothing when the list is empty.
    std::optional<int> selected() const;
    // The ticked entries in list order (ChoiceKind::many; empty otherwise).
    std::vector<int> ticked() const;

    wxListBox* list() const { return list_; }

  private:
    ChoiceKind kind_;
    wxListBox* list_ = nullptr;
};

}  // namespace brevino
