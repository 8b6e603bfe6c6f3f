/*
 * Decides from the XML declaration whether a document needs converting before it is parsed, and
 * converts it if so. The encoding name is located as an offset and a length, which serve both to
 * read the name and to overwrite it later. Names the parser handles leave the document untouched;
 * any other goes through convert_to_utf8, whose failures become MusicXMLError.
 */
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
        // The cast to unsigned char matters because std::tolower is undefined for negative values,
        // which bytes above 127 can be.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// Expects a lower-case name. The empty entry stands for a document without a readable declaration,
// which is left to the parser.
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
        throw MusicXMLError(
            ImportMessage{"import_invalid_encoded_byte",
                          {{"byte", result.failed_at}, {"encoding", encoding}}});
    }
    return std::move(result.utf8);
}

// Where the declaration's encoding name stands: its first byte and its
// length; nothing when the document declares none.
std::optional<std::pair<std::size_t, std::size_t>> encoding_name_span(std::string_view document) {
    // UTF-16 text and text behind a byte order mark do not match these bytes, so they count as
    // declaring nothing.
    if (!document.starts_with("<?xml")) {
        return std::nullopt;
    }
    // Keeps the search inside the declaration, so that the word "encoding" in the body is not
    // taken for it. Without a "?>" the whole document is searched.
    const std::string_view declaration = document.substr(0, document.find("?>"));
    const std::size_t name = declaration.find("encoding");
    if (name == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t quote = declaration.find_first_of("\"'", name);
    if (quote == std::string_view::npos) {
        return std::nullopt;
    }
    // The closing quote must be the same character as the opening one. In <?xml version="1.0"
    // encoding="ucs2"?> the quotes stand at 29 and 34, giving offset 30 and length 4.
    const std::size_t end = declaration.find(declaration[quote], quote + 1);
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    return std::pair{quote + 1, end - quote - 1};
}

}  // namespace

std::string declared_encoding(std::string_view document) {
    const auto span = encoding_name_span(document);
    return span ? std::string(document.substr(span->first, span->second)) : std::string();
}

bool read_as_utf8(std::string_view document) {
    // A zero among the first two bytes shows UTF-16 or UTF-32 without a byte order mark; the two
    // prefixes are the UTF-16 marks, and FF FE also begins the little-endian UTF-32 one.
    if (document.size() < 2 || document[0] == '\0' || document[1] == '\0' ||
        document.starts_with("\xFE\xFF") || document.starts_with("\xFF\xFE")) {
        return false;
    }
    const std::string encoding = lower(declared_encoding(document));
    return encoding.empty() || encoding == "utf-8" || encoding == "utf8";
}

std::optional<std::string> document_as_utf8(std::string_view document) {
    // Keeps the name as the file spells it, since the check after conversion compares it exactly;
    // only the lookup uses lower case.
    const std::string encoding = declared_encoding(document);
    if (decoded_by_parser(lower(encoding))) {
        return std::nullopt;
    }
    std::string utf8 = converted(document, encoding);
    // The declaration must no longer send the parser to the old encoding.
    // Bytes that the declared encoding reads as other characters (ASCII text
    // declared as "ucs2") no longer hold a declaration naming it: the file
    // is not text in the encoding it claims.
    const auto span = encoding_name_span(utf8);
    if (!span || utf8.compare(span->first, span->second, encoding) != 0) {
        throw MusicXMLError(ImportMessage{"import_wrong_encoding", {{"encoding", encoding}}});
    }
    // The new name may differ in length: "windows-1250" to "UTF-8" shortens the text by 7 bytes,
    // so the span is not valid afterwards.
    utf8.replace(span->first, span->second, "UTF-8");
    return utf8;
}

}  // namespace brevino
