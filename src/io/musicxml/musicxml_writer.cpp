// The document frame: header, part list with MIDI instruments, and the
// measures of each part with attributes, directions and barlines.
#include "io/musicxml/musicxml_writer.h"
#include "io/native/native_bounds.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>
#include <utility>

#include "core/catalogues/instruments.h"
#include "core/catalogues/percussion.h"
#include "core/files/pending_file.h"
#include "core/files/utf8_path.h"
#include "core/model/clef_changes.h"
#include "core/model/navigation.h"
#include "io/musicxml/musicxml_writer_detail.h"
#include "io/musicxml/mxl_archive.h"

#ifndef BREVINO_VERSION
// Fallback for a build that does not define the macro itself. The value ends up in the header's
// "software" element, after the program's name.
#define BREVINO_VERSION "0.0.0"
#endif

namespace brevino {
namespace {

using namespace musicxml_detail;

// Sent to the output as raw text ahead of the tree that pugixml saves. The 4.0 named here goes
// with the root's version attribute in musicxml_bytes, so the two must change together.
constexpr const char* DOCTYPE =
    "<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 4.0 Partwise//EN\" "
    "\"http://www.musicxml.org/dtds/partwise.dtd\">";

// Counted from 1, as MusicXML numbers channels; 10 is left out because write_score_part gives it
// to percussion staves.
constexpr std::array<int, 15> PITCHED_CHANNELS = {1, 2,  3,  4,  5,  6,  7, 8,
                                                  9, 11, 12, 13, 14, 15, 16};

// Appends a child that holds only text. pugixml copies the string and escapes markup characters on
// saving, so a caller may pass a temporary or a title containing "&".
void add_text(pugi::xml_node parent, const char* name, const std::string& text) {
    parent.append_child(name).text().set(text.c_str());
}

// system_clock counts in UTC, so flooring to whole days gives the UTC date, which near midnight
// can differ from the local one. Month and day are padded to two digits, as the ISO form needs.
std::string today_utc() {
    const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    const std::chrono::year_month_day date(today);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

// Positions count from 1. The part list and the part itself build their id here separately, so
// both must be given the same position: 3 gives "P3" in either place.
std::string part_id(int position) {
    std::string id = "P";
    id += std::to_string(position);
    return id;
}

// Rounds to the nearest whole number; in the default rounding mode a half goes to the even
// neighbour, so 2.5 gives 2 and 3.5 gives 4.
long long rounded(double value) {
    return static_cast<long long>(std::nearbyint(value));
}

// One instrument of a part. The id ties its "score-instrument" to its "midi-instrument" and begins
// with the part's id, which keeps it distinct across the document.
struct InstrumentRow {
    std::string id;
    std::string name;
    int sound = -1;  // percussion rows only
};

// A pitched staff yields one row, such as "P1-I1". A percussion staff yields one row per entry of
// its map, "P2-D1", "P2-D2" and so on. The parameter part_id hides the function of that name in
// here.
std::vector<InstrumentRow> instrument_rows(const Staff& staff, const std::string& part_id) {
    std::vector<InstrumentRow> rows;
    if (!staff.percussion) {
        rows.push_back(
            {part_id + "-I1", std::string(instrument_by_program(staff.midi_program).name_en)});
        return rows;
    }
    int index = 0;
    // The numbers follow the order in which the map is returned, not the key or the sound.
    // PartWriter fetches the map for its notes with the same call, so reordering one side alone
    // would shift the ids.
    for (const auto& [key, sound] : effective_percussion_map(staff)) {
        rows.push_back(
            {part_id + "-D" + std::to_string(++index), percussion_name(sound, "en"), sound});
    }
    return rows;
}

// Describes one part in the part list. Only the part's first staff is passed in, so its name,
// program, volume and pan stand for the whole part.
void write_score_part(pugi::xml_node part_list, const Staff& staff, int position) {
    const std::string id = part_id(position);
    pugi::xml_node score_part = part_list.append_child("score-part");
    score_part.append_attribute("id").set_value(id.c_str());
    add_text(score_part, "part-name", staff.name);
    const std::vector<InstrumentRow> rows = instrument_rows(staff, id);
    // Two passes over the same rows, because MusicXML wants the "score-instrument" elements of a
    // part before its "midi-instrument" elements.
    for (const InstrumentRow& row : rows) {
        pugi::xml_node instrument = score_part.append_child("score-instrument");
        instrument.append_attribute("id").set_value(row.id.c_str());
        add_text(instrument, "instrument-name", row.name);
    }
    // Pitched parts take their channel by position and wrap after fifteen: position 10 gives
    // channel 11, position 16 gives channel 1 again. Percussion parts use up a position too,
    // although they sit on channel 10.
    const int channel = staff.percussion ? 10 : PITCHED_CHANNELS[(position - 1) % 15];
    for (const InstrumentRow& row : rows) {
        pugi::xml_node midi = score_part.append_child("midi-instrument");
        midi.append_attribute("id").set_value(row.id.c_str());
        add_text(midi, "midi-channel", std::to_string(channel));
        // The model counts programs from 0 and MusicXML from 1, so program 0 is written as 1. The
        // percussion sound below is shifted in the same way: 36 becomes 37.
        add_text(midi, "midi-program", std::to_string(staff.midi_program + 1));
        if (row.sound >= 0) {
            add_text(midi, "midi-unpitched", std::to_string(row.sound + 1));
        }
        // Volume goes from 0-127 to a percentage, so 127 gives 100 and 100 gives 79. Pan is turned
        // into degrees around the centre at 64: 64 gives 0 and 127 gives 90.
        add_text(midi, "volume", std::to_string(rounded(staff.volume / 127.0 * 100)));
        add_text(midi, "pan", std::to_string(rounded((staff.pan - 64) / 63.0 * 90)));
    }
}

// The sign and the staff line it sits on, counted from the bottom. A name other than the three
// tested here, known or not, comes out as a treble clef.
std::pair<const char*, const char*> clef_sign(const std::string& clef) {
    if (clef == "bass") {
        return {"F", "4"};
    }
    if (clef == "alto") {
        return {"C", "3"};
    }
    if (clef == "tenor") {
        return {"C", "4"};
    }
    return {"G", "2"};
}

// A "clef" element; `number` names the staff within a part of several
// staves, 0 none.
void append_clef(pugi::xml_node attributes, const std::string& name, int number) {
    const auto [sign, line] = clef_sign(name);
    pugi::xml_node clef = attributes.append_child("clef");
    if (number > 0) {
        clef.append_attribute("number").set_value(number);
    }
    add_text(clef, "sign", sign);
    add_text(clef, "line", line);
}

void write_tuning(pugi::xml_node attributes, const Staff& staff) {
    static constexpr std::array<const char*, 12> STEPS = {"C", "C", "D", "D", "E", "F",
                                                          "F", "G", "G", "A", "A", "B"};
    static constexpr std::array<bool, 12> BLACK = {false, true,  false, true,  false, false,
                                                   true,  false, true,  false, true,  false};
    pugi::xml_node details = attributes.append_child("staff-details");
    add_text(details, "staff-lines", std::to_string(staff.tuning.size()));
    int line = 0;
    for (const int note : staff.tuning) {
        // The second remainder keeps the index within 0-11 even for a negative note, where % alone
        // would give a negative result.
        const int pitch_class = ((note % 12) + 12) % 12;
        // Subtracting the pitch class first makes the division exact. Note 42 has pitch class 6
        // and octave (42 - 6) / 12 - 1 = 2, so it is written as F, alter 1, octave 2.
        const int octave = (note - pitch_class) / 12 - 1;
        pugi::xml_node tuning = details.append_child("staff-tuning");
        tuning.append_attribute("line").set_value(++line);
        add_text(tuning, "tuning-step", STEPS[pitch_class]);
        if (BLACK[pitch_class]) {
            add_text(tuning, "tuning-alter", "1");
        }
        add_text(tuning, "tuning-octave", std::to_string(octave));
    }
}

// A known token's printed label, else the token itself.
std::string navigation_words(const std::string& value) {
    // An empty label marks a token without a printed form; it is then written as it stands, so
    // that an unfamiliar value still shows up in the document.
    const std::string_view label = navigation_label(value);
    return label.empty() ? value : std::string(label);
}

// The attribute of "sound" that states a navigation marker or jump for
// playback, with its value; a null attribute for an unknown token.
std::pair<const char*, const char*> navigation_sound(const std::string& value) {
    if (value == "segno" || value == "coda") {
        return {value == "segno" ? "segno" : "coda", value == "segno" ? "segno" : "coda"};
    }
    if (value == "fine") {
        return {"fine", "yes"};
    }
    // Matching by prefix covers the plain jump and its variants alike; how the variant ends shows
    // only in the printed words.
    if (value.starts_with("dc")) {
        return {"dacapo", "yes"};
    }
    if (value.starts_with("ds")) {
        return {"dalsegno", "segno"};
    }
    if (value == "to_coda") {
        return {"tocoda", "coda"};
    }
    return {nullptr, nullptr};
}

// The list form that the "number" attribute of an ending takes: {1, 2} gives "1,2".
std::string joined_voltas(const std::vector<int>& numbers) {
    std::string out;
    for (const int number : numbers) {
        if (!out.empty()) {
            out += ',';
        }
        out += std::to_string(number);
    }
    return out;
}

pugi::xml_node barline(pugi::xml_node measure, const char* location) {
    pugi::xml_node node = measure.append_child("barline");
    node.append_attribute("location").set_value(location);
    return node;
}

// The staves written as one part: a single staff, or neighbours sharing a
// part group.
using PartStaves = std::vector<const Staff*>;

// Splits the score into parts in staff order. The result points into score.staves, so the score
// must outlive it and its staves must not be moved meanwhile.
std::vector<PartStaves> part_staves(const Score& score) {
    std::vector<PartStaves> parts;
    const Staff* previous = nullptr;
    for (const Staff& staff : score.staves) {
        // Only direct neighbours join: groups "a", "a", "", "a" give three parts, since the last
        // staff is compared with the ungrouped one before it. An empty group never joins, not even
        // with another empty one.
        if (previous != nullptr && !staff.part_group.empty() &&
            staff.part_group == previous->part_group) {
            parts.back().push_back(&staff);
        } else {
            parts.push_back({&staff});
        }
        previous = &staff;
    }
    return parts;
}

// The measure that speaks for a staff, taken from its first voice; the staff must have at least
// one. Null when that voice has no measures.
const Measure* measure_at(const Staff& staff, std::size_t index) {
    const CowVector<Measure>& measures = staff.voices.front().measures;
    if (measures.empty()) {
        return nullptr;
    }
    // Past the end the last measure stands in: with 4 measures, index 6 gives the fourth. A first
    // voice shorter than the others thus still supplies a time signature.
    return &measures[std::min(index, measures.size() - 1)];
}

// Writes one "part" element. The state kept between measures (slur numbers, open glissandi and
// tremolos) belongs to that part alone, and write() only adds to it, so one object serves for a
// single call. It borrows the score and its staves and must not outlive them.
class PartWriter {
  public:
    PartWriter(const Score& score, PartStaves staves, int position, long long divisions)
        : score_(score),
          staves_(std::move(staves)),
          staff_(*staves_.front()),
          id_(part_id(position)),
          first_part_(position == 1),
          divisions_(divisions) {
        // Percussion notes need the same table that gave the part list its instrument rows; for a
        // pitched first staff it stays empty.
        if (staff_.percussion) {
            percussion_ = effective_percussion_map(staff_);
        }
    }

    void write(pugi::xml_node root) {
        pugi::xml_node part = root.append_child("part");
        part.append_attribute("id").set_value(id_.c_str());
        // The part is as long as the longest voice on any of its staves; write_voices passes over
        // a voice that has already ended.
        std::size_t count = 0;
        for (const Staff* staff : staves_) {
            for (const Voice& voice : staff->voices) {
                count = std::max(count, voice.measures.size());
            }
        }
        // Filled staff by staff and voice by voice, the order in which write_voices counts
        // positions. Entry position - 1 is looked up there, so both loops must keep the same
        // order.
        for (const Staff* staff : staves_) {
            for (const Voice& voice : staff->voices) {
                extenders_.push_back(lyric_extenders(voice));
            }
        }
        for (std::size_t index = 0; index < count; ++index) {
            write_measure(part, index, count);
        }
        // A slur may end in a later measure than it began, so which ones stayed open is known only
        // after the last measure.
        slurs_.remove_unclosed();
    }

  private:
    const Measure* reference(std::size_t index) const { return measure_at(staff_, index); }

    // Adds one measure in document order: attributes, tempo, rehearsal mark and marker before the
    // music, the jump and barlines after it. The order carries meaning, as a reader takes a
    // direction to stand where it appears among the notes.
    void write_measure(pugi::xml_node part, std::size_t index, std::size_t count) {
        static const Measure EMPTY{};
        const Measure& current = reference(index) != nullptr ? *reference(index) : EMPTY;
        const Measure* previous = index > 0 ? reference(index - 1) : nullptr;
        const Measure* next = index + 1 < count ? reference(index + 1) : nullptr;
        // Must be set before write_attributes, because write_keys and write_clef read it to find
        // the measure on their own staves.
        measure_index_ = index;
        pugi::xml_node measure = part.append_child("measure");
        measure.append_attribute("number").set_value(static_cast<long long>(index + 1));
        // A first measure with its own capacity is taken as a pickup; "implicit" tells other
        // programs not to show its number. Numbers are still written from 1 without a gap.
        if (index == 0 && current.capacity_override_numerator != 0) {
            measure.append_attribute("implicit").set_value("yes");
        }
        write_attributes(measure, current, previous, index == 0);
        // The score has one tempo; written in every part it would read as
        // a tempo mark on each staff.
        if (index == 0 && first_part_ && score_.has_tempo_mark()) {
            write_tempo(measure);
        }
        // The marker and the jump each get their direction, so that a measure
        // holding both (a Fine where the D.C. al Fine stands) keeps both; a
        // jump is taken at the measure's end, after its music.
        // A rehearsal mark, like the tempo, is the score's: the first part
        // carries it, and the reader gives it to every staff.
        if (first_part_ && !current.rehearsal_mark.empty()) {
            pugi::xml_node direction = measure.append_child("direction");
            direction.append_attribute("placement").set_value("above");
            add_text(direction.append_child("direction-type"), "rehearsal", current.rehearsal_mark);
        }
        write_navigation(measure, current.navigation_marker);
        write_voices(measure, index);
        write_navigation(measure, current.navigation_jump);
        write_barlines(measure, current, previous, next);
    }

    // A navigation marker or jump: the sign or its words, and the sound
    // that makes other programs play it.
    static void write_navigation(pugi::xml_node measure, const std::string& value) {
        if (value.empty()) {
            return;
        }
        pugi::xml_node direction = measure.append_child("direction");
        direction.append_attribute("placement").set_value("above");
        pugi::xml_node type = direction.append_child("direction-type");
        if (value == "segno" || value == "coda") {
            type.append_child(value.c_str());
        } else {
            add_text(type, "words", navigation_words(value));
        }
        const auto [attribute, sound_value] = navigation_sound(value);
        if (attribute != nullptr) {
            direction.append_child("sound").append_attribute(attribute).set_value(sound_value);
        }
    }

    // Children are appended in the order the MusicXML schema prescribes: divisions, key, time,
    // staves, clef, staff-details, transpose. The divisions are repeated in each measure, while
    // the other elements appear at the start of the part or on a change.
    void write_attributes(pugi::xml_node measure, const Measure& current, const Measure* previous,
                          bool first) {
        pugi::xml_node attributes = measure.append_child("attributes");
        add_text(attributes, "divisions", std::to_string(divisions_));
        write_keys(attributes, first);
        // "first" is tested first because there is no previous measure at index 0. A new grouping
        // of the same beats or another symbol also calls for a new "time", even when the numbers
        // stay equal.
        if (first || previous->numerator != current.numerator ||
            previous->denominator != current.denominator ||
            previous->numerator_groups != current.numerator_groups ||
            previous->shown_time_symbol() != current.shown_time_symbol()) {
            pugi::xml_node time = attributes.append_child("time");
            if (!current.shown_time_symbol().empty()) {
                time.append_attribute("symbol") = std::string(current.shown_time_symbol()).c_str();
            }
            add_text(time, "beats", current.numerator_text());
            add_text(time, "beat-type", std::to_string(current.denominator));
        }
        if (first && staves_.size() > 1) {
            add_text(attributes, "staves", std::to_string(staves_.size()));
        }
        for (std::size_t index = 0; index < staves_.size(); ++index) {
            write_clef(attributes, index, first);
        }
        if (first &&
            (staff_.notation_style == "tablature" || staff_.notation_style == "standard_and_tab")) {
            write_tuning(attributes, staff_);
        }
        // The interval is given only when the score is not held at concert pitch, and comes from
        // the part's first staff with its sign unchanged.
        if (first && staff_.transposition != 0 && !score_.concert_pitch) {
            add_text(attributes.append_child("transpose"), "chromatic",
                     std::to_string(staff_.transposition));
        }
    }

    // The key of each of the part's staves where the measure (or the part)
    // begins with one: one key for all when they agree, else one numbered
    // key for each staff that has one.
    void write_keys(pugi::xml_node attributes, bool first) {
        std::vector<std::optional<int>> keys;
        for (const Staff* staff : staves_) {
            const Measure* measure = measure_at(*staff, measure_index_);
            // In the first measure each staff gives its own signature, so no entry is empty. Later
            // an empty entry means that the staff has no change here.
            keys.push_back(first                ? std::optional<int>(staff->key_signature)
                           : measure != nullptr ? measure->key_signature_change
                                                : std::nullopt);
        }
        // Two staves with 0 and 0 give one key without a number; 2 and no change give a single key
        // numbered 1; 1 and -2 give two numbered keys. When no staff has a change the entries
        // agree too, and the loop writes nothing.
        const bool agree =
            std::all_of(keys.begin(), keys.end(),
                        [&](const std::optional<int>& key) { return key == keys[0]; });
        for (std::size_t index = 0; index < keys.size(); ++index) {
            if (!keys[index] || (agree && index > 0)) {
                continue;
            }
            pugi::xml_node key = attributes.append_child("key");
            if (!agree) {
                key.append_attribute("number").set_value(static_cast<int>(index) + 1);
            }
            add_text(key, "fifths", std::to_string(*keys[index]));
        }
    }

    // The clef of the part's staff at `staff_index` where the measure (or
    // the part) begins with one; numbered when the part has several staves.
    void write_clef(pugi::xml_node attributes, std::size_t staff_index, bool first) {
        const Staff& staff = *staves_[staff_index];
        const Measure* measure = measure_at(staff, measure_index_);
        const std::optional<std::string> change =
            measure != nullptr ? measure->clef_change : std::nullopt;
        if (!first && !change) {
            return;
        }
        // The opening measure takes the clef of the staff itself; later ones take the change found
        // in the measure.
        append_clef(attributes, first ? staff.clef : *change,
                    staves_.size() > 1 ? static_cast<int>(staff_index) + 1 : 0);
    }

    // The same figure goes out twice: in "metronome" to be printed and in "sound" to be played.
    // MusicXML counts the playback tempo in quarter notes per minute, so with a quarter as the
    // beat unit no conversion is needed.
    void write_tempo(pugi::xml_node measure) {
        pugi::xml_node direction = measure.append_child("direction");
        direction.append_attribute("placement").set_value("above");
        pugi::xml_node metronome =
            direction.append_child("direction-type").append_child("metronome");
        add_text(metronome, "beat-unit", "quarter");
        add_text(metronome, "per-minute", std::to_string(score_.tempo_bpm));
        direction.append_child("sound").append_attribute("tempo").set_value(score_.tempo_bpm);
    }

    // Every voice of every staff in turn, numbered through the part, with a
    // backup to the measure's start between them.
    void write_voices(pugi::xml_node measure, std::size_t index) {
        // What the previous voice wrote, in divisions. It is the distance to step back before the
        // next voice: with 4 divisions to a quarter, a full 4/4 voice gives a backup of 16.
        long long previous_duration = 0;
        int position = 0;
        int staff_number = 0;
        for (const Staff* staff : staves_) {
            ++staff_number;
            for (const Voice& voice : staff->voices) {
                // Counted before the length check below, so a voice that has ended still holds its
                // number and its slot in the per-voice vectors.
                ++position;
                if (position > 1 && previous_duration > 0) {
                    add_text(measure.append_child("backup"), "duration",
                             std::to_string(previous_duration));
                }
                // Cleared once the backup is written. If this voice has no such measure, the
                // cursor is still at the measure's start and the next voice needs no backup.
                previous_duration = 0;
                if (index >= voice.measures.size()) {
                    continue;
                }
                // What stays the same for the voice's events in this measure. The slur numbers are
                // shared by pointer through the whole part, the percussion table goes only to a
                // percussion staff, and staff number 0 means that the part has a single staff.
                const EventContext context{*staff,
                                           voice,
                                           position,
                                           id_,
                                           score_.concert_pitch,
                                           staff->percussion ? &percussion_ : nullptr,
                                           &slurs_,
                                           staves_.size() > 1 ? staff_number : 0,
                                           divisions_};
                const std::vector<Event>& events = voice.measures[index].events;
                const std::vector<TupletBracket> brackets = tuplet_brackets(events);
                if (open_lines_.size() < static_cast<std::size_t>(position)) {
                    open_lines_.resize(static_cast<std::size_t>(position), nullptr);
                }
                // A reference into the vector, so that what the last note opened is still there in
                // the voice's next measure. It stays valid through the event loop because the
                // vector grows only above, when a new position is reached.
                const char*& open_line = open_lines_[static_cast<std::size_t>(position) - 1];
                if (open_tremolos_.size() < static_cast<std::size_t>(position)) {
                    open_tremolos_.resize(static_cast<std::size_t>(position), 0);
                }
                int& open_tremolo = open_tremolos_[static_cast<std::size_t>(position) - 1];
                // The event's start within the measure as an exact fraction. It is stored in the
                // marks before the event's own length is added, so the first event has 0.
                Fraction offset = 0;
                for (std::size_t at = 0; at < events.size(); ++at) {
                    const Event& event = events[at];
                    // A clef change inside the measure stands just before its
                    // event, where the reader finds it again.
                    if (const std::optional<std::string>& clef = clef_before(event)) {
                        append_clef(measure.append_child("attributes"), *clef,
                                    context.staff_number);
                    }
                    EventMarks marks{brackets[at],
                                     nullptr,
                                     {index, offset},
                                     extenders_[static_cast<std::size_t>(position) - 1][index][at]};
                    // Looks back only within the measure; its first event never counts as
                    // following a grace note.
                    marks.after_grace = at > 0 && events[at - 1].is_grace();
                    offset += event.length();
                    // Rests and grace notes leave the open line and tremolo waiting. In a run of
                    // note, rest, note, a glissando from the first note therefore ends on the last
                    // one.
                    if (const Note* note = event.as_note(); note != nullptr && !note->is_grace()) {
                        // A glissando runs from its note to the voice's next one.
                        marks.line_stop = std::exchange(open_line, line_started(*note));
                        // A tremolo's second note repeats the strokes of the first.
                        const int strokes = std::exchange(open_tremolo, note->tremolo_start);
                        // With 3 strokes on the first note the second also gets 3. A stop without
                        // a remembered start still gets 1, because 0 means no tremolo ends here.
                        marks.tremolo_stop = note->tremolo_stop ? std::max(strokes, 1) : 0;
                    }
                    // The return value must be in the document's divisions, as the sum is written
                    // out as the next voice's backup.
                    previous_duration += write_event(measure, event, context, marks);
                }
            }
        }
    }

    // Barlines are written after the music, the left ones included; their "location" attribute
    // says which side they belong to.
    void write_barlines(pugi::xml_node measure, const Measure& current, const Measure* previous,
                        const Measure* next) {
        if (!current.volta_numbers.empty()) {
            const std::string numbers = joined_voltas(current.volta_numbers);
            // Neighbouring measures with equal numbers share one bracket. With {1}, {1}, {2} the
            // first measure gets a start, the second a stop and the third both.
            if (previous == nullptr || previous->volta_numbers != current.volta_numbers) {
                pugi::xml_node ending = barline(measure, "left").append_child("ending");
                ending.append_attribute("number").set_value(numbers.c_str());
                ending.append_attribute("type").set_value("start");
            }
            if (next == nullptr || next->volta_numbers != current.volta_numbers) {
                pugi::xml_node ending = barline(measure, "right").append_child("ending");
                ending.append_attribute("number").set_value(numbers.c_str());
                // "discontinue" ends the bracket without the downward hook that "stop" draws.
                ending.append_attribute("type").set_value(current.volta_open ? "discontinue"
                                                                             : "stop");
            }
        }
        // The model keeps a forward repeat at the end of the measure before it, while MusicXML
        // puts it on the left of the measure where the repeat begins. A "repeat_both" is thus
        // split: backward on the right of its own measure, forward on the left of the next.
        if (previous != nullptr &&
            (previous->end_barline == "repeat_start" || previous->end_barline == "repeat_both")) {
            pugi::xml_node node = barline(measure, "left");
            add_text(node, "bar-style", "heavy-light");
            node.append_child("repeat").append_attribute("direction").set_value("forward");
        }
        const std::string& end = current.end_barline;
        if (end == "repeat_end" || end == "repeat_both") {
            pugi::xml_node node = barline(measure, "right");
            add_text(node, "bar-style", "light-heavy");
            node.append_child("repeat").append_attribute("direction").set_value("backward");
        } else if (end == "final" || end == "double" || end == "dotted") {
            const char* style = end == "final"    ? "light-heavy"
                                : end == "double" ? "light-light"
                                                  : "dotted";
            add_text(barline(measure, "right"), "bar-style", style);
        }
    }

    const Score& score_;
    PartStaves staves_;
    // Bound to the first entry of staves_, so it must stay declared after it: members are
    // initialised in the order of declaration.
    const Staff& staff_;  // the first: its name, sound and measure grid stand for the part
    std::size_t measure_index_ = 0;
    std::string id_;
    bool first_part_ = false;
    std::vector<std::pair<std::string, int>> percussion_{};
    // One numbering for the whole part, shared by its staves and voices, so that slurs open at the
    // same time can be told apart.
    SlurNumbers slurs_{};
    long long divisions_ = DIVISIONS;
    // Per voice of the part (by position), the line its last note started
    // and the strokes of the two-note tremolo it began.
    std::vector<const char*> open_lines_{};
    std::vector<int> open_tremolos_{};
    // Per voice of the part (by position), its lyric extender lines.
    std::vector<VoiceExtenders> extenders_{};
};

// Title and authors are left out when empty, but "identification" is always written because it
// holds the encoding details. It must run before the part list is added, as MusicXML wants these
// elements first.
void write_header(pugi::xml_node root, const Score& score) {
    if (!score.title.empty()) {
        add_text(root, "movement-title", score.title);
    }
    pugi::xml_node identification = root.append_child("identification");
    if (!score.authors.empty()) {
        pugi::xml_node creator = identification.append_child("creator");
        creator.append_attribute("type").set_value("composer");
        creator.text().set(score.authors.c_str());
    }
    pugi::xml_node encoding = identification.append_child("encoding");
    add_text(encoding, "software", std::string("Brevino ") + BREVINO_VERSION);
    add_text(encoding, "encoding-date", today_utc());
}

}  // namespace

// Builds the whole document in memory: header, part list, then the parts themselves. Text from the
// score is passed on as it is and must already be UTF-8.
std::string musicxml_bytes(const Score& score) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("score-partwise");
    root.append_attribute("version").set_value("4.0");
    write_header(root, score);
    pugi::xml_node part_list = root.append_child("part-list");
    const std::vector<PartStaves> parts = part_staves(score);
    int position = 0;
    for (const PartStaves& staves : parts) {
        write_score_part(part_list, *staves.front(), ++position);
    }
    // Counting starts over so that the second pass over the same parts yields the ids used in the
    // part list.
    position = 0;
    // Worked out once for the whole score, so that durations are counted in the same unit in every
    // part.
    const long long divisions = document_divisions(score);
    for (const PartStaves& staves : parts) {
        PartWriter(score, staves, ++position, divisions).write(root);
    }
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" << DOCTYPE << "\n";
    // The declaration and the DOCTYPE have just been written by hand, so pugixml is told not to
    // add a declaration of its own.
    document.save(out, "  ", pugi::format_indent | pugi::format_no_declaration,
                  pugi::encoding_utf8);
    return out.str();
}

// The extension alone picks the format: "Song.MXL" is lowered to ".mxl" and becomes an archive,
// anything else is written as plain XML. The document is complete in memory before the file is
// written, so an exception from the check or the building leaves the path untouched.
void save_musicxml(const Score& score, const std::filesystem::path& path) {
    // A file the readers would refuse is not written at all.
    check_native_bounds(score);
    std::string extension = path_to_utf8(path.extension());
    // The lambda takes an unsigned char because tolower is undefined for negative values, which
    // the bytes of a non-ASCII extension can have where char is signed.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string document = musicxml_bytes(score);
    write_file_bytes(path, extension == ".mxl" ? mxl_archive(document) : document);
}

}  // namespace brevino
