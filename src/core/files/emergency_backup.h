// The last resort when something unexpected goes wrong while documents are
// open: every document with unsaved changes is written to its backup file,
// one after another, and what became of each is reported, so that the user
// can be told where the changes are, or that they are not safe yet.
#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

namespace brevino {

// An open document as the emergency backup sees it: whether it has unsaved
// changes, the file its backup goes to and how it is written there (a
// complete score file; throws on failure).
struct OpenDocument {
    bool modified = false;
    std::filesystem::path backup_path;
    std::function<void(const std::filesystem::path&)> write;
};

// What became of one modified document's backup: written to `path`, or not,
// with the exception that stopped it.
struct EmergencyBackup {
    std::filesystem::path path;
    std::exception_ptr failure;

    bool written() const { return failure == nullptr; }
};

// Writes each modified document of `documents` to its backup path, in
// order, creating the missing folders on the way; documents without changes
// are left alone (nothing of them would be lost). A document whose backup
// fails, whatever it throws, is reported with its failure and the next one
// is written all the same; a document without a writer is a failure too.
// Never throws for a document's sake; an empty list gives an empty report.
std::vector<EmergencyBackup> write_emergency_backups(std::span<const OpenDocument> documents);

}  // namespace brevino
