/*
 * Tests the dialog that collects a folder, a base name and, when voices are exported, a staff. The
 * proposed name is checked first as a plain function, then the dialog is built for both kinds of
 * parts and its values are read back.
 */
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/filepicker.h>
#include <wx/textctrl.h>

#include "dialog_names.h"
#include "ui/dialogs/part_export_dialog.h"

namespace brevino {
namespace {

using testing::atk_name;

Score two_staves(std::string title) {
    Score score = Score::blank();
    score.title = std::move(title);
    score.staves[0].name = "Flute";
    // The second staff has index 1 in the choice and in the exported values, but is listed to the
    // user as number 2.
    Staff cello;
    cello.name = "Cello";
    score.staves.push_back(cello);
    return score;
}

TEST(PartExportDialog, ProposesTheTitleOrAWordForScore) {
    struct Case {
        std::string title, language, proposed;
    };
    // The title is trimmed before use, so one made of spaces gives the same fallback as an empty
    // one, in the dialog's language.
    for (const Case& c : {Case{"  Sonata ", "en", "Sonata"}, Case{"   ", "cs", "skladba"},
                          Case{"", "en", "score"}}) {
        EXPECT_EQ(proposed_part_name(two_staves(c.title), c.language), c.proposed) << c.title;
    }
}

TEST(PartExportDialog, TitlesNamesAndValuesFollowTheKindOfParts) {
    struct Case {
        bool voices;
        std::string language, format, title;
    };
    for (const Case& c : {Case{false, "en", "mid", "Export staves to MID"},
                          Case{true, "en", "mp3", "Export staff voices to MP3"},
                          Case{true, "cs", "mid", "Exportovat hlasy osnovy do MID"},
                          Case{false, "cs", "mp3", "Exportovat osnovy do MP3"}}) {
        PartExportDialog dialog(nullptr, two_staves("Duet"), c.language, c.voices, c.format,
                                std::filesystem::temp_directory_path());
        EXPECT_EQ(dialog.GetTitle().utf8_string(), c.title);
        // The staff choice exists only for voices and is null otherwise, so it may be used only
        // past the branch for whole staves.
        EXPECT_EQ(dialog.staff_choice() != nullptr, c.voices);
        EXPECT_EQ(atk_name(dialog.name_field()),
                  c.language == "cs" ? "Název skladby" : "Score name");
        if (!c.voices) {
            EXPECT_EQ(dialog.values(),
                      (PartExportValues{std::filesystem::temp_directory_path(), "Duet"}));
            continue;
        }
        EXPECT_EQ(dialog.staff_choice()->GetString(1).utf8_string(), "2. Cello");
        dialog.staff_choice()->SetSelection(1);
        // The surrounding spaces must be gone from the values, just as they are from a proposed
        // title.
        dialog.name_field()->SetValue("  Duo  ");
        EXPECT_EQ(dialog.values(),
                  (PartExportValues{std::filesystem::temp_directory_path(), "Duo", 1}));
        dialog.Destroy();
    }
}

}  // namespace
}  // namespace brevino
