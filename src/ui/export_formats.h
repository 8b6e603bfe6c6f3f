// The formats of File > Export: for each, the save dialog's filter, the file
// extension it gets and whether writing it takes long enough to run off the
// interface thread.
#pragma once

#include <array>
#include <string_view>

#include "ui/document_files.h"

namespace brevino {

struct ExportFormat {
    std::string_view key;        // "musicxml", "mxl", "ly", "pdf", "brf", ...
    FileFilter filter;           // the same in both languages
    std::string_view extension;  // without the dot
    // Rendered or typeset: runs on a worker with spoken progress, and
    // Escape cancels it.
    bool long_running = false;
};

// In the order of the Export submenu.
extern const std::array<ExportFormat, 10> EXPORT_FORMATS;

// The format of `key`; nothing for an unknown key.
const ExportFormat* find_export_format(std::string_view key);

}  // namespace brevino
