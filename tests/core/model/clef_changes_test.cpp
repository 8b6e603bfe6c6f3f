// The clef in force at a place of a staff, with changes at measure starts
// and inside measures, in one voice or another.
#include <gtest/gtest.h>

#include "core/model/clef_changes.h"
#include "core/model/staff.h"

namespace brevino {
namespace {

Event quarter(std::optional<std::string> clef = std::nullopt) {
    return Note(NoteFields{.pitches = {Pitch("c", 4)}, .clef_before = std::move(clef)});
}

Event half(std::optional<std::string> clef = std::nullopt) {
    return Note(NoteFields{
        .pitches = {Pitch("c", 4)}, .duration = Duration::HALF, .clef_before = std::move(clef)});
}

Measure measure(std::vector<Event> events, std::optional<std::string> change = std::nullopt) {
    Measure result;
    result.events = std::move(events);
    result.clef_change = std::move(change);
    return result;
}

// Voice 1: | c c c(bass) c | c c | (alto at the start); voice 2: | h h(tenor) | h h |.
Staff two_voices() {
    StaffFields fields;
    fields.voices = {
        Voice(1, CowVector<Measure>({measure({quarter(), quarter(), quarter("bass"), quarter()}),
                                     measure({quarter(), quarter()}, "alto")})),
        Voice(2, CowVector<Measure>(
                     {measure({half(), half("tenor")}), measure({half(), half()}, "alto")}))};
    return Staff(std::move(fields));
}

TEST(ClefChanges, AChangeHoldsFromItsEventOnForEveryVoiceOfTheStaff) {
    const Staff staff = two_voices();
    const struct {
        std::size_t voice;
        std::size_t measure;
        std::size_t event;
        const char* clef;
    } cases[] = {
        {0, 0, 1, "treble"},  // before the change
        {0, 0, 2, "bass"},    // on the note the change stands before
        {0, 0, 3, "bass"},
        {1, 0, 0, "treble"},
        // Two changes at one moment: the voice asked about has its own.
        {1, 0, 1, "tenor"},
        {0, 1, 0, "alto"},  // a measure's own change
        {1, 1, 1, "alto"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.voice) + " " + std::to_string(c.measure) + " " +
                     std::to_string(c.event));
        EXPECT_EQ(clef_at_event(staff, c.voice, c.measure, c.event), c.clef);
    }
}

TEST(ClefChanges, AMeasureStartsWithTheLastChangeBeforeIt) {
    StaffFields fields;
    fields.clef = "bass";
    fields.voices = {Voice(1, CowVector<Measure>({measure({half(), half("treble")}),
                                                  measure({half()}), measure({half()}, "tenor")})),
                     Voice(2, CowVector<Measure>({measure({quarter(), quarter("alto")}),
                                                  measure({half()}), measure({half()}, "tenor")}))};
    const Staff staff(std::move(fields));
    EXPECT_EQ(clef_at_measure_start(staff, 0), "bass");
    // Voice 1's change at the half bar is later than voice 2's at the quarter.
    EXPECT_EQ(clef_at_measure_start(staff, 1), "treble");
    EXPECT_EQ(clef_at_measure_start(staff, 2), "tenor");
    EXPECT_EQ(clef_at_measure_start(staff, 9), "tenor");
}

TEST(ClefChanges, TheClefBeforeAnEventIsPartOfItAndCanBeSet) {
    const Event plain = quarter();
    const Event changed = with_clef_before(plain, "bass");
    EXPECT_EQ(changed.id(), plain.id());
    EXPECT_EQ(clef_before(changed), "bass");
    EXPECT_FALSE(clef_before(plain));
    EXPECT_FALSE(changed == plain);
    const Event rest = with_clef_before(Rest(Duration::HALF), "alto");
    EXPECT_EQ(clef_before(rest), "alto");
    EXPECT_FALSE(clef_before(with_clef_before(rest, std::nullopt)));
}

}  // namespace
}  // namespace brevino
