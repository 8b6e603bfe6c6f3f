// Serialising a score into the native document and writing it safely.
#include <fstream>
#include <system_error>

#include "core/files/pending_file.h"
#include "core/model/clef_changes.h"
#include "io/native/json_writer.h"
#include "io/native/native_bounds.h"
#include "io/native/native_format.h"

namespace brevino {
namespace {

// Emits one complete object and nothing around it, as the other object writers here do. The caller
// must therefore have just named a field or opened an array. Each field() call has to be followed
// by exactly one value, object or array.
void write_pitch(JsonWriter& out, const Pitch& pitch) {
    out.begin_object();
    // The step is a single character, so it is turned into a one-letter string first. That
    // temporary string lives only until the end of this statement, which is why the view is made
    // and handed over in one expression and must not be kept in a variable.
    out.field("step").value(std::string_view(std::string(1, pitch.step())));
    out.field("octave").value(pitch.octave());
    out.field("accidental").value(pitch.accidental());
    out.end_object();
}

void write_syllable(JsonWriter& out, const LyricSyllable& syllable) {
    out.begin_object();
    out.field("text").value(std::string_view(syllable.text));
    out.field("syllabic").value(std::string_view(syllable.syllabic));
    out.field("extend").value(syllable.extend);
    out.end_object();
}

// A list of pitches, written only when it holds any.
void write_pitch_list(JsonWriter& out, std::string_view key, const std::vector<Pitch>& pitches) {
    // The return has to come before field(key): a key already written would be left without its
    // value.
    if (pitches.empty()) {
        return;
    }
    out.field(key).begin_array();
    for (const Pitch& pitch : pitches) {
        write_pitch(out, pitch);
    }
    out.end_array();
}

// Notes and rests share the members up to tuplet_normal; the note block then adds its own, and a
// rest skips it. The order of the calls is the order of the members in the document, and
// score_to_dict and event_to_dict take theirs from it too, so moving a line changes all three.
void write_event(JsonWriter& out, const Event& event) {
    out.begin_object();
    out.field("type").value(event.is_note() ? "note" : "rest");
    out.field("duration").value(duration_name(event.duration()));
    out.field("dotted").value(event.dotted());
    out.field("dots").value(event.dots());
    out.field("id").value(std::string_view(event.id()));
    out.field("tuplet_actual").value(event.tuplet_actual());
    out.field("tuplet_normal").value(event.tuplet_normal());
    if (const Note* note = event.as_note()) {
        // Unlike the lists that go through write_pitch_list, this array is written even when it is
        // empty, so a note has the member in every case. The same holds for more_lyrics below.
        out.field("pitches").begin_array();
        for (const Pitch& pitch : note->pitches) {
            write_pitch(out, pitch);
        }
        out.end_array();
        out.field("articulations").value(note->articulations);
        // The first lyric line lies flat in the note as three members: text, syllabic and extend.
        // Further lines follow in more_lyrics as objects with the same three parts, written by
        // write_syllable.
        out.field("lyric").value(note->lyric);
        out.field("lyric_syllabic").value(std::string_view(note->lyric_syllabic));
        out.field("lyric_extend").value(note->lyric_extend);
        out.field("more_lyrics").begin_array();
        for (const LyricSyllable& line : note->more_lyrics) {
            write_syllable(out, line);
        }
        out.end_array();
        out.field("tie_start").value(note->tie_start);
        out.field("tie_stop").value(note->tie_stop);
        out.field("slur_start").value(note->slur_start);
        out.field("slur_stop").value(note->slur_stop);
        out.field("dynamics").value(note->dynamics);
        out.field("chord_symbol").value(note->chord_symbol);
        out.field("text").value(note->text);
        // Written only when there are more texts, so that other files stay
        // as they were; the same for octave lines and pedal marks.
        if (!note->more_texts.empty()) {
            out.field("more_texts").value(note->more_texts);
        }
        if (!note->octave_shift_start.empty()) {
            out.field("octave_shift_start").value(std::string_view(note->octave_shift_start));
        }
        if (note->octave_shift_stop) {
            out.field("octave_shift_stop").value(true);
        }
        if (note->pedal_start) {
            out.field("pedal_start").value(true);
        }
        if (note->pedal_stop) {
            out.field("pedal_stop").value(true);
        }
        out.field("fingering").value(note->fingering);
        out.field("grace").value(std::string_view(note->grace));
        out.field("hairpin_start").value(std::string_view(note->hairpin_start));
        out.field("hairpin_stop").value(note->hairpin_stop);
    }
    // Written only when present, like the fields below, so that older
    // files and readers see nothing new.
    if (const Note* note = event.as_note()) {
        write_pitch_list(out, "printed_accidentals", note->printed_accidentals);
        write_pitch_list(out, "tie_start_pitches", note->tie_start_pitches);
        write_pitch_list(out, "tie_stop_pitches", note->tie_stop_pitches);
        // Zero stands for no tremolo start and leaves the key out; another number is written as it
        // is, so 3 gives "tremolo_start": 3. The stop is a plain flag and appears only as true.
        if (note->tremolo_start != 0) {
            out.field("tremolo_start").value(note->tremolo_start);
        }
        if (note->tremolo_stop) {
            out.field("tremolo_stop").value(true);
        }
        if (!note->more_chord_symbols.empty()) {
            out.field("more_chord_symbols").value(note->more_chord_symbols);
        }
    }
    // This stands outside the note blocks, so a rest in a tuplet carries its display settings too.
    // Bracket and number are tested separately, and either can appear without the other.
    const TupletDisplay& display = event.tuplet_display();
    if (!display.bracket.empty()) {
        out.field("tuplet_bracket").value(std::string_view(display.bracket));
    }
    if (!display.number.empty()) {
        out.field("tuplet_number").value(std::string_view(display.number));
    }
    // Written only when set, so that files without hidden rests stay as
    // they were and older readers see nothing new.
    if (const Rest* rest = event.as_rest(); rest != nullptr && rest->hidden) {
        out.field("hidden").value(true);
    }
    // Written only when present, so that files without clef changes inside
    // measures stay as they were.
    const std::optional<std::string>& clef = clef_before(event);
    if (clef) {
        out.field("clef_before").value(std::string_view(*clef));
    }
    out.end_object();
}

// Most members are written whatever they hold. Only time_symbol, volta_open and rehearsal_mark are
// left out when empty or false, so their absence in a document means just that. A new member that
// should leave existing files unchanged needs the same kind of condition.
void write_measure(JsonWriter& out, const Measure& measure) {
    out.begin_object();
    out.field("number").value(measure.number);
    out.field("numerator").value(measure.numerator);
    out.field("denominator").value(measure.denominator);
    out.field("numerator_groups").value(measure.numerator_groups);
    if (!measure.time_symbol.empty()) {
        out.field("time_symbol").value(std::string_view(measure.time_symbol));
    }
    out.field("end_barline").value(std::string_view(measure.end_barline));
    out.field("clef_change").value(measure.clef_change);
    out.field("time_signature_explicit").value(measure.time_signature_explicit);
    out.field("key_signature_change").value(measure.key_signature_change);
    out.field("capacity_override_numerator").value(measure.capacity_override_numerator);
    out.field("capacity_override_denominator").value(measure.capacity_override_denominator);
    out.field("volta_numbers").value(measure.volta_numbers);
    if (measure.volta_open) {
        out.field("volta_open").value(true);
    }
    out.field("navigation_marker").value(std::string_view(measure.navigation_marker));
    out.field("navigation_jump").value(std::string_view(measure.navigation_jump));
    if (!measure.rehearsal_mark.empty()) {
        out.field("rehearsal_mark").value(std::string_view(measure.rehearsal_mark));
    }
    // The events come last, in the order the measure holds them. An empty measure still gets its
    // array, with nothing in it.
    out.field("events").begin_array();
    for (const Event& event : measure.events) {
        write_event(out, event);
    }
    out.end_array();
    out.end_object();
}

// Passes each measure to write_measure in stored order. The voice's own number and stem direction
// come before the array, so a person reading the file sees them ahead of the long part.
void write_voice(JsonWriter& out, const Voice& voice) {
    out.begin_object();
    out.field("number").value(voice.number);
    out.field("stem_direction").value(std::string_view(voice.stem_direction));
    out.field("measures").begin_array();
    for (const Measure& measure : voice.measures) {
        write_measure(out, measure);
    }
    out.end_array();
    out.end_object();
}

void write_staff(JsonWriter& out, const Staff& staff) {
    out.begin_object();
    out.field("number").value(staff.number);
    out.field("name").value(std::string_view(staff.name));
    out.field("clef").value(std::string_view(staff.clef));
    out.field("key_signature").value(staff.key_signature);
    out.field("midi_program").value(staff.midi_program);
    out.field("transposition").value(staff.transposition);
    out.field("percussion").value(staff.percussion);
    // The map becomes an object whose member names are the map's own keys, in the order the map
    // yields them. A staff without entries gets an empty object rather than no member.
    out.field("percussion_map").begin_object();
    for (const auto& [key, number] : staff.percussion_map) {
        out.field(key).value(number);
    }
    out.end_object();
    out.field("notation_style").value(std::string_view(staff.notation_style));
    out.field("tuning").value(staff.tuning);
    out.field("volume").value(staff.volume);
    out.field("pan").value(staff.pan);
    out.field("muted").value(staff.muted);
    out.field("solo").value(staff.solo);
    out.field("part_group").value(std::string_view(staff.part_group));
    // Voices close the staff object, and through them the whole nesting is reached: write_voice
    // calls write_measure, which calls write_event. Each level closes its own array and object, so
    // the brackets match however many items there are.
    out.field("voices").begin_array();
    for (const Voice& voice : staff.voices) {
        write_voice(out, voice);
    }
    out.end_array();
    out.end_object();
}

}  // namespace

// Builds the whole document in memory in two passes: the first only counts, to size the buffer,
// and the second writes. The text ends with the closing brace; the final line break is added by
// save_score, so callers that parse the text do not depend on it.
std::string score_json_text(const Score& score) {
    JsonWriter out;
    std::size_t events = 0;
    for (const Staff& staff : score.staves) {
        for (const Voice& voice : staff.voices) {
            for (const Measure& measure : voice.measures) {
                // The extra one stands for the measure's own members, so that empty measures count
                // as well. A measure with four events adds 5, and a score of that one measure
                // reserves 5 * 1024 + 4096 = 9216. The figure is an estimate and has no part in
                // what is written.
                events += measure.events.size() + 1;
            }
        }
    }
    // About a kilobyte per note with its indentation and keys.
    out.reserve(events * 1024 + 4096);
    out.begin_object();
    out.field("format").value("brevino");
    out.field("version").value(1);
    out.field("title").value(std::string_view(score.title));
    out.field("subtitle").value(std::string_view(score.subtitle));
    out.field("authors").value(std::string_view(score.authors));
    out.field("tempo_bpm").value(score.tempo_bpm);
    // Written only when set, so that files of scores without a tempo mark
    // stay as they were.
    if (score.tempo_marked) {
        out.field("tempo_marked").value(true);
    }
    out.field("concert_pitch").value(score.concert_pitch);
    out.field("braille_source_everest").value(std::string_view(score.braille_source_everest));
    out.field("braille_source_format").value(std::string_view(score.braille_source_format));
    out.field("parts").begin_array();
    // A part lists the numbers of its staves and does not contain them. The staves themselves
    // follow once, in their own array, so a staff number here refers to the "number" member
    // written by write_staff.
    for (const PartDefinition& part : score.parts) {
        out.begin_object();
        out.field("name").value(std::string_view(part.name()));
        out.field("staff_numbers").value(part.staff_numbers());
        out.end_object();
    }
    out.end_array();
    out.field("staves").begin_array();
    for (const Staff& staff : score.staves) {
        write_staff(out, staff);
    }
    out.end_array();
    out.end_object();
    // Taken only after the outermost object is closed, since the text is not valid JSON before
    // that.
    return out.take();
}

// The ordered variant of the JSON type keeps members as they were inserted, so the order of the
// text survives the parse. The price is that a large score is written out and parsed again on each
// call.
nlohmann::ordered_json score_to_dict(const Score& score) {
    // One serialiser is the reference for the member order: the mapping is
    // the text read back.
    return nlohmann::ordered_json::parse(score_json_text(score));
}

namespace {

// Runs one of the writers above on a fresh JsonWriter and parses the result, so a single event or
// staff gets the same members as inside a full document. The writer must emit exactly one complete
// value, because parse() throws on anything less or more.
template <class Item, class Write>
nlohmann::ordered_json piece_to_dict(const Item& item, Write write) {
    JsonWriter out;
    write(out, item);
    return nlohmann::ordered_json::parse(out.take());
}

}  // namespace

nlohmann::ordered_json event_to_dict(const Event& event) {
    return piece_to_dict(event, write_event);
}

nlohmann::ordered_json measure_to_dict(const Measure& measure) {
    return piece_to_dict(measure, write_measure);
}

nlohmann::ordered_json voice_to_dict(const Voice& voice) {
    return piece_to_dict(voice, write_voice);
}

nlohmann::ordered_json staff_to_dict(const Staff& staff) {
    return piece_to_dict(staff, write_staff);
}

// An exception from the bounds check or the serialiser passes straight to the caller. The write is
// the last step and receives the finished text in one piece.
void save_score(const Score& score, const std::filesystem::path& path) {
    // Check and serialise first: a score the reader would refuse, or text
    // that cannot be written, fails before any file is touched.
    check_native_bounds(score);
    std::string text = score_json_text(score) + "\n";
#ifdef _WIN32
    // Text files on Windows end their lines with CR LF; JSON strings hold
    // their own line breaks escaped, so every raw "\n" is a line end.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) {
        // The insertion moves the line feed one place on, so the search resumes at + 2, just past
        // it; resuming at + 1 would find the same line feed for ever. With "{\n}" the match is at
        // 1, the text becomes "{\r\n}", and the search goes on from 3, the closing brace.
        text.insert(at, 1, '\r');
    }
#endif
    write_file_bytes(path, text);
}

}  // namespace brevino
