// Offline rendering with the real FluidSynth: sharing the channels out to
// several synthesizers must not change the sound.
#include <gtest/gtest.h>

#include <cmath>

#include "output/offline_render.h"
#include "output_support.h"
#include "playback/score_events.h"

namespace brevino {
namespace {

// The violin of the etude over a cello and a flute in whole notes, each on
// a channel of its own, with a tail after the last note.
PerformanceMessages trio() {
    Score score = testing::violin_with_repeat();
    const auto whole_notes = [](int number, const char* first, const char* second, int octave) {
        Measure one = testing::whole_note(first, octave);
        Measure two = testing::whole_note(second, octave);
        two.number = 2;
        return Staff(StaffFields{.number = number,
                                 .voices = {Voice(1, {one, two})},
                                 .midi_program = number == 2 ? 42 : 73});
    };
    score.staves.push_back(whole_notes(2, "c", "g", 3));
    score.staves.push_back(whole_notes(3, "e", "b", 5));
    return performance_messages(score_events(score), 44100);
}

std::vector<float> rendered(const PerformanceMessages& performance, int synthesizers) {
    std::vector<float> samples;
    render_performance(performance, testing::SMALL_SOUNDFONT,
                       [&](std::span<const float> block) {
                           samples.insert(samples.end(), block.begin(), block.end());
                       },
                       {.synthesizers = synthesizers});
    return samples;
}

TEST(OfflineRender, SeveralSynthesizersSoundAsOne) {
    if (!std::filesystem::exists(testing::SMALL_SOUNDFONT)) {
        GTEST_SKIP() << "TimGM6mb.sf2 is not installed";
    }
    const PerformanceMessages performance = trio();
    const std::vector<float> one = rendered(performance, 1);
    float peak = 0.0F;
    for (const float sample : one) {
        peak = std::max(peak, std::abs(sample));
    }
    ASSERT_GT(peak, 0.1F);
    ASSERT_GT(one.size(), 2U * 44100 * 8);  // the whole etude, with its tail
    for (const int synthesizers : {2, 3, 8}) {
        const std::vector<float> split = rendered(performance, synthesizers);
        ASSERT_EQ(split.size(), one.size()) << synthesizers;
        float largest = 0.0F;
        for (std::size_t at = 0; at < one.size(); ++at) {
            largest = std::max(largest, std::abs(split[at] - one[at]));
        }
        // Rounding in the synthesizers' mixing stays 60 dB below full
        // scale; a channel lost, doubled or shifted by a block would not.
        EXPECT_LT(largest, 1e-3F) << synthesizers;
    }
}

}  // namespace
}  // namespace brevino
