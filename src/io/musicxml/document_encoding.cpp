#include "io/musicxml/document_encoding.h"

#include <array>
#include <cctype>
#include <utility>

#include "io/musicxml/encoding_conversion.h"
#include "io/musicxml/musicxml_error.h"

namespace brevino {
namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

bool decoded_by_parser(const std::string& encoding) {
    static constexpr std::array<std::string_view, 11> OWN = {
        "",       "utf-8",    "utf8",     "utf-16", "utf-16le",  "utf-16be",
        "utf-32", "utf-32le", "utf-32be", "latin1", "iso-8859-1"};
    for (const std::string_view name : OWN) {
        if (encoding == name) {
            return true;
        }
    }
    return false;
}

std::string converted(std::string_view document, const std::string& encoding) {
    ConvertedText result = convert_to_utf8(document, encoding);
    if (result.failure == ConversionFailure::unknown_encoding) {
        throw MusicXMLError(ImportMessage{"import_unknown_encoding", {{"encoding", encoding}}});
    }
    if (result.failure == ConversionFailure::invalid_bytes) {
        throw MusicXMLError("Neplatný MusicXML: bajt " + std::to_string(result.failed_at) +
                            " neodpovídá kódování " + encoding);
    }
    return std::move(result.utf8);
}

}  // namespace

std::string declared_encoding(std::string_view document) {
    if (!document.starts_with("<?xml")) {
        return "";
    }
    const std::string_view declaration = document.substr(0, document.find("?>"));
    const std::size_t name = declaration.find("encoding");
    if (name == std::string_view::npos) {
        return "";
    }
    const std::size_t quote = declaration.find_first_of("\"'", name);
    if (quote == std::string_view::npos) {
        return "";
    }
    const std::size_t end = declaration.find(declaration[quote], quote + 1);
    if (end == std::string_view::npos) {
        return "";
    }
    return std::string(declaration.substr(quote + 1, end - quote - 1));
}

bool read_as_utf8(std::string_view document) {
    if (document.size() < 2 || document[0] == '\0' || document[1] == '\0' ||
        document.starts_with("\xFE\xFF") || document.starts_with("\xFF\xFE")) {
        return false;
    }
    const std::string encoding = lower(declared_encoding(document));
    return encoding.empty() || encoding == "utf-8" || encoding == "utf8";
}

std::optional<std::string> document_as_utf8(std::string_view document) {
    const std::string encoding = declared_encoding(document);
    if (decoded_by_parser(lower(encoding))) {
        return std::nullopt;
    }
    std::string utf8 = converted(document, encoding);
    // The declaration must no longer send the parser to the old encoding.
    const std::size_t at = utf8.find(encoding);
    utf8.replace(at, encoding.size(), "UTF-8");
    return utf8;
}

}  // namespace brevino
