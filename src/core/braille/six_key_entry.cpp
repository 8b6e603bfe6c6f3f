/*
 * Turns typed braille cells into events by reading the gathered cells anew with the measure sign
 * reader after each one. A cell is tried first as a continuation of the last written event, then
 * as the end of a new note, then as part of a sign still waiting for its note; else it is refused.
 * New and changed notes pass through build, which settles value, octave and accidentals, and then
 * advance, which moves the context past them. The waiting cells, the written events with their
 * contexts, the standing accidentals and the value class carry the state between calls.
 */
#include "core/braille/six_key_entry.h"

#include <algorithm>
#include <array>

#include "core/braille/braille_cells.h"
#include "core/braille/braille_pitch_rules.h"
#include "core/braille/measure_sign_reader.h"
#include "core/braille/music_signs.h"
#include "core/braille/note_values_reader.h"

namespace brevino {
namespace {

constexpr char32_t kQuarterC = U'\u2839';

constexpr std::array<Duration, 4> kLarge = {Duration::EIGHTH, Duration::QUARTER, Duration::HALF,
                                            Duration::WHOLE};
// Both tables are indexed by ReadNote::form. The eighth stands in both, because its smaller
// reading, the 128th, has no place in the model.
constexpr std::array<Duration, 4> kSmall = {Duration::EIGHTH, Duration::SIXTY_FOURTH,
                                            Duration::THIRTY_SECOND, Duration::SIXTEENTH};

PlacedCells placed(const std::u32string& cells) {
    PlacedCells out;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        out.append(cells[i], {1, static_cast<int>(i) + 1});
    }
    return out;
}

// The notes the cells make in one voice, or nothing when they are no
// complete signs.
std::optional<std::vector<ReadNote>> notes_of(const std::u32string& cells) {
    try {
        const ReadMeasure read = read_measure_signs(placed(cells));
        // Several voices, measure repeats and rests of several measures can be read, but they make
        // no event here, so they count as no answer.
        if (read.voices.size() != 1 || read.repeats_previous != 0 || read.rest_measures != 0) {
            return std::nullopt;
        }
        return read.voices.front().notes;
    } catch (const BrailleReadError&) {
        // Half-typed signs are normal during entry, so a reading error means only that the cells
        // are not complete.
        return std::nullopt;
    }
}

// Signs before a note wait for it: the cells are such signs when a note
// after them reads as one note.
bool waits_for_note(const std::u32string& cells) {
    // A quarter c serves as a probe: a sharp with it reads as one note, so the sharp waits for its
    // note.
    const auto notes = notes_of(cells + kQuarterC);
    if (notes && notes->size() == 1) {
        return true;
    }
    // The first cells of a longer sign (the value signs among them).
    static const std::array<std::u32string, 2> value_signs = {
        std::u32string{braille_char(dots("45")), braille_char(dots("126")), braille_char(dots("2"))},
        std::u32string{braille_char(dots("6")), braille_char(dots("126")), braille_char(dots("2"))}};
    for (const std::u32string& sign : value_signs) {
        // Only a strictly shorter beginning counts here; a complete sign is left to the probe
        // above.
        if (sign.size() > cells.size() && sign.starts_with(cells)) {
            return true;
        }
    }
    for (const MusicSignEntry& entry : music_sign_table()) {
        const std::u32string& sign = sign_cells(entry.sign);
        if (sign.size() > cells.size() && sign.starts_with(cells)) {
            return true;
        }
    }
    return false;
}

Fraction written_length(Duration value, int dots) {
    return event_length(value, dots >= 1, 1, 1, dots >= 2);
}

std::string sign_name(const std::u32string& waiting) {
    // The sign must cover all the waiting cells; a combination, such as an accidental with an
    // octave mark, gets the general name "sign".
    if (const auto sign = sign_at(waiting); sign && sign_cells(*sign) == waiting) {
        return std::string(music_sign_table()[static_cast<std::size_t>(*sign)].name);
    }
    return "sign";
}

std::optional<int> octave_of(const std::u32string& waiting) {
    for (int octave = 0; octave <= 8; ++octave) {
        if (octave_mark(octave) == waiting) {
            return octave;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string cell_dots(char32_t cell) {
    const auto pattern = braille_pattern(cell);
    if (!pattern || *pattern == 0) {
        return "0";
    }
    std::string out;
    for (int dot = 1; dot <= 6; ++dot) {
        // Bit n - 1 stands for dot n: the pattern 101001 in binary has bits 0, 3 and 5 set and
        // gives "146".
        if ((*pattern & (1 << (dot - 1))) != 0) {
            out.push_back(static_cast<char>('0' + dot));
        }
    }
    return out;
}

std::optional<Event> SixKeyEntry::build(const ReadNote& note, const EntryContext& context,
                                        const std::optional<Event>& before) const {
    // The form indexes the value tables unchecked, so it must be 0 to 3.
    const auto form = static_cast<std::size_t>(note.form);
    Duration value = kLarge[form];
    if (note.breve) {
        value = Duration::BREVE;
    } else if (!note.grace.empty()) {
        // The room left is not asked for grace notes: half and whole forms become a 32nd and a
        // 16th, the others keep their larger value.
        value = form >= 2 ? kSmall[form] : kLarge[form];
    } else if (value_class_ < 0) {
        // A typed value sign wins over the room left; only value class 0 lets the overflow test
        // below decide. With 1/8 left, an undotted quarter form (1/4) is then read as a 64th.
        value = kSmall[form];
    } else if (value_class_ == 0 && written_length(kLarge[form], note.dots) > context.room) {
        // The larger value would overflow the measure: the cell means the smaller.
        value = kSmall[form];
    }
    // An eighth form after a 16th (or shorter) within one beat goes on in
    // its value: braille writes a beat's value on its first note only.
    if (form == 0 && note.dots == 0 && before && before->is_note() && !note.rest) {
        const Duration previous = before->duration();
        const Fraction beat(1, 4);
        const Fraction used = context.capacity - context.room;
        // With capacity 1 and room 11/16, 5/16 are used; divided by 1/4 that is 5/4, no whole
        // number, so the note lies inside a beat. With room 3/4 the result is 1: a beat starts,
        // and the eighth form is an eighth again.
        const bool inside_beat = (used / beat).denominator() != 1;
        if (inside_beat && fraction(previous) < fraction(Duration::EIGHTH)) {
            value = previous;
        }
    }
    if (note.rest) {
        return Event(RestFields{.duration = value,
                                .dotted = note.dots > 0,
                                .id = {},
                                .tuplet_actual = 1,
                                .tuplet_normal = 1,
                                .double_dotted = note.dots > 1});
    }
    const int octave = note.octave ? std::clamp(*note.octave, 0, 9)
                       : context.previous ? nearest_octave(*context.previous, note.step)
                                          : context.default_octave;
    // Accidentals are kept by step and octave, so one typed on a note leaves the same step in
    // another octave to the key.
    const auto standing = [&](char step, int in_octave) {
        if (const auto found = standing_.find({step, in_octave}); found != standing_.end()) {
            return found->second;
        }
        return key_accidental(step, context.fifths);
    };
    NoteFields fields;
    // The written note must come first: advance takes the front pitch as the reference for the
    // next note's octave.
    fields.pitches.push_back(
        Pitch(note.step, octave, std::clamp(note.accidental.value_or(standing(note.step, octave)), -2, 2)));
    const int written = diatonic_number(note.step, octave);
    int neighbour = written;
    for (const ReadInterval& interval : note.intervals) {
        int target = interval_target(written, neighbour, interval.distance, context.upward);
        if (interval.octave) {
            // An octave mark keeps the step that was found and replaces only its octave.
            target = diatonic_number(pitch_of_diatonic(target, 0).step(), *interval.octave);
        }
        const Pitch plain = pitch_of_diatonic(target, 0);
        fields.pitches.push_back(Pitch(
            plain.step(), plain.octave(),
            std::clamp(interval.accidental.value_or(standing(plain.step(), plain.octave())), -2, 2)));
        // The next interval is placed with regard to this chord note, including any octave mark
        // that moved it.
        neighbour = target;
    }
    fields.duration = value;
    fields.dotted = note.dots > 0;
    fields.double_dotted = note.dots > 1;
    fields.tie_start = note.tie;
    fields.slur_start = note.slur || note.doubled_slur;
    fields.grace = note.grace;
    fields.articulations = note.articulations;
    fields.dynamics = note.dynamics;
    fields.text = note.text;
    fields.fingering = note.fingering;
    fields.hairpin_start = note.hairpin_start;
    if (note.tuplet != 0) {
        fields.tuplet_actual = note.tuplet;
        fields.tuplet_normal = tuplet_normal_of(note.tuplet);
    }
    return Event(Note(std::move(fields)));
}

EntryResult SixKeyEntry::finish_note(const ReadNote& note, std::u32string cells) {
    // The value class is settled before build, so a sign typed with this note already governs it.
    // It lasts for later notes until changed, and a reset on the same note wins.
    if (note.value_class != 0) {
        value_class_ = note.value_class;
    }
    if (note.value_class_reset) {
        value_class_ = 0;
    }
    const std::optional<Event> before =
        written_.empty() ? std::nullopt : std::optional<Event>(written_.back().event);
    const std::optional<Event> event = build(note, context_, before);
    // Keeps the context from before the note. A later change or Backspace starts again from it, so
    // this must come before advance moves it on.
    written_.push_back({std::move(cells), context_, *event});
    advance(*event, context_);
    return {EntryOutcome::NOTE, event, {}, {}};
}

void SixKeyEntry::advance(const Event& event, const EntryContext& from) {
    // Starting from the given context lets a changed event replace its earlier step: with room 1,
    // a quarter that gains a dot leaves 5/8, not 3/8.
    context_ = from;
    context_.room -= event.length();
    if (const Note* note = event.as_note()) {
        context_.previous = note->pitches.front();
        for (const Pitch& pitch : note->pitches) {
            standing_[{pitch.step(), pitch.octave()}] = pitch.accidental();
        }
    }
    if (context_.room <= Fraction(0)) {
        // The measure is full: the next note begins the next one.
        context_.room = context_.capacity;
        // Accidentals hold only to the bar line, so the next measure starts from the key.
        standing_.clear();
    }
}

EntryResult SixKeyEntry::cell(char32_t cell, const EntryContext& context) {
    if (!braille_pattern(cell) || cell == BRAILLE_BLANK) {
        return {EntryOutcome::UNKNOWN, std::nullopt, cell_dots(cell), {}};
    }
    // While cells wait, the context taken at their first cell stays in force.
    if (waiting_.empty()) {
        context_ = context;
    }
    const std::u32string typed = waiting_ + cell;
    // The last event with what follows it may be one changed note.
    if (!written_.empty()) {
        const Written& last = written_.back();
        const auto notes = notes_of(last.cells + typed);
        if (notes && notes->size() == 1) {
            const std::optional<Event> before =
                written_.size() > 1 ? std::optional<Event>(written_[written_.size() - 2].event)
                                    : std::nullopt;
            // The event is built anew in the context it was first written in, and compared with
            // the one before it, not with its own old form.
            const std::optional<Event> event = build(notes->front(), last.context, before);
            Written changed{last.cells + typed, last.context, *event};
            written_.back() = changed;
            waiting_.clear();
            advance(*event, changed.context);
            return {EntryOutcome::CHANGED, event, {}, {}};
        }
        if (notes && notes->size() == 2) {
            waiting_.clear();
            // Two notes mean that the typed cells made a note of their own, so only they are
            // stored as its cells.
            return finish_note(notes->back(), typed);
        }
    }
    if (const auto notes = notes_of(typed); notes && notes->size() == 1) {
        waiting_.clear();
        return finish_note(notes->front(), typed);
    }
    if (waits_for_note(typed)) {
        waiting_ = typed;
        return {EntryOutcome::PREFIX, std::nullopt, sign_name(typed), octave_of(typed)};
    }
    // The waiting cells are left as they were, so signs typed before a refused cell still stand.
    return {EntryOutcome::UNKNOWN, std::nullopt, cell_dots(cell), {}};
}

EntryResult SixKeyEntry::backspace() {
    if (!waiting_.empty()) {
        waiting_.pop_back();
        return {EntryOutcome::REMOVED_CELL, std::nullopt, {}, {}};
    }
    if (written_.empty()) {
        return {EntryOutcome::NOTHING, std::nullopt, {}, {}};
    }
    Written last = written_.back();
    written_.pop_back();
    context_ = last.context;
    return {EntryOutcome::REMOVED_EVENT, last.event, {}, {}};
}

void SixKeyEntry::clear() {
    // The context is kept, but with nothing waiting the next cell takes whatever context it is
    // given.
    waiting_.clear();
    written_.clear();
    standing_.clear();
    value_class_ = 0;
}

}  // namespace brevino
