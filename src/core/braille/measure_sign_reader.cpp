/*
 * Parses the cells of one measure of music braille into a ReadMeasure of voices, notes and marks.
 * read_measure_signs runs a MeasureParser, which moves one position through the cells. The opening
 * is tried first, as a rest or repeat sign there can stand for the whole measure; otherwise the
 * loop in run splits the voices and hands the rest to note. A note collects the signs before it,
 * its accidental and octave, its own cell, then the signs after it. Cells that fit nowhere raise a
 * BrailleReadError with their place.
 */
#include "core/braille/measure_sign_reader.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "core/braille/braille_cells.h"
#include "core/braille/braille_document_reader.h"
#include "core/braille/braille_words.h"
#include "core/braille/music_signs.h"
#include "core/braille/unicode_text.h"

namespace brevino {
namespace {

constexpr char32_t kBlank = U'\u2800';

// Unicode gives dot n the bit n - 1 above U+2800, so dots 145 are 1 + 8 + 16 = 25, the cell
// U+2819.
constexpr char32_t cell_of(std::string_view dot_string) {
    return kBlank + static_cast<char32_t>(dots(dot_string));
}

// Paired by index with kStepDots: "145" is c, "15" is d, and so on to "245" for b. Reordering one
// table alone would rename the notes.
constexpr std::string_view kSteps = "cdefgab";
constexpr std::array<std::string_view, 7> kStepDots = {"145", "15", "124", "1245", "125", "24", "245"};

// The octave marks, longest first so that doubled marks win.
const std::array<std::pair<std::u32string, int>, 9>& octave_marks() {
    static const std::array<std::pair<std::u32string, int>, 9> marks = {{
        {octave_mark(0), 0},
        {octave_mark(8), 8},
        {octave_mark(1), 1},
        {octave_mark(2), 2},
        {octave_mark(3), 3},
        {octave_mark(4), 4},
        {octave_mark(5), 5},
        {octave_mark(6), 6},
        {octave_mark(7), 7},
    }};
    return marks;
}

// Besides sorting words into dynamics, this list helps word() tell a separator dot from a period.
const std::array<std::string_view, 19> kDynamics = {
    "p", "pp", "ppp", "pppp", "f",  "ff", "fff", "ffff", "mp",  "mf",
    "sf", "sfz", "sfp", "fp", "fz", "rf", "rfz", "sffz", "sfff"};

bool is_dynamic(std::string_view word) {
    return std::find(kDynamics.begin(), kDynamics.end(), word) != kDynamics.end();
}

// Signs written before a note, with what they mean for it.
struct BeforeSign {
    MusicSign sign;
    std::string_view name;
};
// before_sign goes from the top and takes the first sign that fits, so a sign whose cells begin
// another one must stand below it. Both arpeggio directions give the same name. The fermata is
// listed but skipped there, since it is read after its note.
constexpr std::array<BeforeSign, 17> kBeforeSigns = {{
    {MusicSign::ARPEGGIO_DOWN, "arpeggio"},
    {MusicSign::ARPEGGIO_UP, "arpeggio"},
    {MusicSign::MORDENT, "mordent"},
    {MusicSign::SHORT_TRILL, "pralltriller"},
    {MusicSign::TRILL, "trill"},
    {MusicSign::INVERTED_TURN, "nachschlag"},
    {MusicSign::TURN, "turn"},
    {MusicSign::UP_BOW, "upbow"},
    {MusicSign::DOWN_BOW, "downbow"},
    {MusicSign::STACCATISSIMO, "staccatissimo"},
    {MusicSign::MEZZO_STACCATO, "portato"},
    {MusicSign::ACCENT, "accent"},
    {MusicSign::TENUTO, "tenuto"},
    {MusicSign::MARCATO, "marcato"},
    {MusicSign::STACCATO, "staccato"},
    {MusicSign::BREATH, "breath"},
    {MusicSign::FERMATA, "fermata"},
}};

// Further forms the references write: the extended short trill and
// mordent, and the turn between notes.
const std::array<std::pair<std::u32string, std::string_view>, 3>& other_ornaments() {
    // The mordent has to come first: its cells 56, 235, 123 begin with the whole short trill 56,
    // 235, which would otherwise match and leave 123 over.
    static const std::array<std::pair<std::u32string, std::string_view>, 3> table = {{
        {std::u32string{cell_of("56"), cell_of("235"), cell_of("123")}, "mordent"},
        {std::u32string{cell_of("56"), cell_of("235")}, "pralltriller"},
        {std::u32string{cell_of("256")}, "turn"},
    }};
    return table;
}

struct ClefSign {
    std::u32string cells;
    std::string_view clef;
};
// Treble and bass have a second row each, so either way of writing the clef gives the same name.
const std::array<ClefSign, 6>& clef_signs() {
    static const std::array<ClefSign, 6> table = {{
        {sign_cells(MusicSign::TENOR_CLEF), "tenor"},
        {sign_cells(MusicSign::TREBLE_CLEF), "treble"},
        {sign_cells(MusicSign::BASS_CLEF), "bass"},
        {sign_cells(MusicSign::ALTO_CLEF), "alto"},
        {std::u32string{cell_of("345"), cell_of("34"), cell_of("13")}, "treble"},
        {std::u32string{cell_of("345"), cell_of("3456"), cell_of("13")}, "bass"},
    }};
    return table;
}

// Dots 3 and 6 are masked away because they hold the value, not the pitch. Dots 1456 leave 145 and
// give c; a cell whose remaining dots match none of the seven patterns, such as dots 36, gives
// nothing.
std::optional<char> step_of(char32_t cell) {
    const auto pattern = braille_pattern(cell);
    if (!pattern) {
        return std::nullopt;
    }
    const int step = *pattern & dots("1245");
    for (std::size_t i = 0; i < kStepDots.size(); ++i) {
        if (dots(kStepDots[i]) == step) {
            return kSteps[i];
        }
    }
    return std::nullopt;
}

// Neither dot 3 nor dot 6 gives 0, dot 6 alone 1, dot 3 alone 2, both 3. The numbers agree with
// rest_form, so a form means the same for notes and rests: dots 1456 are a c of form 1, like the
// quarter rest.
int form_of(char32_t cell) {
    const int pattern = braille_pattern(cell).value_or(0);
    const bool three = (pattern & dots("3")) != 0;
    const bool six = (pattern & dots("6")) != 0;
    return three ? (six ? 3 : 2) : (six ? 1 : 0);
}

std::optional<int> rest_form(char32_t cell) {
    // The index is the form returned, so the order of this list must stay in step with form_of.
    static const std::array<char32_t, 4> rests = {rest_cell(Duration::EIGHTH),
                                                  rest_cell(Duration::QUARTER),
                                                  rest_cell(Duration::HALF),
                                                  rest_cell(Duration::WHOLE)};
    for (std::size_t i = 0; i < rests.size(); ++i) {
        if (rests[i] == cell) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

std::optional<int> interval_of(char32_t cell) {
    for (int distance = 1; distance <= 7; ++distance) {
        if (interval_cell(distance) == cell) {
            return distance;
        }
    }
    return std::nullopt;
}

// Compares with what lower_digits writes instead of a table of its own, so the reader follows the
// writer. upper_digit works in the same way.
std::optional<int> lower_digit(char32_t cell) {
    for (int digit = 0; digit <= 9; ++digit) {
        if (lower_digits(digit)[0] == cell) {
            return digit;
        }
    }
    return std::nullopt;
}

std::optional<int> upper_digit(char32_t cell) {
    for (int digit = 0; digit <= 9; ++digit) {
        if (upper_digits(digit)[0] == cell) {
            return digit;
        }
    }
    return std::nullopt;
}

std::optional<char> letter_of(char32_t cell) {
    // The alphabet is laid out once, and the position found is the letter: index 3 is d. This
    // needs music_word_cells to give one cell for each letter; the bound of 26 keeps a later
    // position from becoming a character past z.
    static const std::u32string letters = [] {
        std::u32string out;
        for (char c = 'a'; c <= 'z'; ++c) {
            out += music_word_cells(std::string(1, c));
        }
        return out;
    }();
    const std::size_t at = letters.find(cell);
    if (at == std::u32string::npos || at >= 26) {
        return std::nullopt;
    }
    return static_cast<char>('a' + at);
}

bool is_finger(char32_t cell) {
    for (char finger = '1'; finger <= '5'; ++finger) {
        if (finger_cell(finger) == cell) {
            return true;
        }
    }
    return false;
}

char finger_of(char32_t cell) {
    for (char finger = '1'; finger <= '5'; ++finger) {
        if (finger_cell(finger) == cell) {
            return finger;
        }
    }
    // Reached only by a cell that is no finger; fingering tests is_finger first.
    return '0';
}

// Measures a rest or a repeat sign may stand for: more is no music, and
// would only fill the memory.
constexpr int kMaxRepeatedMeasures = 4096;

// `count` with one more decimal digit, held below the bound above.
int with_digit(int count, int digit) {
    // Stopping at 4097 keeps the product far from overflow and still shows that the count is too
    // large: 409 with the digit 7 gives 4097, and further digits leave it there.
    return std::min(count * 10 + digit, kMaxRepeatedMeasures + 1);
}

// Reads one measure, once. It holds references into the PlacedCells, which must outlive it, and
// run moves the result out, so a parser is good for a single run. pos_ is the next unread cell:
// take moves it only when the sign fits, and longer attempts either look ahead first or put it
// back.
class MeasureParser {
  public:
    explicit MeasureParser(const PlacedCells& in) : in_(in), cells_(in.cells) {}

    ReadMeasure run() {
        out_.place = in_.place_at(0);
        measure_opening();
        // The opening has then read up to the end of the measure, so no voice is added.
        if (whole_unit_done_) {
            return std::move(out_);
        }
        out_.voices.emplace_back();
        // Each turn moves pos_ or throws, so the loop ends. The signs that split or close the
        // measure are tried first, and note gets only what none of them claims.
        while (pos_ < cells_.size()) {
            if (cells_[pos_] == kBlank) {
                ++pos_;
                inline_signature();
                continue;
            }
            if (take(MusicSign::FULL_IN_ACCORD)) {
                const ReadVoice& last = voice();
                // The new voice is complete before push_back can move the vector that last refers
                // into. A full in-accord counts full_voice on and starts over in section and part;
                // a part in-accord keeps full_voice and section and counts part on; a division
                // counts section on.
                out_.voices.push_back(ReadVoice{.full_voice = last.full_voice + 1});
                continue;
            }
            if (take(MusicSign::PART_IN_ACCORD)) {
                const ReadVoice& last = voice();
                out_.voices.push_back(ReadVoice{
                    .full_voice = last.full_voice, .section = last.section, .part = last.part + 1});
                continue;
            }
            if (take(MusicSign::MEASURE_DIVISION)) {
                const ReadVoice& last = voice();
                out_.voices.push_back(
                    ReadVoice{.full_voice = last.full_voice, .section = last.section + 1});
                continue;
            }
            if (take(MusicSign::END_REPEAT)) {
                out_.end_repeat = true;
                continue;
            }
            if (take(MusicSign::SECTION_BAR)) {
                out_.end_barline = "double";
                continue;
            }
            if (take(MusicSign::FINAL_BAR)) {
                out_.end_barline = "final";
                continue;
            }
            if (take(MusicSign::START_REPEAT)) {
                out_.start_repeat = true;
                continue;
            }
            if (at(MusicSign::MEASURE_REPEAT) && voice().notes.empty() &&
                (cell(1) == kBlank || pos_ + 1 == cells_.size() || at_voice_end(1))) {
                // A voice that repeats its part of the measure before.
                ++pos_;
                voice().repeats_previous = true;
                continue;
            }
            if (at(MusicSign::MEASURE_REPEAT) && !voice().notes.empty()) {
                // A part of the measure repeated: the notes since the last
                // repeat (or the voice's start) once more.
                ++pos_;
                std::vector<ReadNote>& notes = voice().notes;
                // The group is copied out first, because push_back may move the notes and leave
                // iterators into them dangling.
                const std::vector<ReadNote> group(notes.begin() + static_cast<std::ptrdiff_t>(
                                                                      repeat_from(notes.size())),
                                                  notes.end());
                for (ReadNote copy : group) {
                    copy.tuplet = copy.tuplet;
                    notes.push_back(std::move(copy));
                }
                // Remembered so that a sign right after this one copies the same group: notes A B
                // with two signs become A B A B A B, where copying the whole voice again would
                // give eight notes.
                repeat_group_ = group.size();
                repeat_voice_ = out_.voices.size();
                continue;
            }
            if (at(MusicSign::MUSIC_HYPHEN) && pos_ + 1 < cells_.size() && cell(1) == kBlank) {
                // Only the hyphen is taken. The blank is left for the next turn, which also looks
                // for a signature after it.
                ++pos_;
                continue;
            }
            note();
        }
        return std::move(out_);
    }

  private:
    // Tests for a prefix at pos_, so a short sign also fits where a longer one begins with the
    // same cells; callers must try the longer one first. pos_ may equal the size but not pass it,
    // or substr throws.
    bool at(const std::u32string& sign) const {
        return std::u32string_view(cells_).substr(pos_).starts_with(sign);
    }
    bool at(MusicSign sign) const { return at(sign_cells(sign)); }
    bool take(const std::u32string& sign) {
        if (!at(sign)) {
            return false;
        }
        pos_ += sign.size();
        return true;
    }
    bool take(MusicSign sign) { return take(sign_cells(sign)); }
    // Past the end this reads as a blank, so looking ahead needs no bounds test. Code that must
    // tell the end from a real blank compares pos_ with the size.
    char32_t cell(std::size_t offset = 0) const {
        return pos_ + offset < cells_.size() ? cells_[pos_ + offset] : kBlank;
    }

    [[noreturn]] void fail() const {
        std::string shown;
        // Reports the cell at pos_, so a caller must still stand on the cell it could not read.
        append_utf8(shown, cell());
        throw BrailleReadError("braille_standard_unknown_sign", in_.place_at(pos_), shown);
    }

    // Signs that stand for the whole measure, and those that open it.
    void measure_opening() {
        // The steps follow the order in which the signs may stand. A number sign with a lower
        // digit is an ending, and reading goes on, so a repeat sign may follow it. With an upper
        // digit it can only count measures of rest here.
        if (take(MusicSign::START_REPEAT)) {
            out_.start_repeat = true;
        }
        if (cell() == sign_cells(MusicSign::NUMBER)[0]) {
            if (const auto digit = lower_digit(cell(1))) {
                out_.ending = *digit;
                pos_ += 2;
                take(MusicSign::SEPARATOR);
            } else if (upper_digit(cell(1))) {
                std::size_t end = pos_ + 1;
                int count = 0;
                while (end < cells_.size() && upper_digit(cells_[end])) {
                    count = with_digit(count, *upper_digit(cells_[end]));
                    ++end;
                }
                // The digits are looked at without moving pos_, and count only if a whole rest
                // follows: number sign, 1, 2, whole rest gives 12 measures. Otherwise pos_ still
                // stands on the number sign.
                if (end < cells_.size() && cells_[end] == rest_cell(Duration::WHOLE) &&
                    count <= kMaxRepeatedMeasures) {
                    out_.rest_measures = count;
                    pos_ = end + 1;
                    whole_unit_done_ = true;
                    trailing_bar();
                    return;
                }
            }
        }
        if (take(MusicSign::MEASURE_REPEAT)) {
            out_.repeats_previous = 1;
            if (take(MusicSign::NUMBER)) {
                int count = 0;
                while (pos_ < cells_.size() && upper_digit(cell())) {
                    count = with_digit(count, *upper_digit(cell()));
                    ++pos_;
                }
                if (count > kMaxRepeatedMeasures) {
                    fail();
                }
                // A sign without a number leaves the count at 0 and stands for one measure.
                out_.repeats_previous = std::max(count, 1);
            }
            whole_unit_done_ = true;
            trailing_bar();
            return;
        }
        const char32_t whole_rest = rest_cell(Duration::WHOLE);
        std::size_t rests = 0;
        while (pos_ + rests < cells_.size() && cells_[pos_ + rests] == whole_rest) {
            ++rests;
        }
        // A single whole rest is left to note as an ordinary rest. Two or three are measures of
        // rest only at the end of the cells or before the first cell of the final bar; before
        // anything else they are rests in a voice.
        if (rests >= 2 && rests <= 3 &&
            (pos_ + rests == cells_.size() || cells_[pos_ + rests] == sign_cells(MusicSign::FINAL_BAR)[0])) {
            out_.rest_measures = static_cast<int>(rests);
            pos_ += rests;
            whole_unit_done_ = true;
            trailing_bar();
        }
    }

    void trailing_bar() {
        // After a sign for the whole measure only these bar signs may follow, in any order;
        // another cell is an error.
        while (pos_ < cells_.size()) {
            if (take(MusicSign::END_REPEAT)) {
                out_.end_repeat = true;
            } else if (take(MusicSign::SECTION_BAR)) {
                out_.end_barline = "double";
            } else if (take(MusicSign::FINAL_BAR)) {
                out_.end_barline = "final";
            } else {
                fail();
            }
        }
    }

    // A key or time signature set off by blanks inside a measure (after a
    // double bar that falls inside it) takes effect from there.
    void inline_signature() {
        // Called just after a blank. The cells up to the next blank are tried as a signature; a
        // second blank or the end of the measure leaves nothing to try. If they are no signature,
        // pos_ stays and run reads them as music.
        std::size_t end = cells_.find(kBlank, pos_);
        end = end == std::u32string::npos ? cells_.size() : end;
        if (end == pos_) {
            return;
        }
        if (const auto signature = signature_of(std::u32string_view(cells_).substr(pos_, end - pos_))) {
            out_.signature_inside = *signature;
            pos_ = end;
        }
    }

    ReadVoice& voice() { return out_.voices.back(); }

    bool at_voice_end(std::size_t offset) const {
        const std::u32string_view rest = std::u32string_view(cells_).substr(pos_ + offset);
        return rest.starts_with(sign_cells(MusicSign::FULL_IN_ACCORD)) ||
               rest.starts_with(sign_cells(MusicSign::PART_IN_ACCORD)) ||
               rest.starts_with(sign_cells(MusicSign::FINAL_BAR)) ||
               rest.starts_with(sign_cells(MusicSign::END_REPEAT));
    }

    // Where the group a part-measure repeat copies begins.
    std::size_t repeat_from(std::size_t size) const {
        // The remembered group holds only in the voice that set it. Voices are only appended, so
        // their number identifies the current one. In a new voice, or before a first repeat, the
        // copy starts at the first note.
        if (repeat_group_ != 0 && repeat_group_ <= size && repeat_voice_ == out_.voices.size()) {
            return size - repeat_group_;
        }
        return 0;
    }

    // A word after the word sign: letters, with periods, up to the next
    // sign that is no letter; an expression of several words runs to its
    // closing word sign.
    std::string word() {
        std::string text;
        while (pos_ < cells_.size()) {
            if (const auto letter = letter_of(cell())) {
                text.push_back(*letter);
                ++pos_;
            } else if (cell() == sign_cells(MusicSign::NUMBER)[0] && letter_of(cell(1)) &&
                       *letter_of(cell(1)) <= 'j') {
                // A number: the letters a to j after the number sign.
                ++pos_;
                while (letter_of(cell()) && *letter_of(cell()) <= 'j') {
                    const char letter = *letter_of(cell());
                    // The cells b and d after the number sign give "24"; j gives 0.
                    text.push_back(letter == 'j' ? '0' : static_cast<char>('1' + letter - 'a'));
                    ++pos_;
                }
            } else if (cell() == sign_cells(MusicSign::DOT)[0]) {
                // A period, or the separator before the music.
                ++pos_;
                if (cell() == sign_cells(MusicSign::DOT)[0]) {
                    // The period, then the separator.
                    text.push_back('.');
                    ++pos_;
                    break;
                }
                // Inside an expression the period stays, and the next turn turns the blank into a
                // space, as after "d.c." in "d.c. al fine".
                if (cell() == kBlank && pos_ < cells_.size() && closing_word_sign_ahead()) {
                    text.push_back('.');
                    continue;
                }
                // The separator comes only before a cell that could join the
                // word (one with dot 1, 2 or 3); before any other the dot is
                // a period.
                if (pos_ >= cells_.size() || !has_lower_left_dots(cell())) {
                    text.push_back('.');
                    break;
                }
                // One cell serves for both parentheses. Here it closes only if one is open and
                // none is closed yet, and the dot before it is then a period.
                const bool closes = cell() == cell_of("2356") &&
                                    text.find('(') != std::string::npos &&
                                    text.find(')') == std::string::npos;
                // A cell that reads as a letter may also be a note. After "p", a complete dynamic,
                // the dot is the separator and the word ends without it; after the d of "d.c." it
                // is a period and the word goes on.
                if ((!letter_of(cell()) && !closes) || is_dynamic(text)) {
                    break;
                }
                text.push_back('.');
            } else if (cell() == U'\u2816') {
                text.push_back('!');
                ++pos_;
            } else if (cell() == cell_of("2") && (cell(1) == kBlank || letter_of(cell(1)))) {
                text.push_back(',');
                ++pos_;
            } else if (cell() == cell_of("2356") && !text.empty() && text.back() != '(') {
                text.push_back(')');
                ++pos_;
            } else if (cell() == cell_of("2356")) {
                text.push_back('(');
                ++pos_;
            } else if (cell() == kBlank && closing_word_sign_ahead()) {
                text.push_back(' ');
                ++pos_;
            } else {
                break;
            }
        }
        // An expression of several words ends with a second word sign.
        if (text.find(' ') != std::string::npos) {
            take(MusicSign::WORD);
        }
        while (!text.empty() && text.back() == ' ') {
            text.pop_back();
        }
        return text;
    }

    bool closing_word_sign_ahead() const {
        // Searches all the rest of the measure, not just the next cells. When nothing is found, a
        // blank ends the word instead of becoming a space in it.
        return cells_.find(sign_cells(MusicSign::WORD)[0], pos_) != std::u32string::npos;
    }

    void word_sign(ReadNote& note) {
        std::string text = word();
        // A dynamic may come with a period, as in "mf.", which has to go before the comparisons
        // below. "ped." keeps its period, since "ped" is no dynamic.
        if (text.ends_with('.') && text.size() > 1 && is_dynamic(text.substr(0, text.size() - 1))) {
            text.pop_back();
        }
        // Special words come before free ones. The first free words fill text and later ones go to
        // more_texts, so none replaces another; a second "ped." on the same note is treated as
        // free words. An empty word changes nothing.
        if (text == "ped." && !note.pedal_start) {
            note.pedal_start = true;
        } else if (text == "c") {
            note.hairpin_start = "crescendo";
        } else if (text == "d") {
            note.hairpin_start = "diminuendo";
        } else if (is_dynamic(text)) {
            note.dynamics.push_back(text);
        } else if (!text.empty() && !note.text) {
            note.text = text;
        } else if (!text.empty()) {
            note.more_texts.push_back(text);
        }
    }

    bool hairpin_end() {
        return take(MusicSign::CRESCENDO_END) || take(MusicSign::DIMINUENDO_END);
    }

    void end_hairpin_before(ReadNote& note) {
        // The end sign is met while the next note is being built, but the hairpin ends on the note
        // before. Only in a voice that has no notes yet is the stop kept on the new one.
        if (!voice().notes.empty()) {
            voice().notes.back().hairpin_stop = true;
        } else {
            note.hairpin_stop = true;
        }
    }

    // Reads one sign and returns true if it took something; note calls it until it returns false,
    // so the signs may come in any order. Ties, phrase ends and hairpin ends met here change the
    // note before, not the one being built.
    bool before_sign(ReadNote& note) {
        if (take(MusicSign::RIGHT_HAND) || take(MusicSign::LEFT_HAND)) {
            take(MusicSign::SEPARATOR);
            return true;
        }
        for (const ClefSign& clef : clef_signs()) {
            if (take(clef.cells)) {
                note.clef_before = std::string(clef.clef);
                return true;
            }
        }
        if (hairpin_end()) {
            end_hairpin_before(note);
            return true;
        }
        if (take(MusicSign::TIE)) {
            // A tie restated where a line or an in-accord part begins: it
            // belongs to the note before.
            if (!voice().notes.empty()) {
                voice().notes.back().tie = true;
            }
            return true;
        }
        if (take(MusicSign::PHRASE_CLOSE)) {
            // Closes the phrase of the note before, where a new one opens.
            if (!voice().notes.empty()) {
                voice().notes.back().phrase_close = true;
            }
            return true;
        }
        for (const auto& [sign, name] : kBeforeSigns) {
            // The fermata is passed over because it follows its note: after_note and after_rest
            // read it, and here it would go to the wrong one.
            if (sign != MusicSign::FERMATA && take(sign)) {
                const std::string mark(name);
                // The same sign twice in a row puts the name in both lists, a single sign in
                // articulations only. For the arpeggio up, a second sign is left to the next call.
                if (at(sign_cells(sign)) && sign != MusicSign::ARPEGGIO_UP) {
                    take(sign);
                    note.doubled_articulations.push_back(mark);
                }
                note.articulations.push_back(mark);
                return true;
            }
        }
        for (const auto& [cells, name] : other_ornaments()) {
            if (take(cells)) {
                note.articulations.emplace_back(name);
                return true;
            }
        }
        if (take(MusicSign::WORD)) {
            word_sign(note);
            // An expression of several words closed by its second word sign
            // is set off by a blank from the note it belongs to.
            if (cells_[pos_ - 1] == sign_cells(MusicSign::WORD)[0] && cell() == kBlank &&
                pos_ + 1 < cells_.size()) {
                ++pos_;
            }
            return true;
        }
        if (at(MusicSign::MUSIC_HYPHEN) && cell(1) == kBlank && pos_ + 1 < cells_.size() &&
            (note.text || !note.dynamics.empty() || !note.hairpin_start.empty())) {
            // Words of a note go on, set off by the hyphen and a blank, with
            // an expression of several words.
            pos_ += 2;
            return true;
        }
        if (take(MusicSign::PHRASE_OPEN)) {
            note.phrase_open = true;
            return true;
        }
        static const std::u32string larger{cell_of("45"), cell_of("126"), cell_of("2")};
        static const std::u32string smaller{cell_of("6"), cell_of("126"), cell_of("2")};
        static const std::u32string value_separator{cell_of("126"), cell_of("2")};
        if (take(larger)) {
            note.value_class = 1;
            return true;
        }
        if (take(smaller)) {
            note.value_class = -1;
            return true;
        }
        if (take(value_separator)) {
            note.value_class_reset = true;
            return true;
        }
        if (take(MusicSign::TRIPLET)) {
            // A doubled triplet sign reads the same as a single one.
            take(MusicSign::TRIPLET);
            note.tuplet = 3;
            return true;
        }
        if (at(MusicSign::TUPLET_PREFIX) && lower_digit(cell(1))) {
            std::size_t end = pos_ + 1;
            int count = 0;
            while (end < cells_.size() && lower_digit(cells_[end])) {
                count = with_digit(count, *lower_digit(cells_[end]));
                ++end;
            }
            // The digits make a tuplet only with the suffix after them and a count from 2 to 128:
            // prefix, lower 5, suffix gives 5. Until then pos_ has not moved.
            if (end < cells_.size() && cells_[end] == sign_cells(MusicSign::TUPLET_SUFFIX)[0] &&
                count >= 2 && count <= 128) {
                note.tuplet = count;
                pos_ = end + 1;
                return true;
            }
        }
        if (take(MusicSign::LONG_GRACE)) {
            note.grace = "appoggiatura";
            return true;
        }
        if (take(MusicSign::SHORT_GRACE)) {
            // The short grace sign may also be written twice; both forms give one acciaccatura.
            take(MusicSign::SHORT_GRACE);
            note.grace = "acciaccatura";
            return true;
        }
        return false;
    }

    // Accidentals: sharps, flats or a natural, possibly in print parentheses.
    std::optional<int> accidental(bool& printed) {
        // Gives -2 to 2, with 0 for a natural and nothing when there is no accidental, so callers
        // can tell these two apart. Parentheses count only as a pair around an accidental;
        // otherwise pos_ goes back to the start and they stay unread.
        static const std::u32string parenthesis{cell_of("6"), cell_of("3")};
        const std::size_t start = pos_;
        const bool opened = take(parenthesis);
        std::optional<int> value;
        // In music braille these signs begin with the cell of a flat. Without the test, a fermata
        // or a final bar would lose its first cell to an accidental.
        if (!at(MusicSign::FERMATA) && !at(MusicSign::FINAL_BAR) && !at(MusicSign::END_REPEAT) &&
            !at(MusicSign::FULL_IN_ACCORD) && !at(MusicSign::START_REPEAT) &&
            !at(MusicSign::UP_BOW) && !at(MusicSign::DOWN_BOW)) {
            if (take(MusicSign::NATURAL)) {
                value = 0;
            } else {
                int count = 0;
                while (take(MusicSign::SHARP)) {
                    ++count;
                }
                // Flats are tried only when no sharp was read, and at most two are taken. The
                // clamp holds a longer row of sharps at 2.
                while (count <= 0 && count > -2 && take(MusicSign::FLAT)) {
                    --count;
                }
                if (count != 0) {
                    value = std::clamp(count, -2, 2);
                }
            }
        }
        if (opened) {
            if (!value || !take(parenthesis)) {
                pos_ = start;
                return std::nullopt;
            }
            printed = true;
        }
        return value;
    }

    // No mark must stay distinct from octave 0, which has a mark of its own; hence the optional.
    std::optional<int> octave() {
        for (const auto& [cells, number] : octave_marks()) {
            if (take(cells)) {
                return number;
            }
        }
        return std::nullopt;
    }

    // Builds one note or rest from its signs. It joins the voice only at the end, so while
    // before_sign runs, voice().notes.back() is still the note before. The place recorded is that
    // of the first sign, not of the note cell.
    void note() {
        ReadNote note;
        note.place = in_.place_at(pos_);
        while (pos_ < cells_.size() && before_sign(note)) {
        }
        note.accidental = accidental(note.printed_accidental);
        note.octave = octave();
        // No note cell follows the signs read so far. The signs tested here are ones run handles
        // itself, so pos_ is left on them and the next turn of the loop takes them.
        if (pos_ >= cells_.size() || cell() == kBlank || at(MusicSign::FINAL_BAR) ||
            at(MusicSign::END_REPEAT) || at(MusicSign::FULL_IN_ACCORD) ||
            at(MusicSign::PART_IN_ACCORD) || at(MusicSign::MEASURE_DIVISION)) {
            if (note.hairpin_stop || !note.dynamics.empty() || note.text ||
                !note.hairpin_start.empty()) {
                // Words after the last note belong to it.
                if (!voice().notes.empty()) {
                    ReadNote& last = voice().notes.back();
                    last.hairpin_stop = last.hairpin_stop || note.hairpin_stop;
                    last.dynamics.insert(last.dynamics.end(), note.dynamics.begin(),
                                         note.dynamics.end());
                    if (note.text) {
                        last.text = note.text;
                    }
                    return;
                }
            }
            // Signs that belong to a note with no note after them.
            if (note.accidental || note.octave || note.tuplet != 0 || !note.grace.empty() ||
                !note.articulations.empty()) {
                fail();
            }
            return;
        }
        if (const auto rest = rest_form(cell())) {
            note.rest = true;
            note.form = *rest;
            ++pos_;
            breve_join(note);
            while (take(MusicSign::DOT)) {
                ++note.dots;
            }
            after_rest(note);
            voice().notes.push_back(std::move(note));
            return;
        }
        const auto step = step_of(cell());
        if (!step) {
            fail();
        }
        // Pitch and value come from the same cell, so both are read before pos_ moves on.
        note.step = *step;
        note.form = form_of(cell());
        ++pos_;
        breve_join(note);
        after_note(note);
        voice().notes.push_back(std::move(note));
    }

    // A breve is the whole-note cell, then 45 and 14, then the same cell again. The caller has
    // already moved past the first cell, so it stands at pos_ - 1, and the three cells skipped are
    // the join and the repeated cell. If the last cell differs, nothing is taken.
    void breve_join(ReadNote& note) {
        static const std::u32string join{cell_of("45"), cell_of("14")};
        if (note.form == 3 && at(join) && pos_ + 2 < cells_.size() &&
            cells_[pos_ + 2] == cells_[pos_ - 1]) {
            note.breve = true;
            pos_ += 3;
        }
    }

    void after_rest(ReadNote& note) {
        if (take(MusicSign::FERMATA)) {
            note.articulations.emplace_back("fermata");
        }
        // A slur from one staff to the other may pass over a rest.
        static const std::u32string staff_slur{cell_of("5"), cell_of("14")};
        // Taken so that the next note does not meet it, and not recorded on the rest.
        take(staff_slur);
    }

    // Fingers, a change between two joined by the slur cell, alternatives
    // one after another; dot 6 holds the place of a missing first set and
    // dot 3 of a missing second one.
    std::string fingering() {
        // 1, change, 2 gives "1-2"; 1 then 2 gives "1,2"; dot 6 then 3 gives "x,3"; 3 then dot 3
        // gives "3,x". An empty string means that there was no fingering.
        std::string out;
        while (pos_ < cells_.size()) {
            if (cell() == cell_of("6") && is_finger(cell(1))) {
                out += "x,";
                ++pos_;
                continue;
            }
            if (!is_finger(cell())) {
                break;
            }
            if (!out.empty() && out.back() != ',' && out.back() != '-') {
                out.push_back(',');
            }
            out.push_back(finger_of(cell()));
            ++pos_;
            // The change is written with the cell of a slur, so it counts only when a finger
            // follows; otherwise it is left for after_note to read as a slur.
            if (at(MusicSign::FINGER_CHANGE) && is_finger(cell(1))) {
                out.push_back('-');
                ++pos_;
            } else if (cell() == cell_of("3")) {
                out += ",x";
                ++pos_;
            }
        }
        return out;
    }

    void after_note(ReadNote& note) {
        // The signs after a note are tried in this fixed order, without going back. Whatever is
        // left over goes to run and note, where before_sign may take it as a sign of the next
        // note.
        while (take(MusicSign::DOT)) {
            ++note.dots;
        }
        if (const std::string fingers = fingering(); !fingers.empty()) {
            note.fingering = fingers;
        }
        if (take(MusicSign::FERMATA)) {
            note.articulations.emplace_back("fermata");
        }
        static const std::u32string doubled_slur{cell_of("14"), cell_of("14")};
        static const std::u32string staff_slur{cell_of("5"), cell_of("14")};
        // The doubled slur must be tried first, as its first cell alone already reads as a slur.
        if (take(doubled_slur)) {
            note.doubled_slur = true;
        } else if (take(MusicSign::SLUR) || take(staff_slur)) {
            note.slur = true;
        }
        // This tie holds for the written note. Ties of single intervals are read in intervals, and
        // the chord tie further down ties the note and all its intervals at once.
        if (take(MusicSign::TIE)) {
            note.tie = true;
        }
        intervals(note);
        if (take(MusicSign::CHORD_TIE)) {
            note.tie = true;
            for (ReadInterval& interval : note.intervals) {
                interval.tie = true;
            }
        }
        if (hairpin_end()) {
            note.hairpin_stop = true;
        }
        if (take(MusicSign::PHRASE_CLOSE)) {
            note.phrase_close = true;
        }
        stem_signs();
        // The pedal comes up after the note: the word sign and print's star.
        static const std::u32string pedal_up = sign_cells(MusicSign::WORD) + music_word_cells("*");
        // It begins with the word sign, so if it were left here, before_sign would read it as
        // words of the next note.
        if (take(pedal_up)) {
            note.pedal_stop = true;
        }
    }

    // Stem signs add a note of another value on the same pitch; the
    // written note stands for them here.
    void stem_signs() {
        // Cells 456, 2 are a stem, but they also begin a tuplet number such as 10. Only the suffix
        // after the digits tells them apart, so the digits are scanned without moving pos_.
        if (at(MusicSign::TUPLET_PREFIX) && lower_digit(cell(1))) {
            // A tuplet opening the next note, not a stem.
            std::size_t end = pos_ + 1;
            while (end < cells_.size() && lower_digit(cells_[end])) {
                ++end;
            }
            if (end < cells_.size() && cells_[end] == sign_cells(MusicSign::TUPLET_SUFFIX)[0]) {
                return;
            }
        }
        static const std::array<std::u32string, 6> stems = {
            std::u32string{cell_of("456"), cell_of("3")},  std::u32string{cell_of("456"), cell_of("13")},
            std::u32string{cell_of("456"), cell_of("1")},  std::u32string{cell_of("456"), cell_of("12")},
            std::u32string{cell_of("456"), cell_of("123")}, std::u32string{cell_of("456"), cell_of("2")}};
        bool found = true;
        // The list is gone through until a whole pass finds nothing, so several stems may follow
        // one another in any order. A dot and a tie after a stem are stepped over with it.
        while (found) {
            found = false;
            for (const std::u32string& stem : stems) {
                if (take(stem)) {
                    found = true;
                    take(MusicSign::DOT);
                    take(MusicSign::TIE);
                }
            }
        }
    }

    void intervals(ReadNote& note) {
        while (pos_ < cells_.size()) {
            const std::size_t start = pos_;
            bool printed = false;
            ReadInterval interval;
            interval.accidental = accidental(printed);
            interval.octave = octave();
            const auto distance = interval_of(cell());
            if (!distance) {
                // The accidental and octave were read before it was known whether an interval
                // follows. Without one they belong to the next note, so they are given back.
                pos_ = start;
                return;
            }
            ++pos_;
            interval.distance = *distance;
            // Moves past the fingers of the interval so that the tie after them is found; the text
            // is not kept.
            fingering();
            if (take(MusicSign::TIE)) {
                interval.tie = true;
            }
            // The moving-note sign between intervals played one after another.
            if (cell() == cell_of("6") && interval_of(cell(1))) {
                // Skipped only between two intervals; dot 6 before anything else may begin a sign
                // of the next note.
                ++pos_;
            }
            note.intervals.push_back(interval);
        }
    }

    const PlacedCells& in_;
    const std::u32string& cells_;
    std::size_t pos_ = 0;
    ReadMeasure out_{};
    bool whole_unit_done_ = false;
    // The size of the last repeated group and the number of voices at that time, both read by
    // repeat_from; a size of 0 means no repeat yet.
    std::size_t repeat_group_ = 0;
    std::size_t repeat_voice_ = 0;
};

}  // namespace

// One cell that is no letter makes the whole result empty of a value, while empty input gives an
// empty string, which is a value.
std::optional<std::string> letters_of(std::u32string_view cells) {
    std::string out;
    for (const char32_t c : cells) {
        const auto letter = letter_of(c);
        if (!letter) {
            return std::nullopt;
        }
        out.push_back(*letter);
    }
    return out;
}

// The parser lives only for this call, so its references into measure stay valid. A
// BrailleReadError from it passes to the caller, and nothing of the measure is returned then.
ReadMeasure read_measure_signs(const PlacedCells& measure) {
    return MeasureParser(measure).run();
}

}  // namespace brevino
