// The built-in help: topics of a title and a plain-text body, in Czech or
// English, with the user's current shortcuts and the folders of the user
// data directory filled in when the help is opened.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/shortcut_table.h"

namespace brevino {

struct HelpTopic {
    std::string title;
    std::string body;
};

// The topics for `language` (English when "en", Czech otherwise). Every
// shortcut a body names is the one `shortcuts` holds now, so a changed
// shortcut is never taught by its old key; `settings_path` is the settings
// file, whose folder holds the backups and scripts folders and the
// diagnostic log.
std::vector<HelpTopic> help_topics(std::string_view language, const ShortcutMap& shortcuts,
                                   const std::filesystem::path& settings_path);

}  // namespace brevino
