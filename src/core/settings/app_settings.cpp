/*
 * Handles the settings file around the JSON conversion. Loading reads the whole file, parses it
 * and converts it, and a standard exception on the way gives a complete set of defaults, not a
 * partly read one. Saving makes the directory, turns the settings into text and only then hands
 * over the bytes to be written.
 */
#include "core/settings/app_settings.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <utility>

#include "core/files/pending_file.h"
#include "core/settings/settings_json.h"

namespace brevino {

namespace {

std::optional<std::string> read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return std::nullopt;
    }
    return text;
}

}  // namespace

std::string default_note_naming(std::string_view language) {
    return language == "en" ? "english" : "czech";
}

AppSettings::AppSettings(AppSettingsFields fields) : AppSettingsFields(std::move(fields)) {
    migrate_shortcuts(shortcuts);
}

AppSettings AppSettings::load(const std::filesystem::path& path) {
    // Settings are a convenience: whatever is wrong with the file, the
    // program starts with the defaults rather than not at all.
    try {
        const std::optional<std::string> text = read_file(path);
        if (!text) {
            return AppSettings();
        }
        return settings_from_json(nlohmann::ordered_json::parse(*text));
    } catch (const std::exception&) {
        return AppSettings();
    }
}

void AppSettings::save(const std::filesystem::path& path) const {
    const std::filesystem::path directory = path.parent_path();
    // A bare file name has an empty parent path, which names no directory to create.
    if (!directory.empty()) {
        std::filesystem::create_directories(directory);
    }
    // Bytes that are not valid UTF-8 become replacement characters; the default handling would
    // throw and nothing would be saved.
    const std::string text = settings_to_json(*this).dump(
        2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    write_file_bytes(path, text);
}

}  // namespace brevino
