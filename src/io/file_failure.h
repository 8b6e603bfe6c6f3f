// The sentence a user reads when a score file cannot be opened or saved: the
// file's name and what went wrong, in the interface language, with the place
// in the file when the reader knows it.
#pragma once

#include <exception>
#include <filesystem>
#include <string>

#include "i18n/translator.h"

namespace brevino {

enum class FileAction { OPEN, SAVE };

// What went wrong, as one or more sentences: the worded message of a reader
// or writer error, a sentence for a lack of memory, for lengths beyond exact
// arithmetic and for the common system failures (missing file, access
// denied, full disk), and the error's own text for anything else.
std::string failure_reason(const std::exception& error, const Translator& translate);

// "The file song.musicxml could not be opened. {reason}" (or saved), with
// the file's name only.
std::string file_failure_text(FileAction action, const std::filesystem::path& path,
                              const std::exception& error, const Translator& translate);

}  // namespace brevino
