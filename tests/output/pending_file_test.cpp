/*
 * Writes through a PendingFile and looks at the folder before and after it is committed or
 * dropped. Until a commit the destination keeps its old content; a plain commit replaces it, while
 * the other form picks a free name. Comparing the complete folder listing also shows that no
 * temporary file stays behind.
 */
#include "output/pending_file.h"

#include <gtest/gtest.h>

#include "output_test_support.h"

namespace brevino {
namespace {

using PendingFileTest = testing::TemporaryFolderTest;

TEST_F(PendingFileTest, CommitReplacesTheDestinationWhole) {
    testing::write_file(path("out.mid"), "old");
    {
        PendingFile file(path("out.mid"));
        file.write(std::string_view("new "));
        file.write(std::string_view("bytes"));
        EXPECT_EQ(testing::read_file(path("out.mid")), "old");
        file.commit();
    }
    EXPECT_EQ(testing::read_file(path("out.mid")), "new bytes");
    EXPECT_EQ(names(), std::vector<std::string>{"out.mid"});
}

TEST_F(PendingFileTest, AbandonedFileLeavesNoTrace) {
    testing::write_file(path("out.mp3"), "old");
    {
        PendingFile file(path("out.mp3"));
        // The scope ends without a commit, so the destructor has to discard what was written.
        file.write(std::string_view("half"));
    }
    EXPECT_EQ(testing::read_file(path("out.mp3")), "old");
    EXPECT_EQ(names(), std::vector<std::string>{"out.mp3"});
}

TEST_F(PendingFileTest, CommitAsNewKeepsWhatIsThere) {
    testing::write_file(path("part.mp3"), "first");
    testing::write_file(path("part (2).mp3"), "second");
    PendingFile file(path("part.mp3"));
    file.write(std::string_view("third"));
    // The plain name and (2) are both taken, so the first free number is 3.
    EXPECT_EQ(file.commit_as_new(), path("part (3).mp3"));
    EXPECT_EQ(testing::read_file(path("part.mp3")), "first");
    EXPECT_EQ(testing::read_file(path("part (3).mp3")), "third");
    EXPECT_EQ(names(), (std::vector<std::string>{"part (2).mp3", "part (3).mp3", "part.mp3"}));
}

TEST_F(PendingFileTest, MissingFolderIsAFileSystemError) {
    // The constructor itself throws, before anything is written or committed.
    EXPECT_THROW(PendingFile(path("missing") / "out.mid"), std::filesystem::filesystem_error);
}

}  // namespace
}  // namespace brevino
