// Opening files of standard music braille: Unicode braille (".brl", ".bmc",
// and ".txt" whose text is Unicode braille) and BRF (".brf", North American
// Braille ASCII, letters in either case). What the reader cannot read is a
// BrailleTextError naming the braille line and cell, worded in each
// interface language; measures that do not fill are kept, with a warning.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "core/model/score.h"
#include "io/import_message.h"

namespace brevino {

struct StandardBrailleImport {
    Score score;
    std::vector<ImportMessage> warnings{};
};

// True when most of the text's visible characters are braille cells.
bool is_unicode_braille_text(std::string_view text);

// Unicode braille text (or, with `brf`, Braille ASCII) read as a score;
// `language` chooses the literary table of the titles (English by default,
// as the transcription writes them by default).
StandardBrailleImport standard_braille_from_text(std::string_view text, bool brf,
                                                 std::string_view language = "en");

// The file at `path`, as BRF when its extension is ".brf". Throws
// BrailleTextError, or std::filesystem::filesystem_error for an unreadable
// file.
StandardBrailleImport import_standard_braille(const std::filesystem::path& path);

}  // namespace brevino
