// Six-key entry of standard braille: typed cell sequences and the events
// they make, corrections with Backspace included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/braille/six_key_entry.h"
#include "core/braille/unicode_text.h"

namespace brevino {
namespace {

// The typed strings mix this key with braille cells. The loop below turns it into a backspace()
// call, so cell() is never handed it.
constexpr char32_t BACKSPACE = U'\b';

// The accidental becomes one '#' or 'b' per unit: f with +1 in octave 4 reads "f#4", with -2
// "fbb4". Zero takes the second branch, where a string of length 0 adds nothing.
std::string pitch_text(const Pitch& pitch) {
    std::string out(1, pitch.step());
    out += pitch.accidental() > 0 ? std::string(static_cast<std::size_t>(pitch.accidental()), '#')
                                  : std::string(static_cast<std::size_t>(-pitch.accidental()), 'b');
    return out + std::to_string(pitch.octave());
}

// "N c4 1/4", "C c4+a3 3/8 tie", "P octave 5", "U 2", "R", "E c4 1/4".
std::string outcome_text(const EntryResult& result) {
    std::string event;
    // Without an event the text stays empty, so a NOTE, CHANGED or REMOVED_EVENT result that lacks
    // one prints as its bare letter and a blank, which matches no row.
    if (result.event) {
        if (const Note* note = result.event->as_note()) {
            for (const Pitch& pitch : note->pitches) {
                // Tones keep their stored order, so "c4+a3+f3" also checks that the written note
                // comes first and the intervals follow as they were typed.
                event += (event.empty() ? "" : "+") + pitch_text(pitch);
            }
            if (note->tie_start) {
                event += " tie";
            }
            if (note->slur_start) {
                event += " slur";
            }
        } else {
            event = "rest";
        }
        event += " " + result.event->length().str();
    }
    switch (result.outcome) {
        case EntryOutcome::PREFIX:
            // The octave wins over the sign's name: a waiting octave mark prints as "P octave 5",
            // another waiting cell by its sign, as "P sharp".
            return "P " + (result.octave ? "octave " + std::to_string(*result.octave) : result.sign);
        case EntryOutcome::NOTE:
            return "N " + event;
        case EntryOutcome::CHANGED:
            return "C " + event;
        case EntryOutcome::UNKNOWN:
            return "U " + result.sign;
        case EntryOutcome::REMOVED_CELL:
            return "R";
        case EntryOutcome::REMOVED_EVENT:
            return "E " + event;
        case EntryOutcome::NOTHING:
            return "-";
    }
    return "?";
}

struct Case {
    const char* name;
    std::u32string typed;  // cells, with '\b' for Backspace
    std::vector<std::string> outcomes;
    // Goes into the context as both room and capacity. In a 1/2 measure ⠝ can be a half, which
    // just fills it, while ⠽ must be a 16th, since a whole would not fit.
    Fraction capacity{1};
    int fifths = 0;
};

TEST(SixKeyEntry, TypedCellsMakeTheirEvents) {
    const std::vector<Case> cases = {
        {"a quarter c in the default octave", U"⠹", {"N c4 1/4"}},
        {"an octave mark, then notes placed from the one before",
         U"⠨⠹⠺⠳",
         {"P octave 5", "N c5 1/4", "N b4 1/4", "N g4 1/4"}},
        {"a fifth keeps the octave, a sixth is marked", U"⠹⠳⠐⠪", {"N c4 1/4", "N g4 1/4", "P octave 4", "N a4 1/4"}},
        {"an accidental waits for its note and holds in the measure",
         U"⠩⠛⠛",
         {"P sharp", "N f#4 1/8", "N f#4 1/8"}},
        {"the key gives the accidental", U"⠛", {"N f#4 1/8"}, Fraction(1), 1},
        {"a natural against the key", U"⠡⠛", {"P natural", "N f4 1/8"}, Fraction(1), 1},
        {"the dot changes the note", U"⠹⠄", {"N c4 1/4", "C c4 3/8"}},
        {"an interval adds a chord tone below in an upper part",
         U"⠹⠬⠔",
         {"N c4 1/4", "C c4+a3 1/4", "C c4+a3+f3 1/4"}},
        {"a tie, then the tied note", U"⠹⠈⠉⠹", {"N c4 1/4", "P octave 1", "C c4 tie 1/4", "N c4 1/4"}},
        {"a slur", U"⠹⠉⠱", {"N c4 1/4", "C c4 slur 1/4", "N d4 1/4"}},
        {"rests", U"⠧⠭", {"N rest 1/4", "N rest 1/8"}},
        {"the larger value unless it overflows the measure", U"⠝⠽", {"N c4 1/2", "N c4 1/16"},
         Fraction(1, 2)},
        {"a beat of 16ths shows its value on the first note", U"⠽⠙⠑⠋⠹",
         {"N c4 1/16", "N c4 1/16", "N d4 1/16", "N e4 1/16", "N c4 1/4"}, Fraction(1, 2)},
        {"the smaller-value sign", U"⠠⠣⠂⠽", {"P octave 7", "P sign", "P sign", "N c4 1/16"}},
        {"Backspace takes back a waiting cell", U"⠩\b⠹", {"P sharp", "R", "N c4 1/4"}},
        {"Backspace takes back a finished note", U"⠹⠄\b⠱", {"N c4 1/4", "C c4 3/8", "E c4 3/8", "N d4 1/4"}},
        {"a cell that is no sign is named by its dots", U"⠂⠹", {"U 2", "N c4 1/4"}},
        {"Backspace with nothing typed", U"\b", {"-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new entry for each row keeps the octave, the accidentals and the waiting cells of one
        // row out of the next.
        SixKeyEntry entry;
        const EntryContext context{.previous = std::nullopt,
                                   .default_octave = 4,
                                   .fifths = c.fifths,
                                   .room = c.capacity,
                                   .capacity = c.capacity,
                                   .upward = false};
        std::vector<std::string> outcomes;
        // The context goes in with the first key only; afterwards the entry has to track the
        // previous note and the accidentals itself. A row that opens with Backspace never passes a
        // context, so such a row cannot go on with cells.
        bool first = true;
        for (const char32_t typed : c.typed) {
            const EntryResult result = typed == BACKSPACE ? entry.backspace()
                                       : first            ? entry.cell(typed, context)
                                                          : entry.cell(typed);
            first = false;
            outcomes.push_back(outcome_text(result));
        }
        EXPECT_EQ(outcomes, c.outcomes);
    }
}

TEST(SixKeyEntry, LowerPartsReadIntervalsUpward) {
    SixKeyEntry entry;
    entry.cell(U'\u2838', {.previous = std::nullopt,
                           .default_octave = 3,
                           .fifths = 0,
                           .room = Fraction(1),
                           .capacity = Fraction(1),
                           .upward = true});
    entry.cell(U'\u2839');
    // The third's sign gives e3 above c3 here, where the first test's default of `upward = false`
    // takes the same sign from c4 down to a3.
    const EntryResult chord = entry.cell(U'\u282C');
    EXPECT_EQ(outcome_text(chord), "C c3+e3 1/4");
}

}  // namespace
}  // namespace brevino
