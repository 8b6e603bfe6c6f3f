#include "output/lilypond_music.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/catalogues/instruments.h"
#include "core/model/clef_changes.h"
#include "core/model/navigation.h"
#include "output/lilypond_marks.h"
#include "output/lilypond_syntax.h"

namespace brevino {
namespace {

constexpr std::array<std::string_view, 4> kVoiceCommands = {"\\voiceOne", "\\voiceTwo",
                                                            "\\voiceThree", "\\voiceFour"};

bool is_power_of_two(std::int64_t value) {
    return value > 0 && (value & (value - 1)) == 0;
}

Fraction written_length(const Event& event) {
    return event_length(event.duration(), event.dotted(), 1, 1, event.dots() == 2);
}

// Grace notes take no time, so they never count towards a tuplet group.
bool is_tuplet(const Event& event) {
    return event.tuplet_actual() != event.tuplet_normal() && !event.is_grace();
}

// The grace command for a run of grace notes of one kind.
std::string_view grace_command(const Note& note) {
    return note.grace == ACCIACCATURA ? "\\acciaccatura" : "\\appoggiatura";
}

// LilyPond's octave for an octave line: 8va is 1, 15mb is -2.
std::string ottava_number(const std::string& kind) {
    const bool below = kind.ends_with("b");
    const char* octaves = kind.starts_with("15") ? "2" : "1";
    return (below ? "-" : "") + std::string(octaves);
}

// LilyPond's hairpin marks: \! closes the open hairpin unless a new one
// starts on the same note, which closes it anyway.
std::string lilypond_hairpin(const Note& note) {
    if (!note.hairpin_start.empty()) {
        return note.hairpin_start == CRESCENDO ? "\\<" : "\\>";
    }
    return note.hairpin_stop ? "\\!" : "";
}

bool same_ratio(const Event& a, const Event& b) {
    return a.tuplet_actual() == b.tuplet_actual() && a.tuplet_normal() == b.tuplet_normal();
}

// A tuplet group is complete once its notes fill `actual` units of one plain
// note value: three eighths of a triplet, five sixteenths of a quintuplet.
bool completes_tuplet(const Fraction& written, int actual) {
    const Fraction unit = written / actual;
    return is_power_of_two(unit.numerator()) && is_power_of_two(unit.denominator());
}

// "8*2/3": a written value scaled by its tuplet, for lyrics and skips.
std::string scaled_duration(const Event& event) {
    std::string text = lilypond_duration(event.duration(), event.dots());
    if (is_tuplet(event)) {
        append(text, "*", std::to_string(event.tuplet_normal()), "/",
               std::to_string(event.tuplet_actual()));
    }
    return text;
}

// The capacity LilyPond should give the measure, or nothing when the override
// is unusable and the time signature applies.
std::optional<Fraction> capacity_override(const Measure& measure) {
    if (measure.capacity_override_numerator > 0 && measure.capacity_override_denominator > 0) {
        return Fraction(measure.capacity_override_numerator, measure.capacity_override_denominator);
    }
    return std::nullopt;
}

// The key shift in fifths of a transposition: -2 semitones (B flat
// instruments) is -2 fifths, -7 (F instruments) -1 fifth.
int key_shift(int semitones) {
    int shift = ((semitones * 7) % 12 + 12) % 12;
    return shift > 6 ? shift - 12 : shift;
}

// Sounding pitches come spelled with sharps; in a flat key a black key reads
// better as the flat of the letter above.
Pitch spelled_for_key(const Pitch& pitch, int fifths) {
    if (fifths >= 0 || pitch.accidental() != 1) {
        return pitch;
    }
    static constexpr std::string_view kLetters = "cdefgab";
    const std::size_t index = kLetters.find(pitch.step());
    if (index == std::string_view::npos || pitch.step() == 'e' || pitch.step() == 'b') {
        return pitch;
    }
    return Pitch(kLetters[index + 1], pitch.octave(), -1);
}

// Digits in the fingering font; any other text in the text font, whose
// glyphs cover it (the SVG output fails on a glyph the number font lacks).
std::string fingering(const std::string& text) {
    const bool digits = !text.empty() && std::all_of(text.begin(), text.end(),
                                                     [](char c) { return c >= '0' && c <= '9'; });
    return std::string("-\\finger ") + (digits ? "" : "\\markup \\normal-text ") +
           lilypond_string(text);
}

// Rests of plain note values, longest first, that fill `length`; a remainder
// no note value can show is left invisible.
std::string plain_rests(Fraction length) {
    std::string text;
    for (auto duration = ALL_DURATIONS.rbegin(); duration != ALL_DURATIONS.rend(); ++duration) {
        while (length >= fraction(*duration)) {
            append(text, "r", lilypond_duration(*duration, false), " ");
            length -= fraction(*duration);
        }
    }
    if (length > 0) {
        append(text, "s", lilypond_length(length), " ");
    }
    return text;
}

std::string volta_label(const std::vector<int>& numbers) {
    std::string label;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        label += (i == 0 ? "" : ", ") + std::to_string(numbers[i]);
    }
    return label + ".";
}

class VoiceWriter {
  public:
    VoiceWriter(const Staff& staff, std::size_t voice_index, const VoiceOptions& options)
        : staff_(staff),
          voice_(staff.voices[voice_index]),
          voice_index_(voice_index),
          options_(options),
          concert_(options.concert_pitch && staff.transposition != 0 && !staff.percussion) {}

    std::string write() {
        std::string setup;
        if (staff_.voices.size() > 1) {
            setup += std::string(kVoiceCommands[std::min<std::size_t>(voice_index_, 3)]) + " ";
        }
        if (voice_.stem_direction == "up") {
            setup += "\\stemUp ";
        } else if (voice_.stem_direction == "down") {
            setup += "\\stemDown ";
        }
        if (const std::string transposition = transposition_command(); !transposition.empty()) {
            append(setup, transposition, " ");
        }
        if (!setup.empty()) {
            setup.pop_back();
            append(out_, "      ", setup, "\n");
        }
        for (std::size_t index = 0; index < voice_.measures.size(); ++index) {
            write_measure(index);
        }
        close_open_hairpin();
        return out_;
    }

  private:
    bool standard() const { return options_.view == MusicView::STANDARD; }

    // A hairpin the score never closes ends with the voice's last note;
    // one that starts there becomes the end of the hairpin before it (LilyPond
    // ignores an end with nothing open). LilyPond cannot typeset a hairpin
    // that runs past the end of the music.
    void close_open_hairpin() {
        if (!open_hairpin_) {
            return;
        }
        if (*open_hairpin_ >= last_note_start_) {
            out_.replace(*open_hairpin_, 2, "\\!");
        } else {
            out_.insert(last_note_end_, "\\!");
        }
    }

    int shown_key(int fifths) const {
        if (!concert_) {
            return fifths;
        }
        int key = std::clamp(fifths, -7, 7) + key_shift(staff_.transposition);
        if (key > 7) {
            key -= 12;
        } else if (key < -7) {
            key += 12;
        }
        return key;
    }

    // Tells LilyPond how the written notes sound (for its MIDI output and
    // cue notes): "\transposition bes" for a B flat clarinet. Nothing when
    // the notes are given at sounding pitch already.
    std::string transposition_command() const {
        if (!standard() || concert_ || staff_.percussion) {
            return {};
        }
        const int semitones = staff_.transposition + 12 * written_octave_shift(staff_.midi_program);
        if (semitones == 0) {
            return {};
        }
        const Pitch sounding_c = spelled_for_key(transpose_pitch(Pitch('c', 4), semitones), -1);
        return "\\transposition " + lilypond_pitch(sounding_c);
    }

    Pitch shown_pitch(const Pitch& pitch) const {
        if (staff_.percussion) {
            return pitch;
        }
        if (!standard()) {
            return staff_.transposition == 0 ? pitch : transpose_pitch(pitch, staff_.transposition);
        }
        if (concert_) {
            return spelled_for_key(transpose_pitch(pitch, staff_.transposition), key_);
        }
        // The octave clef of a guitar sounds an octave below the written note;
        // LilyPond takes the pitch below so that the note is drawn where written.
        if (written_octave_shift(staff_.midi_program) > 0 && pitch.octave() > 0) {
            return Pitch(pitch.step(), pitch.octave() - 1, pitch.accidental());
        }
        return pitch;
    }

    void write_measure(std::size_t index) {
        const Measure& measure = voice_.measures[index];
        out_ += "      ";
        write_measure_start(index, measure);
        write_events(measure, index + 1 == voice_.measures.size());
        write_measure_end(index, measure);
        append(out_, "| % ", std::to_string(measure.number), "\n");
    }

    void write_clef_and_key(std::size_t index, const Measure& measure) {
        if (!standard()) {
            return;
        }
        const std::optional<std::string>& change = measure.clef_change;
        if (staff_.percussion) {
            if (index == 0) {
                out_ += "\\clef percussion ";
            }
        } else if (index == 0 || change) {
            write_clef(change ? *change : staff_.clef);
        }
        if (staff_.percussion) {
            return;
        }
        if (index == 0 || measure.key_signature_change) {
            key_ = shown_key(measure.key_signature_change.value_or(staff_.key_signature));
            append(out_, lilypond_key(key_), " ");
        }
    }

    // A clef change inside the measure, just before the event it stands
    // before; it holds for the whole staff from there on.
    void write_clef_before(const Event& event) {
        const std::optional<std::string>& clef = clef_before(event);
        if (clef && standard() && !staff_.percussion) {
            write_clef(*clef);
        }
    }

    void write_clef(const std::string& clef) {
        append(out_, "\\clef \"", lilypond_clef(notation_clef(clef, staff_.midi_program)), "\" ");
    }

    void write_time(std::size_t index, const Measure& measure) {
        const bool valid = valid_time_signature(measure.numerator, measure.denominator);
        const Measure* previous = index > 0 ? &voice_.measures[index - 1] : nullptr;
        const bool changed = previous == nullptr || previous->numerator != measure.numerator ||
                             previous->denominator != measure.denominator ||
                             previous->numerator_groups != measure.numerator_groups;
        const std::optional<Fraction> override_length = capacity_override(measure);
        bool time_written = false;
        if (valid && (changed || measure.time_signature_explicit)) {
            append(out_,
                   lilypond_time(measure.numerator_groups, measure.numerator, measure.denominator),
                   " ");
            time_length_ = Fraction(measure.numerator, measure.denominator);
            time_written = true;
        }
        if (override_length && *override_length != time_length_) {
            if (index == 0 && *override_length < time_length_) {
                append(out_, "\\partial ", lilypond_length(*override_length), " ");
                partial_ = true;
            } else {
                append(out_, "\\set Timing.measureLength = #(ly:make-moment ",
                       override_length->str(), ") ");
                length_overridden_ = true;
            }
            capacity_ = *override_length;
            return;
        }
        partial_ = false;
        if (length_overridden_ && !time_written) {
            append(out_, "\\set Timing.measureLength = #(ly:make-moment ", time_length_.str(),
                   ") ");
        }
        length_overridden_ = false;
        capacity_ = override_length.value_or(time_length_);
    }

    void write_measure_start(std::size_t index, const Measure& measure) {
        write_clef_and_key(index, measure);
        write_time(index, measure);
        if (!options_.score_marks) {
            return;
        }
        if (index == 0 && options_.tempo_mark) {
            append(out_, "\\tempo 4 = ", std::to_string(std::max(1, *options_.tempo_mark)), " ");
        }
        if (!measure.volta_numbers.empty() &&
            (index == 0 || voice_.measures[index - 1].volta_numbers != measure.volta_numbers)) {
            const bool after_volta = index > 0 && !voice_.measures[index - 1].volta_numbers.empty();
            append(out_, "\\set Score.repeatCommands = #'(", (after_volta ? "(volta #f) " : ""),
                   "(volta \"", volta_label(measure.volta_numbers), "\")) ");
        }
        if (!measure.rehearsal_mark.empty()) {
            append(out_, "\\mark \\markup \\box ", lilypond_string(measure.rehearsal_mark), " ");
        }
        if (measure.navigation_marker == "segno" || measure.navigation_marker == "coda") {
            append(out_, "\\textMark \\markup \\musicglyph \"scripts.", measure.navigation_marker,
                   "\" ");
        }
    }

    void write_measure_end(std::size_t index, const Measure& measure) {
        const bool last = index + 1 == voice_.measures.size();
        if (options_.score_marks) {
            std::string labels;
            if (measure.navigation_marker == "fine") {
                labels += "\"Fine\" ";
            }
            const std::string_view jump = navigation_label(measure.navigation_jump);
            if (!jump.empty()) {
                append(labels, "\"", jump, "\" ");
            }
            if (!labels.empty()) {
                append(out_, "\\textEndMark \\markup { ", labels, "} ");
            }
            const bool next_volta = !last && !voice_.measures[index + 1].volta_numbers.empty();
            if (!measure.volta_numbers.empty() && !next_volta) {
                out_ += "\\set Score.repeatCommands = #'((volta #f)) ";
            }
        }
        // A start repeat after the last measure would open a section that never comes.
        const bool dangling_start = last && measure.end_barline == "repeat_start";
        if (const auto bar = lilypond_bar(measure.end_barline); bar && !dangling_start) {
            append(out_, "\\bar \"", *bar, "\" ");
        }
    }

    void write_events(const Measure& measure, bool last_measure) {
        if (measure.events.empty()) {
            write_empty_measure();
            return;
        }
        Fraction used;
        std::size_t index = 0;
        const auto& events = measure.events;
        // Where the last plain note of the measure starts in the text.
        std::optional<std::size_t> plain_note;
        while (index < events.size()) {
            write_clef_before(events[index]);
            if (events[index].is_grace()) {
                const std::size_t end = grace_run_end(events, index);
                // Grace notes that end the music follow the last note: before
                // nothing, LilyPond cannot lay them out.
                const bool clef_inside =
                    std::any_of(events.begin() + static_cast<std::ptrdiff_t>(index), events.end(),
                                [](const Event& event) { return clef_before(event).has_value(); });
                // Only a note followed by nothing else of its own (a line's
                // end or a breath) can take the grace notes after it.
                const bool note_last = out_.size() == last_note_end_ + 1;
                if (end == events.size() && last_measure && plain_note && note_last &&
                    !clef_inside) {
                    write_after_grace(events, index, *plain_note);
                    index = end;
                } else {
                    index = write_grace_run(events, index);
                }
                continue;
            }
            if (const std::optional<int> repeats = tremolo_repeats(events, index)) {
                used += events[index].length() + events[index + 1].length();
                write_tremolo(events[index].note(), events[index + 1].note(), *repeats);
                index += 2;
                plain_note.reset();
                continue;
            }
            if (!is_tuplet(events[index])) {
                used += events[index].length();
                const bool note = events[index].is_note();
                write_event(events[index++]);
                plain_note = note ? std::optional<std::size_t>(last_note_start_) : std::nullopt;
                continue;
            }
            plain_note.reset();
            const Event& first = events[index];
            write_tuplet_display(first.tuplet_display());
            append(out_, "\\tuplet ", std::to_string(first.tuplet_actual()), "/",
                   std::to_string(first.tuplet_normal()), " { ");
            Fraction written;
            while (index < events.size() && same_ratio(events[index], first)) {
                if (&events[index] != &first) {
                    write_clef_before(events[index]);
                }
                used += events[index].length();
                written += written_length(events[index]);
                write_event(events[index++]);
                if (completes_tuplet(written, first.tuplet_actual())) {
                    break;
                }
            }
            out_ += "} ";
        }
        if (used < capacity_) {
            append(out_, "s", lilypond_length(capacity_ - used), " ");
        }
    }

    // The value of one stroke of a two-note tremolo: one beam eighths, two
    // sixteenths...; none beyond what a note value can show.
    static std::optional<Duration> stroke_value(int strokes) {
        static constexpr std::array<Duration, 4> VALUES = {
            Duration::EIGHTH, Duration::SIXTEENTH, Duration::THIRTY_SECOND, Duration::SIXTY_FOURTH};
        if (strokes < 1 || strokes > static_cast<int>(VALUES.size())) {
            return std::nullopt;
        }
        return VALUES[static_cast<std::size_t>(strokes - 1)];
    }

    // How often the two notes of the tremolo beginning at `index` repeat in
    // LilyPond's form, where their strokes fill the time both take; none
    // when the event begins none, or the strokes do not fill it evenly.
    static std::optional<int> tremolo_repeats(const std::vector<Event>& events, std::size_t index) {
        const Note* first = events[index].as_note();
        if (first == nullptr || first->tremolo_start == 0 || index + 1 >= events.size()) {
            return std::nullopt;
        }
        const Note* second = events[index + 1].as_note();
        const std::optional<Duration> stroke = stroke_value(first->tremolo_start);
        if (second == nullptr || !second->tremolo_stop || !stroke || first->is_grace() ||
            second->is_grace()) {
            return std::nullopt;
        }
        const Fraction pairs = (first->length() + second->length()) / (fraction(*stroke) * 2);
        if (pairs.denominator() != 1 || pairs.numerator() < 1) {
            return std::nullopt;
        }
        return static_cast<int>(pairs.numerator());
    }

    // \repeat tremolo 4 { c'16 e'16 }: LilyPond shows the notes with the
    // value of the time both take, as the score wrote them.
    void write_tremolo(const Note& first, const Note& second, int repeats) {
        append(out_, "\\repeat tremolo ", std::to_string(repeats), " { ");
        for (const Note* note : {&first, &second}) {
            Note stroke = *note;
            stroke.duration = *stroke_value(first.tremolo_start);
            stroke.dotted = false;
            stroke.double_dotted = false;
            stroke.tuplet_actual = 1;
            stroke.tuplet_normal = 1;
            write_note(stroke);
        }
        out_ += "} ";
    }

    // The bracket and number of the next tuplet group, as the source printed them.
    void write_tuplet_display(const TupletDisplay& display) {
        if (display.bracket == "no") {
            out_ += "\\once \\omit TupletBracket ";
        } else if (display.bracket == "yes") {
            out_ += "\\once \\override TupletBracket.bracket-visibility = ##t ";
        }
        if (display.number == "none") {
            out_ += "\\once \\omit TupletNumber ";
        } else if (display.number == "both") {
            out_ += "\\once \\override TupletNumber.text = #tuplet-number::calc-fraction-text ";
        }
    }

    // The end of the grace notes from `index` on.
    static std::size_t grace_run_end(const std::vector<Event>& events, std::size_t index) {
        while (index < events.size() && events[index].is_grace()) {
            ++index;
        }
        return index;
    }

    // Grace notes after the note written at `note_start`: \afterGrace g1 { a16 }.
    void write_after_grace(const std::vector<Event>& events, std::size_t index,
                           std::size_t note_start) {
        static constexpr std::string_view COMMAND = "\\afterGrace ";
        out_.insert(note_start, COMMAND);
        // Positions behind the insertion move with the text.
        for (std::size_t* position : {&last_note_start_, &last_note_end_}) {
            *position += *position >= note_start ? COMMAND.size() : 0;
        }
        if (open_hairpin_ && *open_hairpin_ >= note_start) {
            *open_hairpin_ += COMMAND.size();
        }
        out_ += "{ ";
        for (; index < events.size(); ++index) {
            write_note(events[index].note());
        }
        out_ += "} ";
    }

    // Consecutive grace notes of one kind in one group: \acciaccatura { c16 d } e4.
    std::size_t write_grace_run(const std::vector<Event>& events, std::size_t index) {
        const Note& first = events[index].note();
        append(out_, grace_command(first), " { ");
        const std::size_t start = index;
        while (index < events.size() && events[index].is_grace() &&
               events[index].note().grace == first.grace) {
            if (index != start) {
                write_clef_before(events[index]);
            }
            write_note(events[index++].note());
        }
        out_ += "} ";
        return index;
    }

    // A whole-measure rest in the first voice, nothing to see in the others.
    // LilyPond's whole-measure rest insists on a full measure, so a shortened
    // one gets plain rests instead.
    void write_empty_measure() {
        if (capacity_ <= 0) {
            return;
        }
        if (voice_index_ != 0) {
            append(out_, "s", lilypond_length(capacity_), " ");
        } else if (capacity_ == time_length_ && !partial_) {
            append(out_, "R", lilypond_length(capacity_), " ");
        } else {
            out_ += plain_rests(capacity_);
        }
    }

    void write_event(const Event& event) {
        if (const Note* note = event.as_note()) {
            write_note(*note);
        } else {
            // Silent time the score does not print is a spacer: it keeps
            // its time but shows nothing.
            append(out_, event.rest().hidden ? "s" : "r",
                   lilypond_duration(event.duration(), event.dots()), " ");
        }
    }

    void write_note(const Note& note) {
        if (options_.annotations && !note.octave_shift_start.empty()) {
            append(out_, "\\ottava #", ottava_number(note.octave_shift_start), " ");
        }
        last_note_start_ = out_.size();
        if (note.pitches.size() == 1) {
            out_ += lilypond_pitch(shown_pitch(note.pitches.front()));
        } else {
            out_ += '<';
            // A tie on some tones of the chord only stands after each of them.
            const std::vector<Pitch>& tied = note.tie_start_pitches;
            for (std::size_t i = 0; i < note.pitches.size(); ++i) {
                append(out_, (i == 0 ? "" : " "), lilypond_pitch(shown_pitch(note.pitches[i])));
                if (std::find(tied.begin(), tied.end(), note.pitches[i]) != tied.end()) {
                    out_ += '~';
                }
            }
            out_ += '>';
        }
        out_ += lilypond_duration(note.duration, note.dots());
        const auto& keys = note.articulations;
        // A tremolo belongs to the duration and must follow it directly.
        if (options_.annotations && std::find(keys.begin(), keys.end(), "tremolo") != keys.end()) {
            out_ += lilypond_articulation("tremolo", note.duration);
        }
        if (note.tie_start && note.tie_start_pitches.empty()) {
            out_ += '~';
        }
        if (options_.annotations) {
            write_annotations(note);
        }
        last_note_end_ = out_.size();
        out_ += ' ';
        if (options_.annotations && has_breath(keys)) {
            out_ += "\\breathe ";
        }
        // A line ends after the last note under it: an empty chord carries
        // the pedal's release to that time.
        if (options_.annotations && note.octave_shift_stop) {
            out_ += "\\ottava #0 ";
        }
        if (options_.annotations && note.pedal_stop) {
            out_ += "<>\\sustainOff ";
        }
    }

    void write_annotations(const Note& note) {
        if (note.slur_stop && slur_open_) {
            out_ += ')';
            slur_open_ = false;
        }
        if (note.slur_start && !slur_open_) {
            out_ += '(';
            slur_open_ = true;
        }
        for (const std::string& key : note.articulations) {
            if (key != "tremolo") {
                out_ += lilypond_articulation(key, note.duration);
            }
        }
        if (note.fingering) {
            out_ += fingering(*note.fingering);
        }
        out_ += lilypond_dynamics(note.dynamics);
        if (note.pedal_start) {
            out_ += "\\sustainOn";
        }
        if (!note.hairpin_start.empty()) {
            open_hairpin_ = out_.size();
        } else if (note.hairpin_stop) {
            open_hairpin_.reset();
        }
        out_ += lilypond_hairpin(note);
        if (note.text) {
            append(out_, "^\\markup \\italic ", lilypond_string(*note.text));
        }
        for (const std::string& more : note.more_texts) {
            append(out_, "^\\markup \\italic ", lilypond_string(more));
        }
        if (note.chord_symbol) {
            append(out_, "^\\markup \\bold ", lilypond_string(*note.chord_symbol));
        }
        for (const std::string& more : note.more_chord_symbols) {
            append(out_, "^\\markup \\bold ", lilypond_string(more));
        }
    }

    const Staff& staff_;
    const Voice& voice_;
    std::size_t voice_index_;
    const VoiceOptions& options_;
    bool concert_;
    std::string out_;
    int key_ = 0;
    Fraction time_length_ = 1;
    Fraction capacity_ = 1;
    bool length_overridden_ = false;
    bool partial_ = false;
    bool slur_open_ = false;
    // Where the mark of the hairpin still open starts.
    std::optional<std::size_t> open_hairpin_;
    // Where the last note written starts and ends.
    std::size_t last_note_start_ = 0;
    std::size_t last_note_end_ = 0;
};

// The length a measure of the voice takes, following the same rules as the
// music so that lyrics and notes stay together.
Fraction lyric_capacity(const Measure& measure, Fraction& time_length) {
    if (valid_time_signature(measure.numerator, measure.denominator)) {
        time_length = Fraction(measure.numerator, measure.denominator);
    }
    return capacity_override(measure).value_or(time_length);
}

}  // namespace

std::string lilypond_voice(const Staff& staff, std::size_t voice_index,
                           const VoiceOptions& options) {
    if (voice_index >= staff.voices.size()) {
        return {};
    }
    return VoiceWriter(staff, voice_index, options).write();
}

std::string lilypond_lyrics(const Staff& staff, std::size_t voice_index, std::size_t verse) {
    if (voice_index >= staff.voices.size()) {
        return {};
    }
    const Voice& voice = staff.voices[voice_index];
    std::string out;
    bool any_lyric = false;
    Fraction time_length = 1;
    for (const Measure& measure : voice.measures) {
        const Fraction capacity = lyric_capacity(measure, time_length);
        Fraction used;
        out += "      ";
        for (const Event& event : measure.events) {
            if (event.is_grace()) {
                continue;  // lyrics follow the notes that take time
            }
            used += event.length();
            const Note* note = event.as_note();
            const std::vector<LyricSyllable> lines =
                note != nullptr ? lyric_lines(*note) : std::vector<LyricSyllable>{};
            if (verse < lines.size() && !lines[verse].text.empty()) {
                const LyricSyllable& syllable = lines[verse];
                append(out, lilypond_string(syllable.text), scaled_duration(event), " ");
                // A hyphen joins the syllable to the rest of its word.
                if (syllable.syllabic == SYLLABLE_BEGIN || syllable.syllabic == SYLLABLE_MIDDLE) {
                    out += "-- ";
                }
                if (syllable.extend) {
                    out += "__ ";
                }
                any_lyric = true;
            } else {
                append(out, "\\skip ", scaled_duration(event), " ");
            }
        }
        if (used < capacity) {
            append(out, "\\skip ", lilypond_length(capacity - used), " ");
        }
        append(out, "% ", std::to_string(measure.number), "\n");
    }
    return any_lyric ? out : std::string();
}

}  // namespace brevino
