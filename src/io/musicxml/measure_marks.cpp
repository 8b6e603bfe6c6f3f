#include "io/musicxml/measure_marks.h"

#include "io/musicxml/xml_access.h"

namespace brevino {
namespace {

void append_text(std::string& out, const std::string& text) {
    if (!out.empty()) {
        out += ' ';
    }
    out += text;
}

}  // namespace

MeasureMarks measure_marks(const pugi::xml_node& measure) {
    MeasureMarks marks;
    std::vector<pugi::xml_node> rehearsals;
    std::vector<std::string> signs;
    for (pugi::xml_node current = measure.first_child(); current;) {
        if (current.type() == pugi::node_element) {
            if (xml::named(current, "words")) {
                append_text(marks.words, xml::text(current));
            } else if (xml::named(current, "rehearsal")) {
                rehearsals.push_back(current);
            } else if (xml::named(current, "sound")) {
                marks.sounds.push_back(current);
            } else if (xml::named(current, "segno") || xml::named(current, "coda")) {
                // The signs themselves, as directions or in barlines.
                signs.emplace_back(xml::local_name(current));
            }
        }
        if (current.first_child()) {
            current = current.first_child();
            continue;
        }
        while (current != measure && !current.next_sibling()) {
            current = current.parent();
        }
        if (current == measure) {
            break;
        }
        current = current.next_sibling();
    }
    // Rehearsal marks count after all the words, as the marker rule reads them.
    marks.words_and_rehearsals = marks.words;
    for (const pugi::xml_node& rehearsal : rehearsals) {
        append_text(marks.words_and_rehearsals, xml::text(rehearsal));
    }
    for (const std::string& sign : signs) {
        append_text(marks.words_and_rehearsals, sign);
    }
    return marks;
}

// For measures whose words name none: a jump written as a symbol or in
// another language.
void read_navigation_sounds(const std::vector<pugi::xml_node>& sounds, Measure& values) {
    for (const pugi::xml_node& sound : sounds) {
        const auto has = [&](std::string_view name) {
            return !xml::attribute(sound, name).empty();
        };
        if (values.navigation_jump.empty()) {
            values.navigation_jump = has("tocoda")                              ? "to_coda"
                                     : has("dalsegno")                          ? "ds"
                                     : xml::attribute(sound, "dacapo") == "yes" ? "dc"
                                                                                : "";
        }
        if (values.navigation_marker.empty()) {
            values.navigation_marker = has("segno")  ? "segno"
                                       : has("coda") ? "coda"
                                       : has("fine") ? "fine"
                                                     : "";
        }
    }
}

}  // namespace brevino
