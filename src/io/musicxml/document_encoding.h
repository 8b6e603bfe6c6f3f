// The text encoding of an XML document. pugixml decodes UTF-8, UTF-16,
// UTF-32 and Latin-1 itself; a document declared in any other encoding (such
// as windows-1250, common for Czech files) is converted to UTF-8 before it is
// parsed, since read as UTF-8 its letters would come out broken.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brevino {

// The "encoding" named in the document's XML declaration, or "" when the
// document has none or does not begin with an ASCII-readable declaration.
std::string declared_encoding(std::string_view document);

// The document converted to UTF-8 when it declares an encoding that pugixml
// cannot decode itself, with the declaration then naming UTF-8; nothing when
// pugixml reads it as it is. Throws MusicXMLError "Neznámé kódování souboru:
// {encoding}." for an encoding the system does not know, one naming the
// first bad byte for bytes that are invalid in the declared encoding, and one
// saying the file is no text in that encoding when the converted bytes no
// longer hold the declaration (ASCII declared as "ucs2").
std::optional<std::string> document_as_utf8(std::string_view document);

// Whether the parser reads the document as UTF-8: it declares UTF-8 or no
// encoding and does not begin as UTF-16 or UTF-32 text does.
bool read_as_utf8(std::string_view document);

}  // namespace brevino
