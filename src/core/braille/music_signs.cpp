/*
 * Dot strings such as "126 13" become braille characters here, both for writing signs and for
 * recognising them at the start of a text. Fixed signs live in one table, decoded once on first
 * use; sign_cells looks a sign up by its enumeration value, while sign_at scans the same decoded
 * cells for the longest prefix. Notes, rests, octave marks, intervals, digits and fingers are
 * computed per call from small patterns instead. Apart from that decoded table, which stays
 * unchanged once built, nothing is kept between calls, so functions can be called in any order.
 */
#include "core/braille/music_signs.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/braille/braille_cells.h"
#include "core/braille/unicode_text.h"

namespace brevino {
namespace {

// Entries must stand in the enumeration's order, because sign_cells uses the enumerator's value as
// the index. Some signs share the same cells, such as DOT, TUPLET_SUFFIX and SEPARATOR ("3") or
// SLUR and FINGER_CHANGE ("14"), so only the context can tell them apart when reading.
constexpr std::array<MusicSignEntry, 65> kSigns = {{
    {MusicSign::SHARP, "sharp", "146"},
    {MusicSign::FLAT, "flat", "126"},
    {MusicSign::NATURAL, "natural", "16"},
    {MusicSign::DOT, "dot", "3"},
    {MusicSign::TIE, "tie", "4 14"},
    {MusicSign::CHORD_TIE, "chord tie", "46 14"},
    {MusicSign::SLUR, "slur", "14"},
    {MusicSign::PHRASE_OPEN, "phrase open", "56 12"},
    {MusicSign::PHRASE_CLOSE, "phrase close", "45 23"},
    {MusicSign::RIGHT_HAND, "right hand", "46 345"},
    {MusicSign::LEFT_HAND, "left hand", "456 345"},
    {MusicSign::FULL_IN_ACCORD, "in-accord", "126 345"},
    {MusicSign::PART_IN_ACCORD, "part-measure in-accord", "5 2"},
    {MusicSign::MEASURE_DIVISION, "measure division", "46 13"},
    {MusicSign::NUMBER, "number", "3456"},
    {MusicSign::FINAL_BAR, "final bar", "126 13"},
    {MusicSign::SECTION_BAR, "double bar", "126 13 3"},
    {MusicSign::DOTTED_BAR, "dotted bar", "13"},
    {MusicSign::START_REPEAT, "start repeat", "126 2356"},
    {MusicSign::END_REPEAT, "end repeat", "126 23"},
    {MusicSign::MUSIC_HYPHEN, "music hyphen", "5"},
    {MusicSign::FIRST_ENDING, "first ending", "3456 2"},
    {MusicSign::SECOND_ENDING, "second ending", "3456 23"},
    {MusicSign::THIRD_ENDING, "third ending", "3456 25"},
    {MusicSign::TRIPLET, "triplet", "23"},
    {MusicSign::TUPLET_PREFIX, "tuplet", "456"},
    {MusicSign::TUPLET_SUFFIX, "tuplet end", "3"},
    {MusicSign::SHORT_GRACE, "short grace note", "26"},
    {MusicSign::LONG_GRACE, "long grace note", "5 26"},
    {MusicSign::STACCATO, "staccato", "236"},
    {MusicSign::STACCATISSIMO, "staccatissimo", "6 236"},
    {MusicSign::MEZZO_STACCATO, "mezzo staccato", "5 236"},
    {MusicSign::ACCENT, "accent", "46 236"},
    {MusicSign::TENUTO, "tenuto", "456 236"},
    {MusicSign::MARCATO, "marcato", "56 236"},
    {MusicSign::FERMATA, "fermata", "126 123"},
    {MusicSign::BREATH, "breath", "6 2"},
    {MusicSign::UP_BOW, "up bow", "126 3"},
    {MusicSign::DOWN_BOW, "down bow", "126 12"},
    {MusicSign::TRILL, "trill", "235"},
    {MusicSign::SHORT_TRILL, "short trill", "5 235"},
    {MusicSign::MORDENT, "mordent", "5 235 123"},
    {MusicSign::TURN, "turn", "6 256"},
    {MusicSign::INVERTED_TURN, "inverted turn", "6 256 123"},
    {MusicSign::ARPEGGIO_UP, "arpeggio", "345 13"},
    {MusicSign::ARPEGGIO_DOWN, "arpeggio down", "345 13 13"},
    {MusicSign::WORD, "word", "345"},
    {MusicSign::SEPARATOR, "separator", "3"},
    {MusicSign::CRESCENDO_START, "crescendo", "345 14"},
    {MusicSign::CRESCENDO_END, "crescendo end", "345 25"},
    {MusicSign::DIMINUENDO_START, "diminuendo", "345 145"},
    {MusicSign::DIMINUENDO_END, "diminuendo end", "345 256"},
    {MusicSign::MEASURE_REPEAT, "measure repeat", "2356"},
    {MusicSign::SEGNO, "segno", "346"},
    {MusicSign::FINGER_CHANGE, "finger change", "14"},
    {MusicSign::TREBLE_CLEF, "treble clef", "345 34 123"},
    {MusicSign::BASS_CLEF, "bass clef", "345 3456 123"},
    {MusicSign::ALTO_CLEF, "alto clef", "345 346 123"},
    {MusicSign::TENOR_CLEF, "tenor clef", "345 346 5 123"},
    {MusicSign::TREBLE_CLEF_LEFT_HAND, "treble clef in the left hand", "345 34 13"},
    {MusicSign::BASS_CLEF_RIGHT_HAND, "bass clef in the right hand", "345 3456 13"},
    {MusicSign::COMMON_TIME, "common time", "46 14"},
    {MusicSign::CUT_TIME, "cut time", "456 14"},
    {MusicSign::METRONOME_EQUALS, "metronome equals", "2356"},
}};

// Indexed by the digit's value, so 0 comes first.
constexpr std::array<std::string_view, 10> kUpperDigits = {"245", "1",   "12",   "14",  "145",
                                                           "15",  "124", "1245", "125", "24"};
// The same shapes as the upper digits moved down one row of dots: 4 is "145" above and "256" here.
constexpr std::array<std::string_view, 10> kLowerDigits = {"356", "2",   "23",   "25",  "256",
                                                           "26",  "235", "2356", "236", "35"};
// Indexed by diatonic distance; places 0 and 7 hold the same sign, so a unison and an octave look
// alike.
constexpr std::array<std::string_view, 8> kIntervals = {"36", "34",  "346", "3456",
                                                        "35", "356", "25",  "36"};

std::u32string decode(std::string_view dot_strings) {
    return to_utf32(cells(dot_strings));
}

// The table is built on the first call and lives until the program ends, which lets sign_cells
// hand out references into it.
const std::vector<std::u32string>& decoded_signs() {
    static const std::vector<std::u32string> table = [] {
        std::vector<std::u32string> out;
        out.reserve(kSigns.size());
        for (const MusicSignEntry& entry : kSigns) {
            out.push_back(decode(entry.dots));
        }
        return out;
    }();
    return table;
}

std::u32string digits_of(long long value, const std::array<std::string_view, 10>& table) {
    std::u32string out;
    // The minus sign is dropped before the text is walked, since '-' would index outside the digit
    // table; -12 gives the same cells as 12. Zero yields one digit, and no number sign is added.
    for (const char digit : std::to_string(value < 0 ? -value : value)) {
        out.push_back(braille_char(dots(table[static_cast<std::size_t>(digit - '0')])));
    }
    return out;
}

}  // namespace

std::span<const MusicSignEntry> music_sign_table() {
    return kSigns;
}

const std::u32string& sign_cells(MusicSign sign) {
    return decoded_signs()[static_cast<std::size_t>(sign)];
}

// Tries the whole table instead of stopping at the first hit, because short signs begin longer
// ones: for "126 13 3" the match grows from FLAT to FINAL_BAR to SECTION_BAR.
std::optional<MusicSign> sign_at(std::u32string_view text) {
    std::optional<MusicSign> best;
    std::size_t best_length = 0;
    const auto& table = decoded_signs();
    for (std::size_t i = 0; i < table.size(); ++i) {
        // The strict comparison keeps the earlier entry when two signs have equal cells, so "14"
        // is reported as SLUR, not FINGER_CHANGE.
        if (table[i].size() > best_length && text.starts_with(table[i])) {
            best = kSigns[i].sign;
            best_length = table[i].size();
        }
    }
    return best;
}

// Step and value are merged with a bitwise or into one cell. Event_cells passes an eighth for
// grouped notes, which leaves the step dots alone.
char32_t note_cell(char step, Duration value) {
    return braille_char(step_pattern(step) | value_pattern(value));
}

char32_t rest_cell(Duration value) {
    return braille_char(rest_pattern(value));
}

// Octaves beyond the ends share the outermost marks: -1 is written like 0, and 9 like 8.
std::u32string octave_mark(int octave) {
    if (octave <= 0) {
        return std::u32string(2, braille_char(dots("4")));
    }
    if (octave >= 8) {
        return std::u32string(2, braille_char(dots("6")));
    }
    return std::u32string(1, braille_char(octave_pattern(octave)));
}

// Out-of-range distances are clamped, not reduced by octaves, so callers fold compound intervals
// first: append_intervals turns 9 steps into 9 % 7 = 2, the sign "346".
char32_t interval_cell(int distance) {
    return braille_char(dots(kIntervals[static_cast<std::size_t>(std::clamp(distance, 0, 7))]));
}

std::u32string upper_digits(long long value) {
    return digits_of(value, kUpperDigits);
}

std::u32string lower_digits(long long value) {
    return digits_of(value, kLowerDigits);
}

// Characters outside '1' to '5' give nothing, which lets append_fingering pass over the hyphen in
// "2-1" and join the two fingers with its own sign.
std::optional<char32_t> finger_cell(char finger) {
    static constexpr std::array<std::string_view, 5> kFingers = {"1", "12", "123", "2", "13"};
    if (finger < '1' || finger > '5') {
        return std::nullopt;
    }
    return braille_char(dots(kFingers[static_cast<std::size_t>(finger - '1')]));
}

// A character without a braille pattern counts as false, so separate_if_needed adds no separator
// before it.
bool has_lower_left_dots(char32_t cell) {
    const auto pattern = braille_pattern(cell);
    return pattern && (*pattern & dots("123")) != 0;
}

}  // namespace brevino
