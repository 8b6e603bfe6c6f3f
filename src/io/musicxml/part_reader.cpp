#include "io/musicxml/part_reader.h"

#include <algorithm>
#include <numeric>

#include "core/catalogues/percussion.h"
#include "core/model/clef_changes.h"
#include "io/musicxml/measure_marks.h"
#include "io/musicxml/musicxml_error.h"
#include "io/musicxml/navigation_words.h"
#include "io/musicxml/placed_directions.h"
#include "io/musicxml/rhythm_values.h"
#include "io/musicxml/silent_time.h"
#include "io/musicxml/xml_access.h"

namespace brevino {
namespace {

// Only these four pairs of sign and line are known; the empty result tells _read_clef to leave the
// clef as it is.
std::string clef_name(const std::string& sign, const std::string& line) {
    if (sign == "G" && line == "2") {
        return "treble";
    }
    if (sign == "F" && line == "4") {
        return "bass";
    }
    if (sign == "C" && line == "3") {
        return "alto";
    }
    if (sign == "C" && line == "4") {
        return "tenor";
    }
    return "";
}

// Only commas separate numbers and white space is dropped, so "1, 2" gives 1 and 2. A piece that
// is no whole number is left out without affecting the others.
std::vector<int> volta_numbers(const std::string& text) {
    std::vector<int> numbers;
    std::string piece;
    const auto flush = [&] {
        if (const std::optional<int> number = xml::parse_int(piece)) {
            numbers.push_back(*number);
        }
        piece.clear();
    };
    for (const char c : text) {
        if (c == ',') {
            flush();
        } else if (std::isspace(static_cast<unsigned char>(c)) == 0) {
            piece += c;
        }
    }
    // The last number has no comma after it, so it is still waiting in the piece.
    flush();
    return numbers;
}

std::string end_barline(const std::vector<pugi::xml_node>& barlines) {
    std::string style = "normal";
    bool backward = false;
    for (const pugi::xml_node& barline : barlines) {
        const std::string bar_style = xml::child_text(barline, "bar-style");
        if (bar_style == "light-heavy") {
            style = "final";
        } else if (bar_style == "light-light") {
            style = "double";
        } else if (bar_style == "dotted") {
            style = "dotted";
        }
        for (const pugi::xml_node& repeat : xml::children(barline, "repeat")) {
            backward = backward || xml::attribute_view(repeat, "direction") == "backward";
        }
    }
    return backward ? "repeat_end" : style;
}

bool has_repeat(const std::vector<pugi::xml_node>& barlines, std::string_view direction) {
    for (const pugi::xml_node& barline : barlines) {
        for (const pugi::xml_node& repeat : xml::children(barline, "repeat")) {
            if (xml::attribute_view(repeat, "direction") == direction) {
                return true;
            }
        }
    }
    return false;
}

// How the measure's barlines end a volta: "stop", "discontinue" (left open)
// or "" when they end none.
std::string volta_end(const std::vector<pugi::xml_node>& barlines) {
    for (const pugi::xml_node& barline : barlines) {
        for (const pugi::xml_node& ending : xml::children(barline, "ending")) {
            std::string type = xml::attribute(ending, "type");
            if (type == "stop" || type == "discontinue") {
                return type;
            }
        }
    }
    return "";
}

// One string of a tablature staff; nothing when its octave or alter is no
// whole number.
std::optional<int> tuning_note(const pugi::xml_node& staff_tuning) {
    // The result is (octave + 1) * 12 + pitch class + alter. A missing octave counts as 2 and a
    // missing alter as 0.
    const std::string step = xml::child_text(staff_tuning, "tuning-step");
    const std::string octave_text = xml::child_text(staff_tuning, "tuning-octave");
    const std::string alter_text = xml::child_text(staff_tuning, "tuning-alter");
    const std::optional<int> octave = octave_text.empty() ? 2 : xml::parse_int(octave_text);
    const std::optional<int> alter = alter_text.empty() ? 0 : xml::parse_int(alter_text);
    if (!octave || !alter) {
        return std::nullopt;
    }
    const std::string letter = step.empty() ? "e" : step;
    // A step that is not a single letter from a to g keeps pitch class 4: with octave 2 and no
    // alter that gives 3 * 12 + 4 = 40.
    int pitch_class = 4;
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(letter[0])));
    if (letter.size() == 1 && c >= 'a' && c <= 'g') {
        pitch_class = step_class(c);
    }
    // The sum is made in long long and clamped, so that even an extreme octave or alter fits the
    // int returned.
    return static_cast<int>(std::clamp(
        (static_cast<long long>(*octave) + 1) * 12 + pitch_class + *alter, -1000000LL, 1000000LL));
}

// Ordering of voice identifiers: whole numbers first by value, then the rest as text.
bool voice_before(const std::string& a, const std::string& b) {
    const std::optional<int> number_a = xml::parse_int(a);
    const std::optional<int> number_b = xml::parse_int(b);
    if (number_a && number_b) {
        // By value "2" comes before "10", which a comparison of texts would turn round. Two
        // different texts for the same number fall back to text order, so that distinct
        // identifiers never count as equal.
        return *number_a != *number_b ? *number_a < *number_b : a < b;
    }
    if (number_a || number_b) {
        // Exactly one of the two is a number here, and it goes first.
        return number_a.has_value();
    }
    return a < b;
}

// The numerator of a "beats" text: "5", or "3+2" for a composite signature
// whose groups are kept. Zero, negative or unreadable values give nothing.
struct TimeBeats {
    int numerator = 0;
    std::vector<int> groups{};
};

// Splits at each plus: "3+2" gives the groups 3 and 2 and the numerator 5. One bad group rejects
// the whole text.
std::optional<TimeBeats> time_beats(const std::string& text) {
    TimeBeats beats;
    std::size_t start = 0;
    // The bound includes the end of the text, so the empty piece after a trailing plus is parsed
    // too instead of being passed over.
    while (start <= text.size()) {
        const std::size_t plus = std::min(text.find('+', start), text.size());
        const std::optional<int> group = xml::parse_int(text.substr(start, plus - start));
        // The groups may add up to 1000 at most. Subtracting from the limit, rather than adding to
        // the sum, keeps a huge group from overflowing.
        if (!group || *group <= 0 || *group > 1000 - beats.numerator) {
            return std::nullopt;
        }
        beats.numerator += *group;
        beats.groups.push_back(*group);
        start = plus + 1;
    }
    // A plain "5" is no composite signature, so its single group is not kept.
    if (beats.groups.size() == 1) {
        beats.groups.clear();
    }
    return beats;
}

// A signature of several beat and beat-type pairs (2/4 + 3/8) joins them
// over their common beat type as one composite signature (4+3/8), so that
// the measure holds the sum. `numerator`, `denominator` and `groups` come in
// holding the first pair; a pair that is not whole positive numbers, or a
// sum beyond any real meter, leaves them as they are.
void read_further_time_pairs(const pugi::xml_node& time, int& numerator, int& denominator,
                             std::vector<int>& groups) {
    std::vector<std::pair<TimeBeats, int>> pairs;
    std::optional<TimeBeats> beats;
    for (pugi::xml_node child = time.first_child(); child; child = child.next_sibling()) {
        const std::string_view name = xml::local_name(child);
        if (name == "beats") {
            beats = time_beats(xml::text(child));
        } else if (name == "beat-type" && beats) {
            const std::optional<int> type = xml::parse_int(xml::text(child));
            if (!type || *type <= 0 || *type > 128) {
                return;
            }
            pairs.emplace_back(*beats, *type);
            beats.reset();
        }
    }
    if (pairs.size() < 2) {
        return;
    }
    long long common = 1;
    for (const auto& [pair_beats, type] : pairs) {
        common = std::lcm(common, static_cast<long long>(type));
    }
    std::vector<int> joined;
    long long sum = 0;
    for (const auto& [pair_beats, type] : pairs) {
        const long long scale = common / type;
        const std::vector<int> pieces =
            pair_beats.groups.empty() ? std::vector<int>{pair_beats.numerator} : pair_beats.groups;
        for (const int piece : pieces) {
            sum += piece * scale;
            joined.push_back(static_cast<int>(piece * scale));
        }
    }
    if (common > 128 || sum > 1000) {
        return;
    }
    numerator = static_cast<int>(sum);
    denominator = static_cast<int>(common);
    groups = std::move(joined);
}

// `event` again as several tied notes (or rests) whose values add up to
// `length` exactly, for a length that no single note value has (5/4); empty
// when no such values fit. The first piece keeps the identity and the marks
// at the note's start; the last the tie and slur that leave it.
std::vector<Event> tied_pieces(const Event& event, Fraction length) {
    const std::vector<RhythmValue> values = values_filling(length);
    Fraction sum = 0;
    for (const RhythmValue& value : values) {
        sum += value.length();
    }
    if (values.size() < 2 || sum != length) {
        return {};
    }
    std::vector<Event> pieces;
    for (std::size_t index = 0; index < values.size(); ++index) {
        const RhythmValue& value = values[index];
        const bool first = index == 0;
        const bool last = index + 1 == values.size();
        if (const Rest* rest = event.as_rest()) {
            RestFields fields = *rest;
            fields.id = first ? rest->id : std::string();
            fields.clef_before = first ? rest->clef_before : std::nullopt;
            fields.duration = value.duration;
            fields.dotted = value.dotted;
            fields.double_dotted = false;
            fields.tuplet_actual = value.tuplet_actual;
            fields.tuplet_normal = value.tuplet_normal;
            pieces.push_back(Event(Rest(std::move(fields))));
            continue;
        }
        const Note& note = event.note();
        NoteFields fields = first ? NoteFields(note) : NoteFields{.pitches = note.pitches};
        fields.duration = value.duration;
        fields.dotted = value.dotted;
        fields.double_dotted = false;
        fields.tuplet_actual = value.tuplet_actual;
        fields.tuplet_normal = value.tuplet_normal;
        set_fragment_ends(fields, note, first, last);
        pieces.push_back(Event(Note(std::move(fields))));
    }
    return pieces;
}

// The stem directions a voice's notes give, as bits.
constexpr unsigned STEM_UP = 1;
constexpr unsigned STEM_DOWN = 2;

// Whether a note element is printed: print-object="no" hides it.
bool printed(const pugi::xml_node& note) {
    return xml::attribute_view(note, "print-object") != "no";
}

}  // namespace

// All three references are kept, so what they refer to must outlive the reader.
PartReader::PartReader(const PartInfo& info, std::optional<long long>& tempo,
                       std::vector<ImportMessage>& warnings)
    : info_(info), tempo_(tempo), warnings_(warnings) {}

Staff PartReader::read(const pugi::xml_node& part, int number, int part_staff) {
    number_ = number;
    part_staff_ = part_staff;
    int position = 0;
    const std::vector<pugi::xml_node> part_measures = xml::children(part, "measure");
    measure_count_ = part_measures.size();
    for (const pugi::xml_node& measure : part_measures) {
        ++position;
        // A failure names the staff and measure, so that the user can find
        // the place in the source file.
        try {
            _read_measure(measure, position);
        } catch (const MusicXMLError& error) {
            if (!error.message() || error.message()->part != 0) {
                throw;
            }
            ImportMessage located = *error.message();
            located.part = number_;
            located.part_name = info_.name;
            located.measure = position;
            throw MusicXMLError(std::move(located));
        } catch (const std::overflow_error&) {
            // Tuplets of many kinds in one measure: exact lengths would need
            // numbers beyond 64 bits.
            ImportMessage located{"lengths_too_complex"};
            located.part = number_;
            located.part_name = info_.name;
            located.measure = position;
            throw MusicXMLError(std::move(located));
        } catch (const std::invalid_argument& error) {
            ImportMessage located = model_message(error.what());
            located.part = number_;
            located.part_name = info_.name;
            located.measure = position;
            throw MusicXMLError(std::move(located));
        }
    }
    measures_.sort(voice_before);
    CowVector<Voice> voices;
    for (auto& [id, measures] : measures_) {
        const unsigned* stems = stems_.find(id);
        const unsigned seen = stems != nullptr ? *stems : 0;
        const std::string stem = seen == STEM_UP ? "up" : seen == STEM_DOWN ? "down" : "auto";
        voices.push_back(Voice(static_cast<int>(voices.size()) + 1,
                               CowVector<Measure>(std::move(measures)), stem));
    }
    if (voices.empty()) {
        voices.push_back(Voice());
    }
    return Staff(StaffFields{.number = number,
                             .name = info_.name,
                             .clef = staff_clef_,
                             .key_signature = staff_key_,
                             .voices = std::move(voices),
                             .midi_program = info_.midi_program,
                             .transposition = transposition_,
                             .percussion = info_.percussion || unpitched_read_,
                             .percussion_map = percussion_map_,
                             .notation_style = notation_style_,
                             .tuning = tuning_,
                             .volume = info_.volume,
                             .pan = info_.pan});
}

void PartReader::_read_measure(const pugi::xml_node& measure, int position) {
    children_.clear();
    std::vector<pugi::xml_node>& barlines = barlines_;
    barlines.clear();
    // Words, signs and sounds lie in the directions and barlines, never
    // inside a note, so the search for them skips the notes.
    std::vector<pugi::xml_node>& outside_notes = outside_notes_;
    outside_notes.clear();
    // The measure's first attributes, which set its bar facts.
    std::optional<AttributeParts> attributes;
    notes_in_measure_ = 0;
    for (pugi::xml_node item = measure.first_child(); item; item = item.next_sibling()) {
        if (item.type() != pugi::node_element) {
            continue;
        }
        const std::string_view name = xml::local_name(item);
        children_.push_back({item, name});
        if (name == "note") {
            ++notes_in_measure_;
            continue;
        }
        outside_notes.push_back(item);
        if (name == "barline") {
            barlines.push_back(item);
        } else if (name == "attributes") {
            AttributeParts parts = _attribute_parts(item);
            children_.back().clef = parts.clef;
            std::string joined;
            const std::optional<int> staves = xml::parse_int(xml::text_view(parts.staves, joined));
            staves_ = std::max(staves_, std::min(staves.value_or(1), MAX_PART_STAVES));
            if (!attributes) {
                attributes = std::move(parts);
            } else {
                // A key or time given later in the measure, such as one for
                // the second staff after a backup, still holds for it.
                attributes->key = attributes->key ? attributes->key : parts.key;
                attributes->time = attributes->time ? attributes->time : parts.time;
            }
        }
    }
    _read_voltas(barlines);
    Measure values;
    // A clef change after the previous measure's last note stands at this
    // measure's start, as one at the barline would.
    measure_clef_ = std::nullopt;
    if (pending_clef_) {
        measure_clef_ = pending_clef_;
        clef_ = *pending_clef_;
        pending_clef_.reset();
    }
    if (attributes) {
        _read_attributes(*attributes, position, values);
    }
    implicit_ = xml::attribute_view(measure, "implicit") == "yes";
    const MeasureMarks marks = measure_marks(outside_notes);
    _read_tempo(marks.sounds);
    MeasureEvents events;
    _read_content(position, events);

    if (position == 1 && measure_clef_) {
        staff_clef_ = *measure_clef_;
    } else {
        values.clef_change = measure_clef_;
    }
    values.number = position;
    values.numerator = numerator_;
    values.denominator = denominator_;
    values.numerator_groups = numerator_groups_;
    values.time_symbol = time_symbol_;
    values.end_barline = end_barline(barlines);
    values.volta_numbers = voltas_;
    const std::string volta_ending = volta_end(barlines);
    values.volta_open = !voltas_.empty() && volta_ending == "discontinue";
    values.navigation_jump = navigation_jump_from_words(marks.words);
    values.navigation_marker = navigation_marker_from_words(marks.words_and_rehearsals);
    read_navigation_sounds(marks.sounds, values);
    values.rehearsal_mark = marks.rehearsal;
    if (position == 1 && xml::attribute_view(measure, "implicit") == "yes") {
        Fraction longest = 0;
        for (const auto& [id, list] : events) {
            Fraction total = 0;
            for (const Event& event : list) {
                total += event.length();
            }
            longest = std::max(longest, total);
        }
        if (longest > 0) {
            values.capacity_override_numerator = static_cast<int>(longest.numerator());
            values.capacity_override_denominator = static_cast<int>(longest.denominator());
        }
    }
    _append_measures(position, std::move(values), events);

    if (position > 1 && has_repeat(barlines, "forward")) {
        for (auto& [id, measures] : measures_) {
            Measure& previous = measures[measures.size() - 2];
            previous.end_barline =
                previous.end_barline == "repeat_end" ? "repeat_both" : "repeat_start";
        }
    }
    if (!volta_ending.empty()) {
        voltas_.clear();
    }
}

void PartReader::_read_voltas(const std::vector<pugi::xml_node>& barlines) {
    for (const pugi::xml_node& barline : barlines) {
        for (const pugi::xml_node& ending : xml::children(barline, "ending")) {
            const std::string_view type = xml::attribute_view(ending, "type");
            if (!type.empty() && type != "start") {
                continue;
            }
            std::vector<int> numbers = volta_numbers(xml::attribute(ending, "number"));
            if (!numbers.empty()) {
                voltas_ = std::move(numbers);
                return;
            }
        }
    }
}

void PartReader::_read_attributes(const AttributeParts& attributes, int position, Measure& values) {
    if (const pugi::xml_node divisions = attributes.divisions) {
        divisions_ = xml::parse_int(xml::text(divisions)).value_or(1);
    }
    if (const pugi::xml_node key = attributes.key) {
        const std::string fifths_text = xml::child_text(key, "fifths");
        if (const std::optional<int> fifths =
                fifths_text.empty() ? 0 : xml::parse_int(fifths_text)) {
            key_ = *fifths;
            if (position == 1) {
                staff_key_ = key_;
            } else {
                values.key_signature_change = key_;
            }
        }
    }
    if (const pugi::xml_node time = attributes.time) {
        // A zero or negative value would make the measure's capacity
        // meaningless, so it ends the reading like any other non-number.
        const std::optional<TimeBeats> beats = time_beats(xml::child_text(time, "beats"));
        if (beats) {
            numerator_ = beats->numerator;
            numerator_groups_ = beats->groups;
            const std::optional<int> beat_type = xml::parse_int(xml::child_text(time, "beat-type"));
            if (beat_type && *beat_type > 0) {
                denominator_ = *beat_type;
            }
            read_further_time_pairs(time, numerator_, denominator_, numerator_groups_);
            const std::string symbol = xml::attribute(time, "symbol");
            time_symbol_ = symbol == "common" || symbol == "cut" ? symbol : std::string();
        }
        values.time_signature_explicit = position > 1;
    }
    for (const pugi::xml_node& transpose : attributes.transposes) {
        const std::string chromatic = xml::child_text(transpose, "chromatic");
        if (const std::optional<int> value = chromatic.empty() ? 0 : xml::parse_int(chromatic)) {
            transposition_ = *value;
        }
    }
    std::vector<int> strings;
    for (const pugi::xml_node& staff_tuning :
         xml::children(attributes.staff_details, "staff-tuning")) {
        if (const std::optional<int> note = tuning_note(staff_tuning)) {
            strings.push_back(*note);
        }
    }
    if (!strings.empty()) {
        notation_style_ = "tablature";
        tuning_ = std::move(strings);
    }
}

// Later values overwrite earlier ones, here and across parts, since the tempo is shared. An
// unreadable value leaves the tempo untouched.
void PartReader::_read_tempo(const std::vector<pugi::xml_node>& sounds) {
    for (const pugi::xml_node& sound : sounds) {
        const std::string text = xml::attribute(sound, "tempo");
        if (text.empty()) {
            continue;
        }
        if (const std::optional<double> value = xml::parse_decimal(text)) {
            tempo_ = xml::round_half_even(*value);
        }
    }
}

void PartReader::_read_content(int position, MeasureEvents& events) {
    VoiceTimeline timeline;
    PlacedDirections& placed = placed_;
    // The voice and staff of the last note that is no chord tone: a chord
    // tone belongs with it, and a forward naming neither follows it.
    std::string main_voice = "1";
    std::string unnumbered_voice = "1";
    bool main_here = _on_this_staff({});
    std::string joined;  // the text of an element of mixed content
    staff_event_read_ = false;
    for (const auto& [item, name, clef] : children_) {
        if (name == "note") {
            const NoteParts parts = note_parts(item);
            std::string_view voice = xml::text_view(parts.voice, joined);
            const bool here = parts.chord ? main_here : _on_this_staff(parts.staff);
            if (voice.empty() && !parts.chord && here) {
                // A file without voice numbers that goes back over notes
                // of this staff writes another voice there.
                while (timeline.behind(unnumbered_voice)) {
                    unnumbered_voice = std::to_string(std::stoi(unnumbered_voice) + 1);
                }
                voice = unnumbered_voice;
            } else if (voice.empty()) {
                voice = parts.chord ? std::string_view(main_voice) : std::string_view("1");
            }
            if (!parts.chord) {
                if (main_voice != voice) {
                    main_voice = voice;
                }
                main_here = here;
            }
            if (!here) {
                if (!parts.chord && !parts.grace) {
                    // Another staff's note still moves the reading position on.
                    timeline.elsewhere(voice, _length_of(parts.duration));
                }
            } else {
                _read_note(parts, voice, printed(item), position, timeline, events);
                if (!parts.chord) {
                    placed.note_read(voice);
                }
            }
            staff_event_read_ = staff_event_read_ || here;
        } else if ((name == "harmony" || name == "direction" || name == "figured-bass") &&
                   !_on_this_staff(xml::child(item, "staff"))) {
            continue;
        } else if (name == "harmony" || name == "direction" || name == "figured-bass") {
            if (name == "figured-bass") {
                _warn(ImportMessage{"import_figured_bass_as_text"}, position);
            }
            const Fraction time = timeline.position() + direction_offset(item, divisions_);
            placed.add(item, std::max(time, Fraction(0)),
                       xml::text_view(xml::child(item, "voice"), joined));
        } else if (name == "attributes") {
            _read_clef(clef);
        } else if (name == "backup") {
            timeline.backup(_length_of(xml::child(item, "duration")));
        } else if (name == "forward") {
            std::string_view voice = xml::text_view(xml::child(item, "voice"), joined);
            voice = voice.empty() ? std::string_view(main_voice) : voice;
            const pugi::xml_node staff = xml::child(item, "staff");
            const Fraction length = _length_of(xml::child(item, "duration"));
            if (staff ? _on_this_staff(staff) : main_here) {
                timeline.forward(voice, length);
            } else {
                timeline.elsewhere(voice, length);
            }
        }
    }
    if (!placed.empty()) {
        placed.attach(events, main_voice);
    }
    if (pending_clef_ && !staff_event_read_) {
        // Nothing of this staff in the measure: the change holds from its start.
        measure_clef_ = pending_clef_;
        clef_ = *pending_clef_;
        pending_clef_.reset();
    }
    for (const auto& [voice, gap] : timeline.trailing_gaps(Fraction(numerator_, denominator_))) {
        append_rests(events[voice], gap, true);
    }
}

bool PartReader::_on_this_staff(const pugi::xml_node& staff) const {
    if (part_staff_ == 0) {
        return true;
    }
    // A missing or unreadable staff number counts as 1.
    return xml::parse_int(xml::text(staff)).value_or(1) == part_staff_;
}

PartReader::AttributeParts PartReader::_attribute_parts(const pugi::xml_node& attributes) const {
    AttributeParts parts;
    // For key, time and clef, one numbered for the staff read wins over one
    // for every staff, in whichever order the file writes them.
    AttributeParts for_all;
    const auto offer = [&](pugi::xml_node AttributeParts::*slot, const pugi::xml_node& child) {
        if (part_staff_ == 0) {
            parts.*slot = parts.*slot ? parts.*slot : child;
            return;
        }
        const std::string_view number = xml::attribute_view(child, "number");
        if (number.empty()) {
            for_all.*slot = for_all.*slot ? for_all.*slot : child;
        } else if (!(parts.*slot) && xml::parse_int(number).value_or(1) == part_staff_) {
            parts.*slot = child;
        }
    };
    const auto first = [&](pugi::xml_node AttributeParts::*slot, const pugi::xml_node& child) {
        parts.*slot = parts.*slot ? parts.*slot : child;
    };
    for (pugi::xml_node child = attributes.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        const std::string_view name = xml::local_name(child);
        if (name == "divisions") {
            first(&AttributeParts::divisions, child);
        } else if (name == "staves") {
            first(&AttributeParts::staves, child);
        } else if (name == "staff-details") {
            first(&AttributeParts::staff_details, child);
        } else if (name == "transpose") {
            parts.transposes.push_back(child);
        } else if (name == "key") {
            offer(&AttributeParts::key, child);
        } else if (name == "time") {
            offer(&AttributeParts::time, child);
        } else if (name == "clef") {
            offer(&AttributeParts::clef, child);
        }
    }
    for (pugi::xml_node AttributeParts::*slot :
         {&AttributeParts::key, &AttributeParts::time, &AttributeParts::clef}) {
        parts.*slot = parts.*slot ? parts.*slot : for_all.*slot;
    }
    return parts;
}

Fraction PartReader::_length_of(const pugi::xml_node& duration) const {
    const std::optional<int> count = xml::parse_int(xml::text(duration));
    // Divisions count the parts of a quarter, so a whole note has four times as many: a duration
    // of 3 with 2 divisions is 3/8. Raising the divisions to at least 1 keeps the denominator from
    // being zero or negative.
    return count ? Fraction(*count, 4LL * std::max(divisions_, 1)) : Fraction(0);
}

void PartReader::_read_note(const NoteParts& parts, std::string_view voice, bool printed,
                            int position, VoiceTimeline& timeline, MeasureEvents& events) {
    NoteElement element = read_note(parts, divisions_);
    // Unpitched notes make a percussion staff, whatever channel the part
    // list gives its instrument.
    unpitched_read_ = unpitched_read_ || (parts.unpitched && !parts.pitch && !parts.rest);
    if (element.cue) {
        _warn(ImportMessage{"import_cue_notes_left_out"}, position);
        if (element.chord) {
            return;  // the chord's first tone left its time already
        }
    }
    if (element.alter_rounded) {
        _warn(ImportMessage{"import_microtone_rounded"}, position);
    }
    if (element.wavy_line) {
        _warn(ImportMessage{"import_wavy_line_as_trill"}, position);
    }
    const Rest* rest = element.event.as_rest();
    const bool hidden = rest != nullptr && (!printed || rest->hidden);
    if (hidden && !rest->hidden) {
        Rest silent = *rest;
        silent.hidden = true;
        element.event = Event(std::move(silent));
    }
    if (element.stem) {
        stems_[voice] |= *element.stem == "up" ? STEM_UP : STEM_DOWN;
    }
    std::vector<Event>& list = events[voice];
    if (list.capacity() == 0) {
        // Room for every note of the measure, so that the list grows once.
        list.reserve(notes_in_measure_);
    }
    _note_percussion_sound(element);
    const Note* added = element.event.as_note();
    const Note* last = list.empty() ? nullptr : list.back().as_note();
    if (element.chord && last != nullptr && added != nullptr) {
        Note merged = *last;
        // Each tone keeps its own tie: the chord's tied tones so far and the
        // new tone's, which construction reduces again to the flag alone
        // where every tone is tied.
        std::vector<Pitch> leaving = tie_start_tones(merged);
        std::vector<Pitch> reaching = tie_stop_tones(merged);
        for (const Pitch& pitch : added->pitches) {
            if (added->tie_start) {
                leaving.push_back(pitch);
            }
            if (added->tie_stop) {
                reaching.push_back(pitch);
            }
        }
        merged.tie_start = !leaving.empty();
        merged.tie_start_pitches = std::move(leaving);
        merged.tie_stop = !reaching.empty();
        merged.tie_stop_pitches = std::move(reaching);
        merged.pitches.insert(merged.pitches.end(), added->pitches.begin(), added->pitches.end());
        merged.printed_accidentals.insert(merged.printed_accidentals.end(),
                                          added->printed_accidentals.begin(),
                                          added->printed_accidentals.end());
        // A slur belongs to the whole chord, whichever tone the file put it on.
        merged.slur_start = merged.slur_start || added->slur_start;
        merged.slur_stop = merged.slur_stop || added->slur_stop;
        // The tones' fingerings are kept side by side, in the chord's order.
        if (added->fingering) {
            merged.fingering =
                merged.fingering ? *merged.fingering + " " + *added->fingering : added->fingering;
        }
        // So does a lyric, which some files put on a later tone.
        const auto has_lyric = [](const Note& note) {
            return note.lyric || !note.more_lyrics.empty();
        };
        if (!has_lyric(merged) && has_lyric(*added)) {
            set_lyric_lines(merged, lyric_lines(*added));
        }
        list.back() = Event(std::move(merged));
        return;
    }
    if (element.chord) {
        list.push_back(std::move(element.event));
        _place_clef(list, list.size() - 1);
        return;
    }
    const Fraction measure_length(numerator_, denominator_);
    // A note placed past the measure's end gets no more silence before it
    // than the measure holds.
    append_rests(list, std::min(timeline.gap_before(voice), measure_length), true);
    // Grace notes take no time of the measure.
    const Fraction written =
        element.written_length.value_or(parts.grace ? Fraction(0) : element.event.length());
    timeline.note(voice, written);
    if (fills_measure(element, measure_length)) {
        const std::size_t first_rest = list.size();
        // A pickup's measure rest fills the pickup, which its length gives.
        const Fraction filled = implicit_ && element.written_length.value_or(0) > 0
                                    ? std::min(*element.written_length, measure_length)
                                    : measure_length;
        append_rests(list, filled, hidden);
        _place_clef(list, first_rest);
        return;
    }
    const std::size_t first = list.size();
    if (element.approximated) {
        const std::vector<Event> pieces = tied_pieces(element.event, *element.approximated);
        if (!pieces.empty()) {
            _warn(ImportMessage{"import_length_tied", {{"value", element.approximated->str()}}},
                  position);
            list.insert(list.end(), pieces.begin(), pieces.end());
            _place_clef(list, first);
            return;
        }
        _warn(ImportMessage{"import_length_approximated",
                            {{"value", element.approximated->str()},
                             {"result", element.event.length().str()}}},
              position);
    }
    list.push_back(std::move(element.event));
    _place_clef(list, first);
}

void PartReader::_read_clef(const pugi::xml_node& clef) {
    if (!clef) {
        return;
    }
    const std::string name =
        clef_name(xml::child_text(clef, "sign"), xml::child_text(clef, "line"));
    if (name.empty()) {
        return;  // an unknown sign (a percussion clef) keeps the clef
    }
    // With treble in force, a bass clef followed by a treble one before any event cancels out and
    // leaves no change.
    if (name == clef_) {
        // The clef in force (or a change taken back before any note): no change.
        pending_clef_.reset();
    } else {
        // A second clef before the next event replaces the first one waiting.
        pending_clef_ = name;
        // Before any event of the staff, the change stands at the measure's
        // start, even where the staff's first note comes later.
        pending_at_start_ = !staff_event_read_;
    }
}

void PartReader::_place_clef(std::vector<Event>& list, std::size_t index) {
    // An index past the end means that no event was added, so the clef goes on waiting.
    if (!pending_clef_ || index >= list.size()) {
        return;
    }
    if (index == 0 || pending_at_start_) {
        // Before a voice's first event at the measure's start: the change
        // stands at the barline.
        measure_clef_ = pending_clef_;
    } else {
        // Inside the measure the change is tied to the event it precedes, which is replaced by one
        // carrying the clef.
        list[index] = with_clef_before(list[index], pending_clef_);
    }
    // The clef in force changes only on placement, so that _read_clef compares new clefs with the
    // one that really holds.
    clef_ = *pending_clef_;
    pending_clef_.reset();
}

// Applies only to notes of a percussion part whose instrument has a sound in the part list.
void PartReader::_note_percussion_sound(const NoteElement& element) {
    const Note* added = element.event.as_note();
    if (!info_.percussion || added == nullptr || !info_.sounds.contains(element.instrument)) {
        return;
    }
    const std::string key = pitch_key(added->pitches.front());
    const int sound = info_.sounds.at(element.instrument);
    auto found = std::find_if(percussion_map_.begin(), percussion_map_.end(),
                              [&](const auto& entry) { return entry.first == key; });
    // The map holds one entry for each pitch key: a later sound replaces the earlier one but keeps
    // its position.
    if (found != percussion_map_.end()) {
        found->second = sound;
    } else {
        percussion_map_.emplace_back(key, sound);
    }
}

// Staff and measure are filled in before the comparison, so the same message is dropped only when
// repeated within one measure; in another measure it is reported again.
void PartReader::_warn(ImportMessage message, int position) {
    message.part = number_;
    message.part_name = info_.name;
    message.measure = position;
    if (std::find(warnings_.begin(), warnings_.end(), message) == warnings_.end()) {
        warnings_.push_back(std::move(message));
    }
}

void PartReader::_append_measures(int position, Measure values, MeasureEvents& events) {
    // New voices are registered in the order of their texts, whatever
    // order their notes came in.
    events.sort();
    for (const auto& [id, list] : events) {
        measures_[id];
    }
    if (measures_.empty()) {
        measures_["1"];
    }
    // A voice that starts late gets empty measures with the bar facts of
    // the voice read from the start: the time signature of those measures,
    // not the one in force where the voice starts.
    const std::vector<Measure>& first = measures_.begin()->second;
    std::size_t left = measures_.size();
    for (auto& [id, measures] : measures_) {
        if (measures.capacity() == 0) {
            // Room for every measure of the part: growing would move each
            // measure read so far again.
            measures.reserve(measure_count_);
        }
        while (static_cast<int>(measures.size()) < position - 1) {
            Measure padding = first[measures.size()];
            padding.events.clear();
            measures.push_back(std::move(padding));
        }
        // The last voice takes the bar facts themselves, the others a copy.
        Measure measure = --left == 0 ? std::move(values) : values;
        if (std::vector<Event>* found = events.find(id)) {
            measure.events = std::move(*found);
        }
        measures.push_back(std::move(measure));
    }
}

}  // namespace brevino
