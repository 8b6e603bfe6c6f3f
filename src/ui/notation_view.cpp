#include "ui/notation_view.h"

#include <algorithm>

#include "core/model/fraction.h"
#include "core/model/pitch.h"
#include "i18n/translator.h"

namespace brevino {
namespace {

struct Words {
    bool czech;
    std::string_view pick(std::string_view cs, std::string_view en) const {
        return czech ? cs : en;
    }
};

std::string signed_number(int value) {
    return (value < 0 ? "-" : "+") + std::to_string(value < 0 ? -value : value);
}

std::string header_line(const Staff& staff, int staff_number, int voice_number, const Words& w,
                        const ClefNamer& clef_name) {
    std::string line;
    line.reserve(160);
    line += w.pick("Nástroj ", "Instrument ");
    line += staff.name;
    line += w.pick(", osnova ", ", staff ");
    line += std::to_string(staff_number);
    line += w.pick(", hlas ", ", voice ");
    line += std::to_string(voice_number);
    line += w.pick(", klíč ", ", clef ");
    line += clef_name(staff.clef);
    line += w.pick(", předznamenání ", ", key signature ");
    line += std::to_string(staff.key_signature);
    line += w.pick(", transpozice ", ", transposition ");
    line += signed_number(staff.transposition);
    line += w.pick(", notace ", ", notation ");
    line += staff.notation_style;
    line += w.pick(", hlasitost ", ", volume ");
    line += std::to_string(staff.volume);
    line += w.pick(", panorama ", ", pan ");
    line += std::to_string(staff.pan);
    if (staff.muted) {
        line += w.pick(", ztlumeno", ", muted");
    }
    if (staff.solo) {
        line += w.pick(", sólo", ", solo");
    }
    return line;
}

std::string underscores_to_spaces(std::string text) {
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

// Everything after the content of a measure line.
std::string measure_suffix(const Measure& measure, const Words& w, const ClefNamer& clef_name) {
    std::string suffix;
    if (measure.clef_change) {
        suffix += w.pick(", klíč ", ", clef ");
        suffix += clef_name(*measure.clef_change);
    }
    if (measure.capacity_override_numerator > 0) {
        suffix += w.pick(", předtaktí ", ", pickup ");
        suffix +=
            Fraction(measure.capacity_override_numerator, measure.capacity_override_denominator)
                .str();
    }
    if (!measure.volta_numbers.empty()) {
        suffix += ", volta ";
        for (std::size_t i = 0; i < measure.volta_numbers.size(); ++i) {
            suffix += (i == 0 ? "" : ",") + std::to_string(measure.volta_numbers[i]);
        }
    }
    std::string navigation;
    for (const std::string* part : {&measure.navigation_marker, &measure.navigation_jump}) {
        if (!part->empty()) {
            navigation += (navigation.empty() ? "" : ", ") + underscores_to_spaces(*part);
        }
    }
    if (!navigation.empty()) {
        suffix += ", " + navigation;
    }
    if (measure.end_barline != "normal") {
        suffix += ", " + measure.end_barline;
    }
    return suffix;
}

// The name of an event as written: under concert pitch a transposing
// staff's notes sound, and are named, transposed.
std::string written_name(const Event& event, int transposition, const EventNamer& event_name) {
    if (transposition == 0 || !event.is_note()) {
        return event_name(event);
    }
    Note sounding = event.note();
    for (Pitch& pitch : sounding.pitches) {
        pitch = transpose_pitch(pitch, transposition);
    }
    return event_name(Event(sounding));
}

// Counts code points in [from, to) of UTF-8 text.
std::size_t code_points(std::string_view text, std::size_t from, std::size_t to) {
    std::size_t count = 0;
    for (std::size_t i = from; i < to; ++i) {
        count += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

struct NamedEvent {
    std::string name;
    bool selected;
};

}  // namespace

NotationView render_notation_view(const Score& score, const Selection& selection,
                                  const Translator& t, const EventNamer& event_name,
                                  const ClefNamer& clef_name) {
    const Words w{t.language() == "cs"};
    NotationView view;
    std::vector<NamedEvent> named;
    const std::set<std::string>& selected = selection.selected_event_ids;
    for (std::size_t s = 0; s < score.staves.size(); ++s) {
        const Staff& staff = score.staves[s];
        const int transposition = score.concert_pitch ? staff.transposition : 0;
        for (std::size_t v = 0; v < staff.voices.size(); ++v) {
            if (!view.text.empty()) {
                view.text += '\n';
            }
            view.text +=
                header_line(staff, static_cast<int>(s) + 1, static_cast<int>(v) + 1, w, clef_name);
            for (const Measure& measure : staff.voices[v].measures) {
                view.text += '\n';
                view.text += w.pick("Takt ", "Measure ");
                view.text += std::to_string(measure.number) + ", " +
                             std::to_string(measure.numerator) + "/" +
                             std::to_string(measure.denominator) + ": ";
                if (measure.events.empty()) {
                    view.text += w.pick("prázdný", "empty");
                }
                for (std::size_t e = 0; e < measure.events.size(); ++e) {
                    const Event& event = measure.events[e];
                    std::string name = written_name(event, transposition, event_name);
                    view.text += (e == 0 ? "" : " ") + name;
                    if (!selected.empty()) {
                        named.push_back({std::move(name), selected.contains(event.id())});
                    }
                }
                view.text += measure_suffix(measure, w, clef_name);
            }
        }
    }

    // Highlighting searches each name from the end of the previous match;
    // character positions are counted incrementally along the way.
    std::size_t search_from = 0;
    std::size_t counted_bytes = 0;
    std::size_t counted_chars = 0;
    for (const NamedEvent& event : named) {
        if (event.name.empty()) {
            continue;
        }
        const std::size_t found = view.text.find(event.name, search_from);
        if (found == std::string::npos) {
            continue;
        }
        search_from = found + event.name.size();
        if (!event.selected) {
            continue;
        }
        counted_chars += code_points(view.text, counted_bytes, found);
        const std::size_t length = code_points(view.text, found, search_from);
        view.highlights.push_back({counted_chars, counted_chars + length});
        counted_chars += length;
        counted_bytes = search_from;
    }
    return view;
}

}  // namespace brevino
