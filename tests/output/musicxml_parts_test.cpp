/*
 * Exports scores as one MusicXML file per player into a temporary folder, then checks the chosen
 * file names and reads the files back. The names are built from the title and the staff name, so
 * the tests feed in empty, repeated and path-like names as well as names already taken on disk.
 * Staves that share a part group must end up in one file. The target folder lies two levels below
 * the temporary root, and a search of that whole root shows whether anything was written beside
 * it.
 */
#include "output/musicxml_parts.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>

#include "core/files/utf8_path.h"
#include "core/platform/platform.h"
#include "io/musicxml/musicxml_reader.h"

namespace brevino {
namespace {

namespace fs = std::filesystem;

class MusicXmlParts : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = create_temporary_directory("brevino-parts-");
        // Two levels deep, so that a name climbing up by "../.." would still land under root_,
        // where files_under_root finds it and TearDown removes it.
        directory_ = root_ / "a" / "b";
        fs::create_directories(directory_);
    }
    void TearDown() override { fs::remove_all(root_); }

    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Every regular file under the test's root, wherever it landed.
    std::vector<fs::path> files_under_root() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(root_)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
        return files;
    }

    fs::path root_;
    fs::path directory_;
};

// Builds a score with one staff for each name, numbered from 1 in the given order.
Score score_of(std::string title, std::vector<std::string> names) {
    Score score{.title = std::move(title)};
    // A new score may come with staves of its own, which would add parts the tests do not expect.
    score.staves.clear();
    int number = 1;
    for (std::string& name : names) {
        score.staves.push_back(Staff(StaffFields{.number = number++, .name = std::move(name)}));
    }
    return score;
}

TEST_F(MusicXmlParts, OneFilePerStaffInsideTheDirectoryNeverOverwriting) {
    // Takes the first staff's wanted name in advance, so that its part must move on to "(2)" and
    // the second staff of that name to "(3)".
    std::ofstream(directory_ / path_from_utf8("Suita - Flétna.musicxml")) << "keep";
#ifdef _WIN32
    // Symbolic links need rights that Windows users rarely have.
    const std::string violin = "Suita - Housle.musicxml";
#else
    // A dangling link under a wanted name must not be followed.
    fs::create_symlink(root_ / "outside.musicxml", directory_ / "Suita - Housle.musicxml");
    // The link itself makes the name taken, although its target does not exist.
    const std::string violin = "Suita - Housle (2).musicxml";
#endif
    const Score score =
        score_of("Suita", {"Flétna", "../../x", "", "Flétna", "Housle", "/tmp/y", "\n"});

    const std::vector<fs::path> paths = export_musicxml_parts(score, directory_);

    std::vector<std::string> names;
    for (const fs::path& path : paths) {
        EXPECT_EQ(path.parent_path(), directory_);
        names.push_back(path_to_utf8(path.filename()));
    }
    // Slashes and the line break turn into underscores, and the dots that led "../../x" are gone.
    // The empty staff name leaves the title alone. The paths come back in staff order, whatever
    // the names.
    EXPECT_EQ(names,
              (std::vector<std::string>{"Suita - Flétna (2).musicxml", "Suita - _.._x.musicxml",
                                        "Suita.musicxml", "Suita - Flétna (3).musicxml", violin,
                                        "Suita - _tmp_y.musicxml", "Suita - _.musicxml"}));
    EXPECT_EQ(read(directory_ / path_from_utf8("Suita - Flétna.musicxml")), "keep");
    EXPECT_FALSE(fs::exists(root_ / "outside.musicxml"));
    // A stray file anywhere under the root would raise this count. The dangling link does not
    // count, as it leads to no regular file.
    EXPECT_EQ(files_under_root().size(), paths.size() + 1);  // the written parts and "keep"

    for (std::size_t index = 0; index < paths.size(); ++index) {
        const Score part = load_musicxml(paths[index]);
        ASSERT_EQ(part.staves.size(), 1u) << paths[index];
        EXPECT_EQ(part.title, "Suita");
    }
    // The "(2)" belongs to the file name alone; the staff inside keeps its own name.
    EXPECT_EQ(load_musicxml(paths[0]).staves[0].name, "Flétna");
}

TEST_F(MusicXmlParts, NamesWithoutTitleOrStaffName) {
    const std::vector<fs::path> paths =
        export_musicxml_parts(score_of("", {"", "Violoncello", ""}), directory_);
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_EQ(paths[0].filename(), "part 1.musicxml");
    EXPECT_EQ(paths[1].filename(), "Violoncello.musicxml");
    // The number is the staff's place in the score, so the third staff is part 3 although just one
    // unnamed staff comes before it.
    EXPECT_EQ(paths[2].filename(), "part 3.musicxml");
}

// A piano's two staves are one player's part: one file with both staves.
TEST_F(MusicXmlParts, StavesOfOneInstrumentShareAFile) {
    Score score = score_of("Duo", {"Violin", "Piano", "Piano"});
    score.staves[1].part_group = "piano";
    score.staves[2].part_group = "piano";
    score.staves[2].clef = "bass";
    const std::vector<fs::path> paths = export_musicxml_parts(score, directory_);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[1].filename(), "Duo - Piano.musicxml");
    const Score piano = load_musicxml(paths[1]);
    ASSERT_EQ(piano.staves.size(), 2u);
    // The bass clef was set on the lower staff alone, so finding it second proves that the staves
    // kept their order.
    EXPECT_EQ(piano.staves[1].clef, "bass");
    // Compares the two groups with each other, not with "piano", so the test does not depend on
    // the name the group has after reading.
    EXPECT_EQ(piano.staves[0].part_group, piano.staves[1].part_group);
    EXPECT_EQ(load_musicxml(paths[0]).staves.size(), 1u);
}

TEST_F(MusicXmlParts, TheDirectoryMustExist) {
    const Score score = score_of("T", {"A"});
    std::ofstream(directory_ / "file") << "x";
    // A path that is missing and a path that is a plain file must both be refused.
    for (const fs::path& directory : {directory_ / "missing", directory_ / "file"}) {
        EXPECT_THROW(export_musicxml_parts(score, directory), fs::filesystem_error) << directory;
    }
}

}  // namespace
}  // namespace brevino
