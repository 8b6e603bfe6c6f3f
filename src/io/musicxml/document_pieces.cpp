#include "io/musicxml/document_pieces.h"

#include <algorithm>

namespace brevino {
namespace {

constexpr std::size_t NONE = std::string_view::npos;

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool name_ends(char c) {
    return blank(c) || c == '>' || c == '/';
}

std::size_t skip_blanks(std::string_view text, std::size_t at) {
    while (at < text.size() && blank(text[at])) {
        ++at;
    }
    return at;
}

// The position just after `closing`, searched from `from`; NONE without it.
std::size_t after(std::string_view text, std::size_t from, std::string_view closing) {
    const std::size_t found = text.find(closing, from);
    return found == NONE ? NONE : found + closing.size();
}

// The position after the '>' that ends the markup starting at `open`: a
// start tag, or a declaration such as <!DOCTYPE ... [ ... ]> whose internal
// subset holds declarations and comments of its own. Quoted texts, which may
// hold a '>', are stepped over. NONE when the markup does not end, or holds
// a '<' outside the subset.
std::size_t markup_end(std::string_view text, std::size_t open) {
    int brackets = 0;
    for (std::size_t at = open + 1; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"' || c == '\'') {
            at = text.find(c, at + 1);
        } else if (brackets > 0 && text.compare(at, 4, "<!--") == 0) {
            at = after(text, at + 4, "-->");
            at = at == NONE ? NONE : at - 1;
        } else if (c == '[' || c == ']') {
            brackets += c == '[' ? 1 : -1;
        } else if (brackets <= 0 && (c == '>' || c == '<')) {
            return c == '>' ? at + 1 : NONE;
        }
        if (at == NONE) {
            return NONE;
        }
    }
    return NONE;
}

std::string_view tag_name(std::string_view text, std::size_t open) {
    std::size_t end = open + 1;
    while (end < text.size() && !name_ends(text[end])) {
        ++end;
    }
    return text.substr(open + 1, end - open - 1);
}

bool is_part_name(std::string_view name) {
    const std::size_t colon = name.rfind(':');
    return (colon == NONE ? name : name.substr(colon + 1)) == "part";
}

// Where the document's start ends: the '<' of the root's first "part"
// child, found by reading every tag before it; NONE when there is none or
// the text is not as expected. `root` gets the root's tag name.
std::size_t first_part(std::string_view text, std::string_view& root) {
    int depth = 0;
    for (std::size_t at = text.find('<'); at != NONE; at = text.find('<', at)) {
        const std::string_view rest = text.substr(at);
        if (rest.starts_with("<!--")) {
            at = after(text, at + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            at = after(text, at + 9, "]]>");
        } else if (rest.starts_with("<?")) {
            at = after(text, at + 2, "?>");
        } else if (rest.starts_with("<!")) {
            at = markup_end(text, at);
        } else if (rest.starts_with("</")) {
            if (--depth <= 0) {
                return NONE;  // the root ended without a part, or a stray end tag
            }
            at = after(text, at + 2, ">");
        } else {
            const std::string_view name = tag_name(text, at);
            if (depth == 1 && is_part_name(name)) {
                // A prefixed part would need the prefix's rules: not cut.
                return name == "part" ? at : NONE;
            }
            const std::size_t end = markup_end(text, at);
            if (name.empty() || end == NONE) {
                return NONE;
            }
            if (depth == 0) {
                root = name;
            }
            depth += text[end - 2] == '/' ? 0 : 1;
            at = end;
        }
        if (at == NONE) {
            return NONE;
        }
    }
    return NONE;
}

// The '<' of the root's end tag, which must end the document (blanks aside).
std::size_t root_end(std::string_view text, std::string_view root) {
    std::size_t end = text.size();
    while (end > 0 && blank(text[end - 1])) {
        --end;
    }
    if (end == 0 || text[end - 1] != '>') {
        return NONE;
    }
    const std::size_t open = text.rfind("</", end);
    if (open == NONE) {
        return NONE;
    }
    const std::size_t name_end = open + 2 + root.size();
    if (text.compare(open + 2, root.size(), root) != 0 || skip_blanks(text, name_end) != end - 1) {
        return NONE;
    }
    return open;
}

// The position after blanks and comments from `at`.
std::size_t skip_blanks_and_comments(std::string_view text, std::size_t at) {
    for (at = skip_blanks(text, at); text.compare(at, 4, "<!--") == 0; at = skip_blanks(text, at)) {
        at = after(text, at + 4, "-->");
        if (at == NONE) {
            return text.size();
        }
    }
    return at;
}

// Whether one part ends and the next begins at `at`: "</part>", then
// blanks and comments, then "<part". The position after the end tag, or
// NONE.
std::size_t boundary_at(std::string_view text, std::size_t at, std::size_t limit) {
    std::size_t end = skip_blanks(text, at + 6);
    if (end >= limit || text[end] != '>') {
        return NONE;
    }
    ++end;
    const std::size_t next = skip_blanks_and_comments(text, end);
    if (next + 5 < limit && text.compare(next, 5, "<part") == 0 && name_ends(text[next + 5])) {
        return end;
    }
    return NONE;
}

// The first place where one part ends and the next begins at or after
// `from` and before `limit`, else the last one after `floor` before `from`
// (a score of a small part and a large one is still cut in two); NONE when
// there is none.
std::size_t boundary_near(std::string_view text, std::size_t from, std::size_t floor,
                          std::size_t limit) {
    for (std::size_t at = text.find("</part", from); at != NONE && at < limit;
         at = text.find("</part", at + 6)) {
        if (const std::size_t end = boundary_at(text, at, limit); end != NONE) {
            return end;
        }
    }
    for (std::size_t at = text.rfind("</part", from); at != NONE && at > floor;
         at = at == 0 ? NONE : text.rfind("</part", at - 1)) {
        if (const std::size_t end = boundary_at(text, at, limit); end != NONE) {
            return end;
        }
    }
    return NONE;
}

}  // namespace

std::optional<DocumentPieces> cut_into_pieces(std::string_view document, std::size_t count) {
    std::string_view root;
    const std::size_t start = first_part(document, root);
    if (start == NONE) {
        return std::nullopt;
    }
    const std::size_t end = root_end(document, root);
    if (end == NONE || end <= start) {
        return std::nullopt;
    }
    DocumentPieces pieces;
    pieces.head.reserve(start + document.size() - end);
    pieces.head.append(document.substr(0, start));
    pieces.head.append(document.substr(end));
    std::size_t piece_start = start;
    const std::size_t length = end - start;
    for (std::size_t i = 1; i < count; ++i) {
        const std::size_t target = std::max(piece_start, start + length * i / count);
        const std::size_t boundary = boundary_near(document, target, piece_start, end);
        if (boundary == NONE) {
            break;
        }
        pieces.parts.push_back(document.substr(piece_start, boundary - piece_start));
        piece_start = boundary;
    }
    pieces.parts.push_back(document.substr(piece_start, end - piece_start));
    return pieces;
}

}  // namespace brevino
