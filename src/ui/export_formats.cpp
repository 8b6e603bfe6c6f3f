/*
 * Looks up rows of the constant `EXPORT_FORMATS` table by key, Save as place or file extension.
 * The results point into the table itself, so they stay valid for the whole run and must not be
 * freed; null means no row matched.
 */
#include "ui/export_formats.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/files/utf8_path.h"

namespace brevino {

const ExportFormat* find_export_format(std::string_view key) {
    const auto found =
        std::find_if(EXPORT_FORMATS.begin(), EXPORT_FORMATS.end(),
                     [key](const ExportFormat& format) { return format.key == key; });
    return found == EXPORT_FORMATS.end() ? nullptr : &*found;
}

const ExportFormat* save_as_export(int position) {
    // Rows that Save as leaves out all hold 0, so searching for 0 would wrongly return the first
    // of them.
    if (position <= 0) {
        return nullptr;
    }
    const auto found =
        std::find_if(EXPORT_FORMATS.begin(), EXPORT_FORMATS.end(),
                     [position](const ExportFormat& format) { return format.save_as == position; });
    return found == EXPORT_FORMATS.end() ? nullptr : &*found;
}

const ExportFormat* save_as_export_named(const std::filesystem::path& path) {
    std::string extension = path_to_utf8(path.extension());
    // Covers both no extension and a lone dot, as in "x.".
    if (extension.size() < 2) {
        return nullptr;
    }
    extension.erase(0, 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto found = std::find_if(
        EXPORT_FORMATS.begin(), EXPORT_FORMATS.end(), [&extension](const ExportFormat& format) {
            // The place test keeps out rows such as "mid", whose extension would otherwise match.
            return format.save_as > 0 && format.extension == extension;
        });
    return found == EXPORT_FORMATS.end() ? nullptr : &*found;
}

}  // namespace brevino
