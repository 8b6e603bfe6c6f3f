/*
 * Checks that write_emergency_backups works through a list of open documents, runs the writer of
 * the modified ones, and returns one report entry for each of those in list order. Failures come
 * back as stored exceptions in the entries, not thrown at the caller. The tests compare the report
 * with what is really on disk in a temporary folder.
 */
#include "core/files/emergency_backup.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "../settings/temporary_directory.h"
#include "core/files/pending_file.h"

namespace brevino {
namespace {

namespace fs = std::filesystem;

OpenDocument document(bool modified, fs::path backup, std::string text) {
    return {
        .modified = modified,
        .backup_path = std::move(backup),
        .write = [text = std::move(text)](const fs::path& path) { write_file_bytes(path, text); }};
}

// The kind of exception a failed backup was stopped by.
template <class Kind>
bool failed_with(const EmergencyBackup& backup) {
    // Ask this only about a backup that failed: rethrow_exception needs a non-null pointer. Kinds
    // derived from Kind match too, because the catch is by reference.
    try {
        std::rethrow_exception(backup.failure);
    } catch (const Kind&) {
        return true;
    } catch (...) {
        return false;
    }
}

TEST(EmergencyBackupTest, WritesEveryModifiedDocumentAndReportsTheOnesThatFailed) {
    const testing::TemporaryDirectory folder;
    const fs::path root = folder.path();
    // A file where the backups folder of one document would have to be.
    testing::write_text(root / "taken", "not a folder");
    std::vector<OpenDocument> documents = {
        document(true, root / "backups" / "song-1.brv.json.bak", "song"),
        document(false, root / "backups" / "clean-2.brv.json.bak", "clean"),
        document(true, root / "taken" / "blocked.brv.json.bak", "blocked"),
        {.modified = true,
         .backup_path = root / "memory.brv.json.bak",
         .write = [](const fs::path&) { throw std::bad_alloc(); }},
        document(true, root / "piece.brv.json.bak", "piece"),
    };

    const std::vector<EmergencyBackup> report = write_emergency_backups(documents);

    // Five documents less the unmodified one give four entries, so report[1] belongs to
    // documents[2]. The assertion is fatal because the lines below index into the report.
    ASSERT_EQ(report.size(), 4U);
    // Nothing in the test makes the backups folder, so the call must have made it for this file to
    // exist.
    EXPECT_EQ(report[0].path, root / "backups" / "song-1.brv.json.bak");
    EXPECT_TRUE(report[0].written());
    EXPECT_EQ(testing::read_text(report[0].path), "song");
    EXPECT_FALSE(fs::exists(root / "backups" / "clean-2.brv.json.bak"));
    EXPECT_EQ(report[1].path, root / "taken" / "blocked.brv.json.bak");
    EXPECT_FALSE(report[1].written());
    EXPECT_TRUE(failed_with<fs::filesystem_error>(report[1]));
    EXPECT_EQ(testing::read_text(root / "taken"), "not a folder");
    EXPECT_FALSE(report[2].written());
    EXPECT_TRUE(failed_with<std::bad_alloc>(report[2]));
    // This writer throws before it touches the path, so no file may appear, and the exception must
    // arrive with its own type.
    EXPECT_FALSE(fs::exists(root / "memory.brv.json.bak"));
    // A failure does not stop the documents after it.
    EXPECT_TRUE(report[3].written());
    EXPECT_EQ(testing::read_text(root / "piece.brv.json.bak"), "piece");
}

TEST(EmergencyBackupTest, ReplacesAnOlderBackupAndNeedsAWriter) {
    const testing::TemporaryDirectory folder;
    const fs::path backup = folder.path() / "song.brv.json.bak";
    testing::write_text(backup, "an older backup");
    const std::vector<OpenDocument> documents = {
        document(true, backup, "now"),
        {.modified = true, .backup_path = folder.path() / "lost.bak", .write = {}}};

    const std::vector<EmergencyBackup> report = write_emergency_backups(documents);

    ASSERT_EQ(report.size(), 2U);
    EXPECT_TRUE(report[0].written());
    EXPECT_EQ(testing::read_text(backup), "now");
    // A modified document without a writer still gets an entry, marked as failed, instead of being
    // dropped from the report.
    EXPECT_FALSE(report[1].written());
    EXPECT_TRUE(write_emergency_backups({}).empty());
}

}  // namespace
}  // namespace brevino
