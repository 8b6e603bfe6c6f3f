/*
 * Gathers a measure's navigation and tempo marks in one walk, then derives a jump and a marker
 * from its sounds. The walk sorts nodes by element name, and the combined text is put together
 * only after it ends. The sounds it collects are the input of the second step, which fills only
 * empty fields, so values taken from the words must be set before it runs.
 */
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

MeasureMarks measure_marks(const std::vector<pugi::xml_node>& elements) {
    MeasureMarks marks;
    // Rehearsals and signs wait here because they may precede words in the document: rehearsal
    // "A", a segno, then words "Fine" still give "Fine A segno".
    std::vector<pugi::xml_node> rehearsals;
    std::vector<std::string> signs;
    const auto visit = [&](const pugi::xml_node& node) {
        const std::string_view name = xml::local_name(node);
        if (name == "words") {
            append_text(marks.words, xml::text(node));
        } else if (name == "rehearsal") {
            rehearsals.push_back(node);
        } else if (name == "sound") {
            marks.sounds.push_back(node);
        } else if (name == "segno" || name == "coda") {
            // The signs themselves, as directions or in barlines.
            signs.emplace_back(name);
        }
    };
    for (const pugi::xml_node& element : elements) {
        // A "sound" can stand directly in the measure, so the element itself is visited too.
        visit(element);
        xml::for_each_descendant(element, visit);
    }
    // Rehearsal marks count after all the words, as the marker rule reads them.
    marks.words_and_rehearsals = marks.words;
    for (const pugi::xml_node& rehearsal : rehearsals) {
        const std::string text = xml::text(rehearsal);
        append_text(marks.words_and_rehearsals, text);
        if (marks.rehearsal.empty()) {
            marks.rehearsal = text;
        }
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
        // The first sound that yields a jump wins, and within one sound "tocoda" outranks
        // "dalsegno", then "dacapo". Only "dacapo" is a yes/no attribute, so its value is
        // compared. An empty result leaves the field open for the next sound.
        if (values.navigation_jump.empty()) {
            values.navigation_jump = has("tocoda")                              ? "to_coda"
                                     : has("dalsegno")                          ? "ds"
                                     : xml::attribute(sound, "dacapo") == "yes" ? "dc"
                                                                                : "";
        }
        // Filled independently of the jump: sounds with fine="yes" and then dalsegno="1" give
        // "fine" and "ds".
        if (values.navigation_marker.empty()) {
            values.navigation_marker = has("segno")  ? "segno"
                                       : has("coda") ? "coda"
                                       : has("fine") ? "fine"
                                                     : "";
        }
    }
}

}  // namespace brevino
