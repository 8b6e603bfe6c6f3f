// The score review dialog: one line per finding of the review; "Go to
// issue" (the default button) ends it with the selected finding.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/review/review.h"
#include "ui/dialogs/accessible_dialog.h"

class wxListBox;

namespace brevino {

// "{severity}: {message}" with the severity named in `language`.
std::string review_line(const ReviewIssue& issue, std::string_view language);

class ScoreReviewDialog : public AccessibleDialog {
  public:
    ScoreReviewDialog(wxWindow* parent, std::vector<ReviewIssue> issues,
                      const std::string& language);

    // The finding of the selected line; absent without findings.
    std::optional<ReviewIssue> selected_issue() const;

    wxListBox* list() const { return list_; }

  private:
    std::vector<ReviewIssue> issues_;
    wxListBox* list_ = nullptr;
};

}  // namespace brevino
