// The document a window works on and what it works with: the editor of the
// score, where the score came from and is saved to, whether it changed
// since, the name of its backup, the shared settings with the path they are
// saved to, and the translator of the window's language. Plain data without
// the toolkit, so that the window's controllers are built and tested
// without a display.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/editor/editor.h"
#include "core/settings/app_settings.h"
#include "i18n/translator.h"

namespace brevino {

struct WindowContext {
    // Over the shared `settings` (which must outlive the context) saved to
    // `settings_path`, with a blank score and no document.
    WindowContext(AppSettings& settings, std::filesystem::path settings_path);

    AppSettings& settings;
    std::filesystem::path settings_path;
    Translator t;
    std::unique_ptr<Editor> editor;
    bool document_loaded = false;
    std::optional<std::filesystem::path> document_path;
    std::optional<std::filesystem::path> document_source_path;
    // Names the window's backup files.
    std::string backup_id;
    bool modified = false;

    // Why the settings could not be written the last time, or "".
    std::string settings_error;

    // A text chosen by interface language: Czech when it is "cs", else
    // English.
    std::string text(std::string_view czech, std::string_view english) const;
    // Writes the settings to `settings_path`; false when that failed, with
    // the reason in `settings_error` and `unsaved_notice`. The settings
    // still hold in memory either way.
    bool save_settings();
    // What the user hears when the settings could not be written.
    std::string unsaved_notice() const;
};

}  // namespace brevino
