/*
 * Gathers dot keys into a chord, turns the chord into a Unicode braille cell and lets the six-key
 * reading decide what the cell means. The path runs from `press` through the last `release` to
 * `process_cell`, which enters a new event, amends the last one through `change`, or just
 * announces. The reading and the score stay in step through `entered_id_`: when the event left of
 * the cursor is no longer the one entered here and no cell waits, the reading starts afresh from
 * the editor's state.
 */
#include "ui/controllers/braille_keying.h"

#include <algorithm>
#include <utility>

#include "core/braille/unicode_text.h"

namespace brevino {
namespace {

// Six-dot cells follow the blank one in order, one bit for each dot, so the last is the blank plus
// 0x3F.
constexpr char32_t BRAILLE_BLANK = 0x2800;
constexpr char32_t LAST_SIX_DOT_CELL = 0x283F;

}  // namespace

bool is_braille_cell(char32_t character) {
    return character >= BRAILLE_BLANK && character <= LAST_SIX_DOT_CELL;
}

BrailleKeying::BrailleKeying(WindowContext& context, Feedback& feedback, BrailleEntry entry)
    : context_(context), feedback_(feedback), entry_(std::move(entry)) {}

std::optional<int> BrailleKeying::dot_of_key(int code) {
    switch (code) {
        case 'F':
            return 1;
        case 'D':
            return 2;
        case 'S':
            return 3;
        case 'J':
            return 4;
        case 'K':
            return 5;
        case 'L':
            return 6;
        default:
            return std::nullopt;
    }
}

bool BrailleKeying::press(int code) {
    const std::optional<int> dot = dot_of_key(code);
    if (!dot) {
        return false;
    }
    // The chord waits for the last release.
    if (keys_down_.insert(code).second) {
        chord_.insert(*dot);
    }
    return true;
}

// The chord keeps the dots of keys already let go. With F and J down, releasing F just waits;
// releasing J then gives dots 1 and 4 together.
bool BrailleKeying::release(int code) {
    if (keys_down_.erase(code) == 0) {
        return false;
    }
    if (!keys_down_.empty()) {
        return true;
    }
    char32_t cell = BRAILLE_BLANK;
    for (const int dot : chord_) {
        // Dot n is bit n - 1: dots 1 and 4 add 1 and 8, which gives U+2809.
        cell += char32_t{1} << (dot - 1);
    }
    // Emptied before the cell is processed, so the next chord starts from nothing.
    chord_.clear();
    process_cell(cell);
    return true;
}

EntryContext BrailleKeying::entry_context() const {
    const Editor& editor = *context_.editor;
    EntryContext out;
    out.default_octave = editor.input().base_octave;
    out.fifths = editor.active_key_signature();
    const Cursor& cursor = editor.cursor();
    const auto& measures = editor.voice().measures;
    // With the cursor outside the voice's measures, capacity and room keep the defaults of
    // EntryContext.
    if (cursor.measure >= 0 && static_cast<std::size_t>(cursor.measure) < measures.size()) {
        const Measure& measure = measures[static_cast<std::size_t>(cursor.measure)];
        Fraction used(0);
        // Keeps the index within the measure: -1 counts as 0, and 5 in a measure of three events
        // counts as 3.
        const auto end = std::min(static_cast<std::size_t>(std::max(cursor.insertion_index, 0)),
                                  measure.events.size());
        for (std::size_t i = 0; i < end; ++i) {
            used += measure.events[i].length();
        }
        out.capacity = measure.capacity();
        // With a capacity of 4/4 and 3/4 used, 1/4 is left. When nothing is left, the room is a
        // whole measure again, as for a note that starts a new one.
        out.room = used < out.capacity ? out.capacity - used : out.capacity;
    }
    out.upward = editor.active_clef() == "bass";
    if (const auto left = editor.event_to_left(); left && left->is_note()) {
        // The written note of a chord: its top in an upper part, its
        // bottom in a lower one.
        const auto& pitches = left->note().pitches;
        const auto by_key = [](const Pitch& a, const Pitch& b) { return a.midi_key() < b.midi_key(); };
        // A note must have at least one pitch here, since the found element is dereferenced.
        out.previous = out.upward ? *std::min_element(pitches.begin(), pitches.end(), by_key)
                                  : *std::max_element(pitches.begin(), pitches.end(), by_key);
    }
    return out;
}

// False as well before anything was entered and when no event stands left of the cursor.
bool BrailleKeying::entry_follows_cursor() const {
    const auto left = context_.editor->event_to_left();
    return entered_id_ && left && left->id() == *entered_id_;
}

void BrailleKeying::enter_pitch(const Pitch& pitch) {
    Editor& editor = *context_.editor;
    // The entry command takes just a step and an octave offset, so the accidental must be set in
    // the editor beforehand. Octave 5 over base octave 4 is passed as 1.
    editor.set_accidental(pitch.accidental());
    entry_.insert_pitch(std::string(1, pitch.step()), pitch.octave() - editor.input().base_octave);
}

void BrailleKeying::enter(const Event& event) {
    Editor& editor = *context_.editor;
    editor.set_duration(shortcut(event.duration()));
    // The dot is a toggle: flipping it when the input already matches would give the note the
    // wrong value.
    if (event.dotted() != editor.input().dotted) {
        editor.toggle_dot();
    }
    if (event.is_rest()) {
        entry_.insert_rest();
    } else {
        const Note& note = event.note();
        enter_pitch(note.pitches.front());
        if (note.pitches.size() > 1) {
            // The first pitch made the note; in chord mode the rest join it. The mode is switched
            // off again so that the next note stands alone.
            editor.set_chord_mode(true);
            for (std::size_t i = 1; i < note.pitches.size(); ++i) {
                enter_pitch(note.pitches[i]);
            }
            editor.set_chord_mode(false);
        }
    }
    // The id is read back from the score, because `entry_follows_cursor` compares it with the
    // editor's own event.
    const auto left = editor.event_to_left();
    entered_id_ = left ? std::optional<std::string>(left->id()) : std::nullopt;
    entered_ = event;
}

// Compares the two readings to find what the last cell did, testing for added pitches, then a new
// tie, then a new value.
void BrailleKeying::change(const Event& before, const Event& after) {
    Editor& editor = *context_.editor;
    const Note* old_note = before.as_note();
    const Note* new_note = after.as_note();
    entered_ = after;
    if (old_note != nullptr && new_note != nullptr && old_note->dots() == new_note->dots() &&
        old_note->duration == new_note->duration &&
        new_note->pitches.size() > old_note->pitches.size()) {
        // An interval: the new chord tones join the note.
        editor.set_chord_mode(true);
        // Starts after the pitches already in the score: going from one to two, just index 1 is
        // entered.
        for (std::size_t i = old_note->pitches.size(); i < new_note->pitches.size(); ++i) {
            enter_pitch(new_note->pitches[i]);
        }
        editor.set_chord_mode(false);
        return;
    }
    if (new_note != nullptr && new_note->tie_start && (old_note == nullptr || !old_note->tie_start)) {
        // The tie joins this note to the next one entered.
        tie_waits_ = true;
        feedback_.announce(context_.text("Ligatura.", "Tie."));
        return;
    }
    if (before.dots() != after.dots() || before.duration() != after.duration()) {
        // A dot: the note is entered again with it.
        editor.delete_back();
        enter(after);
        return;
    }
    feedback_.announce(context_.text("Znak přijat.", "Sign taken."));
}

void BrailleKeying::announce_prefix(const EntryResult& result) {
    if (result.octave) {
        feedback_.announce(context_.text("Oktáva ", "Octave ") + std::to_string(*result.octave) +
                           ".");
        return;
    }
    static const std::pair<std::string_view, std::pair<std::string_view, std::string_view>>
        kNames[] = {{"sharp", {"Křížek.", "Sharp."}},
                    {"flat", {"Béčko.", "Flat."}},
                    {"natural", {"Odrážka.", "Natural."}}};
    for (const auto& [name, texts] : kNames) {
        if (result.sign == name) {
            feedback_.announce(context_.text(texts.first, texts.second));
            return;
        }
    }
    feedback_.announce(context_.text("Znak čeká na notu.", "Sign waiting for its note."));
}

void BrailleKeying::process_cell(char32_t cell) {
    // The test for waiting cells matters: before the first note nothing has been entered, so
    // without it the cell after an octave mark would wipe that mark.
    if (!reading_.pending() && !entry_follows_cursor()) {
        // The cursor moved, or the last event went: start afresh here.
        reading_.clear();
        entered_id_.reset();
        entered_.reset();
        tie_waits_ = false;
    }
    // Following its own notes, the entry knows where it stands; elsewhere
    // the editor tells.
    const EntryResult result = entry_follows_cursor() ? reading_.cell(cell)
                                                      : reading_.cell(cell, entry_context());
    switch (result.outcome) {
        case EntryOutcome::PREFIX:
            return announce_prefix(result);
        case EntryOutcome::NOTE: {
            // The waiting tie is used up by this event even if it is a rest, which gets no tie.
            const bool tie = tie_waits_;
            tie_waits_ = false;
            enter(*result.event);
            if (tie && result.event->is_note()) {
                Editor& editor = *context_.editor;
                // The cursor steps back for the toggle and then returns. The id is read anew so
                // that the next cell still finds its own event on the left.
                editor.move_left();
                editor.toggle_tie();
                editor.move_right();
                const auto left = editor.event_to_left();
                entered_id_ = left ? std::optional<std::string>(left->id()) : std::nullopt;
            }
            return;
        }
        case EntryOutcome::CHANGED:
            if (entered_) {
                // A copy is needed: `change` overwrites `entered_` before it compares, and a
                // reference would then show the new event twice.
                const Event before = *entered_;
                return change(before, *result.event);
            }
            // With no earlier event remembered there is nothing to compare, so the event is
            // entered whole.
            return enter(*result.event);
        case EntryOutcome::UNKNOWN:
        case EntryOutcome::REMOVED_CELL:
        case EntryOutcome::REMOVED_EVENT:
        case EntryOutcome::NOTHING:
            break;
    }
    std::string text;
    append_utf8(text, cell);
    feedback_.announce(context_.text("Braillský znak ", "Braille cell ") + text +
                       context_.text(", body ", ", dots ") + cell_dots(cell) + ".");
}

bool BrailleKeying::backspace() {
    if (!reading_.pending()) {
        return false;
    }
    reading_.backspace();
    feedback_.announce(context_.text("Znak odvolán.", "Cell taken back."));
    return true;
}

// Leaves the reading alone, so a waiting octave mark or accidental survives.
void BrailleKeying::forget_keys() {
    keys_down_.clear();
    chord_.clear();
}

bool BrailleKeying::clear() {
    // Must be worked out before the state is emptied. A waiting tie is dropped too, but does not
    // count as pending.
    const bool pending = !keys_down_.empty() || !chord_.empty() || reading_.pending();
    forget_keys();
    reading_.clear();
    entered_id_.reset();
    entered_.reset();
    tie_waits_ = false;
    return pending;
}

}  // namespace brevino
