#include "io/score_files/score_files.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/files/utf8_path.h"
#include "io/braille_text/braille_import.h"
#include "io/musicxml/musicxml_reader.h"
#include "io/native/native_format.h"
#include "io/score_files/external_converter.h"

namespace brevino {
namespace {

constexpr std::array<std::string_view, 3> MUSICXML_EXTENSIONS = {".mxl", ".xml", ".musicxml"};
constexpr std::array<std::string_view, 7> CONVERTED_EXTENSIONS = {".cap",  ".capx", ".mid", ".midi",
                                                                  ".mscx", ".mscz", ".sib"};

bool one_of(const std::string& value, const auto& list) {
    return std::find(list.begin(), list.end(), value) != list.end();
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

LoadedScore load_score_file_reporting(const std::filesystem::path& path) {
    if (is_native_score_file(path)) {
        return {load_score(path)};
    }
    const std::string extension = lower_case_extension(path);
    if (one_of(extension, MUSICXML_EXTENSIONS)) {
        MusicXMLImport read = import_musicxml(path);
        return {std::move(read.score), std::move(read.warnings)};
    }
    if (extension == ".txt") {
        return {load_braille_text(path)};
    }
    if (one_of(extension, CONVERTED_EXTENSIONS)) {
        MusicXMLImport read = import_with_musescore(path);
        return {std::move(read.score), std::move(read.warnings)};
    }
    throw ScoreFileError("Nepodporovaný formát souboru: " +
                         (extension.empty() ? path_to_utf8(path.filename()) : extension));
}

}  // namespace brevino
