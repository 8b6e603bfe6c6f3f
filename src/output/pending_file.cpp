#include "output/pending_file.h"

#include <cerrno>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace brevino {
namespace {

[[noreturn]] void fail(const char* what, const std::filesystem::path& path, int error) {
    throw std::filesystem::filesystem_error(what, path,
                                            std::error_code(error, std::generic_category()));
}

}  // namespace

PendingFile::PendingFile(std::filesystem::path destination) : destination_(std::move(destination)) {
    std::random_device seed;
    std::mt19937 random(seed());
    const std::filesystem::path folder = destination_.parent_path();
    for (int attempt = 0; attempt < 100 && !file_; ++attempt) {
        temporary_ = folder / ("." + destination_.filename().string() + "." +
                               std::to_string(random() % 1000000) + ".part");
        // "x": exclusive creation, so an existing file is never reused.
        file_.reset(std::fopen(temporary_.string().c_str(), "wbx"));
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
        file_.reset();
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
    }
}

void PendingFile::write(std::span<const unsigned char> bytes) {
    if (!file_) {
        throw std::logic_error("PendingFile written after commit");
    }
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size()) {
        fail("cannot write file", temporary_, errno);
    }
}

void PendingFile::write(std::string_view bytes) {
    write(std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
}

void PendingFile::commit() {
    if (!file_) {
        throw std::logic_error("PendingFile committed twice");
    }
    // fclose reports the errors of buffered writes (a full disk, say).
    const int closed = std::fclose(file_.release());
    if (closed != 0) {
        fail("cannot write file", temporary_, errno);
    }
    std::filesystem::rename(temporary_, destination_);
    committed_ = true;
}

}  // namespace brevino
