/*
 * Writes a file under a temporary name beside its destination and renames it into place when
 * complete, so an existing destination keeps its old content until then. The constructor creates
 * the temporary file, `write` adds to it, and then either `commit` or `commit_as_new` finishes it.
 * Both go through `close`, which gives up `file_`; a later write or commit throws
 * `std::logic_error`. Until `committed_` is set, the destructor removes the temporary file, which
 * is how a failure on the way is cleaned up. `simulated_space` is shared by the whole process and
 * limits what `write` accepts.
 */
#include "core/files/pending_file.h"

#include "core/files/stale_pending_files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "core/platform/platform.h"

namespace brevino {
namespace {

namespace fs = std::filesystem;

// An `error` of 0 would make an error code that means success, so EIO stands in for it. Callers
// clear `errno` before the call they check, so that an older value is not reported.
[[noreturn]] void fail(const char* what, const fs::path& path, int error) {
    throw fs::filesystem_error(what, path,
                               std::error_code(error != 0 ? error : EIO, std::generic_category()));
}

// "{stem}{extension}", then "{stem} (2){extension}"...
fs::path numbered(const fs::path& destination, int number) {
    if (number == 1) {
        return destination;
    }
    // Only the last extension is split off: number 2 turns "a/song.xml" into "a/song (2).xml" and
    // "x.tar.gz" into "x.tar (2).gz".
    fs::path name = destination.stem();
    name += " (" + std::to_string(number) + ")";
    name += destination.extension();
    return destination.parent_path() / name;
}

// The bytes the simulated disk still takes; negative while none is simulated.
std::atomic<std::int64_t> simulated_space{-1};

// How many of `size` bytes the (simulated) disk takes.
std::size_t room_for(std::size_t size) {
    std::int64_t space = simulated_space.load();
    while (space >= 0) {
        const auto taken = std::min<std::int64_t>(space, static_cast<std::int64_t>(size));
        // When another thread got in first, the failed exchange reloads `space` and the share is
        // worked out again. With 10 bytes left, a request for 25 takes 10 and the next one takes
        // 0.
        if (simulated_space.compare_exchange_weak(space, space - taken)) {
            return static_cast<std::size_t>(taken);
        }
    }
    return size;
}

#ifndef _WIN32
// Makes a rename in `directory` survive a power cut; a failure here is
// harmless to the files themselves, so it is not reported.
void sync_directory(const fs::path& directory) {
    const int descriptor =
        ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}
#endif

}  // namespace

PendingFile::File PendingFile::create_exclusively(const fs::path& path) {
    return File(open_new_file(path));
}

PendingFile::PendingFile(fs::path destination) : destination_(std::move(destination)) {
    // Comes before this object creates its own temporary file, so the cleanup cannot meet it.
    remove_stale_pending_files(destination_);
    std::random_device seed;
    std::mt19937 random(seed());
    // Only a name already taken (EEXIST) leads to another try; other errors fail at once. A
    // destination "song.xml" gives names such as ".song.xml.4821.part", in the same folder so that
    // the later rename stays within one file system.
    for (int attempt = 0; attempt < 100 && !file_; ++attempt) {
        fs::path name = ".";
        name += destination_.filename();
        name += "." + std::to_string(random() % 1000000) + ".part";
        temporary_ = destination_.parent_path() / name;
        errno = 0;
        file_ = create_exclusively(temporary_);
        if (!file_ && errno != EEXIST) {
            fail("cannot create file", temporary_, errno);
        }
    }
    if (!file_) {
        fail("cannot create file", temporary_, EEXIST);
    }
    mark_as_being_written(file_.get());
}

PendingFile::~PendingFile() {
    if (!committed_) {
        // Closed first, since Windows does not normally delete a file that is still open. The
        // removal uses an error code because a destructor must not throw.
        file_.reset();
        std::error_code ignored;
        fs::remove(temporary_, ignored);
    }
}

void PendingFile::write(std::span<const unsigned char> bytes) {
    if (!file_) {
        throw std::logic_error("PendingFile written after commit");
    }
    // The part that fits is written before ENOSPC is raised, as on a disk that fills up midway:
    // with 4 bytes left, a write of 10 stores 4 and then fails.
    const std::size_t room = room_for(bytes.size());
    errno = 0;
    if (room > 0 && std::fwrite(bytes.data(), 1, room, file_.get()) != room) {
        fail("cannot write file", temporary_, errno);
    }
    if (room < bytes.size()) {
        fail("cannot write file", temporary_, ENOSPC);
    }
}

void PendingFile::write(std::string_view bytes) {
    write(std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
}

void PendingFile::close(bool keep_permissions) {
    if (!file_) {
        throw std::logic_error("PendingFile committed twice");
    }
    // fflush and fclose report the errors of buffered writes (a full disk,
    // say); fsync makes the bytes reach the disk before the name does.
    errno = 0;
    if (std::fflush(file_.get()) != 0) {
        fail("cannot write file", temporary_, errno);
    }
#ifndef _WIN32
    const int descriptor = ::fileno(file_.get());
    struct stat existing {};
    // Without this the rename would replace the old file's permissions with those of the temporary
    // one. The mask keeps the mode bits and drops the file type.
    if (keep_permissions && ::stat(destination_.c_str(), &existing) == 0 &&
        S_ISREG(existing.st_mode)) {
        ::fchmod(descriptor, existing.st_mode & 07777);
    }
    if (::fsync(descriptor) != 0) {
        fail("cannot write file", temporary_, errno);
    }
#else
    (void)keep_permissions;
#endif
    errno = 0;
    // Ownership is released before the call because `fclose` ends the stream even when it fails;
    // closing it again from `file_` would be undefined.
    if (std::fclose(file_.release()) != 0) {
        fail("cannot write file", temporary_, errno);
    }
}

void PendingFile::commit() {
    close(true);
    fs::rename(temporary_, destination_);
    // Set only after the rename, so that if it throws the destructor still removes the temporary
    // file.
    committed_ = true;
#ifndef _WIN32
    sync_directory(destination_.parent_path());
#endif
}

fs::path PendingFile::commit_as_new() {
    // The result takes a name of its own, so there is no replaced file whose permissions should
    // carry over.
    close(false);
    for (int number = 1;; ++number) {
        const fs::path candidate = numbered(destination_, number);
        errno = 0;
        // Creating the file exclusively tests and claims the name in one step; a separate check
        // would let another program take it in between. Taken names move on to (2), (3) and so on.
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
            // Removes the empty file that held the name. It has its own error code, so the
            // rename's error is the one thrown.
            fs::remove(candidate, ignored);
            throw fs::filesystem_error("cannot write file", temporary_, candidate, error);
        }
        committed_ = true;
        return candidate;
    }
}

// If the write throws, `file` is destroyed uncommitted and whatever was at `path` stays as it was.
void write_file_bytes(const fs::path& path, std::string_view bytes) {
    PendingFile file(path);
    file.write(bytes);
    file.commit();
}

SimulatedFullDisk::SimulatedFullDisk(std::size_t capacity) {
    // Replaces the shared limit instead of adding to it, and the destructor lifts it altogether,
    // so these objects do not nest.
    simulated_space = static_cast<std::int64_t>(capacity);
}

SimulatedFullDisk::~SimulatedFullDisk() {
    simulated_space = -1;
}

}  // namespace brevino
