/*
 * Collects output in a temporary file next to the destination and gives it its final name by a
 * rename. The constructor creates the temporary file, write appends to it, and either commit
 * closes it before renaming, so that errors in buffered data appear while the destination is still
 * untouched. file_ is set only while the file is open, and committed_ tells the destructor whether
 * a temporary file is left to remove.
 */
#include "output/pending_file.h"

#include <cerrno>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace brevino {
namespace {

namespace fs = std::filesystem;

// The C library need not set errno on a stream error; a code of 0 would read as success, so EIO
// takes its place.
[[noreturn]] void fail(const char* what, const fs::path& path, int error) {
    throw fs::filesystem_error(what, path,
                               std::error_code(error != 0 ? error : EIO, std::generic_category()));
}

// "{stem}{extension}", then "{stem} (2){extension}"...
fs::path numbered(const fs::path& destination, int number) {
    // For "song.mp3", number 1 gives the name unchanged and number 2 gives "song (2).mp3".
    if (number == 1) {
        return destination;
    }
    fs::path name = destination.stem();
    name += " (" + std::to_string(number) + ")";
    name += destination.extension();
    return destination.parent_path() / name;
}

}  // namespace

// The "x" mode opens with O_CREAT | O_EXCL: it fails with EEXIST for any
// existing entry, dangling symbolic links included.
PendingFile::File PendingFile::create_exclusively(const fs::path& path) {
#ifdef _WIN32
    return File(_wfopen(path.c_str(), L"wbx"));
#else
    return File(std::fopen(path.c_str(), "wbx"));
#endif
}

PendingFile::PendingFile(fs::path destination) : destination_(std::move(destination)) {
    std::random_device seed;
    std::mt19937 random(seed());
    // Only a name that is already taken leads to another try, at most 100 in all; any other error,
    // such as a missing directory, is thrown at once.
    for (int attempt = 0; attempt < 100 && !file_; ++attempt) {
        fs::path name = ".";
        name += destination_.filename();
        name += "." + std::to_string(random() % 1000000) + ".part";
        temporary_ = destination_.parent_path() / name;
        // Cleared so that a value left by an earlier call is not mistaken for the reason of this
        // failure.
        errno = 0;
        file_ = create_exclusively(temporary_);
        if (!file_ && errno != EEXIST) {
            fail("cannot create file", temporary_, errno);
        }
    }
    if (!file_) {
        fail("cannot create file", temporary_, EEXIST);
    }
}

PendingFile::~PendingFile() {
    if (!committed_) {
        // Closed first, since Windows does not remove a file that is still open here. Removal
        // errors are dropped because a destructor must not throw.
        file_.reset();
        std::error_code ignored;
        fs::remove(temporary_, ignored);
    }
}

void PendingFile::write(std::span<const unsigned char> bytes) {
    if (!file_) {
        throw std::logic_error("PendingFile written after commit");
    }
    errno = 0;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size()) {
        fail("cannot write file", temporary_, errno);
    }
}

void PendingFile::write(std::string_view bytes) {
    write(std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
}

void PendingFile::close() {
    if (!file_) {
        throw std::logic_error("PendingFile committed twice");
    }
    // fclose reports the errors of buffered writes (a full disk, say).
    errno = 0;
    // Ownership is given up before closing: the stream is gone even when fclose fails, and the
    // deleter must not close it a second time.
    if (std::fclose(file_.release()) != 0) {
        fail("cannot write file", temporary_, errno);
    }
}

void PendingFile::commit() {
    close();
    // If this throws, committed_ is still false and the destructor removes the temporary file.
    fs::rename(temporary_, destination_);
    committed_ = true;
}

fs::path PendingFile::commit_as_new() {
    close();
    for (int number = 1;; ++number) {
        const fs::path candidate = numbered(destination_, number);
        errno = 0;
        // The handle returned here is closed as soon as the condition is evaluated, so the
        // placeholder is not open during the rename.
        if (!create_exclusively(candidate)) {
            if (errno == EEXIST) {
                continue;
            }
            fail("cannot create file", candidate, errno);
        }
        // The empty file now holds the name; the finished one replaces it.
        std::error_code error;
        fs::rename(temporary_, candidate, error);
        if (error) {
            std::error_code ignored;
            // Removes the empty placeholder, which would otherwise remain under the final name.
            fs::remove(candidate, ignored);
            throw fs::filesystem_error("cannot write file", temporary_, candidate, error);
        }
        committed_ = true;
        return candidate;
    }
}

}  // namespace brevino
