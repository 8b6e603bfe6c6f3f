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

class SpeechOutput;

class ScoreReviewDialog : public AccessibleDialog {
  public:
    // When first shown the dialog speaks its first line through `speech`
    // (the platform's speech channel when null), after what is still being
    // said: the review's summary, which the window announces as the dialog
    // opens, would otherwise cut off the screen reader's reading of the
    // focused line.
    ScoreReviewDialog(wxWindow* parent, std::vector<ReviewIssue> issues,
                      const std::string& language, SpeechOutput* speech = nullptr);

    // The finding of the selected line; absent without findings.
    std::optional<ReviewIssue> selected_issue() const;

    wxListBox* list() const { return list_; }

  private:
    std::vector<ReviewIssue> issues_;
    wxListBox* list_ = nullptr;
    SpeechOutput& speech_;
    bool spoken_ = false;
};

}  // namespace brevino
