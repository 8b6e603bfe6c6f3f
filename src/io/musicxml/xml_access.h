// Small helpers for reading MusicXML with pugixml: elements are matched by
// their local name (namespace prefixes ignored), texts are trimmed, and
// numbers are parsed the way the reader's rules state (whole numbers,
// decimals, rounding ties to even).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace brevino::xml {

// True when the element's local name is `name`.
bool named(const pugi::xml_node& node, std::string_view name);

// The tag without any "prefix:". Inline: every child of every note asks it.
inline std::string_view local_name(const pugi::xml_node& node) {
    // One pass over the tag finds both its end and its last colon.
    const char* const tag = node.name();
    const char* start = tag;
    const char* end = tag;
    for (; *end != '\0'; ++end) {
        if (*end == ':') {
            start = end + 1;
        }
    }
    return {start, static_cast<std::size_t>(end - start)};
}

// The first direct child element with that local name (an empty node if none).
pugi::xml_node child(const pugi::xml_node& node, std::string_view name);
// Every direct child element with that local name, in document order.
std::vector<pugi::xml_node> children(const pugi::xml_node& node, std::string_view name);
// Every descendant element with that local name, in document order.
std::vector<pugi::xml_node> descendants(const pugi::xml_node& node, std::string_view name);
// The first descendant element with that local name (an empty node if none).
pugi::xml_node first_descendant(const pugi::xml_node& node, std::string_view name);

// Calls `visit` with every descendant node of `node` (elements, texts...)
// in document order while it returns true. The walk is iterative: deeply
// nested documents must not exhaust the stack.
template <class Visit>
void walk_descendants(const pugi::xml_node& node, Visit&& visit) {
    for (pugi::xml_node current = node.first_child(); current;) {
        if (!visit(current)) {
            return;
        }
        if (current.first_child()) {
            current = current.first_child();
            continue;
        }
        while (current != node && !current.next_sibling()) {
            current = current.parent();
        }
        if (current == node) {
            return;
        }
        current = current.next_sibling();
    }
}

// Calls `visit` with every descendant element of `node`, in document order.
template <class Visit>
void for_each_descendant(const pugi::xml_node& node, Visit&& visit) {
    walk_descendants(node, [&](const pugi::xml_node& current) {
        if (current.type() == pugi::node_element) {
            visit(current);
        }
        return true;
    });
}

// The options the reader parses documents with: the default ones, with an
// element's leading text kept in the element itself (see text_view), which
// spares a node for every number and name of a score.
constexpr unsigned int PARSE_OPTIONS = pugi::parse_default | pugi::parse_embed_pcdata;

// The node's text content trimmed of surrounding white space ("" for none).
std::string text(const pugi::xml_node& node);
// The same text without a copy when the element holds one piece of text (the
// usual case); mixed content is joined in `joined`, which the result then
// views.
std::string_view text_view(const pugi::xml_node& node, std::string& joined);

// The trimmed text of the first child `name`.
std::string child_text(const pugi::xml_node& node, std::string_view name);
// The attribute with that local name (prefixes ignored), trimmed; "" if absent.
std::string attribute(const pugi::xml_node& node, std::string_view name);
// The same without a copy, viewing the document: most attributes read are
// only compared with a few values.
std::string_view attribute_view(const pugi::xml_node& node, std::string_view name);

namespace detail {
// parse_int for what the inline part leaves: signs, blanks, long numbers.
std::optional<int> parse_int_general(std::string_view text);
}  // namespace detail

// A whole number written in decimal with an optional sign, surrounding
// blanks allowed; nothing for anything else or a value outside int.
// Inline for the usual case, a few plain digits, which cannot overflow.
inline std::optional<int> parse_int(std::string_view text) {
    if (!text.empty() && text.size() <= 9) {
        int value = 0;
        std::size_t at = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            value = value * 10 + (text[at] - '0');
            ++at;
        }
        if (at == text.size()) {
            return value;
        }
    }
    return detail::parse_int_general(text);
}

// A finite decimal number ("1.5", "-2", "1e2"); nothing for anything else.
std::optional<double> parse_decimal(std::string_view text);
// Rounds to the nearest whole number, ties to the even one.
long long round_half_even(double value);

}  // namespace brevino::xml
