// Writing one note or rest: its harmony, text and dynamics directions, then
// one "note" element per pitch with ties, stem and notations on each (a
// chord's slur only on its first tone).
#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <numeric>
#include <optional>

#include "core/catalogues/ornaments.h"
#include "core/catalogues/percussion.h"
#include "io/musicxml/lyric_elements.h"
#include "io/musicxml/musicxml_writer_detail.h"

namespace brevino::musicxml_detail {
namespace {

// Indexed by the number of the event's duration value in write_event, so the order here, shortest
// first, must stay in step with that enumeration.
constexpr std::array<std::string_view, 9> TYPE_NAMES = {
    "64th", "32nd", "16th", "eighth", "quarter", "half", "whole", "breve", "long"};

// Ornaments whose MusicXML element takes no content. Tremolo is missing because it needs a type
// and a number of strokes; a key found in neither place is written as "other-ornament" with its
// name as text.
const std::map<std::string_view, std::string_view> ORNAMENT_ELEMENTS = {
    {"mordent", "mordent"},         {"turn", "turn"},
    {"trill", "trill-mark"},        {"pralltriller", "inverted-mordent"},
    {"nachschlag", "delayed-turn"},
};

void add_text(pugi::xml_node parent, const char* name, const std::string& text) {
    parent.append_child(name).text().set(text.c_str());
}

// The cast to unsigned char is needed because std::toupper is undefined for negative values, which
// a plain char may hold.
std::string upper(char step) {
    return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(step))));
}

// Splits a chord symbol into root letter, one optional accidental and the remaining text. "F#m7"
// gives step F, alter 1 and the kind text "m7"; "Bb" gives step B, alter -1 and a plain major
// kind. A bass after a slash gets no element of its own: it stays in the kind text, so "C/G"
// carries "/G".
void write_harmony(pugi::xml_node measure, const std::string& symbol) {
    if (symbol.empty()) {
        return;
    }
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(symbol[0])));
    if (letter < 'A' || letter > 'G') {
        // Without a root MusicXML has no place for the symbol.
        return;
    }
    pugi::xml_node harmony = measure.append_child("harmony");
    pugi::xml_node root = harmony.append_child("root");
    add_text(root, "root-step", std::string(1, letter));
    std::size_t rest = 1;
    if (symbol.size() > 1 && (symbol[1] == '#' || symbol[1] == 'b')) {
        add_text(root, "root-alter", symbol[1] == '#' ? "1" : "-1");
        rest = 2;
    }
    const std::string suffix = symbol.substr(rest);
    // A plain major chord is "major" with no text, so that it reads back as
    // the bare root rather than gaining a "major" suffix.
    pugi::xml_node kind = harmony.append_child("kind");
    if (suffix.empty()) {
        kind.text().set("major");
    } else {
        kind.text().set("other");
        kind.append_attribute("text").set_value(suffix.c_str());
    }
}

void write_words(pugi::xml_node measure, const std::string& text) {
    pugi::xml_node direction = measure.append_child("direction");
    add_text(direction.append_child("direction-type"), "words", text);
}

void write_dynamics(pugi::xml_node measure, const std::string& mark) {
    pugi::xml_node dynamics =
        measure.append_child("direction").append_child("direction-type").append_child("dynamics");
    // MusicXML has an element for each common mark, such as "mf", so the mark itself becomes the
    // element name. Text that cannot be a name, such as one with a blank, goes into
    // "other-dynamics".
    if (is_element_name(mark)) {
        dynamics.append_child(mark.c_str());
    } else {
        add_text(dynamics, "other-dynamics", mark);
    }
}

// A hairpin's start or end, written as a "wedge" direction before its note.
void write_wedge(pugi::xml_node measure, std::string_view type) {
    pugi::xml_node wedge =
        measure.append_child("direction").append_child("direction-type").append_child("wedge");
    wedge.append_attribute("type").set_value(std::string(type).c_str());
}

// An octave line's start ("down" for the lines above the staff, which
// shift the written notes down) and its end.
void write_octave_shift(pugi::xml_node measure, const std::string& kind) {
    pugi::xml_node shift = measure.append_child("direction")
                               .append_child("direction-type")
                               .append_child("octave-shift");
    const bool above = kind == "8va" || kind == "15ma";
    shift.append_attribute("type").set_value(kind.empty() ? "stop" : above ? "down" : "up");
    shift.append_attribute("size").set_value(kind.starts_with("15") ? "15" : "8");
}

void write_pedal(pugi::xml_node measure, const char* type) {
    pugi::xml_node pedal =
        measure.append_child("direction").append_child("direction-type").append_child("pedal");
    pedal.append_attribute("type").set_value(type);
    pedal.append_attribute("line").set_value("yes");
}

// The ends of lines, written after the note that is the last under them.
void write_line_ends(pugi::xml_node measure, const Note& note) {
    if (note.octave_shift_stop) {
        write_octave_shift(measure, "");
    }
    if (note.pedal_stop) {
        write_pedal(measure, "stop");
    }
}

// The stop goes before the start, so that a note where one hairpin ends and the next begins closes
// the old wedge before it opens the new one.
void write_hairpin(pugi::xml_node measure, const Note& note) {
    if (note.hairpin_stop) {
        write_wedge(measure, "stop");
    }
    if (!note.hairpin_start.empty()) {
        write_wedge(measure, note.hairpin_start);
    }
}

// A grace note's "grace" comes first in its "note"; a slash marks an acciaccatura.
void write_grace(pugi::xml_node element, const Note& note) {
    pugi::xml_node grace = element.append_child("grace");
    if (note.grace == ACCIACCATURA) {
        grace.append_attribute("slash").set_value("yes");
    }
}

void write_pitch(pugi::xml_node note, const Pitch& pitch, const EventContext& context) {
    // Percussion gives only a place on the staff: no transposition and no alter. Two sounds that
    // share a step and octave are told apart by the "instrument" element that write_event adds.
    if (context.staff.percussion) {
        pugi::xml_node unpitched = note.append_child("unpitched");
        add_text(unpitched, "display-step", upper(pitch.step()));
        add_text(unpitched, "display-octave", std::to_string(pitch.octave()));
        return;
    }
    // The shift applies only when the context asks for concert pitch and the staff transposes;
    // otherwise the pitch goes out as the model holds it.
    const Pitch written = context.concert_pitch && context.staff.transposition != 0
                              ? transpose_pitch(pitch, context.staff.transposition)
                              : pitch;
    pugi::xml_node element = note.append_child("pitch");
    add_text(element, "step", upper(written.step()));
    if (written.accidental() != 0) {
        add_text(element, "alter", std::to_string(written.accidental()));
    }
    add_text(element, "octave", std::to_string(written.octave()));
}

// The accidental sign print shows on tone `index` of `note` when the file it
// was read from showed one (a courtesy sign included), as MusicXML names it;
// "" when none is kept, and in a transposed view, where the sign belonged to
// the other pitch.
std::string_view printed_accidental(const Note& note, std::size_t index,
                                    const EventContext& context) {
    const Pitch& pitch = note.pitches[index];
    if (context.staff.percussion || (context.concert_pitch && context.staff.transposition != 0) ||
        std::find(note.printed_accidentals.begin(), note.printed_accidentals.end(), pitch) ==
            note.printed_accidentals.end()) {
        return "";
    }
    switch (pitch.accidental()) {
        case -2:
            return "flat-flat";
        case -1:
            return "flat";
        case 0:
            return "natural";
        case 1:
            return "sharp";
        case 2:
            return "double-sharp";
        default:
            return "";
    }
}

// Builds the id from the part and the pitch's place in the percussion map, counted from 1: the
// third entry of part "P2" gives "P2-D3". The map must be set, contain the pitch and keep one
// order for the whole part, since another order would give the same pitch another id. A key that
// is not found would yield the number after the last entry.
std::string instrument_id(const Pitch& pitch, const EventContext& context) {
    const std::string key = pitch_key(pitch);
    const auto& map = *context.percussion;
    const auto found =
        std::find_if(map.begin(), map.end(), [&](const auto& entry) { return entry.first == key; });
    const auto index = std::distance(map.begin(), found) + 1;
    return context.part_id + "-D" + std::to_string(index);
}

void write_articulations(pugi::xml_node notations, const Note& note) {
    pugi::xml_node articulations;
    for (const std::string& value : note.articulations) {
        // These do not belong under "articulations": the fermata is written below, the ornaments
        // by write_ornaments.
        if (value == "fermata" || ORNAMENT_KEYS.contains(value)) {
            continue;
        }
        // Created on the first value that needs it, so that a note with only a fermata or
        // ornaments gets no empty container.
        if (!articulations) {
            articulations = notations.append_child("articulations");
        }
        if (value == "marcato") {
            articulations.append_child("strong-accent");
        } else if (is_element_name(value)) {
            articulations.append_child(value.c_str());
        } else {
            add_text(articulations, "other-articulation", value);
        }
    }
    // A search rather than a step of the loop above, so a fermata is written once and after the
    // "articulations" element.
    if (std::find(note.articulations.begin(), note.articulations.end(), "fermata") !=
        note.articulations.end()) {
        notations.append_child("fermata").append_attribute("type").set_value("upright");
    }
}

bool has(const Note& note, std::string_view value) {
    return std::find(note.articulations.begin(), note.articulations.end(), value) !=
           note.articulations.end();
}

void write_tremolo(pugi::xml_node ornaments, const char* type, int strokes) {
    pugi::xml_node tremolo = ornaments.append_child("tremolo");
    tremolo.append_attribute("type").set_value(type);
    tremolo.text().set(strokes);
}

void write_ornaments(pugi::xml_node notations, const Note& note, int tremolo_stop) {
    pugi::xml_node ornaments;
    if (note.tremolo_start > 0 || tremolo_stop > 0) {
        ornaments = notations.append_child("ornaments");
        if (tremolo_stop > 0) {
            write_tremolo(ornaments, "stop", tremolo_stop);
        }
        if (note.tremolo_start > 0) {
            write_tremolo(ornaments, "start", note.tremolo_start);
        }
    }
    for (const std::string& value : note.articulations) {
        if (!ORNAMENT_KEYS.contains(value) || value == "arpeggio" || value == "glissando" ||
            value == "portamento") {
            continue;
        }
        if (!ornaments) {
            ornaments = notations.append_child("ornaments");
        }
        if (value == "tremolo") {
            pugi::xml_node tremolo = ornaments.append_child("tremolo");
            tremolo.append_attribute("type").set_value("single");
            tremolo.text().set("3");
        } else if (const auto found = ORNAMENT_ELEMENTS.find(value);
                   found != ORNAMENT_ELEMENTS.end()) {
            ornaments.append_child(std::string(found->second).c_str());
        } else {
            add_text(ornaments, "other-ornament", value);
        }
    }
    if (const char* line = line_started(note)) {
        pugi::xml_node element = notations.append_child(line);
        element.append_attribute("type").set_value("start");
        element.append_attribute("number").set_value("1");
    }
    if (has(note, "arpeggio")) {
        notations.append_child("arpeggiate");
    }
}

void write_typed(pugi::xml_node parent, const char* name, const char* type,
                 std::optional<int> number = std::nullopt) {
    pugi::xml_node child = parent.append_child(name);
    child.append_attribute("type").set_value(type);
    if (number) {
        child.append_attribute("number").set_value(*number);
    }
}

bool tone_among(const std::vector<Pitch>& tones, const Pitch& tone) {
    return std::find(tones.begin(), tones.end(), tone) != tones.end();
}

// The ties of one tone of the note. A note that ends one tie and starts the
// next has its stop first, in the order the music happens.
void write_ties(pugi::xml_node parent, const char* name, const Note& note, const Pitch& tone) {
    if (note.tie_stop &&
        (note.tie_stop_pitches.empty() || tone_among(note.tie_stop_pitches, tone))) {
        write_typed(parent, name, "stop");
    }
    if (note.tie_start &&
        (note.tie_start_pitches.empty() || tone_among(note.tie_start_pitches, tone))) {
        write_typed(parent, name, "start");
    }
}

// A group of one event starts and stops on it, in that order. The start
// says how the group is printed when the source said so.
void write_tuplet_bracket(pugi::xml_node notations, const TupletBracket& tuplet,
                          const TupletDisplay& display) {
    if (tuplet.start) {
        write_typed(notations, "tuplet", "start", 1);
        pugi::xml_node start = notations.last_child();
        if (!display.bracket.empty()) {
            start.append_attribute("bracket").set_value(display.bracket.c_str());
        }
        if (!display.number.empty()) {
            start.append_attribute("show-number").set_value(display.number.c_str());
        }
    }
    if (tuplet.stop) {
        write_typed(notations, "tuplet", "stop", 1);
    }
}

// The marks that only a chord's first tone carries, and the tone's fingering.
struct FirstToneMarks {
    SlurMarks slurs{};
    EventMarks neighbours{};
    std::string_view fingering{};
};

// The fingering of each tone of `note`: one word per tone when the text has
// as many words as the chord has tones, else the whole text on the first.
std::vector<std::string_view> tone_fingerings(const Note& note) {
    std::vector<std::string_view> out(note.pitches.size());
    if (!note.fingering) {
        return out;
    }
    const std::string_view text = *note.fingering;
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        if (end > start) {
            words.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    if (words.size() == out.size() && out.size() > 1) {
        return words;
    }
    out[0] = text;
    return out;
}

void write_notations(pugi::xml_node element, const Note& note, const Pitch& tone,
                     const FirstToneMarks& marks) {
    pugi::xml_node notations = element.append_child("notations");
    write_ties(notations, "tied", note, tone);
    if (marks.slurs.stop) {
        write_typed(notations, "slur", "stop", marks.slurs.stop);
    }
    if (marks.slurs.start) {
        write_typed(notations, "slur", "start", marks.slurs.start);
    }
    write_tuplet_bracket(notations, marks.neighbours.tuplet, note.tuplet_display);
    if (const char* line = marks.neighbours.line_stop) {
        write_typed(notations, line, "stop", 1);
    }
    write_articulations(notations, note);
    write_ornaments(notations, note, marks.neighbours.tremolo_stop);
    if (!marks.fingering.empty()) {
        add_text(notations.append_child("technical"), "fingering", std::string(marks.fingering));
    }
    if (!notations.first_child()) {
        element.remove_child(notations);
    }
}

// A rest's notations hold only the tuplet bracket it begins or ends.
void write_notations_of_rest(pugi::xml_node element, const TupletBracket& tuplet,
                             const TupletDisplay& display) {
    write_tuplet_bracket(element.append_child("notations"), tuplet, display);
}

// Silent time the score does not print goes out as a forward where a
// forward says all: a plain or dotted value outside a tuplet, which a
// reader fills again with the same value. A hidden rest inside a tuplet or
// with two dots keeps its value as an unprinted rest instead, and so does
// one after grace notes (where the staff's main note stands on the other
// staff of a piano part): grace notes followed by no note or rest of their
// voice are dropped by other readers.
bool written_as_forward(const Rest* rest, bool after_grace) {
    return rest != nullptr && rest->hidden && !after_grace && !rest->double_dotted &&
           rest->tuplet_actual == 1 && rest->tuplet_normal == 1;
}

}  // namespace

// Tells whether a free text from the model can serve as an element name, since pugixml does not
// check the names it is given and a bad one would make the document unreadable. "sfz" passes; an
// empty text, "8va" with its leading digit and anything with a blank do not.
bool is_element_name(const std::string& name) {
    if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
}

// Names the staff in the directions written after `before` (all of the
// measure's when it is null), so that they stay with their staff.
void name_staff_of_directions(pugi::xml_node measure, pugi::xml_node before, int staff_number) {
    // A null `before` means the measure was empty when the event began, so its first child is
    // already one of the new directions.
    pugi::xml_node item = before ? before.next_sibling() : measure.first_child();
    for (; item; item = item.next_sibling()) {
        add_text(item, "staff", std::to_string(staff_number));
    }
}

const char* line_started(const Note& note) {
    return has(note, "glissando") ? "glissando" : has(note, "portamento") ? "slide" : nullptr;
}

long long write_event(pugi::xml_node measure, const Event& event, const EventContext& context,
                      const EventMarks& marks) {
    const long long duration = (event.length() * (context.divisions * 4)).floor();
    if (written_as_forward(event.as_rest(), marks.after_grace)) {
        pugi::xml_node forward = measure.append_child("forward");
        add_text(forward, "duration", std::to_string(duration));
        add_text(forward, "voice", std::to_string(context.voice_position));
        if (context.staff_number > 0) {
            add_text(forward, "staff", std::to_string(context.staff_number));
        }
        return duration;
    }
    const Note* note = event.as_note();
    const pugi::xml_node before = measure.last_child();
    if (note != nullptr) {
        write_harmony(measure, note->chord_symbol.value_or(""));
        for (const std::string& more : note->more_chord_symbols) {
            write_harmony(measure, more);
        }
        if (note->text) {
            write_words(measure, *note->text);
        }
        for (const std::string& more : note->more_texts) {
            write_words(measure, more);
        }
        for (const std::string& mark : note->dynamics) {
            write_dynamics(measure, mark);
        }
        write_hairpin(measure, *note);
        if (!note->octave_shift_start.empty()) {
            write_octave_shift(measure, note->octave_shift_start);
        }
        if (note->pedal_start) {
            write_pedal(measure, "start");
        }
    }
    if (context.staff_number > 0) {
        name_staff_of_directions(measure, before, context.staff_number);
    }
    const bool grace = event.is_grace();
    const std::size_t count = note != nullptr ? note->pitches.size() : 1;
    const std::vector<std::string_view> fingerings =
        note != nullptr ? tone_fingerings(*note) : std::vector<std::string_view>{};
    SlurMarks slurs;
    if (note != nullptr && context.slurs != nullptr) {
        slurs = context.slurs->note(context.voice_position, note->slur_stop, note->slur_start,
                                    marks.time);
    }
    for (std::size_t index = 0; index < count; ++index) {
        pugi::xml_node element = measure.append_child("note");
        if (const Rest* rest = event.as_rest(); rest != nullptr && rest->hidden) {
            element.append_attribute("print-object").set_value("no");
        }
        if (grace) {
            write_grace(element, *note);
        }
        if (index > 0) {
            element.append_child("chord");
        }
        if (note == nullptr) {
            element.append_child("rest");
        } else {
            write_pitch(element, note->pitches[index], context);
        }
        if (!grace) {
            add_text(element, "duration", std::to_string(duration));
        }
        if (note != nullptr) {
            write_ties(element, "tie", *note, note->pitches[index]);
        }
        if (note != nullptr && context.staff.percussion) {
            element.append_child("instrument")
                .append_attribute("id")
                .set_value(instrument_id(note->pitches[index], context).c_str());
        }
        add_text(element, "voice", std::to_string(context.voice_position));
        add_text(element, "type",
                 std::string(TYPE_NAMES[static_cast<std::size_t>(event.duration())]));
        for (int dot = 0; dot < event.dots(); ++dot) {
            element.append_child("dot");
        }
        if (note != nullptr) {
            if (const std::string_view sign = printed_accidental(*note, index, context);
                !sign.empty()) {
                add_text(element, "accidental", std::string(sign));
            }
        }
        if (event.tuplet_actual() != 1 || event.tuplet_normal() != 1) {
            pugi::xml_node modification = element.append_child("time-modification");
            add_text(modification, "actual-notes", std::to_string(event.tuplet_actual()));
            add_text(modification, "normal-notes", std::to_string(event.tuplet_normal()));
        }
        if (note != nullptr && context.voice.stem_direction != "auto") {
            add_text(element, "stem", context.voice.stem_direction);
        }
        if (context.staff_number > 0) {
            add_text(element, "staff", std::to_string(context.staff_number));
        }
        if (note == nullptr) {
            if (marks.tuplet.start || marks.tuplet.stop) {
                write_notations_of_rest(element, marks.tuplet, event.tuplet_display());
            }
            continue;
        }
        FirstToneMarks tone = index == 0 ? FirstToneMarks{slurs, marks} : FirstToneMarks{};
        tone.fingering = fingerings[index];
        write_notations(element, *note, note->pitches[index], tone);
        if (index == 0 && slurs.start) {
            context.slurs->started(
                element.child("notations").find_child_by_attribute("slur", "type", "start"));
        }
        if (index == 0) {
            write_lyric_elements(element, lyric_lines(*note), marks.extenders);
        }
    }
    if (note != nullptr && (note->octave_shift_stop || note->pedal_stop)) {
        const pugi::xml_node last = measure.last_child();
        write_line_ends(measure, *note);
        if (context.staff_number > 0) {
            name_staff_of_directions(measure, last, context.staff_number);
        }
    }
    return duration;
}

long long document_divisions(const Score& score) {
    // Far beyond any real score's needs, well within a 32-bit reader's count.
    constexpr long long MOST_DIVISIONS = 1'000'000;
    long long divisions = DIVISIONS;
    for (const Staff& staff : score.staves) {
        for (const Voice& voice : staff.voices) {
            for (const Measure& measure : voice.measures) {
                for (const Event& event : measure.events) {
                    const long long needed = (event.length() * 4).denominator();
                    if (divisions % needed != 0) {
                        const long long wider = std::lcm(divisions, needed);
                        divisions = wider <= MOST_DIVISIONS ? wider : divisions;
                    }
                }
            }
        }
    }
    return divisions;
}

// Gives the percussion map with an entry for each pitch the staff uses, so that instrument_id can
// find them all. It starts from the staff's own map, or the default one if that is empty, and adds
// what is missing in any voice.
std::vector<std::pair<std::string, int>> effective_percussion_map(const Staff& staff) {
    std::vector<std::pair<std::string, int>> map =
        staff.percussion_map.empty() ? DEFAULT_PERCUSSION_MAP : staff.percussion_map;
    for (const Voice& voice : staff.voices) {
        for (const Measure& measure : voice.measures) {
            for (const Event& event : measure.events) {
                const Note* note = event.as_note();
                for (const Pitch& pitch : note != nullptr ? note->pitches : std::vector<Pitch>{}) {
                    const std::string key = pitch_key(pitch);
                    // The lookup also sees entries added on the way, so a pitch that occurs many
                    // times is added once.
                    if (!percussion_lookup(map, key)) {
                        // An added pitch sounds as its own MIDI key, held within MIDI's 0 to 127:
                        // a key of 130 becomes 127.
                        map.emplace_back(key, std::clamp(pitch.midi_key(), 0, 127));
                    }
                }
            }
        }
    }
    // Sorted only after all additions, because the instrument ids come from the positions; the
    // order then does not depend on where in the music a pitch first occurs.
    std::sort(map.begin(), map.end());
    return map;
}

}  // namespace brevino::musicxml_detail
