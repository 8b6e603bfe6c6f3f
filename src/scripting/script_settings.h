// What a script run takes from the program besides the document: the
// interface language, the announcement and braille settings, and how long a
// script may run.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "core/braille/braille_options.h"
#include "core/settings/settings_records.h"

namespace brevino {

struct ScriptSettings {
    // "cs" or "en": `brevino.language`, the announcer's language and the
    // default language of `brevino.review`.
    std::string language = "cs";
    // The window's record, read anew for every description and required to
    // outlive the runs; null uses the default flags.
    const AnnouncementSettings* announcements = nullptr;
    // What `brevino.braille()` transcribes with.
    BrailleOptions braille{};
    // A script still running after this long is stopped with a ScriptTimeout.
    std::chrono::milliseconds time_limit{30'000};
    // A script whose Lua values would take more bytes than this is stopped
    // with a ScriptMemoryError.
    std::size_t memory_limit = std::size_t{512} << 20;
    // A script that announces more text than this in one run is stopped
    // with a ScriptMemoryError: far more than anyone listens to, and what
    // the window and the command line must hold.
    std::size_t announce_limit = std::size_t{1} << 20;
};

}  // namespace brevino
