// Encoding conversion over the Windows code pages: the encoding's name is
// looked up as a code page, the bytes are read into UTF-16 and written out
// as UTF-8.
#ifdef _WIN32

#include <windows.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>

#include "core/files/utf8_path.h"
#include "io/musicxml/encoding_conversion.h"

namespace brevino {
namespace {

struct NamedCodePage {
    std::string_view name;
    UINT code_page;
};

// The names XML documents use for encodings that are not "cpNNNN",
// "windows-NNNN" or "ibmNNN".
constexpr std::array<NamedCodePage, 27> NAMED = {{
    {"us-ascii", 20127},   {"ascii", 20127},       {"iso-8859-2", 28592},  {"iso-8859-3", 28593},
    {"iso-8859-4", 28594}, {"iso-8859-5", 28595},  {"iso-8859-6", 28596},  {"iso-8859-7", 28597},
    {"iso-8859-8", 28598}, {"iso-8859-9", 28599},  {"iso-8859-13", 28603}, {"iso-8859-15", 28605},
    {"latin2", 28592},     {"latin-2", 28592},     {"koi8-r", 20866},      {"koi8-u", 21866},
    {"shift_jis", 932},    {"sjis", 932},          {"gb2312", 936},        {"gbk", 936},
    {"big5", 950},         {"euc-kr", 51949},      {"euc-jp", 20932},      {"macintosh", 10000},
    {"x-mac-ce", 10029},   {"x-mac-roman", 10000}, {"utf-7", 65000},
}};

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

UINT code_page_of(const std::string& encoding) {
    const std::string name = lower(encoding);
    for (const NamedCodePage& known : NAMED) {
        if (known.name == name) {
            return known.code_page;
        }
    }
    for (const std::string_view prefix : {"windows-", "cp", "ibm", "x-cp"}) {
        if (name.starts_with(prefix)) {
            UINT number = 0;
            const char* first = name.data() + prefix.size();
            const char* last = name.data() + name.size();
            const auto [end, error] = std::from_chars(first, last, number);
            if (error == std::errc() && end == last && first != last) {
                return number;
            }
        }
    }
    return 0;
}

// The bytes as UTF-16; nothing when some are invalid in the code page.
std::optional<std::wstring> wide(std::string_view bytes, UINT code_page) {
    if (bytes.empty()) {
        return std::wstring();
    }
    const int size = ::MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, bytes.data(),
                                           static_cast<int>(bytes.size()), nullptr, 0);
    if (size <= 0) {
        return std::nullopt;
    }
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, bytes.data(),
                          static_cast<int>(bytes.size()), out.data(), size);
    return out;
}

// Where the valid text ends: the longest prefix that converts, allowing a
// multi-byte character to be cut at its end.
std::size_t first_invalid_byte(std::string_view bytes, UINT code_page) {
    const auto readable = [&](std::size_t length) {
        for (std::size_t extra = 0; extra < 4 && length + extra <= bytes.size(); ++extra) {
            if (wide(bytes.substr(0, length + extra), code_page)) {
                return true;
            }
        }
        return false;
    };
    std::size_t good = 0;
    std::size_t bad = bytes.size();
    while (bad - good > 1) {
        const std::size_t middle = good + (bad - good) / 2;
        (readable(middle) ? good : bad) = middle;
    }
    return good;
}

}  // namespace

ConvertedText convert_to_utf8(std::string_view bytes, const std::string& encoding) {
    ConvertedText out;
    const UINT code_page = code_page_of(encoding);
    if (code_page == 0 || !::IsValidCodePage(code_page)) {
        out.failure = ConversionFailure::unknown_encoding;
        return out;
    }
    const std::optional<std::wstring> text = wide(bytes, code_page);
    if (!text) {
        out.failure = ConversionFailure::invalid_bytes;
        out.failed_at = first_invalid_byte(bytes, code_page);
        return out;
    }
    out.utf8 = path_to_utf8(std::filesystem::path(*text));
    return out;
}

}  // namespace brevino

#endif  // _WIN32
