/*
 * Takes one staff out of a score as a score of its own and checks what is kept, changed and
 * dropped. The part's name is made from the part definition that lists the staff and from the
 * staff's own name, and it also goes into the new score's subtitle. All tests start from the same
 * three-staff score.
 */
#include "output/staff_part_score.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace brevino {
namespace {

Score three_staves() {
    Score score{.title = "Suita", .subtitle = "", .authors = "Autorka", .tempo_bpm = 96};
    score.staves = {Staff(StaffFields{.number = 1, .name = "Flétna"}),
                    Staff(StaffFields{.number = 2, .name = "pravá ruka", .muted = true}),
                    Staff(StaffFields{.number = 3,
                                      .name = "Klarinet",
                                      .midi_program = 71,
                                      .transposition = -2,
                                      .solo = true})};
    // Part definitions list staff numbers, which start at 1, while the functions under test take
    // indices from 0: index 1 is staff 2 and so belongs to "Klavír".
    score.parts = {PartDefinition("Klavír", {2, 3}), PartDefinition("Flétna", {1})};
    score.concert_pitch = true;
    score.braille_source_everest = "source";
    return score;
}

TEST(StaffPartScoreTest, PartNamesFollowLinkedPartDefinitions) {
    Score score = three_staves();
    EXPECT_EQ(staff_part_name(score, 0), "Flétna");  // the part's name is the staff's
    EXPECT_EQ(staff_part_name(score, 1), "Klavír (pravá ruka)");
    // With no staff name there is nothing to put in brackets, so the part's name stands alone.
    score.staves[1].name = "";
    EXPECT_EQ(staff_part_name(score, 1), "Klavír");
    score.parts.clear();
    EXPECT_EQ(staff_part_name(score, 2), "Klarinet");
}

TEST(StaffPartScoreTest, KeepsTheStaffAndWhatAPartNeeds) {
    const Score score = three_staves();
    const Score part = staff_part_score(score, 2);
    EXPECT_EQ(part.title, "Suita");
    EXPECT_EQ(part.authors, "Autorka");
    EXPECT_EQ(part.tempo_bpm, 96);
    EXPECT_EQ(part.subtitle, "Klavír (Klarinet)");
    ASSERT_EQ(part.staves.size(), 1u);
    // Starting from a copy means that the comparison also covers the fields not named here, among
    // them program 71 and transposition -2.
    Staff expected = score.staves[2];
    expected.number = 1;
    expected.solo = false;
    EXPECT_EQ(part.staves[0], expected);
    EXPECT_FALSE(part.concert_pitch);  // a player reads written pitch
    EXPECT_TRUE(part.parts.empty());
    EXPECT_TRUE(part.braille_source_everest.empty());

    Score with_subtitle = score;
    with_subtitle.subtitle = "op. 3";
    // An existing subtitle is kept and the part's name is added after a dash; with an empty one
    // the name stands alone, as above.
    EXPECT_EQ(staff_part_score(with_subtitle, 0).subtitle, "op. 3 – Flétna");
    // Index 1 is the muted staff; its part must not come out muted.
    EXPECT_FALSE(staff_part_score(score, 1).staves[0].muted);
}

TEST(StaffPartScoreTest, RefusesIndicesOutsideTheScore) {
    const Score score = three_staves();
    // 3 is the first index past the three staves.
    for (const int index : {-1, 3, 100}) {
        EXPECT_THROW(staff_part_score(score, index), std::invalid_argument) << index;
        EXPECT_THROW(staff_part_name(score, index), std::invalid_argument) << index;
    }
}

}  // namespace
}  // namespace brevino
