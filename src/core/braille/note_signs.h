// The braille of one note or rest in standard music braille: the signs
// before it (words, dynamics, phrasing, tuplet, grace, ornaments,
// articulations, accidentals), the octave mark by the melodic rule, the
// note, and the signs after it (dots, fingering, fermata, slur, tie, chord
// intervals). Measure flow (which octave mark a note needs, which accidental
// holds) is carried in small state records that the staff transcription owns.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "core/braille/braille_options.h"
#include "core/model/events.h"

namespace brevino {

// The note the octave rule measures from, and whether the next note must
// carry a mark whatever its distance (first note, after a signature, a word,
// a repeat, an in-accord, at a measure start of keyboard music).
struct OctaveState {
    std::optional<Pitch> previous{};
    bool force = true;
};

// The accidentals standing in one voice of a measure, on top of the key
// signature (in fifths).
struct AccidentalState {
    int key_signature = 0;
    std::map<std::pair<char, int>, int> altered{};
    // The accidental a pitch of this step and octave has without a sign.
    int implied(char step, int octave) const;
};

// What the staff transcription found out about a note's neighbours.
struct NoteSurroundings {
    std::u32string tuplet_sign{};  // before the first note of a group
    bool slur_after = false;       // short slur sign after the note
    bool doubled_slur_after = false;
    bool phrase_opens = false;
    bool phrase_closes = false;
    bool hairpin_ends = false;      // the running hairpin ends on this note
    std::string running_hairpin{};  // its kind
    bool words_in_heading = false;  // the note's words stand in the heading
    bool first_in_measure = false;
    // The pitches of the note a tie comes from (empty when none).
    std::vector<Pitch> tied_from{};
    // Written in the eighth-note form, inside a grouped beat of 16ths or 32nds.
    bool grouped = false;
    // How often an articulation is written on this note within a run of
    // four or more notes that share it: 2 on the first, 0 inside, 1 on the
    // last; articulations not listed are written once.
    std::map<std::string, int> articulation_repeats{};
};

struct EventCells {
    std::u32string before_octave{};  // everything written before the octave mark
    std::u32string octave{};         // the mark the rule asks for ("" when none)
    std::u32string forced_octave{};  // the mark written at a braille line's start
    std::u32string after_octave{};   // the note and everything after it
    bool starts_with_word = false;   // a word or dynamic opens the event

    std::u32string cells() const { return before_octave + octave + after_octave; }
    std::u32string line_start_cells() const { return before_octave + forced_octave + after_octave; }
};

struct NoteStyle {
    BrailleProfile profile = BrailleProfile::INTERNATIONAL;
    bool chords_upward = false;
    bool show_octaves = true;
    int transposition = 0;
};

// The cells of `event`; updates the octave and accidental state.
EventCells event_cells(const Event& event, const NoteStyle& style,
                       const NoteSurroundings& surroundings, OctaveState& octave,
                       AccidentalState& accidentals);

// The articulations that double over a run of notes.
bool is_doubling_articulation(std::string_view name);

// True when the rule asks for an octave mark from `previous` to `next`.
bool needs_octave_mark(const Pitch& previous, const Pitch& next);

// The pitches of a note in the order braille writes them: the written note
// first, then away from it (downward, or upward when `upward`).
std::vector<Pitch> chord_order(std::vector<Pitch> pitches, bool upward);

// The accidental cells of an accidental -2..2 (0 is the natural sign).
std::u32string accidental_cells(int accidental);

}  // namespace brevino
