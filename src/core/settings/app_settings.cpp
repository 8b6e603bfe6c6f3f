#include "core/settings/app_settings.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <utility>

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

std::error_code last_error() {
    return errno != 0 ? std::error_code(errno, std::generic_category())
                      : std::make_error_code(std::errc::io_error);
}

void write_file(const std::filesystem::path& path, const std::string& text) {
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        throw std::filesystem::filesystem_error("Cannot create the settings file", path,
                                                last_error());
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (!out) {
        const std::error_code error = last_error();
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        throw std::filesystem::filesystem_error("Cannot write the settings file", path, error);
    }
}

}  // namespace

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
    if (!directory.empty()) {
        std::filesystem::create_directories(directory);
    }
    const std::string text = settings_to_json(*this).dump(
        2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    write_file(temporary, text);
    // A rename within one directory replaces the target in one step, so a
    // reader sees either the old file or the new one, never a mixture.
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw std::filesystem::filesystem_error("Cannot replace the settings file", temporary, path,
                                                error);
    }
}

}  // namespace brevino
