/*
 * Carries title, subtitle, authors and tempo between a score and the dialog's controls. The
 * constructor copies the score into the controls and keeps no reference to it; values() reads them
 * back into a ScoreProperties, and apply() hands that to apply_score_properties, which does the
 * writing. The score stays unchanged until a caller runs apply().
 */
#include "ui/dialogs/score_properties_dialog.h"

#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "ui/dialogs/labelled_rows.h"
#include "ui/structure_input.h"

namespace brevino {
namespace {

// Both limits serve the spin control and the clamp in apply_score_properties, so the field and the
// stored value share one range.
constexpr int MIN_TEMPO = 20;
constexpr int MAX_TEMPO = 400;

wxTextCtrl* text_field(wxWindow* parent) {
    return new wxTextCtrl(parent, wxID_ANY);
}

}  // namespace

ScoreProperties score_properties(const Score& score) {
    return {.title = score.title,
            .subtitle = score.subtitle,
            .authors = score.authors,
            .tempo_bpm = score.tempo_bpm};
}

// Trims and clamps by itself, so values that never went through the dialog are bounded too: a
// tempo of 10 is stored as 20, one of 500 as 400.
void apply_score_properties(const ScoreProperties& properties, Score& score) {
    score.title = trim_text(properties.title);
    score.subtitle = trim_text(properties.subtitle);
    score.authors = trim_text(properties.authors);
    score.tempo_bpm = std::clamp(properties.tempo_bpm, MIN_TEMPO, MAX_TEMPO);
}

ScorePropertiesDialog::ScorePropertiesDialog(wxWindow* parent, const Score& score,
                                             const std::string& language)
    : AccessibleDialog(
          parent,
          wxString::FromUTF8(language == "cs" ? "Vlastnosti partitury" : "Score properties"),
          language, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    LabelledRows rows(this);
    title_ = rows.add(_text("Název:", "Title:"), text_field);
    subtitle_ = rows.add(_text("Podtitul:", "Subtitle:"), text_field);
    authors_ = rows.add(_text("Autor:", "Author:"), text_field);
    // 120 is only a starting value; the score's tempo replaces it below.
    tempo_ = rows.add(_text("Tempo BPM:", "Tempo BPM:"), [](wxWindow* p) {
        return new wxSpinCtrl(p, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                              wxSP_ARROW_KEYS, MIN_TEMPO, MAX_TEMPO, 120);
    });
    // ChangeValue sets the text without sending a text event.
    title_->ChangeValue(wxString::FromUTF8(score.title));
    subtitle_->ChangeValue(wxString::FromUTF8(score.subtitle));
    authors_->ChangeValue(wxString::FromUTF8(score.authors));
    tempo_->SetValue(score.tempo_bpm);

    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(rows.sizer(), wxSizerFlags(1).Expand().Border());
    layout->Add(_standard_buttons(), wxSizerFlags().Expand().Border());
    SetSizerAndFit(layout);
    // Comes after SetSizerAndFit, which sets a minimum size of its own.
    SetMinSize(wxSize(560, 300));
    title_->SetFocus();
}

ScoreProperties ScorePropertiesDialog::values() const {
    return {.title = trim_text(title_->GetValue().utf8_string()),
            .subtitle = trim_text(subtitle_->GetValue().utf8_string()),
            .authors = trim_text(authors_->GetValue().utf8_string()),
            .tempo_bpm = tempo_->GetValue()};
}

void ScorePropertiesDialog::apply(Score& score) const {
    apply_score_properties(values(), score);
}

}  // namespace brevino
