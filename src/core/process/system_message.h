// The system's error descriptions made fit to show. Windows keeps inserts in
// some of them ("%1 is not a valid Win32 application."), which are read
// without their values; shown as they stand, the user would read a literal
// "%1".
#pragma once

#include <string>
#include <string_view>

namespace brevino {

// `text` with every insert ("%1", "%2!s!"...) replaced by `subject` (the
// insert and its space dropped when `subject` is empty), "%n" read as a
// space, "%%" as "%", and the closing line break and full stop removed.
std::string message_with_inserts(std::string_view text, std::string_view subject);

}  // namespace brevino
