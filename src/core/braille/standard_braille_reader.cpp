/*
 * Turns the cells of standard music braille back into a Score. read_standard_braille lets the
 * document reader split the text into titles, parts and streams, gives each stream to a
 * StreamReader, and builds one staff from the voices that come back; even_out and then mark_upbeat
 * work on the finished staves together. A StreamReader goes through its units in order, since
 * octaves, accidentals, ties, slurs and announced signatures depend on what was read before. Input
 * that cannot be read throws BrailleReadError, while a measure that does not fill its time only
 * adds a finding and reading goes on.
 */
#include "core/braille/standard_braille_reader.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <string_view>
#include <utility>
#include "core/braille/unicode_text.h"

#include "core/braille/braille_document_reader.h"
#include "core/braille/braille_pitch_rules.h"
#include "core/braille/literary_text_reader.h"
#include "core/braille/measure_sign_reader.h"
#include "core/braille/music_signs.h"
#include "core/braille/note_values_reader.h"

namespace brevino {
namespace {

constexpr std::string_view kSteps = "cdefgab";

int diatonic(char step, int octave) {
    return diatonic_number(step, octave);
}

Pitch from_diatonic(int value, int accidental) {
    return pitch_of_diatonic(value, accidental);
}

int implied_by_key(char step, int fifths) {
    return key_accidental(step, fifths);
}

// Fills `length` greedily with undotted rests, leaving out breve and longa, and uses a dotted rest
// only when that one rest covers the whole length. 3/4 becomes one dotted half rest, 7/8 a half, a
// quarter and an eighth. Zero gives an empty list, which full_voice uses for a section that starts
// with the measure.
std::vector<Event> rests_of(Fraction length, bool hidden) {
    std::vector<Event> out;
    // The walk has to go from long values to short ones, or the shortest would use up the whole
    // length.
    for (auto it = ALL_DURATIONS.rbegin(); it != ALL_DURATIONS.rend(); ++it) {
        const Duration duration = *it;
        if (duration == Duration::BREVE || duration == Duration::LONGA) {
            continue;
        }
        const Fraction value = fraction(duration);
        const Fraction dotted = value * Fraction(3, 2);
        if (out.empty() && length == dotted) {
            out.emplace_back(RestFields{.duration = duration, .dotted = true, .hidden = hidden});
            return out;
        }
        while (length >= value) {
            out.emplace_back(RestFields{.duration = duration, .hidden = hidden});
            length -= value;
        }
    }
    return out;
}

// Copies an event with its id cleared, so a repeated measure does not carry the ids of the one it
// repeats.
Event renewed(const Event& event) {
    if (const Note* note = event.as_note()) {
        NoteFields fields = *note;
        fields.id.clear();
        return Event(std::move(fields));
    }
    RestFields fields = event.rest();
    fields.id.clear();
    return Event(std::move(fields));
}

// What runs on from measure to measure in one voice of one stream.
struct VoiceFlow {
    std::optional<Note> last{};  // for ties
    bool in_slur = false;
    // Opened by a doubled slur sign or a phrase sign; a note without a slur sign does not end it.
    bool long_slur = false;
    // Set by the single slur sign inside a long slur: the note after it is the last one.
    bool slur_ends_next = false;
    // Marks a doubled sign has set running; they go onto each note until one writes the mark
    // singly.
    std::vector<std::string> running_articulations{};
};

// Reads one stream of units into voices of measures. A reader is good for one run, because key,
// time, octave, slurs and the measure count carry over from unit to unit. It keeps references to
// the stream and the findings, so both must outlive it.
class StreamReader {
  public:
    StreamReader(const BrailleStream& stream, bool lower, ReadSignature signature, int staff_number,
                 std::vector<BrailleFinding>& findings)
        : stream_(stream), lower_(lower), staff_number_(staff_number), findings_(findings) {
        fifths_ = signature.fifths.value_or(0);
        first_fifths_ = fifths_;
        // Without a time here the 4/4 of the fields is a mere placeholder: has_time_ stays false,
        // and unit() refuses music until a signature arrives.
        if (signature.time) {
            numerator_ = signature.time->first;
            denominator_ = signature.time->second;
            time_symbol_ = signature.time_symbol;
            has_time_ = true;
        }
        // Serves notes without an octave mark only while there is no earlier note to measure from.
        default_octave_ = lower ? 3 : 4;
    }

    void set_language(std::string_view language) { language_ = std::string(language); }
    int first_fifths() const { return first_fifths_; }
    bool upward() const { return upward_; }

    // Reads the stream; `chords_up` chooses the interval direction.
    std::vector<std::vector<Measure>> run(bool chords_up) {
        upward_ = chords_up;
        const auto& units = stream_.units;
        for (std::size_t i = 0; i < units.size(); ++i) {
            // A measure broken at a bar sign is read as one unit, and its second half is then
            // skipped. At most two units are joined.
            if (i + 1 < units.size() && continues_after_bar(units[i], units[i + 1])) {
                PlacedCells joined = units[i];
                joined.append(units[i + 1]);
                unit(joined);
                ++i;
                continue;
            }
            unit(units[i]);
        }
        return voices_;
    }

    // The mean key number of the written notes, read with intervals down.
    double mean_key() const { return written_notes_ == 0 ? 60.0 : key_sum_ / written_notes_; }

  private:
    // Sorts one unit by what it is. The order matters: signatures, words and marks are tried
    // before music, because whatever is left goes to read_measure_signs as a measure. A signature
    // only fills the pending fields, which the next grid_measure puts in force.
    void unit(const PlacedCells& unit) {
        if (const auto signature = signature_of(unit.cells)) {
            if (signature->fifths) {
                pending_key_ = *signature->fifths;
            }
            if (signature->time) {
                pending_time_ = *signature->time;
                pending_symbol_ = signature->time_symbol;
            }
            return;
        }
        if (words_only(unit) || measure_mark(unit) || marks_only(unit) || spacing_only(unit)) {
            return;
        }
        // Note values are worked out against the length of the measure, so reading stops at the
        // first music that has no time signature.
        if (!has_time_ && !pending_time_) {
            throw BrailleReadError("braille_standard_no_time_signature", unit.place_at(0));
        }
        const ReadMeasure read = read_measure_signs(unit);
        if (read.repeats_previous > 0) {
            for (int i = 0; i < read.repeats_previous; ++i) {
                repeat_previous(read);
            }
            return;
        }
        if (read.rest_measures > 0) {
            // A count of rest measures becomes that many measures of their own. An opening sign
            // belongs to the first and a closing bar to the last, hence the two flags. Each
            // measure is pushed before the next grid_measure, which numbers by count_.
            for (int i = 0; i < read.rest_measures; ++i) {
                Measure measure = grid_measure();
                measure.events = rests_of(measure.capacity(), false);
                apply_bars(read, measure, i == read.rest_measures - 1, i == 0);
                push({measure});
            }
            return;
        }
        measure(read);
        // A signature met inside the measure counts from the next one on, so it is made pending
        // only after this measure is built.
        if (read.signature_inside) {
            if (read.signature_inside->fifths) {
                pending_key_ = *read.signature_inside->fifths;
            }
            if (read.signature_inside->time) {
                pending_time_ = *read.signature_inside->time;
                pending_symbol_ = read.signature_inside->time_symbol;
            }
        }
    }

    // Whether the first voice of `cells` fills a measure of the current time.
    bool fills(const PlacedCells& cells) const {
        // Answers true when it cannot judge: several voices, no notes or unreadable signs. A unit
        // tested by itself then passes as complete, which keeps continues_after_bar from joining
        // it to its neighbour.
        try {
            const ReadMeasure read = read_measure_signs(cells);
            if (read.voices.empty() || read.voices.front().notes.empty() ||
                read.voices.size() > 1) {
                return true;
            }
            // An announced time already applies to this measure, though grid_measure has not put
            // it in force yet.
            const auto& time = pending_time_ ? *pending_time_ : std::pair{numerator_, denominator_};
            // A copy, so that a trial reading leaves the value class of the real one as it was.
            int value_class = value_class_;
            return read_note_values(read.voices.front().notes, Fraction(time.first, time.second),
                                    value_class, beat_of_time(time.first, time.second))
                .fills;
        } catch (const BrailleReadError&) {
            return true;
        }
    }

    // A double bar or an end repeat that falls inside a measure may end a
    // braille line without a hyphen: the measure goes on in the next unit.
    bool continues_after_bar(const PlacedCells& unit, const PlacedCells& next) const {
        const std::u32string_view cells(unit.cells);
        if (!cells.ends_with(sign_cells(MusicSign::SECTION_BAR)) &&
            !cells.ends_with(sign_cells(MusicSign::END_REPEAT))) {
            return false;
        }
        // Both units standing on one line are separate measures, so only a unit whose successor
        // starts on another line can be a broken one.
        const bool line_ends = !unit.places.empty() && !next.places.empty() &&
                               unit.places.back().line != next.places.front().line;
        // Both halves must fall short alone and fill the measure together. In 4/4, three quarters
        // before an end repeat and one quarter on the next line are joined; two full measures
        // around the same sign are not.
        if (!line_ends || signature_of(next.cells) || fills(unit) || fills(next)) {
            return false;
        }
        PlacedCells joined = unit;
        joined.append(next);
        return fills(joined);
    }

    // Dots 3 alone stand in for rests that print leaves out (a pickup's
    // silent beats); they take no time here.
    static bool spacing_only(const PlacedCells& unit) {
        return std::all_of(unit.cells.begin(), unit.cells.end(),
                           [](char32_t c) { return c == U'\u2804'; });
    }

    // The navigation a jump's words name ("d.c. al fine"), or "".
    static std::string_view jump_of(std::string_view words) {
        static constexpr std::pair<std::string_view, std::string_view> kJumps[] = {
            {"d.c.", "dc"},         {"d.c. al fine", "dc_al_fine"}, {"d.c. al coda", "dc_al_coda"},
            {"d.s.", "ds"},         {"d.s. al fine", "ds_al_fine"}, {"d.s. al coda", "ds_al_coda"},
            {"to coda", "to_coda"},
        };
        // The comparison is exact, with periods, blanks and small letters as in the table; any
        // other words give an empty result.
        for (const auto& [text, jump] : kJumps) {
            if (text == words) {
                return jump;
            }
        }
        return {};
    }

    // The words of a unit that is a word expression alone (the word sign,
    // letters and periods, words of several closed by a second word sign),
    // or nothing.
    static std::optional<std::string> expression_of(const std::u32string& cells) {
        const char32_t word_sign = sign_cells(MusicSign::WORD)[0];
        if (cells.size() < 2 || cells[0] != word_sign) {
            return std::nullopt;
        }
        std::u32string_view body = std::u32string_view(cells).substr(1);
        // The closing sign is taken off here so that it does not become part of the words. "fine"
        // stands without one and "d.c. al fine" needs one; with the sign missing or out of place
        // the unit is no expression.
        const bool closed = body.ends_with(word_sign);
        if (closed) {
            body.remove_suffix(1);
        }
        std::string words;
        for (const char32_t c : body) {
            if (c == U'\u2804') {
                words.push_back('.');
            } else if (c == U'\u2800') {
                words.push_back(' ');
            } else if (const auto letter = letters_of(std::u32string_view(&c, 1))) {
                words += *letter;
            } else {
                return std::nullopt;
            }
        }
        // Several words are closed by the second word sign, one is not.
        if (closed != (words.find(' ') != std::string::npos)) {
            return std::nullopt;
        }
        return words;
    }

    // A unit of words alone between measures: a jump or Fine after the
    // measure before, the coda that the next measure begins.
    bool words_only(const PlacedCells& unit, bool apply = true) {
        // With `apply` false this only answers whether the unit would be taken, so marks_only can
        // test a whole group before changing anything. Before the first measure there is nothing a
        // jump or Fine could attach to, and only a coda is accepted.
        const auto words = expression_of(unit.cells);
        if (!words || voices_.empty()) {
            if (words && *words == "coda") {
                if (apply) {
                    pending_marker_ = "coda";
                }
                return true;
            }
            return false;
        }
        const std::string_view jump = jump_of(*words);
        if (jump.empty() && *words != "fine" && *words != "coda") {
            return false;
        }
        if (!apply) {
            return true;
        }
        // Navigation goes on the first voice alone. push gives each voice a measure every time, so
        // the last one here is the measure just read.
        Measure& last = voices_.front().back();
        if (!jump.empty()) {
            last.navigation_jump = std::string(jump);
        } else if (*words == "fine") {
            last.navigation_marker = "fine";
        } else if (*words == "coda") {
            pending_marker_ = "coda";
        } else {
            return false;
        }
        return true;
    }

    // What stands before a measure as a unit of its own: the segno, or a
    // rehearsal mark (the word sign and the mark in literary braille).
    bool measure_mark(const PlacedCells& unit, bool apply = true) {
        if (unit.cells == sign_cells(MusicSign::SEGNO)) {
            if (apply) {
                // Waits for grid_measure, which hands it to the next measure.
                pending_marker_ = "segno";
            }
            return true;
        }
        const char32_t word_sign = sign_cells(MusicSign::WORD)[0];
        if (unit.cells.size() < 2 || unit.cells[0] != word_sign ||
            unit.cells.find(U'\u2800') != std::u32string::npos) {
            return false;
        }
        // A word of music is read with the measure it belongs to; a mark
        // is what literary braille spells: capital letters or a number,
        // nothing else.
        std::u32string_view mark = std::u32string_view(unit.cells).substr(1);
        const bool number = mark.starts_with(sign_cells(MusicSign::NUMBER));
        // Literary braille may open it with the grade-1 indicator and capitals.
        while (mark.starts_with(U'\u2820') || mark.starts_with(U'\u2830') ||
               mark.starts_with(sign_cells(MusicSign::NUMBER))) {
            mark.remove_prefix(1);
        }
        // Behind a number sign the letters a to j are digits, so the number 12 arrives here as
        // "ab".
        const auto letters = letters_of(mark);
        // If nothing was stripped, the mark had no number sign, capital or grade-1 sign: it is a
        // plain word in small letters and is left to the measure's own reading.
        if (mark.size() == unit.cells.size() - 1 || !letters || letters->empty() ||
            (number && letters->find_first_not_of("abcdefghij") != std::string::npos)) {
            return false;
        }
        // The indicators stripped for the test are needed again, since literary_text tells
        // capitals and numbers by them.
        mark = std::u32string_view(unit.cells).substr(1);
        const std::string text = literary_text(mark, language_);
        if (text.empty()) {
            return false;
        }
        if (apply) {
            pending_rehearsal_ = text;
        }
        return true;
    }

    // The word expressions and marks a unit of several holds, split at its
    // blanks (an expression of several words kept whole, to its closing
    // word sign); one part for a unit that is not so divided.
    static std::vector<PlacedCells> unit_parts(const PlacedCells& unit) {
        const char32_t word_sign = sign_cells(MusicSign::WORD)[0];
        // Cuts at each blank first and keeps the place of every cell for messages; the second loop
        // puts expressions of several words together again.
        std::vector<PlacedCells> tokens(1);
        for (std::size_t i = 0; i < unit.cells.size(); ++i) {
            if (unit.cells[i] == U'\u2800') {
                tokens.emplace_back();
            } else {
                tokens.back().append(unit.cells[i], unit.place_at(i));
            }
        }
        std::vector<PlacedCells> out;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            PlacedCells part = tokens[i];
            // A closing word sign further on, before another expression opens.
            std::size_t close = i;
            for (std::size_t j = i + 1;
                 j < tokens.size() && !tokens[j].cells.empty() && tokens[j].cells[0] != word_sign;
                 ++j) {
                if (tokens[j].cells.back() == word_sign) {
                    close = j;
                    break;
                }
            }
            // Take the tokens "d.c.", "al", "fine" and "coda", with a word sign before "d.c.",
            // after "fine" and before "coda": they give the two parts "d.c. al fine" and "coda".
            // Without a closing sign `close` stays at `i`, and the token is a part by itself.
            if (!part.cells.empty() && part.cells[0] == word_sign) {
                for (std::size_t j = i + 1; j <= close; ++j) {
                    part.append(U'\u2800', tokens[j].place_at(0));
                    part.append(tokens[j]);
                }
                // The tokens taken into this part must not be handled again as parts of their own.
                i = close;
            }
            out.push_back(std::move(part));
        }
        return out;
    }

    // A unit of several word expressions and marks between two measures
    // (a jump after one, the coda before the next).
    bool marks_only(const PlacedCells& unit) {
        // A unit of one part has already been tried by unit(). The group is tested as a whole
        // before any part is applied, so a unit that also holds music leaves no half-set marks
        // behind.
        const std::vector<PlacedCells> parts = unit_parts(unit);
        if (parts.size() < 2 || !std::all_of(parts.begin(), parts.end(), [&](const PlacedCells& p) {
                return words_only(p, false) || measure_mark(p, false);
            })) {
            return false;
        }
        // Applied in the order of writing: a jump or Fine goes to the measure before, while a
        // coda, segno or rehearsal mark waits for the next.
        for (const PlacedCells& part : parts) {
            if (!words_only(part)) {
                measure_mark(part);
            }
        }
        return true;
    }

    // Makes the measure that comes next, still without events, with its number, time, key and
    // marks, and uses up the pending fields. Call it once for each measure and before push, which
    // raises count_.
    Measure grid_measure() {
        Measure measure;
        measure.number = static_cast<int>(count_) + 1;
        if (pending_time_) {
            // Compared before the fields are overwritten. 3/4 restated in 3/4 is no change, while
            // 4/4 in numbers after the sign of common time is one, because the symbol differs.
            measure.time_signature_explicit =
                pending_time_ != std::pair{numerator_, denominator_} ||
                pending_symbol_ != time_symbol_;
            numerator_ = pending_time_->first;
            denominator_ = pending_time_->second;
            time_symbol_ = pending_symbol_;
            has_time_ = true;
            pending_time_.reset();
        }
        measure.time_symbol = time_symbol_;
        measure.navigation_marker = std::exchange(pending_marker_, {});
        measure.rehearsal_mark = std::exchange(pending_rehearsal_, {});
        if (count_ == 0) {
            measure.time_signature_explicit = true;
        }
        measure.numerator = numerator_;
        measure.denominator = denominator_;
        if (pending_key_) {
            // A key met before the first measure is the staff's own and goes to first_fifths_.
            // Later ones are a change only if they differ from the key in force.
            if (count_ == 0) {
                first_fifths_ = *pending_key_;
            } else if (*pending_key_ != fifths_) {
                measure.key_signature_change = *pending_key_;
            }
            fifths_ = *pending_key_;
            pending_key_.reset();
        }
        return measure;
    }

    // Sets the barline and ending of a measure. `first` and `last` tell whether it opens or closes
    // its unit, which matters for a count of rest measures: the inner ones take just the ending.
    void apply_bars(const ReadMeasure& read, Measure& measure, bool last, bool first) {
        // The model keeps a start repeat as the barline that ends the measure before, in each
        // voice. An end repeat already there turns into "repeat_both", so neither sign is lost.
        if (first && read.start_repeat && !voices_.empty() && !voices_.front().empty()) {
            for (auto& voice : voices_) {
                std::string& bar = voice.back().end_barline;
                bar = bar == "repeat_end" ? "repeat_both" : "repeat_start";
            }
        }
        // ending_ lives on across measures: a first ending marks each measure until a barline or
        // an end repeat closes it. A higher number without a barline ends with its own unit.
        if (first && read.ending != 0) {
            ending_ = read.ending;
        }
        if (ending_ != 0) {
            measure.volta_numbers = {ending_};
        }
        if (!last) {
            return;
        }
        if (read.end_repeat) {
            measure.end_barline = "repeat_end";
            ending_ = 0;
        } else if (!read.end_barline.empty()) {
            measure.end_barline = read.end_barline;
            ending_ = 0;
        } else if (ending_ > 1) {
            ending_ = 0;
        }
    }

    // Copies the last measure of each voice. What belongs to one place only, such as a barline, a
    // jump or a signature change, is cleared from the copy. previous_ stays as it is, so octaves
    // go on from the last note that was written out.
    void repeat_previous(const ReadMeasure& read) {
        if (voices_.empty()) {
            throw BrailleReadError("braille_standard_unknown_sign", read.place, "\u2836");
        }
        std::vector<Measure> copies;
        for (const auto& voice : voices_) {
            Measure copy = voice.back();
            copy.number = static_cast<int>(count_) + 1;
            copy.time_signature_explicit = false;
            copy.key_signature_change.reset();
            copy.end_barline = "normal";
            copy.navigation_jump.clear();
            copy.navigation_marker.clear();
            for (Event& event : copy.events) {
                event = renewed(event);
            }
            copies.push_back(std::move(copy));
        }
        Measure grid = grid_measure();
        for (Measure& copy : copies) {
            copy.numerator = grid.numerator;
            copy.denominator = grid.denominator;
        }
        push(std::move(copies));
    }

    // Adds one measure to each voice, so the voices keep one length and their last measures belong
    // together. A voice that appears for the first time gets hidden rests for the measures before
    // it: one that enters in measure 5 starts with four silent measures.
    void push(std::vector<Measure> measures) {
        while (voices_.size() < measures.size()) {
            // A voice that starts here is silent before.
            std::vector<Measure> silent;
            for (const Measure& existing : voices_.empty() ? std::vector<Measure>{} : voices_.front()) {
                Measure blank = existing;
                blank.events = rests_of(existing.capacity(), true);
                silent.push_back(std::move(blank));
            }
            voices_.push_back(std::move(silent));
            flows_.emplace_back();
        }
        for (std::size_t v = 0; v < voices_.size(); ++v) {
            if (v < measures.size()) {
                voices_[v].push_back(std::move(measures[v]));
            } else {
                Measure blank = measures.front();
                blank.events = rests_of(blank.capacity(), true);
                voices_[v].push_back(std::move(blank));
            }
        }
        ++count_;
    }

    // Builds the model's measures from one read unit. `signs` is copied because the words of a
    // jump and an opening clef are taken out of the first note before the notes become events.
    void measure(const ReadMeasure& signs) {
        ReadMeasure read = signs;
        // The words of a jump closed by their second word sign stand before
        // the next measure's music: they end the measure before.
        if (!voices_.empty() && !read.voices.empty() && !read.voices.front().notes.empty()) {
            std::optional<std::string>& text = read.voices.front().notes.front().text;
            if (text && !jump_of(*text).empty()) {
                voices_.front().back().navigation_jump = std::string(jump_of(*text));
                text.reset();
            }
        }
        // A clef sign before the measure's first note is the clef from this
        // measure on (the staff's own in the first).
        if (!read.voices.empty() && !read.voices.front().notes.empty() && !read.clef) {
            std::optional<std::string>& clef = read.voices.front().notes.front().clef_before;
            read.clef = std::exchange(clef, std::nullopt);
        }
        // Puts a pending time and key in force. The capacity below and the accidentals settled in
        // full_voice depend on them, so this has to come before both.
        Measure grid = grid_measure();
        apply_bars(read, grid, true, true);
        if (read.clef) {
            grid.clef_change = read.clef;
        }
        const Fraction capacity = grid.capacity();
        // Model voices by written voice: each full-measure voice, then the
        // further parts of its part-measure in-accords.
        std::vector<std::vector<Event>> written;
        std::optional<Pitch> flow_after;
        int full_voices = 0;
        for (const ReadVoice& voice : read.voices) {
            full_voices = std::max(full_voices, voice.full_voice + 1);
        }
        // The written voices all start from the same previous_, which changes only after the loop.
        // The first voice alone decides where the octaves of the next measure go on from.
        for (int f = 0; f < full_voices; ++f) {
            std::optional<Pitch> after = full_voice(read, f, capacity, written);
            if (f == 0) {
                flow_after = after;
            }
        }
        // Written accidentals hold for one measure, so the next starts from the key again.
        accidentals_.clear();
        // A measure without any voice becomes a full measure of visible rests, so that it still
        // counts and keeps its number.
        if (written.empty()) {
            written.push_back(rests_of(capacity, false));
        }
        // Lower parts write their lowest voice first; the model keeps the
        // top voice first.
        if (lower_ && written.size() > 1) {
            std::reverse(written.begin(), written.end());
        }
        std::vector<Measure> built;
        for (std::size_t v = 0; v < written.size(); ++v) {
            Measure measure = grid;
            measure.events = std::move(written[v]);
            if (read_repeats_[v] && v < voices_.size() && !voices_[v].empty()) {
                measure.events.clear();
                for (const Event& event : voices_[v].back().events) {
                    measure.events.push_back(renewed(event));
                }
            }
            built.push_back(std::move(measure));
        }
        read_repeats_.clear();
        if (flow_after) {
            previous_ = flow_after;
        }
        push(std::move(built));
    }

    // The notes of a written voice as events of `length`, or nothing when
    // the voice repeats the measure before.
    std::vector<Event> voice_events(const ReadMeasure& read, std::span<const ReadNote> notes,
                                    const Fraction& length, std::optional<Pitch>& previous,
                                    std::size_t flow, bool main) {
        // A single undotted rest of form 3 stands for the whole length in any time: in 3/4 it
        // becomes one dotted half rest.
        if (notes.size() == 1 && notes[0].rest && notes[0].form == 3 && notes[0].dots == 0 &&
            !notes[0].breve) {
            return rests_of(length, false);
        }
        // No notes at all give hidden rests, which keep the voice full without showing.
        if (notes.empty()) {
            return rests_of(length, true);
        }
        // Only the main part of the first voice hands its value class on to the next measure; the
        // others work on this copy and leave the field alone.
        int value_class = value_class_;
        const VoiceValues values =
            read_note_values(notes, length, value_class, beat_of_time(numerator_, denominator_));
        if (main) {
            value_class_ = value_class;
        }
        // A voice that does not fill is at most reported; its notes are kept as they were read.
        if (!values.fills) {
            unfilled(read, values.used, length);
        }
        while (flows_.size() <= flow) {
            flows_.emplace_back();
        }
        std::vector<Event> events;
        // Makes one event for each read note, in order. full_voice relies on that when it finds
        // the sections of the main part by index.
        for (std::size_t i = 0; i < notes.size(); ++i) {
            events.push_back(
                event(notes[i], values.values[i], previous, flows_[flow], accidentals_for(flow)));
        }
        return events;
    }

    // Reads written voice `f`: its main part over the whole measure, then
    // the parts that share one of its sections. Returns the last note of
    // the main part, from which the next measure's octaves go on.
    std::optional<Pitch> full_voice(const ReadMeasure& read, int f, const Fraction& capacity,
                                    std::vector<std::vector<Event>>& written) {
        // The sections of the main part are strung together and read as one voice, so that note
        // values are judged against the full measure and not against a piece of it.
        std::vector<ReadNote> main;
        std::vector<std::size_t> section_ends;  // index in `main` after each section
        std::vector<const ReadVoice*> parts;
        bool repeats = false;
        for (const ReadVoice& voice : read.voices) {
            if (voice.full_voice != f) {
                continue;
            }
            if (voice.part == 0) {
                // Closes the earlier sections before the notes of this one are added. A section
                // that wrote nothing gets the same end as the one before it and so has no length.
                while (static_cast<int>(section_ends.size()) < voice.section) {
                    section_ends.push_back(main.size());
                }
                main.insert(main.end(), voice.notes.begin(), voice.notes.end());
                repeats = repeats || voice.repeats_previous;
            } else {
                parts.push_back(&voice);
            }
        }
        section_ends.push_back(main.size());
        const std::size_t base = written.size();
        std::optional<Pitch> previous = previous_;
        // The slot in `written` also picks the ties, slurs and running marks in flows_, so a voice
        // meets its own state again when it has the same slot in the next measure.
        const std::size_t flow = base;
        written.push_back(voice_events(read, main, capacity, previous, flow, f == 0));
        read_repeats_[base] = repeats;
        // Where each section starts and how long it is, from the main part.
        std::vector<Fraction> starts;
        std::vector<Fraction> lengths;
        Fraction position(0);
        std::size_t index = 0;
        // In 4/4 with two sections of two quarters each, the starts become 0 and 1/2 and both
        // lengths 1/2.
        for (const std::size_t end : section_ends) {
            starts.push_back(position);
            Fraction length(0);
            for (; index < end && index < written[base].size(); ++index) {
                length += written[base][index].length();
            }
            lengths.push_back(length);
            position += length;
        }
        for (const ReadVoice* part : parts) {
            // A section number past the end is held to the last section, so the lookups below stay
            // within the vectors.
            const std::size_t section =
                std::min(static_cast<std::size_t>(part->section), lengths.size() - 1);
            // A part measures its first octave from the end of the previous measure, as the main
            // part does, and not from the main part's notes in this one.
            std::optional<Pitch> part_previous = previous_;
            // A part covers one section only, so hidden rests fill the measure around it. A part
            // in the second half of 4/4 gets a hidden half rest and then its music; one in the
            // first half gets the rest afterwards.
            std::vector<Event> events = rests_of(starts[section], true);
            const std::size_t slot = base + static_cast<std::size_t>(part->part);
            const std::vector<Event> music =
                voice_events(read, part->notes, lengths[section], part_previous, slot, false);
            events.insert(events.end(), music.begin(), music.end());
            const Fraction after = capacity - starts[section] - lengths[section];
            if (after > Fraction(0)) {
                const auto rests = rests_of(after, true);
                events.insert(events.end(), rests.begin(), rests.end());
            }
            while (written.size() <= slot) {
                written.emplace_back();
            }
            written[slot] = std::move(events);
        }
        // A slot passed over because no part had its number still has to be a full measure.
        for (std::size_t v = base; v < written.size(); ++v) {
            if (written[v].empty()) {
                written[v] = rests_of(capacity, true);
            }
        }
        return previous;
    }

    static Fraction used_of(const std::vector<Event>& events) {
        Fraction used(0);
        for (const Event& event : events) {
            used += event.length();
        }
        return used;
    }

    void unfilled(const ReadMeasure& read, const Fraction& used, const Fraction& capacity) {
        // A short first measure is an upbeat; elsewhere the reader is told.
        if (count_ == 0 && used < capacity) {
            return;
        }
        // A first measure that is too long is not excused as an upbeat and is reported like any
        // other. The finding names the measure being built, whose number is count_ + 1 until push
        // raises it.
        findings_.push_back(BrailleFinding{"braille_standard_measure_unfilled", staff_number_,
                                           static_cast<int>(count_) + 1, read.place});
    }

    std::map<std::pair<char, int>, int>& accidentals_for(std::size_t voice) {
        return accidentals_[voice];
    }

    // Settles the accidental of one pitch. A written sign wins, then the pitch a tie holds over,
    // then what stands in the measure for this step and octave, and last the key. With one sharp
    // in the key a plain f is sharp, and after a written natural the next plain f of the same
    // octave is natural.
    int accidental_of(char step, int octave, const std::optional<int>& written,
                      std::map<std::pair<char, int>, int>& standing, const VoiceFlow& flow,
                      bool& printed) {
        const auto found = standing.find({step, octave});
        const int implied = found != standing.end() ? found->second : implied_by_key(step, fifths_);
        int value = implied;
        if (written) {
            value = *written;
            // A written sign that changes nothing stands for one that print shows, so it is kept
            // as a printed accidental: a sharp on f, for instance, when the key already has it.
            printed = *written == implied;
        } else if (flow.last && flow.last->tie_start) {
            // A note tied over keeps its accidental without a sign.
            for (const Pitch& pitch : flow.last->pitches) {
                if (pitch.step() == step && pitch.octave() == octave) {
                    value = pitch.accidental();
                }
            }
        }
        standing[{step, octave}] = value;
        return value;
    }

    Event event(const ReadNote& read, const NoteValue& value, std::optional<Pitch>& previous,
                VoiceFlow& flow, std::map<std::pair<char, int>, int>& standing) {
        // A rest returns before `flow` or `previous` is touched, so octaves and slurs carry on
        // across it.
        if (read.rest) {
            RestFields fields{.duration = value.duration,
                              .dotted = read.dots > 0,
                              .id = {},
                              .tuplet_actual = value.tuplet_actual,
                              .tuplet_normal = value.tuplet_normal,
                              .double_dotted = read.dots > 1};
            return Event(std::move(fields));
        }
        // A written octave mark wins, held to 0 to 9. Otherwise nearest_octave places the step by
        // the note before it, and the default serves only while there is none.
        const int octave = read.octave ? std::clamp(*read.octave, 0, 9)
                           : previous  ? nearest_octave(*previous, read.step)
                                       : default_octave_;
        NoteFields fields;
        bool printed = false;
        const int accidental =
            accidental_of(read.step, octave, read.accidental, standing, flow, printed);
        const Pitch written(read.step, octave, std::clamp(accidental, -2, 2));
        fields.pitches.push_back(written);
        if (printed) {
            fields.printed_accidentals.push_back(written);
        }
        // Only the written note counts for mean_key, not its intervals: those move with the
        // reading direction, which is what the mean is used to decide.
        key_sum_ += written.midi_key();
        ++written_notes_;
        int neighbour = diatonic(read.step, octave);
        const int base = neighbour;
        for (const ReadInterval& interval : read.intervals) {
            // The target depends on the written note and on the chord note before it. `neighbour`
            // therefore moves on with each interval while `base` stays.
            int target = interval_target(base, neighbour, interval.distance, upward_);
            if (interval.octave) {
                // An octave mark on the interval keeps its step and replaces its octave. The
                // double modulo keeps the index within the seven steps even when reading down has
                // gone below zero: -1 gives 6, the step b.
                target = diatonic(kSteps[static_cast<std::size_t>(((target % 7) + 7) % 7)],
                                  *interval.octave);
            }
            // Keeps the pitch between c in octave 0 and b in octave 9, whose number is 9 * 7 + 6 =
            // 69.
            target = std::clamp(target, 0, 9 * 7 + 6);
            const Pitch plain = from_diatonic(target, 0);
            bool interval_printed = false;
            const int interval_accidental = accidental_of(plain.step(), plain.octave(),
                                                          interval.accidental, standing, flow,
                                                          interval_printed);
            const Pitch pitch(plain.step(), plain.octave(), std::clamp(interval_accidental, -2, 2));
            fields.pitches.push_back(pitch);
            if (interval_printed) {
                fields.printed_accidentals.push_back(pitch);
            }
            neighbour = target;
        }
        fields.duration = value.duration;
        fields.dotted = read.dots > 0;
        fields.double_dotted = read.dots > 1;
        fields.tuplet_actual = value.tuplet_actual;
        fields.tuplet_normal = value.tuplet_normal;
        // The note has one tie flag for its whole chord, so a tie on a single interval sets it
        // too.
        fields.tie_start = read.tie || std::any_of(read.intervals.begin(), read.intervals.end(),
                                                   [](const ReadInterval& i) { return i.tie; });
        fields.tie_stop = flow.last && flow.last->tie_start;
        fields.grace = read.grace;
        fields.articulations = read.articulations;
        // Adds the running marks to this note, each at most once, even if the note writes the same
        // mark itself.
        for (const std::string& mark : flow.running_articulations) {
            if (std::find(fields.articulations.begin(), fields.articulations.end(), mark) ==
                fields.articulations.end()) {
                fields.articulations.push_back(mark);
            }
        }
        // A doubled sign runs to the note that has it once more.
        for (const std::string& mark : read.doubled_articulations) {
            flow.running_articulations.push_back(mark);
        }
        // Removal comes after the marks were added, so the last note of the run still has its own.
        // With staccato doubled on the first note and single on the fourth, notes two and three
        // take it from the run, the fourth writes it, and the fifth has none.
        if (read.doubled_articulations.empty()) {
            std::erase_if(flow.running_articulations, [&](const std::string& mark) {
                return std::find(read.articulations.begin(), read.articulations.end(), mark) !=
                       read.articulations.end();
            });
        }
        fields.dynamics = read.dynamics;
        fields.text = read.text;
        fields.more_texts = read.more_texts;
        fields.pedal_start = read.pedal_start;
        fields.pedal_stop = read.pedal_stop;
        fields.hairpin_start = read.hairpin_start;
        fields.hairpin_stop = read.hairpin_stop;
        fields.fingering = read.fingering;
        fields.clef_before = read.clef_before;
        slurs(read, fields, flow);
        Note note(std::move(fields));
        if (!note.is_grace() || true) {
            previous = written;
        }
        // Kept for the next note of this voice, which needs it for the end of a tie and for the
        // accidentals the tie holds over.
        flow.last = note;
        return Event(std::move(note));
    }

    // Brings three ways of writing a slur down to a start flag and a stop flag. A short slur has
    // its sign on each note but the last; a long one has a doubled sign at its start and a single
    // sign on the note before its last; a phrase has signs of its own for opening and closing.
    static void slurs(const ReadNote& read, NoteFields& fields, VoiceFlow& flow) {
        const bool opens = read.slur || read.doubled_slur || read.phrase_open;
        if (flow.in_slur) {
            const bool ends = flow.long_slur ? flow.slur_ends_next : !read.slur;
            // A short slur over three notes has signs on notes one and two, so note three, which
            // has none, stops it. A phrase close ends either kind at once.
            if (ends || read.phrase_close) {
                fields.slur_stop = true;
                flow.in_slur = false;
                flow.long_slur = false;
                flow.slur_ends_next = false;
            } else if (flow.long_slur && read.slur) {
                // In a long slur over five notes the doubled sign is on the first and the single
                // one on the fourth. The fourth only sets this flag, and the fifth then stops the
                // slur.
                flow.slur_ends_next = true;
            }
            return;
        }
        if (opens) {
            fields.slur_start = true;
            flow.in_slur = true;
            flow.long_slur = read.doubled_slur || read.phrase_open;
            flow.slur_ends_next = false;
        }
    }

    const BrailleStream& stream_;
    bool lower_;
    int staff_number_;
    std::vector<BrailleFinding>& findings_;
    int fifths_ = 0;
    int first_fifths_ = 0;
    int numerator_ = 4;
    int denominator_ = 4;
    bool has_time_ = false;
    // Signatures and marks read ahead of their measure wait in the pending fields until
    // grid_measure takes them.
    std::optional<int> pending_key_{};
    std::optional<std::pair<int, int>> pending_time_{};
    std::string language_ = "en";      // of literary braille in the music
    std::string pending_marker_{};     // segno or coda, for the next measure
    std::string pending_rehearsal_{};  // a rehearsal mark, for the next measure
    std::string time_symbol_{};        // the sign of the time in force
    std::string pending_symbol_{};     // ... and of the time that comes next
    int default_octave_ = 4;
    bool upward_ = false;
    // The note from which octaves without a mark are measured at the start of a measure: the last
    // one of the first written voice.
    std::optional<Pitch> previous_{};
    int value_class_ = 0;
    // The number of the ending in force, or 0 for none.
    int ending_ = 0;
    // Measures read so far, which is also the length of each voice.
    std::size_t count_ = 0;
    std::vector<std::vector<Measure>> voices_{};
    std::vector<VoiceFlow> flows_{};
    std::map<std::size_t, bool> read_repeats_{};
    // By written voice, then by step and octave, so a sign on one f leaves the f of another octave
    // alone.
    std::map<std::size_t, std::map<std::pair<char, int>, int>> accidentals_{};
    double key_sum_ = 0;
    int written_notes_ = 0;
};

struct ReadStaff {
    std::vector<std::vector<Measure>> voices;
    int fifths = 0;
    // True when chords were read upwards; it gives the bass clef where no clef sign says
    // otherwise.
    bool bass = false;
    std::optional<std::string> clef{};  // the clef sign that opens the staff
};

ReadStaff read_stream(const BrailleStream& stream, const BraillePart& part, bool keyboard,
                      bool lower, int staff_number, std::string_view language,
                      std::vector<BrailleFinding>& findings) {
    ReadStaff out;
    // The lower staff of a keyboard reads its chords upwards, the upper one downwards.
    bool up = lower;
    if (!keyboard) {
        // Without hands, the clef decides which way chords read: the
        // written notes' register (which intervals do not change) tells it.
        std::vector<BrailleFinding> ignored;
        // The probe reads the whole stream for its mean key alone. Its findings are thrown away,
        // since the second reading would report them again.
        StreamReader probe(stream, false, part.signature, staff_number, ignored);
        probe.run(false);
        // A stream without notes has a mean of 60 and so counts as one that reads downwards.
        up = probe.mean_key() < 57.0;
    }
    // `keyboard && lower` sets only the octave a stream starts from; the direction of chords comes
    // separately through run().
    StreamReader reader(stream, keyboard && lower, part.signature, staff_number, findings);
    reader.set_language(language);
    out.voices = reader.run(up);
    out.fifths = reader.first_fifths();
    out.bass = up;
    if (!out.voices.empty() && !out.voices.front().empty()) {
        // The clef sign that opens the staff is its clef.
        for (std::vector<Measure>& voice : out.voices) {
            // Each voice holds a copy of the clef in its first measure, so it is taken out of all
            // of them. Left there, it would also stand as a clef change.
            if (!voice.empty()) {
                out.clef = std::exchange(voice.front().clef_change, std::nullopt);
            }
        }
    }
    return out;
}

// The time signature of a part whose heading gives none: the one under
// which the most measures of its staves fill, when at least two in three
// do and no time of another length does as well; nothing otherwise (the
// reader then says the time is missing).
std::optional<std::pair<int, int>> time_that_fills(const BraillePart& part) {
    static constexpr std::array<std::pair<int, int>, 12> kTimes = {{
        {4, 4}, {3, 4}, {2, 4}, {2, 2}, {3, 2}, {6, 8}, {3, 8}, {9, 8}, {12, 8}, {12, 16},
        {5, 4}, {6, 4}}};
    std::size_t units = 0;
    for (const BrailleStream& stream : part.streams) {
        units += stream.units.size();
    }
    std::optional<std::pair<int, int>> best;
    // A time must leave fewer findings than there are units to be considered at all.
    std::size_t best_misses = units;
    bool tied = false;
    for (const auto& time : kTimes) {
        ReadSignature signature = part.signature;
        signature.time = time;
        std::vector<BrailleFinding> findings;
        // A time under which the signs cannot be read is out of the running, however few findings
        // it had before the error.
        try {
            for (const BrailleStream& stream : part.streams) {
                StreamReader(stream, false, signature, 1, findings).run(false);
            }
        } catch (const BrailleReadError&) {
            continue;
        }
        // Only a strictly better time replaces the best. 3/4 and 6/8 with two findings each leave
        // 3/4 in place without a tie, as the two are equal in length; 2/4 with two findings as
        // well would make it a tie. A better time clears the tie, which spoke of the earlier best.
        if (findings.size() < best_misses) {
            best = time;
            best_misses = findings.size();
            tied = false;
        } else if (best && findings.size() == best_misses &&
                   Fraction(best->first, best->second) != Fraction(time.first, time.second)) {
            // Times of one length (4/4 and 2/2) read alike: the commoner,
            // listed first, stays; another length that does as well leaves
            // the question open.
            tied = true;
        }
    }
    // With 30 units, 10 findings still pass and 11 do not, since 33 is more than 30. `units`
    // includes units of words or signatures, not only measures.
    if (!best || tied || best_misses * 3 > units) {
        return std::nullopt;
    }
    return best;
}

// Every voice of every staff as long as the longest, with rests.
void even_out(std::vector<Staff>& staves) {
    std::size_t longest = 0;
    const Measure* model = nullptr;
    for (const Staff& staff : staves) {
        for (const Voice& voice : staff.voices) {
            if (voice.measures.size() > longest) {
                longest = voice.measures.size();
                model = &voice.measures.back();
            }
        }
    }
    (void)model;
    std::vector<Measure> grid;
    // The grid, with its numbers, times and barlines, comes from the first staff whose first voice
    // has the full length. Looking at first voices is enough, because push keeps the voices of one
    // staff equally long.
    for (const Staff& staff : staves) {
        const Voice& voice = staff.voices.front();
        if (voice.measures.size() == longest) {
            for (const Measure& m : voice.measures) {
                grid.push_back(m);
            }
            break;
        }
    }
    for (Staff& staff : staves) {
        for (Voice& voice : staff.voices) {
            // A staff of 10 measures beside one of 12 gets visible rests for measures 11 and 12,
            // each in the time of the measure it copies.
            while (voice.measures.size() < longest) {
                Measure blank = grid[voice.measures.size()];
                blank.events = rests_of(blank.capacity(), false);
                voice.measures.push_back(std::move(blank));
            }
        }
    }
}

// Tempo words of a part's heading stand over its first note, where print
// writes them.
void give_heading_words(Staff& staff, const std::string& words) {
    if (words.empty() || staff.voices.empty()) {
        return;
    }
    Voice& voice = staff.voices[0];
    // Goes past measures of rest to the first note of the first voice. If that voice has no note,
    // the words are dropped.
    for (std::size_t m = 0; m < voice.measures.size(); ++m) {
        Measure& measure = voice.measures[m];
        for (Event& event : measure.events) {
            if (const Note* note = event.as_note()) {
                NoteFields fields = *note;
                fields.text = fields.text ? words + " " + *fields.text : words;
                event = Event(Note(std::move(fields)));
                return;
            }
        }
    }
}

// A first measure that every voice leaves short is an upbeat.
void mark_upbeat(std::vector<Staff>& staves) {
    // The voice that fills most of the first measure gives the length of the upbeat.
    Fraction longest(0);
    Fraction capacity(0);
    for (const Staff& staff : staves) {
        for (const Voice& voice : staff.voices) {
            const Measure& first = voice.measures[0];
            capacity = first.capacity();
            longest = std::max(longest, first.used());
        }
    }
    // An empty or full first measure is no upbeat, nor is the only measure of a piece.
    if (staves.empty() || longest == Fraction(0) || longest >= capacity ||
        staves.front().voices.front().measures.size() < 2) {
        return;
    }
    // In 4/4 with a single quarter in the longest voice, the capacity becomes 1/4 in all voices of
    // all staves, so they stay in step.
    for (Staff& staff : staves) {
        for (Voice& voice : staff.voices) {
            Measure& first = voice.measures[0];
            first.capacity_override_numerator = static_cast<int>(longest.numerator());
            first.capacity_override_denominator = static_cast<int>(longest.denominator());
        }
    }
}

}  // namespace

StandardBrailleScore read_standard_braille(const std::u32string& text, std::string_view language) {
    const BrailleDocument document = read_braille_document(text);
    StandardBrailleScore out;
    Score& score = out.score;
    std::vector<std::string> titles;
    for (const std::u32string& line : document.titles) {
        titles.push_back(literary_text(line, language));
    }
    // One title line is the title; two are the title and the authors; from three on the second is
    // the subtitle and the last the authors.
    if (!titles.empty()) {
        score.title = titles.front();
    }
    if (titles.size() >= 3) {
        score.subtitle = titles[1];
    }
    if (titles.size() >= 2) {
        score.authors = titles.back();
    }
    std::vector<Staff> staves;
    for (std::size_t p = 0; p < document.parts.size(); ++p) {
        BraillePart part = document.parts[p];
        // A time is inferred only when neither the heading nor the first unit gives one. `part` is
        // a copy of the document's, so the time can be filled in for the reading below, and the
        // finding tells which one was assumed.
        if (!part.signature.time && !part.streams.empty() && !part.streams.front().units.empty() &&
            !signature_of(part.streams.front().units.front().cells)) {
            if (const auto time = time_that_fills(part)) {
                part.signature.time = time;
                out.findings.push_back(BrailleFinding{
                    "braille_standard_time_inferred", static_cast<int>(staves.size()) + 1, 1,
                    part.streams.front().units.front().place_at(0),
                    std::to_string(time->first) + "/" + std::to_string(time->second)});
            }
        }
        // The score has one tempo, so the first part with a metronome mark sets it and later marks
        // are passed over.
        if (part.metronome && !score.tempo_marked) {
            score.tempo_bpm = *part.metronome;
            score.tempo_marked = true;
        }
        const std::string name = literary_text(part.name, language);
        for (std::size_t s = 0; s < part.streams.size(); ++s) {
            const bool lower = part.keyboard && s == 1;
            // Counts the staves kept so far, so a stream that yields no voices leaves no gap in
            // the numbers.
            const int number = static_cast<int>(staves.size()) + 1;
            ReadStaff read = read_stream(part.streams[s], part, part.keyboard, lower, number,
                                         language, out.findings);
            if (read.voices.empty()) {
                continue;
            }
            // A clef sign that opens the staff wins; otherwise the direction in which chords were
            // read picks bass or treble.
            Staff staff(StaffFields{.number = number,
                                    .name = name.empty() ? "Staff " + std::to_string(number) : name,
                                    .clef = read.clef.value_or(read.bass ? "bass" : "treble"),
                                    .key_signature = read.fifths});
            staff.voices = CowVector<Voice>{};
            for (std::size_t v = 0; v < read.voices.size(); ++v) {
                staff.voices.push_back(Voice(static_cast<int>(v) + 1,
                                             CowVector<Measure>(std::move(read.voices[v]))));
            }
            if (part.keyboard) {
                // The shared group name ties both staves together, and the part's place in the
                // document keeps two keyboards apart. keyboard_pair finds the pair by this name
                // when the score is written as braille again.
                staff.part_group = "keyboard" + std::to_string(p + 1);
            }
            if (s == 0 && !part.tempo.empty()) {
                give_heading_words(staff, literary_text(part.tempo, language));
            }
            staves.push_back(std::move(staff));
        }
    }
    // Text that holds no music at all is an error, not an empty score.
    if (staves.empty()) {
        throw BrailleReadError("braille_standard_no_music", {1, 1});
    }
    // The order is fixed: mark_upbeat looks at the first measure of each voice and asks whether
    // the piece has a second, which it can do only once even_out has given all voices a common
    // length.
    even_out(staves);
    mark_upbeat(staves);
    score.staves = CowVector<Staff>(std::move(staves));
    return out;
}

}  // namespace brevino
