/*
 * Checks how names are derived around files: the stem and place of a backup, the path that Save As
 * writes to and the texts of the file dialogs. The tests compare plain strings and paths and
 * create no files themselves.
 */
#include "ui/document_files.h"

#include <gtest/gtest.h>

namespace brevino {
namespace {

TEST(DocumentFilesTest, BackupStemKeepsLettersOfCentralEuropeAndJoinsTheRest) {
    struct Case {
        std::string title, language, stem;
    };
    // A run of replaced characters gives one hyphen, so " / " between two words becomes "-", but a
    // typed hyphen is kept beside them: "a - b" gives three. Hyphens at the ends are dropped, and
    // a title with nothing left takes the language's default name.
    for (const Case& c : {
             Case{"Malá noční hudba / K. 525", "cs", "Malá-noční-hudba-K-525"},
             Case{"  Žluťoučký kůň  ", "en", "Žluťoučký-kůň"}, Case{"a - b_c", "en", "a---b_c"},
             Case{"", "cs", "nova-partitura"}, Case{" / ", "en", "new-score"},
             Case{"Ωμέγα", "en", "new-score"},  // Greek lies outside the kept range
             Case{"Song\xff!", "en", "Song"},   // a stray byte is replaced too
         }) {
        EXPECT_EQ(backup_stem(c.title, c.language), c.stem) << c.title;
    }
}

TEST(DocumentFilesTest, BackupFileSitsBesideANativeFileOrInTheBackupFolder) {
    // With a native path the title, id and folder play no part.
    EXPECT_EQ(backup_file(std::filesystem::path("/d/song.brv.json"), "x", "0123456789", "cs", "/b"),
              "/d/song.brv.json.bak");
    EXPECT_EQ(backup_file(std::nullopt, "", "0123456789", "cs", "/b"),
              "/b/nova-partitura-0123456789.brv.json.bak");
}

TEST(DocumentFilesTest, SaveAsNamesFollowTheChosenFormat) {
    struct Case {
        std::string chosen, format, result;
    };
    // A matching extension stays as typed, whatever its case; otherwise only the last one is
    // replaced.
    for (const Case& c : {Case{"piece.txt", "pdf", "piece.pdf"}, Case{"piece", "ly", "piece.ly"},
                          Case{"piece.PDF", "pdf", "piece.PDF"},
                          Case{"my.song.mxl", "musicxml", "my.song.musicxml"}}) {
        EXPECT_EQ(with_export_extension(c.chosen, c.format), c.result) << c.chosen;
    }
    // A partial ending, .json or .brv, is completed rather than doubled.
    for (const Case& c :
         {Case{"song", "", "song.brv.json"}, Case{"song.json", "", "song.brv.json"},
          Case{"song.brv", "", "song.brv.json"}, Case{"Píseň.JSON", "", "Píseň.brv.json"},
          Case{"my.song", "", "my.song.brv.json"}, Case{"Song.BRV.JSON", "", "Song.BRV.JSON"}}) {
        EXPECT_EQ(native_save_path(c.chosen), c.result) << c.chosen;
    }
    // The empty string is a valid result, the native format; an index outside 0 to 5 gives no
    // value at all.
    EXPECT_EQ(save_as_format(0), "");
    EXPECT_EQ(save_as_format(2), "pdf");
    EXPECT_EQ(save_as_format(5), "mxl");
    EXPECT_FALSE(save_as_format(6));
    EXPECT_FALSE(save_as_format(-1));
}

TEST(DocumentFilesTest, DialogTitlesAndWildcards) {
    EXPECT_EQ(plain_menu_label("Uložit &jako…\tCtrl+Shift+S"), "Uložit jako…");
    EXPECT_EQ(plain_menu_label("A && B"), "A & B");
    EXPECT_EQ(file_dialog_wildcard(SAVE_AS_FILTERS.data(), 2),
              "Brevino (*.brv.json)|*.brv.json|LilyPond (*.ly)|*.ly");
}

}  // namespace
}  // namespace brevino
