/*
 * Exercises PendingFile, which collects bytes under a temporary name beside the target and puts
 * them in place only on commit; without a commit the old file stays. write_file_bytes is tested as
 * the one-call form of the same save. The later tests cover the clean-up of temporary files left
 * by interrupted saves, both for one target at its next save and for a whole folder. Most checks
 * pair the content of the target with the full list of names, so a leftover temporary file fails
 * them.
 */
#include "core/files/pending_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>

#include "../settings/temporary_directory.h"
#include "common/linux_only.h"

namespace brevino {
namespace {

namespace fs = std::filesystem;

class PendingFileTest : public ::testing::Test {
  protected:
    fs::path path(const std::string& name) const { return folder_.path() / name; }

    // The names in the folder, sorted.
    std::vector<std::string> names() const {
        // The order of a directory_iterator is unspecified, so the names are sorted to compare
        // with fixed lists. Dot files are listed as well, which is what makes leftover temporary
        // files visible.
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder_.path())) {
            found.push_back(entry.path().filename().string());
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    // Binary mode keeps line ends as they are on disk. A file that can't be opened reads as an
    // empty string, so a missing file looks like an empty one here.
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    testing::TemporaryDirectory folder_;
};

TEST_F(PendingFileTest, CommitReplacesTheDestinationWhole) {
    testing::write_text(path("out.mid"), "old");
    {
        PendingFile file(path("out.mid"));
        file.write(std::string_view("new "));
        file.write(std::string_view("bytes"));
        // Both writes have been made, yet the target must still hold its old content until commit.
        EXPECT_EQ(read(path("out.mid")), "old");
        file.commit();
    }
    EXPECT_EQ(read(path("out.mid")), "new bytes");
    EXPECT_EQ(names(), std::vector<std::string>{"out.mid"});
}

TEST_F(PendingFileTest, AbandonedFileLeavesNoTrace) {
    testing::write_text(path("out.mp3"), "old");
    {
        // The inner scope ends without a commit, so the destructor has to discard the temporary
        // file before the checks below run.
        PendingFile file(path("out.mp3"));
        file.write(std::string_view("half"));
    }
    EXPECT_EQ(read(path("out.mp3")), "old");
    EXPECT_EQ(names(), std::vector<std::string>{"out.mp3"});
}

TEST_F(PendingFileTest, CommitAsNewKeepsWhatIsThere) {
    testing::write_text(path("part.mp3"), "first");
    testing::write_text(path("part (2).mp3"), "second");
    PendingFile file(path("part.mp3"));
    file.write(std::string_view("third"));
    // Both "part.mp3" and "part (2).mp3" are taken, so the first free number is 3. The returned
    // path tells the caller which name was used.
    EXPECT_EQ(file.commit_as_new(), path("part (3).mp3"));
    EXPECT_EQ(read(path("part.mp3")), "first");
    EXPECT_EQ(read(path("part (3).mp3")), "third");
    // A space sorts before a dot, so the numbered names come ahead of "part.mp3".
    EXPECT_EQ(names(), (std::vector<std::string>{"part (2).mp3", "part (3).mp3", "part.mp3"}));
}

TEST_F(PendingFileTest, MissingFolderIsAFileSystemError) {
    EXPECT_THROW(PendingFile(path("missing") / "out.mid"), fs::filesystem_error);
}

TEST_F(PendingFileTest, AFullDiskLeavesTheOldFileWhole) {
    testing::write_text(path("score.txt"), "old");
    for (const std::size_t capacity : {std::size_t{0}, std::size_t{5}}) {
        // The simulated limit lasts as long as this object, one pass of the loop, so the save
        // after the loop succeeds again.
        const SimulatedFullDisk disk(capacity);
        try {
            write_file_bytes(path("score.txt"), "a new text longer than the disk");
            ADD_FAILURE() << "written on a full disk";
        } catch (const fs::filesystem_error& error) {
            // Comparing with std::errc goes through the portable error condition, so the
            // platform's own error number doesn't matter.
            EXPECT_EQ(error.code(), std::errc::no_space_on_device);
        }
        EXPECT_EQ(read(path("score.txt")), "old");
        EXPECT_EQ(names(), std::vector<std::string>{"score.txt"});
    }
    write_file_bytes(path("score.txt"), "new");
    EXPECT_EQ(read(path("score.txt")), "new");
}

TEST_F(PendingFileTest, TheReplacedFileKeepsItsPermissions) {
    BREVINO_LINUX_ONLY("Windows files have no POSIX permission bits to keep");
    testing::write_text(path("private.brf"), "old");
    // Owner-only access is narrower than what a newly created file usually gets, so the bits
    // survive only if the save carries them over to the replacement.
    fs::permissions(path("private.brf"), fs::perms::owner_read | fs::perms::owner_write);
    write_file_bytes(path("private.brf"), "new");
    EXPECT_EQ(fs::status(path("private.brf")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(read(path("private.brf")), "new");
}

// What interrupted saves leave behind, made old enough to count as quiet.
void leave_stale(const fs::path& path) {
    // The time is set after the write, since writing would make the file recent again.
    testing::write_text(path, "interrupted");
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(10));
}

TEST_F(PendingFileTest, TheNextSaveRemovesWhatInterruptedSavesOfItsTargetLeft) {
    // A save of the same target still being written is left alone, even
    // when it has been quiet for long (a long export between two writes).
    PendingFile live(path("song.brv.json"));
    live.write(std::string_view("live"));
    // The target doesn't exist yet, so the live temporary file is the only entry and at(0) finds
    // it. This must come before the stale files are made.
    const std::string live_name = names().at(0);
    fs::last_write_time(path(live_name),
                        fs::file_time_type::clock::now() - std::chrono::minutes(10));
    // Only the first two names belong to the target being saved. The others have another target, a
    // target whose name merely starts the same (".bak"), or no such pattern at all, and must stay.
    for (const char* name : {".song.brv.json.123456.part", ".song.brv.json.7.part",
                             ".other.mp3.42.part", ".song.brv.json.bak.9.part", "notes.part"}) {
        leave_stale(path(name));
    }
    write_file_bytes(path("song.brv.json"), "saved");
    std::vector<std::string> expected = {".other.mp3.42.part", ".song.brv.json.bak.9.part",
                                         live_name, "notes.part", "song.brv.json"};
    // The live name is generated, so its place in the sorted list isn't known beforehand.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names(), expected);
    // The commit still works after the other save, and the later commit wins: "saved" becomes
    // "live".
    live.commit();
    EXPECT_EQ(read(path("song.brv.json")), "live");
}

TEST_F(PendingFileTest, AtStartEveryStaleTemporaryFileOfTheFolderGoes) {
    leave_stale(path(".a.brv.json.1.part"));
    leave_stale(path(".b.mp3.99.part"));
    // The part before ".part" is "x", not a number, so this file is kept despite its age.
    leave_stale(path(".c.mid.x.part"));
    testing::write_text(path(".d.mid.5.part"), "written a moment ago");
    // Unlike a save, this looks at temporary files of any target; only the numbered and old ones,
    // here for a.brv.json and b.mp3, go.
    remove_stale_pending_files_in(folder_.path());
    EXPECT_EQ(names(), (std::vector<std::string>{".c.mid.x.part", ".d.mid.5.part"}));
}

}  // namespace
}  // namespace brevino
