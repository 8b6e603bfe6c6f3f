#include "io/musicxml/note_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "core/catalogues/ornaments.h"
#include "io/musicxml/lyric_elements.h"
#include "io/musicxml/musicxml_error.h"
#include "io/musicxml/navigation_words.h"
#include "io/musicxml/rhythm_values.h"
#include "io/musicxml/xml_access.h"

namespace brevino {
namespace {

// Matched exactly by read_value; a type text not listed here is treated like a missing one, and
// the length decides.
constexpr std::array<std::pair<std::string_view, Duration>, 9> TYPE_NAMES = {{
    {"64th", Duration::SIXTY_FOURTH},
    {"32nd", Duration::THIRTY_SECOND},
    {"16th", Duration::SIXTEENTH},
    {"eighth", Duration::EIGHTH},
    {"quarter", Duration::QUARTER},
    {"half", Duration::HALF},
    {"whole", Duration::WHOLE},
    {"breve", Duration::BREVE},
    {"long", Duration::LONGA},
}};

// On the left the MusicXML element name, on the right the key that read_articulations looks up in
// ORNAMENT_KEYS.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> ORNAMENT_NAMES = {{
    {"mordent", "mordent"},
    {"turn", "turn"},
    {"trill-mark", "trill"},
    {"inverted-mordent", "pralltriller"},
    {"delayed-turn", "nachschlag"},
    {"tremolo", "tremolo"},
}};

// The length the "duration" element gives, in whole notes: nothing without
// one, a quarter when it is no whole number.
std::optional<Fraction> written_length(const NoteParts& note, int divisions) {
    std::string joined;
    const std::string_view text = xml::text_view(note.duration, joined);
    // No text is kept apart from bad text: without a length the caller gets nothing, while
    // unreadable text still yields a quarter.
    if (text.empty()) {
        return std::nullopt;
    }
    const std::optional<int> count = xml::parse_int(text);
    // Divisions count per quarter, hence the factor 4: with 2 divisions, a duration of 3 is 3/8 of
    // a whole note, a dotted quarter. Zero or negative divisions count as 1, which keeps the
    // denominator positive, and 4LL makes the product wider than int.
    return count ? Fraction(*count, 4LL * std::max(divisions, 1)) : Fraction(1, 4);
}

// Returns actual and normal counts, so a triplet is {3, 2}; {1, 1} means no tuplet.
std::pair<int, int> read_tuplet(const NoteParts& note) {
    const pugi::xml_node modification = note.time_modification;
    if (!modification) {
        return {1, 1};
    }
    const std::string actual_text = xml::child_text(modification, "actual-notes");
    const std::string normal_text = xml::child_text(modification, "normal-notes");
    // A missing count stands for 1, but one that is unreadable or below 1 discards the whole
    // ratio, so that half a ratio is never applied and value_from_length never divides by zero.
    const std::optional<int> actual = actual_text.empty() ? 1 : xml::parse_int(actual_text);
    const std::optional<int> normal = normal_text.empty() ? 1 : xml::parse_int(normal_text);
    if (!actual || !normal || *actual < 1 || *normal < 1) {
        return {1, 1};
    }
    return {*actual, *normal};
}

// The result of read_value: approximated is set only when the nearest value had to be taken, and
// double_dotted only when the type was known and the dots were counted.
struct ReadValue {
    RhythmValue value;
    std::optional<Fraction> approximated{};  // the length no value fitted
    bool double_dotted = false;
};

// Without a known "type" the value comes from the length in divisions: the
// exact plain or dotted value (inside the note's tuplet, if it has one),
// else the nearest value, which the caller reports.
ReadValue value_from_length(const NoteParts& note, int divisions) {
    const Fraction length = written_length(note, divisions).value_or(0);
    const auto [actual, normal] = read_tuplet(note);
    // The duration is the sounding length, so multiplying by actual/normal recovers the written
    // value. A triplet eighth with 3 divisions has duration 1, which is 1/12; times 3/2 it is 1/8,
    // an exact eighth, and the ratio 3:2 is kept beside it.
    if (const std::optional<RhythmValue> exact = exact_value(length * Fraction(actual, normal))) {
        return {{exact->duration, exact->dotted, actual, normal}};
    }
    // The nearest value is sought for the sounding length itself, without the note's tuplet ratio,
    // and that length is handed on for the report.
    return {nearest_value(length), length};
}

// A known type wins over the duration, which is not compared here; read_note passes the written
// length along separately.
ReadValue read_value(const NoteParts& note, int divisions) {
    std::string joined;
    const std::string_view type = xml::text_view(note.type, joined);
    for (const auto& [name, duration] : TYPE_NAMES) {
        if (name == type) {
            const auto [actual, normal] = read_tuplet(note);
            // Two dots set both flags: dotted as well as double_dotted.
            return {{duration, note.dots > 0, actual, normal}, std::nullopt, note.dots > 1};
        }
    }
    return value_from_length(note, divisions);
}

std::string lower(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        // tolower is defined only for values of unsigned char and EOF, so a negative char from a
        // UTF-8 byte must be converted first.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lowered;
}

// The texts of a "pitch" or "unpitched" element's children, found in one
// pass; the defaults stand for missing ones. The texts view the document
// (or `joined`, for a child of mixed content).
struct PitchTexts {
    std::string_view step = "c";
    std::string_view octave = "4";
    std::string_view alter = "0";
    // One buffer for each text, because a shared one would be overwritten by the next child while
    // an earlier view still points into it.
    std::array<std::string, 3> joined{};
};

// Fills `texts`, which the caller keeps while it reads the views.
void read_pitch_texts(const pugi::xml_node& pitch, std::string_view step_name,
                      std::string_view octave_name, PitchTexts& texts) {
    // The first child of each name counts, as everywhere else.
    std::array<std::pair<std::string_view, std::string_view*>, 3> slots = {{
        {step_name, &texts.step},
        {octave_name, &texts.octave},
        {"alter", &texts.alter},
    }};
    for (pugi::xml_node item = pitch.first_child(); item; item = item.next_sibling()) {
        if (item.type() != pugi::node_element) {
            continue;
        }
        const std::string_view tag = xml::local_name(item);
        for (std::size_t i = 0; i < slots.size(); ++i) {
            // Bound by reference, so that clearing the slot below changes the array and not a
            // copy.
            auto& [name, slot] = slots[i];
            if (slot != nullptr && tag == name) {
                const std::string_view text = xml::text_view(item, texts.joined[i]);
                // An empty child keeps the default yet still uses up its slot: after an empty
                // octave, a second octave element is ignored and 4 stands.
                if (!text.empty()) {
                    *slot = text;
                }
                slot = nullptr;
                break;
            }
        }
    }
}

// The pitch of a step text, which names the pitch's letter in either case;
// the model's refusal names the step in lower case.
Pitch pitch_of(std::string_view step, int octave, int accidental = 0) {
    // The lowered temporary lives to the end of the full expression, so the view stays valid while
    // the Pitch is being constructed.
    return Pitch(std::string_view(lower(step)), octave, accidental);
}

// Sets `rounded` when the alteration is no whole number of semitones.
Pitch read_pitch(const NoteParts& note, bool& rounded) {
    if (const pugi::xml_node pitch = note.pitch) {
        PitchTexts texts;
        read_pitch_texts(pitch, "step", "octave", texts);
        const std::optional<int> octave = xml::parse_int(texts.octave);
        // Most notes have no alteration, or a whole one.
        std::optional<double> alter;
        if (const std::optional<int> whole = xml::parse_int(texts.alter)) {
            alter = *whole;
        } else {
            alter = xml::parse_decimal(texts.alter);
        }
        if (!octave || !alter) {
            throw MusicXMLError(ImportMessage{"import_invalid_pitch"});
        }
        rounded = std::trunc(*alter) != *alter;
        const int accidental = static_cast<int>(std::clamp(std::trunc(*alter), -2.0, 2.0));
        return pitch_of(texts.step, *octave, accidental);
    }
    if (const pugi::xml_node unpitched = note.unpitched) {
        PitchTexts texts;
        read_pitch_texts(unpitched, "display-step", "display-octave", texts);
        const std::optional<int> octave = xml::parse_int(texts.octave);
        if (!octave) {
            throw MusicXMLError(ImportMessage{"import_invalid_unpitched"});
        }
        return pitch_of(texts.step, *octave);
    }
    throw MusicXMLError(ImportMessage{"import_note_without_pitch"});
}

void append_once(std::vector<std::string>& list, std::string value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) {
        list.push_back(std::move(value));
    }
}

// Puts `item` into the slot of `parts` named `tag`, unless the slot holds an
// earlier child already.
template <class Parts, std::size_t N>
void keep_first(Parts& parts,
                const std::array<std::pair<std::string_view, pugi::xml_node Parts::*>, N>& slots,
                std::string_view tag, const pugi::xml_node& item) {
    // In the test below the sizes are compared first, so front() is not called on an empty tag: no
    // name in the tables is empty.
    for (const auto& [name, slot] : slots) {
        // Every child of every note is matched against these names: the
        // first letter rules most of them out without a comparison call.
        if (tag.size() == name.size() && tag.front() == name.front() && tag == name) {
            // An unset node handle is false, which is how the first child of a name keeps its
            // slot.
            if (!(parts.*slot)) {
                parts.*slot = item;
            }
            return;
        }
    }
}

// The children of a "notations" element that the reader uses, found in
// one pass (the first of each name; every "tied" and "slur").
struct NotationParts {
    pugi::xml_node articulations, fermata, ornaments, glissando, slide, arpeggiate, technical;
    std::vector<pugi::xml_node> tieds{};
    std::vector<pugi::xml_node> tuplets{};
    std::vector<pugi::xml_node> slurs{};
};

NotationParts notation_parts(const pugi::xml_node& notations) {
    NotationParts parts;
    static constexpr std::array<std::pair<std::string_view, pugi::xml_node NotationParts::*>, 7>
        slots = {{
            {"technical", &NotationParts::technical},
            {"articulations", &NotationParts::articulations},
            {"fermata", &NotationParts::fermata},
            {"ornaments", &NotationParts::ornaments},
            {"glissando", &NotationParts::glissando},
            {"slide", &NotationParts::slide},
            {"arpeggiate", &NotationParts::arpeggiate},
        }};
    for (const pugi::xml_node item : notations.children()) {
        if (item.type() != pugi::node_element) {
            continue;
        }
        const std::string_view tag = xml::local_name(item);
        if (tag == "tied") {
            parts.tieds.push_back(item);
        } else if (tag == "slur") {
            parts.slurs.push_back(item);
        } else if (tag == "tuplet") {
            parts.tuplets.push_back(item);
        } else if ((tag == "glissando" || tag == "slide") &&
                   xml::attribute_view(item, "type") == "stop") {
            continue;  // the end of a line that the previous note started
        } else {
            keep_first(parts, slots, tag, item);
        }
    }
    return parts;
}

// How the tuplet group the event begins is printed: the bracket and number
// of its "tuplet" start, where they are values MusicXML knows.
TupletDisplay read_tuplet_display(const NotationParts& notations) {
    TupletDisplay display;
    for (const pugi::xml_node& tuplet : notations.tuplets) {
        if (xml::attribute_view(tuplet, "type") != "start") {
            continue;
        }
        const std::string bracket = xml::attribute(tuplet, "bracket");
        if (bracket == "yes" || bracket == "no") {
            display.bracket = bracket;
        }
        const std::string number = xml::attribute(tuplet, "show-number");
        if (number == "actual" || number == "both" || number == "none") {
            display.number = number;
        }
        break;
    }
    return display;
}

void read_ties_and_slurs(const NoteParts& note, const NotationParts& notations,
                         NoteFields& fields) {
    const auto read_tie = [&](const pugi::xml_node& tie) {
        const std::string_view type = xml::attribute_view(tie, "type");
        fields.tie_start = fields.tie_start || type == "start";
        fields.tie_stop = fields.tie_stop || type == "stop";
    };
    std::for_each(note.ties.begin(), note.ties.end(), read_tie);
    std::for_each(notations.tieds.begin(), notations.tieds.end(), read_tie);
    for (const pugi::xml_node& slur : notations.slurs) {
        const std::string_view type = xml::attribute_view(slur, "type");
        fields.slur_start = fields.slur_start || type == "start";
        fields.slur_stop = fields.slur_stop || type == "stop";
    }
}

// A "tremolo" of "start" or "stop" joins two notes; one of type "single"
// (the default) is the ornament of one note.
bool is_tremolo_pair(const pugi::xml_node& item) {
    if (xml::local_name(item) != "tremolo") {
        return false;
    }
    const std::string_view type = xml::attribute_view(item, "type");
    return type == "start" || type == "stop";
}

// The two-note tremolo a note begins (with its strokes, 3 when the file
// gives no number from 1 to 8) or ends.
void read_tremolo_pair(const NotationParts& notations, NoteFields& fields) {
    for (const pugi::xml_node item : notations.ornaments.children()) {
        if (!is_tremolo_pair(item)) {
            continue;
        }
        if (xml::attribute_view(item, "type") == "stop") {
            fields.tremolo_stop = true;
            continue;
        }
        const std::optional<int> strokes = xml::parse_int(xml::text(item));
        constexpr int DEFAULT_STROKES = 3;
        fields.tremolo_start = strokes && *strokes >= 1 && *strokes <= MAX_TREMOLO_STROKES
                                   ? *strokes
                                   : DEFAULT_STROKES;
    }
}

std::vector<std::string> read_articulations(const NotationParts& notations) {
    std::vector<std::string> out;
    for (const pugi::xml_node item : notations.articulations.children()) {
        if (item.type() != pugi::node_element) {
            continue;
        }
        const std::string_view name = xml::local_name(item);
        out.emplace_back(name == "strong-accent" ? "marcato" : name);
    }
    if (notations.fermata) {
        out.emplace_back("fermata");
    }
    for (const pugi::xml_node item : notations.ornaments.children()) {
        if (item.type() != pugi::node_element) {
            continue;
        }
        std::string value;
        if (is_tremolo_pair(item)) {
            continue;  // the pair's own fields, not an ornament
        }
        if (xml::local_name(item) == "other-ornament") {
            value = xml::text(item);
        } else if (xml::local_name(item) == "wavy-line" &&
                   xml::attribute_view(item, "type") == "start") {
            // The model has no trill line: its first note keeps a trill.
            value = "trill";
        }
        for (const auto& [name, key] : ORNAMENT_NAMES) {
            if (name == xml::local_name(item)) {
                value = key;
            }
        }
        if (ORNAMENT_KEYS.contains(value)) {
            append_once(out, value);
        }
    }
    if (notations.glissando) {
        append_once(out, "glissando");
    } else if (notations.slide) {
        append_once(out, "portamento");
    }
    if (notations.arpeggiate) {
        append_once(out, "arpeggio");
    }
    return out;
}

// The grace kind of a "grace" note (a cue grace note included), or "" for
// an ordinary one.
std::string grace_kind(const NoteParts& note) {
    if (note.grace) {
        return xml::attribute_view(note.grace, "slash") == "yes" ? std::string(ACCIACCATURA)
                                                            : std::string(APPOGGIATURA);
    }
    return "";
}

}  // namespace

NoteParts note_parts(const pugi::xml_node& note) {
    NoteParts parts;
    static constexpr std::array<std::pair<std::string_view, pugi::xml_node NoteParts::*>, 16>
        slots = {{
            // The children every note has come first.
            {"pitch", &NoteParts::pitch},
            {"duration", &NoteParts::duration},
            {"voice", &NoteParts::voice},
            {"type", &NoteParts::type},
            {"stem", &NoteParts::stem},
            {"staff", &NoteParts::staff},
            {"notations", &NoteParts::notations},
            {"dot", &NoteParts::dot},
            {"rest", &NoteParts::rest},
            {"chord", &NoteParts::chord},
            {"time-modification", &NoteParts::time_modification},
            {"unpitched", &NoteParts::unpitched},
            {"instrument", &NoteParts::instrument},
            {"grace", &NoteParts::grace},
            {"cue", &NoteParts::cue},
            {"accidental", &NoteParts::accidental},
        }};
    for (pugi::xml_node item = note.first_child(); item; item = item.next_sibling()) {
        if (item.type() != pugi::node_element) {
            continue;
        }
        const std::string_view tag = xml::local_name(item);
        if (tag == "tie") {
            parts.ties.push_back(item);
            continue;
        }
        if (tag == "lyric") {
            parts.lyrics.push_back(item);
            continue;
        }
        parts.dots += tag == "dot" ? 1 : 0;
        keep_first(parts, slots, tag, item);
    }
    return parts;
}

void read_harmony(const pugi::xml_node& harmony, PendingAttachments& pending) {
    const pugi::xml_node root = xml::child(harmony, "root");
    // A harmony without a root leaves an earlier pending symbol in place.
    if (!root) {
        return;
    }
    std::string symbol = xml::child_text(root, "root-step");
    const std::string alter = xml::child_text(root, "root-alter");
    // Compared as text, so other alterations add no sign. Step B, alter -1 and kind text "m7" give
    // "Bbm7".
    if (alter == "1") {
        symbol += "#";
    } else if (alter == "-1") {
        symbol += "b";
    }
    symbol += xml::attribute(xml::child(harmony, "kind"), "text");
    pending.chord_symbol = symbol;
}

// A "wedge" opens a crescendo or diminuendo hairpin or closes the open one,
// at the next note.
void read_wedge(const pugi::xml_node& wedge, PendingAttachments& pending) {
    const std::string type = xml::attribute(wedge, "type");
    // Stop and start are stored separately, so one hairpin can close and another open at the same
    // note. Other wedge types change nothing.
    if (type == "stop") {
        pending.hairpin_stop = true;
    } else if (type == CRESCENDO || type == DIMINUENDO) {
        pending.hairpin_start = type;
    }
}

// An "octave-shift" opens or closes an octave line; "down" shifts the
// written notes down, so they are played higher (8va).
void read_octave_shift(const pugi::xml_node& shift, PendingAttachments& pending) {
    const std::string type = xml::attribute(shift, "type");
    const bool two = xml::attribute(shift, "size") == "15";
    if (type == "stop") {
        pending.octave_shift_stop = true;
    } else if (type == "down") {
        pending.octave_shift_start = two ? "15ma" : "8va";
    } else if (type == "up") {
        pending.octave_shift_start = two ? "15mb" : "8vb";
    }
}

// A "pedal" mark: a change lifts the pedal and puts it down again.
void read_pedal(const pugi::xml_node& pedal, PendingAttachments& pending) {
    const std::string type = xml::attribute(pedal, "type");
    pending.pedal_stop = pending.pedal_stop || type == "stop" || type == "change" ||
                         type == "discontinue";
    pending.pedal_start = pending.pedal_start || type == "start" || type == "change" ||
                          type == "resume";
}

void attach_pending_hairpin(PendingAttachments& pending, Note& note) {
    note.hairpin_stop = note.hairpin_stop || std::exchange(pending.hairpin_stop, false);
    // The check keeps an empty pending start from erasing one the note already has.
    if (!pending.hairpin_start.empty()) {
        note.hairpin_start = std::exchange(pending.hairpin_start, {});
    }
}

void read_direction(const pugi::xml_node& direction, PendingAttachments& pending) {
    std::optional<std::string> words;
    pugi::xml_node dynamics;
    xml::for_each_descendant(direction, [&](const pugi::xml_node& node) {
        const std::string_view name = xml::local_name(node);
        if (name == "wedge") {
            read_wedge(node, pending);
        } else if (name == "octave-shift") {
            read_octave_shift(node, pending);
        } else if (name == "pedal") {
            read_pedal(node, pending);
        } else if (name == "words" && !words) {
            std::string text = xml::text(node);
            if (!text.empty()) {
                words = std::move(text);
            }
        } else if (name == "dynamics" && !dynamics) {
            dynamics = node;
        }
    });
    // Words that name a navigation mark are kept as the measure's marker
    // or jump; as a note's text as well, they would come back twice.
    if (words && navigation_marker_from_words(*words).empty() &&
        navigation_jump_from_words(*words).empty()) {
        pending.words = std::move(words);
    }
    const pugi::xml_node mark = dynamics.find_child(
        [](const pugi::xml_node& node) { return node.type() == pugi::node_element; });
    if (mark) {
        pending.dynamics = {std::string(xml::local_name(mark))};
    }
}

NoteElement read_note(const NoteParts& parts, int divisions) {
    std::string joined;
    std::optional<std::string> stem;
    const std::string_view stem_text = xml::text_view(parts.stem, joined);
    if (stem_text == "up" || stem_text == "down") {
        stem = std::string(stem_text);
    }
    const std::string grace = grace_kind(parts);
    ReadValue read = read_value(parts, divisions);
    if (!grace.empty()) {
        // A grace note takes no time, so a time modification on it means
        // nothing.
        read.value.tuplet_actual = 1;
        read.value.tuplet_normal = 1;
    }
    const RhythmValue& value = read.value;
    const auto element = [&](std::string instrument, Event event) {
        NoteElement out{std::move(stem), static_cast<bool>(parts.chord), std::move(instrument),
                        std::move(event)};
        out.written_length = written_length(parts, divisions);
        out.approximated = read.approximated;
        return out;
    };
    // The model holds no cue notes: their time stays as silence the score
    // does not print.
    const bool cue = parts.cue && !parts.grace;
    if (parts.rest || cue) {
        const NotationParts notations =
            parts.notations ? notation_parts(parts.notations) : NotationParts{};
        NoteElement rest =
            element("", Event(RestFields{.duration = value.duration,
                                         .dotted = value.dotted,
                                         .tuplet_actual = value.tuplet_actual,
                                         .tuplet_normal = value.tuplet_normal,
                                         .double_dotted = read.double_dotted,
                                         .hidden = cue,
                                         .tuplet_display = read_tuplet_display(notations)}));
        rest.measure_rest = parts.rest && xml::attribute_view(parts.rest, "measure") == "yes";
        rest.whole_rest = xml::text_view(parts.type, joined) == "whole" && !parts.dot;
        rest.cue = cue;
        return rest;
    }
    bool rounded = false;
    Event note = Event::note_built_by([&](NoteFields& fields) {
        fields.pitches.push_back(read_pitch(parts, rounded));
        if (parts.accidental) {
            fields.printed_accidentals.push_back(fields.pitches.back());
        }
        fields.duration = value.duration;
        fields.dotted = value.dotted;
        fields.tuplet_actual = value.tuplet_actual;
        fields.tuplet_normal = value.tuplet_normal;
        fields.double_dotted = read.double_dotted;
        fields.grace = grace;
        // Most notes have no notations and no lyrics: nothing to look for
        // then.
        const NotationParts notations =
            parts.notations ? notation_parts(parts.notations) : NotationParts{};
        read_ties_and_slurs(parts, notations, fields);
        if (parts.notations) {
            fields.articulations = read_articulations(notations);
            read_tremolo_pair(notations, fields);
            fields.tuplet_display = read_tuplet_display(notations);
            const std::string finger = xml::child_text(notations.technical, "fingering");
            if (!finger.empty()) {
                fields.fingering = finger;
            }
        }
        if (!parts.lyrics.empty()) {
            set_lyric_lines(fields, read_lyric_elements(parts.lyrics));
        }
    });
    std::string instrument = parts.instrument ? xml::attribute(parts.instrument, "id") : "";
    NoteElement out = element(std::move(instrument), std::move(note));
    out.alter_rounded = rounded;
    if (parts.notations) {
        const pugi::xml_node wavy =
            xml::child(xml::child(parts.notations, "ornaments"), "wavy-line");
        out.wavy_line = wavy && xml::attribute_view(wavy, "type") == "start";
    }
    return out;
}

}  // namespace brevino
