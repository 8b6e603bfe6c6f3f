#include "io/musicxml/xml_access.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace brevino::xml {
namespace {

bool blank(char c) {
    // Tested for the ends of every text read: plain comparisons, no search.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view trim(std::string_view text) {
    // Most texts read have no blanks around them: look at the ends only.
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The same for a text of the document: one pass finds both its end and its
// last character that is no blank.
std::string_view trim(const char* text) {
    while (blank(*text)) {
        ++text;
    }
    const char* kept_end = text;
    for (const char* at = text; *at != '\0'; ++at) {
        if (!blank(*at)) {
            kept_end = at + 1;
        }
    }
    return {text, static_cast<std::size_t>(kept_end - text)};
}

void collect(const pugi::xml_node& node, std::string_view name, std::vector<pugi::xml_node>& out,
             bool first_only) {
    walk_descendants(node, [&](const pugi::xml_node& current) {
        if (current.type() == pugi::node_element && named(current, name)) {
            out.push_back(current);
            return !first_only;
        }
        return true;
    });
}

// Whether `tag` is `name`, perhaps with a prefix. Called for every sibling
// and attribute scanned, so the common case (an unprefixed tag that
// differs early) must not measure the whole tag first.
bool tag_named(const char* tag, std::string_view name) {
    std::size_t at = 0;
    while (at < name.size() && tag[at] == name[at]) {
        ++at;
    }
    if (at == name.size() && tag[at] == '\0') {
        return true;
    }
    // Names hold no colon, so a prefix's colon lies at or after the mismatch.
    const char* colon = std::strrchr(tag + at, ':');
    return colon != nullptr && std::string_view(colon + 1) == name;
}

}  // namespace

bool named(const pugi::xml_node& node, std::string_view name) {
    return tag_named(node.name(), name);
}

pugi::xml_node child(const pugi::xml_node& node, std::string_view name) {
    for (pugi::xml_node item = node.first_child(); item; item = item.next_sibling()) {
        if (item.type() == pugi::node_element && named(item, name)) {
            return item;
        }
    }
    return {};
}

std::vector<pugi::xml_node> children(const pugi::xml_node& node, std::string_view name) {
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node item = node.first_child(); item; item = item.next_sibling()) {
        if (item.type() == pugi::node_element && named(item, name)) {
            out.push_back(item);
        }
    }
    return out;
}

std::vector<pugi::xml_node> descendants(const pugi::xml_node& node, std::string_view name) {
    std::vector<pugi::xml_node> out;
    collect(node, name, out, false);
    return out;
}

pugi::xml_node first_descendant(const pugi::xml_node& node, std::string_view name) {
    std::vector<pugi::xml_node> out;
    collect(node, name, out, true);
    return out.empty() ? pugi::xml_node() : out.front();
}

std::string_view text_view(const pugi::xml_node& node, std::string& joined) {
    if (!node) {
        return {};
    }
    // Most elements hold one piece of text and nothing else: parsed with
    // PARSE_OPTIONS it is the element's own value, otherwise its only child.
    const pugi::xml_node first = node.first_child();
    const char* const own = node.value();
    if (!first) {
        return trim(own);
    }
    if (*own == '\0' && !first.next_sibling() &&
        (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata)) {
        return trim(first.value());
    }
    // Concatenate every text below the element, as mixed content is rare
    // but CDATA sections and split text nodes are not. An element's own
    // value is its first piece of text.
    joined = own;
    walk_descendants(node, [&](const pugi::xml_node& current) {
        const pugi::xml_node_type type = current.type();
        if (type == pugi::node_element || type == pugi::node_pcdata || type == pugi::node_cdata) {
            joined += current.value();
        }
        return true;
    });
    return trim(joined);
}

std::string text(const pugi::xml_node& node) {
    std::string joined;
    return std::string(text_view(node, joined));
}

std::string child_text(const pugi::xml_node& node, std::string_view name) {
    return text(child(node, name));
}

std::string_view attribute_view(const pugi::xml_node& node, std::string_view name) {
    for (pugi::xml_attribute item = node.first_attribute(); item; item = item.next_attribute()) {
        if (tag_named(item.name(), name)) {
            return trim(item.value());
        }
    }
    return {};
}

std::string attribute(const pugi::xml_node& node, std::string_view name) {
    return std::string(attribute_view(node, name));
}

std::optional<int> detail::parse_int_general(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::optional<double> parse_decimal(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

long long round_half_even(double value) {
    // Values beyond what any caller keeps (they clamp) saturate instead of overflowing.
    constexpr double LIMIT = 1e15;
    return static_cast<long long>(std::nearbyint(std::clamp(value, -LIMIT, LIMIT)));
}

}  // namespace brevino::xml
