// Text from a score made safe for an HTML page, in element content and in
// quoted attribute values alike.
#pragma once

#include <string>
#include <string_view>

namespace brevino {

// `text` with & < > " ' written as character references, malformed UTF-8
// and every character HTML does not allow in a document (control characters
// other than tab and line breaks, noncharacters) replaced by U+FFFD, and
// carriage returns dropped. Empty text gives "".
std::string html_escape(std::string_view text);

}  // namespace brevino
