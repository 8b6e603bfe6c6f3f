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
    // Removes the temporary file unless `commit` succeeded.
    ~PendingFile();

    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Appends bytes; throws a file-system error when they cannot be written.
    void write(std::span<const unsigned char> bytes);
    void write(std::string_view bytes);

    // Closes the file and renames it to the destination, replacing what was
    // there. Throws a file-system error on failure (the temporary file is
    // then removed by the destructor). Writing after `commit` is an error.
    void commit();

    const std::filesystem::path& temporary_path() const { return temporary_; }
    const std::filesystem::path& destination() const { return destination_; }

  private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    std::filesystem::path destination_;
    std::filesystem::path temporary_{};
    std::unique_ptr<std::FILE, Closer> file_{};
    bool committed_ = false;
};

}  // namespace brevino
