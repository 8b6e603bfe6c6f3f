// The score templates: the fixed ensembles (single staff, keyboards, chamber
// groups, guitars, choirs, orchestras, band, jazz) from which the new-score
// dialog proposes its staves, in the dialog's order.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace brevino {

// One proposed staff. The program is taken as it stands, even where the
// instrument catalogue would suggest another; no staff is a percussion staff.
struct TemplateStaff {
    std::string_view name_cs;
    std::string_view name_en;
    int program;
    std::string_view clef = "treble";
    int voices = 1;

    // Czech for "cs", English for any other language.
    std::string_view name(std::string_view language) const;
};

struct ScoreTemplate {
    std::string_view key;
    std::string_view category_cs;
    std::string_view category_en;
    std::string_view name_cs;
    std::string_view name_en;
    std::span<const TemplateStaff> staves;  // never empty

    // Czech for "cs", English for any other language.
    std::string_view name(std::string_view language) const;
    std::string_view category(std::string_view language) const;
    // A one-sentence summary for the dialog, such as "Piano. Staves: 2.
    // Instruments: Piano – right hand, Piano – left hand." ("Počet osnov" and
    // "Nástroje" in Czech).
    std::string description(std::string_view language) const;
};

// The 16 templates; the first, "single", is the dialog's initial choice.
extern const std::array<ScoreTemplate, 16> SCORE_TEMPLATES;

}  // namespace brevino
