/*
 * Checks which aspects are reported when a score is compared with a changed copy of itself. Each
 * case applies one small change to a copy of a blank score and lists the aspects expected for it,
 * an unchanged copy giving an empty list.
 */
#include "core/model/score_aspects.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace brevino {
namespace {

TEST(ScoreAspects, NamesEachKindOfChangeBesidesTheEventsOnce) {
    struct Case {
        std::string name;
        std::function<void(Score&)> change;
        std::vector<ScoreAspect> aspects;
    };
    using A = ScoreAspect;
    // The clef and barline case touches two aspects in one step and expects both. An added staff
    // counts as STAVES alone, although it brings its own clef, key and measures, and an added
    // measure as MEASURES alone.
    const std::vector<Case> cases = {
        {"nothing", [](Score&) {}, {}},
        {"tempo", [](Score& s) { s.tempo_bpm = 90; }, {A::TEMPO}},
        {"title", [](Score& s) { s.title = "Etude"; }, {A::PROPERTIES}},
        {"staff name", [](Score& s) { s.staves[0].name = "Viola"; }, {A::STAVES}},
        {"opening key", [](Score& s) { s.staves[0].key_signature = 1; }, {A::KEY_SIGNATURE}},
        {"clef and barline",
         [](Score& s) {
             s.staves[0].clef = "bass";
             s.staves[0].voices[0].measures[0].end_barline = "final";
         },
         {A::CLEF, A::BARLINE}},
        {"time signature", [](Score& s) { s.staves[0].voices[0].measures[0].numerator = 3; },
         {A::TIME_SIGNATURE}},
        {"measure added",
         [](Score& s) { s.staves[0].voices[0].measures.push_back(Measure{}); },
         {A::MEASURES}},
        {"staff added", [](Score& s) { s.staves.push_back(Staff()); }, {A::STAVES}},
        {"concert pitch", [](Score& s) { s.concert_pitch = true; }, {A::CONCERT_PITCH}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Score before = Score::blank();
        Score after = before;
        c.change(after);
        // Vectors are compared, so the order of the aspects and the absence of repeats are checked
        // as well.
        EXPECT_EQ(changed_aspects(before, after), c.aspects);
    }
}

}  // namespace
}  // namespace brevino
