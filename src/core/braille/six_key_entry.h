// Six-key entry of standard music braille, without a display: cells come
// in one at a time and complete signs go out as events. A note cell makes a
// note (its octave by the rule from the note before, unless an octave mark
// came first; its value the larger of the cell's two unless that
// overflows the measure; accidentals from the key and the measure unless
// one was typed); the signs that follow a note (dot, interval, tie, slur,
// fermata, fingering) change that note; signs before a note (accidentals,
// octave marks, articulations, value signs, tuplets, grace notes) wait for
// it. A cell that fits no sign is refused and named by its dots.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/braille/read_measure.h"
#include "core/model/events.h"
#include "core/model/fraction.h"

namespace brevino {

// What the entry needs to know about the place where music goes in.
struct EntryContext {
    std::optional<Pitch> previous{};  // the note before, for octaves
    int default_octave = 4;           // for a first note without a mark
    int fifths = 0;                   // the key
    Fraction room{1};                 // time left in the measure
    Fraction capacity{1};             // the measure's length
    bool upward = false;              // chords read upward (bass, left hand)
};

enum class EntryOutcome {
    PREFIX,         // the cell began or continued a sign that waits for more
    NOTE,           // a new note or rest: `event`
    CHANGED,        // the last event changed (a dot, an interval...): `event`
    UNKNOWN,        // the cell fits no sign; nothing changed
    REMOVED_CELL,   // Backspace took back the last cell of a waiting sign
    REMOVED_EVENT,  // Backspace: the last event is to be removed
    NOTHING,        // Backspace with nothing to take back
};

struct EntryResult {
    EntryOutcome outcome = EntryOutcome::NOTHING;
    std::optional<Event> event{};
    // The dots of the cell ("146") for UNKNOWN; the waiting sign's name
    // ("sharp", "octave") for PREFIX, with `octave` set for an octave mark.
    std::string sign{};
    std::optional<int> octave{};
};

class SixKeyEntry {
  public:
    // Reads one cell in `context` (which the entry keeps for the note
    // being written, and moves on by the notes it makes).
    EntryResult cell(char32_t cell, const EntryContext& context);
    EntryResult cell(char32_t cell) { return this->cell(cell, context_); }
    // Takes back the last cell of a waiting sign, else the last event.
    EntryResult backspace();
    // Forgets the waiting sign and the last event (the cursor moved).
    void clear();
    bool pending() const { return !waiting_.empty(); }
    const EntryContext& context() const { return context_; }

  private:
    struct Written {
        std::u32string cells;   // the event's own cells
        EntryContext context;   // where it was written
        Event event;
    };
    std::optional<Event> build(const ReadNote& note, const EntryContext& context,
                               const std::optional<Event>& before) const;
    EntryResult finish_note(const ReadNote& note, std::u32string cells);
    // Moves the context on past `event`, written in `from`.
    void advance(const Event& event, const EntryContext& from);

    EntryContext context_{};
    // Accidentals standing in the measure being written.
    std::map<std::pair<char, int>, int> standing_{};
    std::u32string waiting_{};
    std::vector<Written> written_{};
    int value_class_ = 0;
};

// The dots of a cell as digits ("146"), "0" for the blank.
std::string cell_dots(char32_t cell);

}  // namespace brevino
