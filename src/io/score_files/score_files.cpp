#include "io/score_files/score_files.h"

#include <algorithm>
#include <array>
#include <new>
#include <stdexcept>
#include <system_error>
#include <string_view>

#include "core/files/utf8_path.h"
#include "io/braille_text/braille_import.h"
#include "io/braille_text/standard_braille_import.h"
#include "io/braille_text/braille_text_error.h"
#include "io/braille_text/text_reading.h"
#include "io/musicxml/musicxml_reader.h"
#include "io/native/native_bounds.h"
#include "io/native/native_format.h"
#include "io/score_files/external_converter.h"

namespace brevino {
namespace {

constexpr std::array<std::string_view, 3> MUSICXML_EXTENSIONS = {".mxl", ".xml", ".musicxml"};
// Standard music braille: Unicode braille, and BRF in Braille ASCII.
constexpr std::array<std::string_view, 3> STANDARD_BRAILLE_EXTENSIONS = {".brl", ".bmc", ".brf"};
constexpr std::array<std::string_view, 7> CONVERTED_EXTENSIONS = {".cap",  ".capx", ".mid", ".midi",
                                                                  ".mscx", ".mscz", ".sib"};

// The comparison is exact, so the value must already be in lower case and include its dot, as the
// list entries do.
bool one_of(const std::string& value, const auto& list) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Unicode braille written in the braille editors' own dialect: their
// signature line (",brevino" in the editors' table, where "v" is dots 46).
bool is_editor_dialect(const std::string& text) {
    return text.find("\u2820\u2803\u2817\u2811\u2828\u280A\u281D\u2815") != std::string::npos;
}

// A ".txt" of braille cells: standard music braille, or the braille
// editors' dialect written in Unicode braille (tried when the standard
// reading fails, whose error is the one reported when neither reads).
LoadedScore braille_cells_text(const std::string& text, const std::filesystem::path& path) {
    if (is_editor_dialect(text)) {
        return {braille_text_to_score(text, path)};
    }
    try {
        StandardBrailleImport read = standard_braille_from_text(text, false);
        return {std::move(read.score), std::move(read.warnings)};
    } catch (const BrailleTextError&) {
        try {
            return {braille_text_to_score(text, path)};
        } catch (const BrailleTextError&) {
        }
        throw;
    }
}

}  // namespace

std::string lower_case_file_name(const std::filesystem::path& path) {
    std::string name = path_to_utf8(path.filename());
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

std::string lower_case_extension(const std::filesystem::path& path) {
    return path_to_utf8(path_from_utf8(lower_case_file_name(path)).extension());
}

bool is_native_score_file(const std::filesystem::path& path) {
    return lower_case_file_name(path).ends_with(".brv.json") ||
           lower_case_extension(path) == ".json";
}

Score load_score_file(const std::filesystem::path& path) {
    return load_score_file_reporting(path).score;
}

bool is_backup_file(const std::filesystem::path& path) {
    return lower_case_extension(path) == ".bak";
}

bool has_score_reader(const std::filesystem::path& path) {
    const std::string extension = lower_case_extension(path);
    return is_native_score_file(path) || is_backup_file(path) ||
           one_of(extension, MUSICXML_EXTENSIONS) || extension == ".txt" ||
           one_of(extension, CONVERTED_EXTENSIONS);
}

namespace {

LoadedScore read_by_name(const std::filesystem::path& path) {
    if (is_native_score_file(path) || is_backup_file(path)) {
        // The native reader applies the bounds itself, naming JSON places.
        return {load_score(path)};
    }
    const std::string extension = lower_case_extension(path);
    LoadedScore loaded;
    if (one_of(extension, MUSICXML_EXTENSIONS)) {
        MusicXMLImport read = import_musicxml(path);
        loaded = {std::move(read.score), std::move(read.warnings)};
    } else if (one_of(extension, STANDARD_BRAILLE_EXTENSIONS)) {
        StandardBrailleImport read = import_standard_braille(path);
        loaded = {std::move(read.score), std::move(read.warnings)};
    } else if (extension == ".txt") {
        // Text of Unicode braille cells is standard music braille; other
        // text is the braille editors' Everest or Alva form.
        const std::string text = _read_text(path);
        loaded = is_unicode_braille_text(text) ? braille_cells_text(text, path)
                                               : LoadedScore{braille_text_to_score(text, path)};
    } else if (one_of(extension, CONVERTED_EXTENSIONS)) {
        MusicXMLImport read = import_with_musescore(path);
        loaded = {std::move(read.score), std::move(read.warnings)};
    } else {
        throw ScoreFileError(ImportMessage{
            "file_unsupported_format",
            {{"suffix", extension.empty() ? path_to_utf8(path.filename()) : extension}}});
    }
    // What one reader lets through must not make a file the native reader
    // refuses, nor an export that runs for hours.
    check_native_bounds(loaded.score);
    return loaded;
}

}  // namespace

LoadedScore load_score_file_reporting(const std::filesystem::path& path) {
    // Only the error kinds the callers handle leave: a reader's internal
    // failure (memory, exact arithmetic, a model check) becomes a value error
    // with a message instead of ending the program.
    try {
        return read_by_name(path);
    } catch (const ValueError&) {
        throw;
    } catch (const TypeError&) {
        throw;
    } catch (const std::system_error&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw ScoreFileError(ImportMessage{"failure_out_of_memory"});
    } catch (const std::overflow_error&) {
        throw ScoreFileError(ImportMessage{"lengths_too_complex"});
    } catch (const std::invalid_argument& error) {
        throw ScoreFileError(model_message(error.what()));
    } catch (const std::exception& error) {
        throw ScoreFileError(ImportMessage{"failure_unexpected", {{"error", error.what()}}});
    }
}

}  // namespace brevino
