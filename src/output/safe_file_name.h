// File names made from texts of unknown origin (titles and staff names read
// from score files) that always name a plain file inside the directory they
// are joined to.
#pragma once

#include <string>
#include <string_view>

namespace brevino {

// `text` as one file-name component without extension:
// - path separators and the characters Windows forbids (/ \ : * ? " < > |)
//   and every control character become "_", malformed UTF-8 becomes U+FFFD;
// - blanks are collapsed, and leading and trailing blanks and dots are
//   removed, so that the result is never "." or "..", never hidden and valid
//   on Windows;
// - a Windows device name ("CON", "nul.txt", "COM1"...) gets a "_" after
//   its stem ("CON_", "nul_.txt");
// - the result is cut, at a character boundary, to at most 120 bytes, which
//   leaves room for a suffix and an extension within the usual 255-byte limit.
// Returns `fallback` when nothing is left (the fallback is not checked).
std::string safe_file_name(std::string_view text, std::string_view fallback);

}  // namespace brevino
