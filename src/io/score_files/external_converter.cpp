/*
 * Imports score files of other programs by letting an installed MuseScore convert them to MusicXML
 * and reading that result. The program is found first, then run on the source with its output
 * directed into a temporary directory, and the import succeeds only if it exits with zero and the
 * output file appears. A missing program, a failed run, absent output and unreadable output each
 * become a ScoreFileError with its own message key. The search, the run and the time limits come
 * from the ConverterSetup the caller passes in.
 */
#include "io/score_files/external_converter.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "core/files/temporary_directory.h"
#include "core/files/utf8_path.h"
#include "core/platform/platform.h"
#include "io/musicxml/musicxml_reader.h"
#include "io/score_files/score_files.h"

namespace brevino {
namespace {

// Counted in code points, not bytes, so the cut in failure_detail cannot split a multi-byte
// character.
constexpr std::size_t DETAIL_LIMIT = 500;

// The text as code points, with every undecodable byte replaced by U+FFFD.
std::vector<utf8proc_int32_t> decode(const std::string& bytes) {
    std::vector<utf8proc_int32_t> out;
    const auto* data = reinterpret_cast<const utf8proc_uint8_t*>(bytes.data());
    utf8proc_ssize_t rest = static_cast<utf8proc_ssize_t>(bytes.size());
    while (rest > 0) {
        utf8proc_int32_t code = 0;
        const utf8proc_ssize_t used = utf8proc_iterate(data, rest, &code);
        if (used < 1) {
            out.push_back(0xFFFD);
            // Only one byte is skipped after an error, so decoding picks up again at the next
            // valid character: the bytes 41 FF 42 give "A", U+FFFD, "B".
            ++data;
            --rest;
        } else {
            out.push_back(code);
            data += used;
            rest -= used;
        }
    }
    return out;
}

// Covers the codes from first up to but not including last, so equal bounds give an empty string.
// The codes come from decode, and four bytes are enough for any code point in UTF-8.
std::string encode(const std::vector<utf8proc_int32_t>& codes, std::size_t first,
                   std::size_t last) {
    std::string out;
    for (std::size_t index = first; index < last; ++index) {
        utf8proc_uint8_t buffer[4];
        const utf8proc_ssize_t size = utf8proc_encode_char(codes[index], buffer);
        out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(size));
    }
    return out;
}

// Covers the ASCII controls from tab to carriage return and the Unicode space separators, such as
// the no-break space.
bool is_blank(utf8proc_int32_t code) {
    return code == ' ' || (code >= '\t' && code <= '\r') ||
           utf8proc_category(code) == UTF8PROC_CATEGORY_ZS;
}

// The converter's own explanation: its error output, or its standard output
// when that is empty, trimmed, at most its last 500 characters.
std::string failure_detail(const ProcessResult& result) {
    std::vector<utf8proc_int32_t> codes = decode(result.standard_error);
    // Captures codes by reference, so the second call below measures the standard output that has
    // replaced the error output. Blank text gives equal bounds.
    const auto trimmed = [&] {
        std::size_t first = 0;
        std::size_t last = codes.size();
        while (first < last && is_blank(codes[first])) {
            ++first;
        }
        while (last > first && is_blank(codes[last - 1])) {
            --last;
        }
        return std::pair(first, last);
    };
    auto [first, last] = trimmed();
    if (first == last) {
        codes = decode(result.standard_output);
        std::tie(first, last) = trimmed();
    }
    // Keeps the end of a long message. With first 3 and last 1195 the start moves to 695; with
    // last 300 it stays at 3. The comparison comes before the subtraction because the sizes are
    // unsigned and would wrap round.
    first = std::max(first, last > DETAIL_LIMIT ? last - DETAIL_LIMIT : first);
    const std::string detail = encode(codes, first, last);
    return detail.empty() ? "MuseScore soubor nepřevedl." : detail;
}

// The result keeps its dot, so "Song.SIB" gives ".sib", and a name without an extension gives an
// empty string. The characters pass as unsigned char because tolower is undefined for negative
// values.
std::string lower_extension(const std::filesystem::path& path) {
    std::string extension = path_to_utf8(path.extension());
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// Looks for the file before it looks at the clock, so a file that appears during the last sleep
// still counts, and even a zero limit gets one look. An error while looking counts as not there
// yet. The wait can overrun the limit by about one poll interval.
bool wait_for_file(const std::filesystem::path& path, const ConverterSetup& setup) {
    const auto deadline = std::chrono::steady_clock::now() + setup.poll_limit;
    std::error_code ignored;
    while (!std::filesystem::exists(path, ignored)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(setup.poll_interval);
    }
    return true;
}

}  // namespace

std::optional<std::filesystem::path> find_musescore() {
#ifdef _WIN32
    // The order is the preference: the first name found on the search path wins, and the install
    // folders are tried only when none is.
    for (const char* name : {"MuseScore4.exe", "MuseScore3.exe", "MuseScore.exe", "mscore.exe"}) {
        if (auto found = find_on_path(name)) {
            return found;
        }
    }
    const auto folder = [](const char* variable, const char* fallback) {
        return path_from_utf8(environment_variable(variable).value_or(fallback));
    };
    const std::filesystem::path program_files = folder("ProgramFiles", "C:\\Program Files");
    const std::filesystem::path local = folder("LOCALAPPDATA", "");
    for (const std::filesystem::path& candidate : {
             program_files / "MuseScore 4" / "bin" / "MuseScore4.exe",
             program_files / "MuseScore 3" / "bin" / "MuseScore3.exe",
             local / "Programs" / "MuseScore 4" / "bin" / "MuseScore4.exe",
             local / "Programs" / "MuseScore 3" / "bin" / "MuseScore3.exe",
         }) {
        std::error_code ignored;
        if (std::filesystem::exists(candidate, ignored)) {
            return candidate;
        }
    }
    return std::nullopt;
#else
    for (const char* name :
         {"mscore3", "musescore3", "mscore", "musescore", "MuseScore4", "MuseScore3"}) {
        if (auto found = find_on_path(name)) {
            return found;
        }
    }
    return std::nullopt;
#endif
}

ConverterSetup default_converter_setup() {
    ConverterSetup setup;
    // Only the search is set here; the other members keep the values ConverterSetup gives them.
    setup.find = find_musescore;
    return setup;
}

Score convert_with_musescore(const std::filesystem::path& source, const ConverterSetup& setup) {
    return import_with_musescore(source, setup).score;
}

MusicXMLImport import_with_musescore(const std::filesystem::path& source,
                                     const ConverterSetup& setup) {
    const std::optional<std::filesystem::path> converter = setup.find();
    if (!converter) {
        throw ScoreFileError(ImportMessage{"converter_missing"});
    }
    // Must stay in scope until import_musicxml has read the output, which lies inside it.
    const TemporaryDirectory directory("brevino-import-");
    const std::filesystem::path output = directory.path() / "converted.musicxml";
    ProcessOptions options;
    options.time_limit = setup.time_limit;
    // MuseScore needs a Qt platform even when it only converts; with no
    // display the offscreen one keeps it from failing or showing a window.
    options.environment = {{"QT_QPA_PLATFORM", "offscreen"}};
    ProcessResult result;
    try {
        // An absolute source path cannot be mistaken for an option, whatever
        // the file is called ("-h.mid", "--export-to.mid").
        const std::string source_argument = path_to_utf8(std::filesystem::absolute(source));
        result = setup.run(
            {path_to_utf8(*converter), "-f", "-o", path_to_utf8(output), source_argument}, options);
    } catch (const ProcessError& error) {
        throw ScoreFileError(ImportMessage{"converter_failed", {{"error", error.what()}}});
    }
    std::error_code ignored;
    // A non-zero exit status fails at once, without waiting and even if a file was written. After
    // a zero status the file may still be late, so wait_for_file polls for it.
    const bool written = result.exit_status == 0 &&
                         (std::filesystem::exists(output, ignored) || wait_for_file(output, setup));
    if (!written) {
        // Tested only after the conversion has been tried. A .sib source gets its own message,
        // without the converter's output.
        if (lower_extension(source) == ".sib") {
            throw ScoreFileError(ImportMessage{"converter_sibelius"});
        }
        throw ScoreFileError(
            ImportMessage{"converter_no_output", {{"detail", failure_detail(result)}}});
    }
    try {
        return import_musicxml(output);
    } catch (const MusicXMLError& error) {
        throw ScoreFileError(ImportMessage{"converter_unreadable", {{"error", error.what()}}});
    } catch (const std::filesystem::filesystem_error& error) {
        throw ScoreFileError(ImportMessage{"converter_unreadable", {{"error", error.what()}}});
    }
}

}  // namespace brevino
