// The linked parts dialog: the score's part definitions (named groups of
// staves), added, edited and removed on a working copy that reaches the
// score only through `apply`.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/model/score.h"
#include "ui/dialogs/accessible_dialog.h"

class wxListBox;

namespace brevino {

class DocumentPrompts;

// "{name}: " and the names of its staves joined with ", "; numbers that
// name no staff (1-based positions in `staff_names`) are left out.
std::string part_line(const PartDefinition& part, const std::vector<std::string>& staff_names);

class PartsDialog : public AccessibleDialog {
  public:
    // Add and Edit ask for the name and the staves through `prompts`, which
    // must outlive the dialog.
    PartsDialog(wxWindow* parent, const Score& score, const std::string& language,
                DocumentPrompts& prompts);

    // Replaces the part definitions of `score` by the working copy.
    void apply(Score& score) const;
    const std::vector<PartDefinition>& parts() const { return parts_; }

    // The buttons' actions: Edit and Remove act on the selected line.
    void _add();
    void _edit();
    void _remove();

    wxListBox* list() const { return list_; }

  private:
    // Asks for a name (starting from `name`) and the staves (starting from
    // `staves`); nothing when cancelled, blank or without a staff.
    std::optional<PartDefinition> _ask_part(const std::string& name,
                                            const std::vector<int>& staves);
    // Refills the list, keeping the selection at `selection` or the last
    // line when that is past the end.
    void _refill(int selection);

    std::vector<PartDefinition> parts_;
    std::vector<std::string> staff_names_;
    DocumentPrompts& prompts_;
    wxListBox* list_ = nullptr;
};

}  // namespace brevino
