// Cutting a MusicXML document's text into pieces that can be parsed on
// their own, each on its own core: the root with everything but its parts
// (the head), and runs of whole "part" elements.
//
// The cut is found from the text alone, so it is only a proposal: a piece
// must parse as nothing but complete "part" elements, and the head as a
// document, for the cut to stand; otherwise the document is parsed whole.
// A place where the cut is wrong (inside a comment, a CDATA section, a
// nested element of the same name) leaves a piece with something unclosed,
// which then fails to parse.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brevino {

struct DocumentPieces {
    // The document with its parts left out: declarations, the root element
    // and everything in it before the first part and after the last.
    std::string head;
    // Consecutive runs of the root's "part" children, in document order;
    // together they are the text from the first part to the last.
    std::vector<std::string_view> parts;
};

// The document cut into its head and at most `count` runs of parts, of
// about equal length; nothing when the text is not plainly a root whose
// parts come last in it (no part, a prefixed part, the document ending in
// anything but the root's end tag, something the scan does not know).
// `document` must be UTF-8; the pieces view it.
std::optional<DocumentPieces> cut_into_pieces(std::string_view document, std::size_t count);

}  // namespace brevino
