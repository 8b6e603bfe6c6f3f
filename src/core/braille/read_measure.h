// What the signs of one measure of music braille say, before the values
// and octaves that depend on context are settled: the notes and rests of
// each voice as written, and the measure's own signs (repeats, endings,
// bar lines, measure repeats and rests of several measures).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/braille/braille_read_error.h"

namespace brevino {

// An interval sign of a chord: the step counted from the written note
// (1 a second ... 7 an octave), with what is written before and after it.
struct ReadInterval {
    int distance = 1;
    std::optional<int> accidental{};
    std::optional<int> octave{};
    bool tie = false;
};

// A note or rest as its cells give it. `form` is the value the cell shows
// in its larger reading: 0 eighth, 1 quarter, 2 half, 3 whole; the smaller
// reading is 128th, 64th, 32nd, 16th.
struct ReadNote {
    bool rest = false;
    char step = 'c';
    int form = 0;
    bool breve = false;
    std::optional<int> octave{};
    std::optional<int> accidental{};
    bool printed_accidental = false;  // an accidental the key or measure implied
    int dots = 0;
    std::vector<ReadInterval> intervals{};
    bool tie = false;
    bool slur = false;          // a short slur to the next note
    bool doubled_slur = false;  // a slur over several notes starts here
    bool phrase_open = false;
    bool phrase_close = false;
    std::string grace{};
    std::vector<std::string> articulations{};
    std::vector<std::string> doubled_articulations{};  // runs that start here
    std::vector<std::string> dynamics{};
    std::optional<std::string> text{};
    std::vector<std::string> more_texts{};  // each further word expression
    bool pedal_start = false;               // the word "ped." before the note
    bool pedal_stop = false;                // the pedal's star after it
    std::string hairpin_start{};
    bool hairpin_stop = false;
    std::optional<std::string> fingering{};
    std::optional<std::string> clef_before{};
    int tuplet = 0;       // a group of this many starts here (0: none)
    int value_class = 0;  // +1 larger values follow, -1 smaller ones, 0 unchanged
    bool value_class_reset = false;
    bool whole_measure = false;  // a whole rest alone: the whole measure
    SourceCell place{};

    bool is_grace_form() const { return !grace.empty(); }
};

// One voice of a measure, or of one section of it: full-measure in-accords
// number the written voices, the measure-division sign starts a section,
// and a part-measure in-accord a further part within a section.
struct ReadVoice {
    int full_voice = 0;
    int section = 0;
    int part = 0;
    std::vector<ReadNote> notes{};
    bool repeats_previous = false;  // the voice's part of the measure before, again
};

// A key and time signature as braille writes it.
struct ReadSignature {
    std::optional<int> fifths{};
    std::optional<std::pair<int, int>> time{};
    // "common" or "cut" where the time is written with that sign, else "".
    std::string time_symbol{};
    int naturals = 0;  // naturals written before the new key (cancellations)
};

struct ReadMeasure {
    // The voices and their parts in the order written.
    std::vector<ReadVoice> voices{};
    bool start_repeat = false;
    bool end_repeat = false;
    int ending = 0;
    std::string end_barline{};  // "final", "double" or ""
    int repeats_previous = 0;   // a measure-repeat sign: that many measures
    int rest_measures = 0;      // a rest over that many measures
    std::optional<std::string> clef{};
    // A signature set off inside the measure, for the music after it.
    std::optional<ReadSignature> signature_inside{};
    SourceCell place{};
};

}  // namespace brevino
