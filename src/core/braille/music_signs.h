// The sign table of standard music braille: every sign the transcription
// writes, by name, with its cells.
//
// One table serves writing and reading: the transcription asks for the cells
// of a sign, a reader walks the same table to recognise a sign at a place in
// a text. Notes, rests, octave marks, intervals and digits, which combine a
// value with a step or a number, have their own functions here.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/model/duration.h"

namespace brevino {

enum class MusicSign {
    SHARP,
    FLAT,
    NATURAL,
    DOT,
    TIE,
    CHORD_TIE,
    SLUR,
    PHRASE_OPEN,
    PHRASE_CLOSE,
    RIGHT_HAND,
    LEFT_HAND,
    FULL_IN_ACCORD,
    PART_IN_ACCORD,
    MEASURE_DIVISION,
    NUMBER,
    FINAL_BAR,
    SECTION_BAR,
    DOTTED_BAR,
    START_REPEAT,
    END_REPEAT,
    MUSIC_HYPHEN,
    FIRST_ENDING,
    SECOND_ENDING,
    THIRD_ENDING,
    TRIPLET,
    TUPLET_PREFIX,
    TUPLET_SUFFIX,
    SHORT_GRACE,
    LONG_GRACE,
    STACCATO,
    STACCATISSIMO,
    MEZZO_STACCATO,
    ACCENT,
    TENUTO,
    MARCATO,
    FERMATA,
    BREATH,
    UP_BOW,
    DOWN_BOW,
    TRILL,
    SHORT_TRILL,
    MORDENT,
    TURN,
    INVERTED_TURN,
    ARPEGGIO_UP,
    ARPEGGIO_DOWN,
    WORD,
    SEPARATOR,
    CRESCENDO_START,
    CRESCENDO_END,
    DIMINUENDO_START,
    DIMINUENDO_END,
    MEASURE_REPEAT,
    SEGNO,
    FINGER_CHANGE,
    TREBLE_CLEF,
    BASS_CLEF,
    ALTO_CLEF,
    TENOR_CLEF,
    // The G clef in a left-hand part and the F clef in a right-hand part.
    TREBLE_CLEF_LEFT_HAND,
    BASS_CLEF_RIGHT_HAND,
    COMMON_TIME,
    CUT_TIME,
    METRONOME_EQUALS,
};

struct MusicSignEntry {
    MusicSign sign;
    std::string_view name;  // a stable English name, for messages and readers
    std::string_view dots;  // blank-separated dot strings, one per cell
};

// Every sign, in the enumeration's order.
std::span<const MusicSignEntry> music_sign_table();
// The cells of `sign`.
const std::u32string& sign_cells(MusicSign sign);
// The longest sign whose cells begin `text`, for readers; nothing when none does.
std::optional<MusicSign> sign_at(std::u32string_view text);

// A note cell: step dots and the value dots (an eighth has none; 16th to 128th
// share the cells of whole to eighth).
char32_t note_cell(char step, Duration value);
char32_t rest_cell(Duration value);
// The octave mark of a model octave (0 and 8 are doubled marks).
std::u32string octave_mark(int octave);
// The interval sign of a diatonic distance 1..7 (a second to an octave);
// distance 7 (and 0, the unison) is the octave sign.
char32_t interval_cell(int distance);
// Digits in the upper (after the number sign) or lower part of the cell.
std::u32string upper_digits(long long value);
std::u32string lower_digits(long long value);
// The fingering cell of a finger 1..5, or nothing.
std::optional<char32_t> finger_cell(char finger);

// True when the cell has one of the dots 1, 2 or 3, so that it would read as
// part of a letter or a number after a word or a hand sign.
bool has_lower_left_dots(char32_t cell);

}  // namespace brevino
