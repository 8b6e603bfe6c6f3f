/*
 * Checks that UTF-8 text survives the conversion to a path and back, and that a file saved under
 * such a name is listed with the same bytes.
 */
#include "core/files/utf8_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../settings/temporary_directory.h"
#include "core/files/pending_file.h"

namespace brevino {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> CZECH_NAMES = {"Píseň-čtvrť.brv.json", "Žluťoučký kůň.musicxml",
                                              "úpěl ďábelské ódy.mid", "plain.txt"};

TEST(Utf8PathTest, TextGoesThroughAPathUnchanged) {
    for (const std::string& name : CZECH_NAMES) {
        EXPECT_EQ(path_to_utf8(path_from_utf8(name)), name);
        EXPECT_EQ(path_to_utf8(path_from_utf8("folder/" + name).filename()), name);
    }
#ifdef _WIN32
    // A round trip alone would pass if both directions made the same mistake, so the wide text is
    // compared directly.
    EXPECT_EQ(path_from_utf8("Píseň").wstring(), L"P\u00edse\u0148");
#endif
}

// A name that reached the file system in another code page would list as
// "PÃ­seÅˆ-Ä…".
TEST(Utf8PathTest, ACzechNameIsSavedAsItIsWritten) {
    for (const std::string& name : CZECH_NAMES) {
        // A new folder for each name means the listing must hold exactly that one entry, with no
        // temporary file beside it.
        const testing::TemporaryDirectory folder;
        write_file_bytes(folder.path() / path_from_utf8(name), "{}");
        std::vector<std::string> listed;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.path())) {
            listed.push_back(path_to_utf8(entry.path().filename()));
        }
        EXPECT_EQ(listed, std::vector<std::string>{name});
    }
}

}  // namespace
}  // namespace brevino
