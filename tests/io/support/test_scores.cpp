/*
 * Builds the scores that the io tests save, load and compare, and gives them scratch folders,
 * plain file access and the test data folder. musicxml_safe_score is the base; rich_score takes it
 * and adds fields that it leaves out, so a change to the base reaches both. Some additions address
 * staves, measures and events by index, so the order in the base matters. without_ids works on a
 * copy and levels the identifiers before a comparison.
 */
#include "support/test_scores.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/platform/platform.h"

namespace brevino::testing {
namespace {

Measure measure(int number, std::vector<Event> events) {
    Measure out;
    out.number = number;
    out.events = std::move(events);
    return out;
}

// The arguments overwrite pitches and duration in extra, so callers list only the other fields
// there.
Note note(std::vector<Pitch> pitches, Duration duration, NoteFields extra = {}) {
    extra.pitches = std::move(pitches);
    extra.duration = duration;
    return Note(std::move(extra));
}

}  // namespace

Score musicxml_safe_score() {
    Score score;
    score.title = "Píseň o třech měsících";
    score.authors = "Anna Nováková, Petr Dvořák";
    score.tempo_bpm = 96;
    score.tempo_marked = true;

    // The lengths add up to 3.5 quarters: two quarters, an eighth rest, and three triplet eighths
    // that together last one quarter (3 × 1/2 × 2/3). The tie starts on the chord's c alone and
    // stops on the single c after it.
    Measure m1 = measure(
        1, {note({Pitch('c', 4), Pitch('e', 4), Pitch('g', 4)}, Duration::QUARTER,
                 {.articulations = {"staccato", "fermata", "trill"},
                  .lyric = "lá",
                  .tie_start = true,
                  .tie_start_pitches = {Pitch('c', 4)}}),
            note({Pitch('c', 4)}, Duration::QUARTER, {.tie_stop = true, .slur_start = true}),
            Rest(Duration::EIGHTH),
            note({Pitch('f', 4, 1)}, Duration::EIGHTH,
                 {.tuplet_actual = 3, .tuplet_normal = 2, .tuplet_display = {"no", "both"}}),
            note({Pitch('g', 4, -1)}, Duration::EIGHTH, {.tuplet_actual = 3, .tuplet_normal = 2}),
            note({Pitch('a', 4)}, Duration::EIGHTH,
                 {.slur_stop = true,
                  .dynamics = {"mf"},
                  .chord_symbol = "Bbm7",
                  .text = "dolce",
                  .tuplet_actual = 3,
                  .tuplet_normal = 2,
                  .more_chord_symbols = {"C7"}})});
    m1.end_barline = "repeat_start";
    Measure m2 = measure(
        2, {note({Pitch('d', 5)}, Duration::HALF, {.dotted = true}),
            note({Pitch('b', 3)}, Duration::QUARTER, {.articulations = {"marcato", "glissando"}})});
    m2.volta_numbers = {1};
    m2.end_barline = "repeat_end";
    m2.key_signature_change = -2;
    m2.clef_change = "bass";
    Measure m3 = measure(3, {Rest(Duration::WHOLE)});
    m3.volta_numbers = {2};
    m3.navigation_jump = "ds_al_fine";
    m3.numerator = 3;
    m3.denominator = 4;
    m3.time_signature_explicit = true;
    m3.end_barline = "final";
    // Replaces the whole rest that the measure was built with.
    m3.events = {Rest(Duration::HALF, true)};

    // The second voice copies each finished measure and swaps only the events, so barlines, voltas
    // and signature changes agree between the voices. Settings added to m1, m2 or m3 after this
    // point would not reach the copies.
    Measure v2m1 = m1;
    v2m1.events = {note({Pitch('c', 3)}, Duration::WHOLE)};
    Measure v2m2 = m2;
    v2m2.events = {note({Pitch('g', 2)}, Duration::WHOLE)};
    Measure v2m3 = m3;
    // A measure without events has to survive the round trips too.
    v2m3.events = {};

    Staff piano(
        StaffFields{.number = 1,
                    .name = "Klavír",
                    .clef = "treble",
                    .key_signature = 1,
                    .voices = {Voice(1, {m1, m2, m3}, "up"), Voice(2, {v2m1, v2m2, v2m3}, "down")},
                    .midi_program = 0,
                    .volume = 90,
                    .pan = 30});
    Measure d1 = measure(1, {note({Pitch('c', 4), Pitch('a', 4)}, Duration::HALF),
                             note({Pitch('g', 5)}, Duration::HALF)});
    // d1 is built afresh, so the repeat has to be set again here; d2 and d3 inherit their barlines
    // from the piano's measures.
    d1.end_barline = "repeat_start";
    Measure d2 = m2;
    d2.events = {Rest(Duration::WHOLE)};
    // The clef change belongs to the piano; the drums stay in treble clef.
    d2.clef_change = std::nullopt;
    Measure d3 = m3;
    d3.events = {};
    // The map's keys are pitch names with octave, one for each of the three pitches in d1.
    Staff drums(StaffFields{.number = 2,
                            .name = "Bicí",
                            .voices = {Voice(1, {d1, d2, d3})},
                            .midi_program = 0,
                            .percussion = true,
                            .percussion_map = {{"c4", 36}, {"a4", 48}, {"g5", 79}}});
    score.staves = {piano, drums};
    return score;
}

Score rich_score() {
    Score score = musicxml_safe_score();
    score.subtitle = "Op. 1";
    score.concert_pitch = true;
    score.braille_source_everest = "#c4 ?j";
    score.braille_source_format = "everest";
    // Staff 1 belongs to both parts, so a staff may be listed more than once.
    score.parts = {PartDefinition("Klavír", {1}), PartDefinition("Vše", {1, 2})};
    // This reference and the one to the first measure stay valid only while the vectors holding
    // them are not resized.
    Staff& piano = score.staves[0];
    piano.muted = true;
    piano.solo = true;
    piano.transposition = -2;
    piano.notation_style = "standard_and_tab";
    piano.tuning = {38, 45, 50, 55, 59, 64};
    Measure& first = piano.voices[0].measures[0];
    first.capacity_override_numerator = 3;
    first.capacity_override_denominator = 4;
    // The note is copied, edited and put back as a new event, so its tie end and slur start remain
    // while the articulations are set.
    Note changed = first.events[1].note();
    changed.fingering = "3";
    changed.articulations = {"accent", "open_string"};
    first.events[1] = Event(changed);
    // The staff's only voice gets number 3, so a format that derived the number from the position
    // would return 1 and fail the comparison.
    score.staves[1].voices[0].number = 3;
    return score;
}

Score without_ids(const Score& score) {
    Score out = score;
    for (Staff& staff : out.staves) {
        for (Voice& voice : staff.voices) {
            for (Measure& measure : voice.measures) {
                for (Event& event : measure.events) {
                    if (const Note* note = event.as_note()) {
                        // The pointer refers into the event, so the copy must be complete before
                        // the event is overwritten.
                        Note copy = *note;
                        copy.id = "0";
                        event = Event(copy);
                    } else {
                        Rest copy = event.rest();
                        copy.id = "0";
                        event = Event(copy);
                    }
                }
            }
        }
    }
    return out;
}

ScratchDirectory::ScratchDirectory() : path_(create_temporary_directory("brevino-test-")) {}

ScratchDirectory::~ScratchDirectory() {
    // The overload with an error code keeps a failed removal from throwing, which would end the
    // program inside a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string read_text(const std::filesystem::path& path) {
    // Binary mode keeps line ends as stored on every platform. A file that cannot be opened yields
    // an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_text(const std::filesystem::path& path, const std::string& text) {
    // Replaces existing content; the stream closes on return, so the file can be read straight
    // away.
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::filesystem::path testdata_dir() {
    std::error_code ignored;
    // The environment may point elsewhere, for checkouts outside the usual tree.
    const char* override = std::getenv("BREVINO_TESTDATA");
    // A set variable wins even when it names no directory; the result is then empty, with no
    // return to the built-in path.
    const std::filesystem::path dir(override != nullptr ? override : BREVINO_TESTDATA_DIR);
    return std::filesystem::is_directory(dir, ignored) ? dir : std::filesystem::path();
}

}  // namespace brevino::testing
