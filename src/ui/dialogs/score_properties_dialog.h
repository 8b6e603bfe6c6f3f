// The score properties dialog: title, subtitle, authors and tempo of the
// open score, edited as a `ScoreProperties` value.
#pragma once

#include <string>

#include "core/model/score.h"
#include "ui/dialogs/accessible_dialog.h"

class wxSpinCtrl;
class wxTextCtrl;

namespace brevino {

struct ScoreProperties {
    std::string title{};
    std::string subtitle{};
    std::string authors{};
    int tempo_bpm = 120;  // 20..400

    friend bool operator==(const ScoreProperties&, const ScoreProperties&) = default;
};

// The properties `score` holds now.
ScoreProperties score_properties(const Score& score);
// Writes `properties` into `score`, the texts trimmed.
void apply_score_properties(const ScoreProperties& properties, Score& score);

class ScorePropertiesDialog : public AccessibleDialog {
  public:
    ScorePropertiesDialog(wxWindow* parent, const Score& score, const std::string& language);

    // What the fields hold, the texts trimmed.
    ScoreProperties values() const;
    // Writes the fields into `score`.
    void apply(Score& score) const;

    wxTextCtrl* title_field() const { return title_; }
    wxTextCtrl* subtitle_field() const { return subtitle_; }
    wxTextCtrl* authors_field() const { return authors_; }
    wxSpinCtrl* tempo_field() const { return tempo_; }

  private:
    wxTextCtrl* title_ = nullptr;
    wxTextCtrl* subtitle_ = nullptr;
    wxTextCtrl* authors_ = nullptr;
    wxSpinCtrl* tempo_ = nullptr;
};

}  // namespace brevino
