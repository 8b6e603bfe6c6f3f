// A file written under a temporary name beside its destination and moved into
// place only when complete, so that a failed or interrupted save never leaves
// a truncated file (or destroys the previous one) at the destination: a
// reader sees the old file or the new one, never a mixture. Every writer of
// the program goes through it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>

namespace brevino {

class PendingFile {
  public:
    // Creates a new, empty temporary file in the directory of `destination`
    // (a hidden name that no other file has, created exclusively, so a link
    // planted under that name is never followed). Throws a file-system error
    // when it cannot be created, e.g. the directory is missing or not
    // writable.
    explicit PendingFile(std::filesystem::path destination);
    // Removes the temporary file unless it was committed.
    ~PendingFile();

    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Appends bytes; throws a file-system error when they cannot be written.
    void write(std::span<const unsigned char> bytes);
    void write(std::string_view bytes);

    // Flushes the file to the disk and renames it to the destination,
    // replacing what was there and keeping that file's permissions. Throws a
    // file-system error on failure (the temporary file is then removed by
    // the destructor and the destination left as it was).
    void commit();

    // Like `commit`, but never replaces anything: the file takes the
    // destination's name when it is free, else "{stem} (2){extension}",
    // "{stem} (3){extension}"... (the numbering of `write_new_file`), the
    // name claimed by exclusive creation. Returns the path it took.
    std::filesystem::path commit_as_new();

    // Writing or committing after a commit is a programming error
    // (std::logic_error).

  private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    using File = std::unique_ptr<std::FILE, Closer>;

    void close(bool keep_permissions);
    static File create_exclusively(const std::filesystem::path& path);

    std::filesystem::path destination_;
    std::filesystem::path temporary_{};
    File file_{};
    bool committed_ = false;
};

// Removes the temporary files that interrupted saves to `destination` left
// beside it (".{name}.{number}.part"): those that no PendingFile is writing
// any more and that nothing has written to for a few seconds. A file that
// cannot be removed is left alone; nothing is reported. Every PendingFile
// does this for its destination before it starts.
void remove_stale_pending_files(const std::filesystem::path& destination);

// The same for the temporary files of every destination in `directory`
// (for the start of the program, over the folders it saves to).
void remove_stale_pending_files_in(const std::filesystem::path& directory);

// Writes `bytes` to `path` through a PendingFile: all or nothing.
void write_file_bytes(const std::filesystem::path& path, std::string_view bytes);

// For tests of what a full disk does to a save: while one is alive, the
// writes of every PendingFile fail with "no space left on device" once
// `capacity` bytes in all have been written.
class SimulatedFullDisk {
  public:
    explicit SimulatedFullDisk(std::size_t capacity);
    ~SimulatedFullDisk();
    SimulatedFullDisk(const SimulatedFullDisk&) = delete;
    SimulatedFullDisk& operator=(const SimulatedFullDisk&) = delete;
};

}  // namespace brevino
