// A file written under a temporary name beside its destination and moved into
// place only when complete, so that a failed export never leaves a truncated
// file (or destroys the previous one) at the destination.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>

namespace brevino {

class PendingFile {
  public:
    // Creates a new, empty temporary file in the directory of `destination`
    // (a hidden name that no other file has). Throws a file-system error when
    // it cannot be created, e.g. the directory is missing or not writable.
    explicit PendingFile(std::filesystem::path destination);
    // Removes the temporary file unless it was committed.
    ~PendingFile();

    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Appends bytes; throws a file-system error when they cannot be written.
    void write(std::span<const unsigned char> bytes);
    void write(std::string_view bytes);

    // Closes the file and renames it to the destination, replacing what was
    // there. Throws a file-system error on failure (the temporary file is
    // then removed by the destructor).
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

    void close();
    static File create_exclusively(const std::filesystem::path& path);

    std::filesystem::path destination_;
    std::filesystem::path temporary_{};
    File file_{};
    bool committed_ = false;
};

}  // namespace brevino
