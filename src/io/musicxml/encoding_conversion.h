// Text in a named encoding converted to UTF-8, through the system's own
// converter: iconv on Linux (encoding_conversion_posix.cpp), the Windows code
// pages on Windows (encoding_conversion_windows.cpp), which has no iconv.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace brevino {

enum class ConversionFailure { unknown_encoding, invalid_bytes };

struct ConvertedText {
    std::string utf8{};
    std::optional<ConversionFailure> failure{};
    std::size_t failed_at = 0;  // the offset of the first invalid byte
};

// `bytes` read in `encoding` (a name such as "windows-1250" or "ISO-8859-2",
// case ignored) as UTF-8.
ConvertedText convert_to_utf8(std::string_view bytes, const std::string& encoding);

}  // namespace brevino
