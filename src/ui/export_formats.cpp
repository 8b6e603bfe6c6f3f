#include "ui/export_formats.h"

#include <algorithm>

namespace brevino {

const ExportFormat* find_export_format(std::string_view key) {
    const auto found =
        std::find_if(EXPORT_FORMATS.begin(), EXPORT_FORMATS.end(),
                     [key](const ExportFormat& format) { return format.key == key; });
    return found == EXPORT_FORMATS.end() ? nullptr : &*found;
}

const ExportFormat* save_as_export(int position) {
    if (position <= 0) {
        return nullptr;
    }
    const auto found =
        std::find_if(EXPORT_FORMATS.begin(), EXPORT_FORMATS.end(),
                     [position](const ExportFormat& format) { return format.save_as == position; });
    return found == EXPORT_FORMATS.end() ? nullptr : &*found;
}

}  // namespace brevino
