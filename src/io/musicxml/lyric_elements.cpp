#include "io/musicxml/lyric_elements.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "io/musicxml/xml_access.h"

namespace brevino {
namespace {

// More verses than any song prints; a larger number is a fault of the file.
constexpr int MAX_LINES = 32;

std::string syllabic_kind(const std::string& text) {
    for (const std::string_view kind : {SYLLABLE_BEGIN, SYLLABLE_MIDDLE, SYLLABLE_END}) {
        if (text == kind) {
            return text;
        }
    }
    return "";  // "single" and unknown values: a whole word
}

bool starts_extender(const pugi::xml_node& lyric) {
    const pugi::xml_node extend = xml::child(lyric, "extend");
    if (!extend) {
        return false;
    }
    // An "extend" without a type counts as a start, which is the form write_lyric_elements puts
    // out; "stop" and "continue" open no new line.
    const std::string type = xml::attribute(extend, "type");
    return type.empty() || type == "start";
}

// The mark that joins two syllables sung on one note ("a‿e"), the one a
// syllable's text keeps for an elision without a mark of its own.
constexpr std::string_view ELISION = "\xE2\x80\xBF";  // U+203F, the undertie

// The texts of a syllable, joined by their elisions (a blank where the file
// sets two texts side by side without one).
std::string syllable_text(const pugi::xml_node& lyric) {
    std::string text;
    std::optional<std::string> joint;
    for (const pugi::xml_node piece : lyric.children()) {
        const std::string_view name = xml::local_name(piece);
        if (name == "elision") {
            const std::string mark = xml::text(piece);
            joint = mark.empty() ? std::string(ELISION) : mark;
        } else if (name == "text") {
            const std::string value = xml::text(piece);
            if (!value.empty()) {
                text += text.empty() ? "" : joint.value_or(" ");
                text += value;
            }
            joint.reset();
        }
    }
    return text;
}

// The texts and elisions of `text` as elements of `lyric`.
void write_syllable_text(pugi::xml_node lyric, std::string_view text) {
    for (std::size_t at = text.find(ELISION); at != std::string_view::npos;
         at = text.find(ELISION)) {
        lyric.append_child("text").text().set(std::string(text.substr(0, at)).c_str());
        lyric.append_child("elision").text().set(std::string(ELISION).c_str());
        text.remove_prefix(at + ELISION.size());
    }
    lyric.append_child("text").text().set(std::string(text).c_str());
}

}  // namespace

std::vector<LyricSyllable> read_lyric_elements(const std::vector<pugi::xml_node>& lyrics) {
    std::vector<LyricSyllable> lines;
    for (const pugi::xml_node& lyric : lyrics) {
        LyricSyllable syllable{syllable_text(lyric),
                               syllabic_kind(xml::child_text(lyric, "syllabic")),
                               starts_extender(lyric)};
        if (syllable.text.empty()) {
            continue;
        }
        const std::optional<int> number = xml::parse_int(xml::attribute(lyric, "number"));
        // A missing, unreadable or out-of-range number takes the slot after the last: with verses
        // 1 and 3 read, the next one goes to 4.
        const int line = number && *number >= 1 && *number <= MAX_LINES
                             ? *number
                             : static_cast<int>(lines.size()) + 1;
        // Only the fallback gets here, once all 32 slots exist.
        if (line > MAX_LINES) {
            continue;
        }
        if (static_cast<int>(lines.size()) < line) {
            lines.resize(static_cast<std::size_t>(line));
        }
        // A repeated number replaces the syllable read earlier.
        lines[static_cast<std::size_t>(line - 1)] = std::move(syllable);
    }
    return lines;
}

void write_lyric_elements(pugi::xml_node note, const std::vector<LyricSyllable>& lines,
                          std::span<const musicxml_detail::ExtenderMark> extenders) {
    int number = 0;
    for (const LyricSyllable& line : lines) {
        ++number;
        if (line.text.empty()) {
            continue;
        }
        pugi::xml_node lyric = note.append_child("lyric");
        lyric.append_attribute("number").set_value(number);
        const std::string syllabic =
            line.syllabic.empty() ? std::string(SYLLABLE_SINGLE) : line.syllabic;
        lyric.append_child("syllabic").text().set(syllabic.c_str());
        write_syllable_text(lyric, line.text);
        if (line.extend) {
            lyric.append_child("extend").append_attribute("type").set_value("start");
        }
    }
    // A line under way has no syllable on this note, so no element above.
    for (const musicxml_detail::ExtenderMark& mark : extenders) {
        pugi::xml_node lyric = note.append_child("lyric");
        lyric.append_attribute("number").set_value(mark.line + 1);
        lyric.append_child("extend").append_attribute("type").set_value(mark.stop ? "stop"
                                                                                  : "continue");
    }
}

}  // namespace brevino
