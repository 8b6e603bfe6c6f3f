/*
 * Typesets LilyPond source by writing it to a temporary directory, running the program there and
 * copying the result to the requested path once the run has succeeded. A PDF is one file, while
 * SVG and PNG give one file per page, and earlier page files of the same stem are removed before
 * the new ones go in. The rule for which names belong to a stem lies in page_number, which the
 * cleanup, the copying and the later lookup by lilypond_pages share, so the names written here
 * must stay ones it accepts.
 */
#include "output/lilypond_render.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "core/files/pending_file.h"
#include "core/files/temporary_directory.h"
#include "core/files/utf8_path.h"
#include "core/process/process.h"
#include "io/file_bytes.h"

namespace brevino {
namespace {

namespace fs = std::filesystem;

// Input and output share this fixed name inside the temporary directory, so the target's own name
// enters only when the results are copied out.
constexpr std::string_view kBaseName = "score";

// The formats typeset as one image file per page.
bool is_page_format(std::string_view format) {
    return format == "svg" || format == "png";
}

// The page number of a page file of `stem` with the `extension` of a page
// format: 0 for "stem.svg", N for "stem-N.svg" or "stem-pageN.svg" (LilyPond
// names PNG pages so); nothing for any other file.
std::optional<int> page_number(const fs::path& file, const std::string& stem,
                               const fs::path& extension) {
    if (file.extension() != extension) {
        return std::nullopt;
    }
    const std::string name = path_to_utf8(file.stem());
    if (name == stem) {
        return 0;
    }
    if (!name.starts_with(stem + "-")) {
        return std::nullopt;
    }
    // The extra 1 skips the hyphen: with the stem "score", "score-page12" leaves "page12", then
    // "12", and gives 12.
    std::string digits = name.substr(stem.size() + 1);
    if (digits.starts_with("page")) {
        digits.erase(0, 4);
    }
    // The empty check is needed because all_of is true for an empty string, as left by "score-" or
    // "score-page". Six digits at most keep the value at 999999 or below, so stoi cannot overflow.
    if (digits.empty() || digits.size() > 6 ||
        !std::all_of(digits.begin(), digits.end(),
                     [](unsigned char c) { return std::isdigit(c); })) {
        return std::nullopt;
    }
    return std::stoi(digits);
}

// The page files of `stem` with `extension` in `directory`, ordered by page
// number.
std::vector<std::pair<int, fs::path>> page_files(const fs::path& directory, const std::string& stem,
                                                 const fs::path& extension) {
    std::vector<std::pair<int, fs::path>> pages;
    std::error_code error;
    // With the error code, a directory that cannot be opened gives an empty range, and so an empty
    // list, instead of an exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, error)) {
        if (const auto number = page_number(entry.path(), stem, extension);
            number && entry.is_regular_file()) {
            pages.emplace_back(*number, fs::absolute(entry.path()));
        }
    }
    // Pairs compare by number first, so page 2 comes before page 10, which sorting by name would
    // reverse.
    std::sort(pages.begin(), pages.end());
    return pages;
}

// A failed open sets the stream's fail state, so the one check after writing covers it too.
void write_file(const fs::path& path, std::string_view text) {
    std::ofstream file(path, std::ios::binary);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!file) {
        throw fs::filesystem_error("Cannot write the LilyPond input", path,
                                   std::make_error_code(std::errc::io_error));
    }
}

// The combined log of a LilyPond run, as LilyPond's users know it.
std::string log_of(const ProcessResult& result) {
    return result.standard_output + result.standard_error;
}

// Runs LilyPond on the input in `directory` with absolute paths, so its
// output lands there whatever the current directory is.
ProcessResult run_lilypond(const fs::path& directory, std::string_view output_format,
                           std::chrono::seconds timeout, const ExportControl& control) {
    const auto program = find_on_path("lilypond");
    if (!program) {
        throw LilyPondError("Program LilyPond nelze spustit: nebyl nalezen.");
    }
    std::vector<std::string> arguments = {
        path_to_utf8(*program),
        "--" + std::string(output_format),
        "-dno-point-and-click",
        "--loglevel=WARNING",
        "-o",
        path_to_utf8(directory / kBaseName),
        path_to_utf8(directory / (std::string(kBaseName) + ".ly"))};
    if (output_format == "png") {
        // Sharp enough to print from, and a page still decodes in a few
        // megabytes.
        arguments.insert(arguments.begin() + 2, "-dresolution=" + std::to_string(PNG_RESOLUTION));
    }
    try {
        ProcessOptions options{.time_limit = timeout};
        if (control.cancel != nullptr) {
            options.stop_requested = [&control] { return control.cancelled(); };
        }
        return run_process(arguments, options);
    } catch (const ProcessCancelled&) {
        // Cancellation gets its own exception so that callers can tell it from a failed
        // typesetting.
        throw ExportCancelled();
    } catch (const ProcessError& error) {
        throw LilyPondError("Sazba LilyPond nedoběhla do " + std::to_string(timeout.count()) +
                            " s nebo ji nelze spustit: " + error.what());
    }
}

void check_result(const ProcessResult& result) {
    if (result.exit_status != 0) {
        throw LilyPondError("Sazba LilyPond selhala (návratový kód " +
                            std::to_string(result.exit_status) + "):\n" + log_of(result));
    }
}

// Exit status 0 does not prove that a PDF exists, hence the separate check. Copying the bytes also
// works when the temporary directory is on another file system, where a rename would fail.
void install_pdf(const fs::path& directory, const fs::path& path, const ProcessResult& result) {
    const fs::path produced = directory / (std::string(kBaseName) + ".pdf");
    if (!fs::exists(produced)) {
        throw LilyPondError("LilyPond nevytvořil soubor PDF.\n" + log_of(result));
    }
    write_file_bytes(path, read_file_bytes(produced));
}

// Pages are renamed from the fixed base to the target's stem: for "out/song.png",
// "score-page2.png" becomes "out/song-2.png", and an unnumbered "score.png" becomes
// "out/song.png".
void install_pages(const fs::path& directory, const fs::path& path, std::string_view format) {
    const fs::path target_directory =
        path.parent_path().empty() ? fs::path(".") : path.parent_path();
    const std::string stem = path_to_utf8(path.stem());
    const std::string suffix = "." + std::string(format);
    const fs::path extension = path_from_utf8(suffix);
    // If five pages were there and the new run gives three, pages 4 and 5 would otherwise remain
    // and lilypond_pages would return them. The list is complete before the first removal, so the
    // directory is not changed while it is being read.
    for (const auto& [number, stale] : page_files(target_directory, stem, extension)) {
        fs::remove(stale);
    }
    for (const auto& [number, page] : page_files(directory, std::string(kBaseName), extension)) {
        const std::string name = number == 0 ? stem : stem + "-" + std::to_string(number);
        write_file_bytes(target_directory / path_from_utf8(name + suffix), read_file_bytes(page));
    }
}

}  // namespace

void render_lilypond(std::string_view source, const fs::path& path, std::string_view output_format,
                     std::chrono::seconds timeout, const ExportControl& control) {
    // An unknown format is refused before anything is created on disk.
    if (output_format != "pdf" && !is_page_format(output_format)) {
        throw std::invalid_argument("Unsupported LilyPond output format: " +
                                    std::string(output_format));
    }
    if (!path.parent_path().empty()) {
        fs::create_directories(path.parent_path());
    }
    const TemporaryDirectory directory("brevino-lilypond-");
    write_file(directory.path() / (std::string(kBaseName) + ".ly"), source);
    const ProcessResult result = run_lilypond(directory.path(), output_format, timeout, control);
    check_result(result);
    // Last look at cancellation before the install step starts to remove or overwrite files at the
    // target.
    control.check();
    if (output_format == "pdf") {
        install_pdf(directory.path(), path, result);
    } else {
        install_pages(directory.path(), path, output_format);
    }
}

// Takes the same path as the export. A two-page "song.png" may exist only as "song-1.png" and
// "song-2.png", so image paths are looked up by stem and returned in page order; other paths stand
// for a single file. When nothing is found the list is empty.
std::vector<fs::path> lilypond_pages(const fs::path& path) {
    std::vector<fs::path> pages;
    if (path.extension() != ".svg" && path.extension() != ".png") {
        if (fs::is_regular_file(path)) {
            pages.push_back(fs::absolute(path));
        }
        return pages;
    }
    const fs::path directory = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    for (auto& [number, page] : page_files(directory, path_to_utf8(path.stem()), path.extension())) {
        pages.push_back(std::move(page));
    }
    return pages;
}

}  // namespace brevino
