#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <tuple>

#include "braille_test_support.h"
#include "io/braille_text/braille_export.h"
#include "io/braille_text/braille_formats.h"
#include "io/braille_text/braille_import.h"

namespace brevino {
namespace {

using testing::describe;

// Random piano scores whose every measure is full: plain and dotted whole,
// half, quarter and eighth notes and rests, chords of up to three pitches,
// ties, and whole tuplet groups (triplets, quintuplets, sextuplets,
// septuplets, duplets and ratios with an unusual normal count) of undotted
// notes and rests, sometimes two groups of one ratio
// in a row. Dotted eighths are left out so that every remainder stays
// fillable.
class PianoGenerator {
  public:
    explicit PianoGenerator(unsigned seed) : random_(seed) {}

    Score score() {
        const std::pair<int, int> times[] = {{4, 4}, {3, 4}, {2, 4}, {6, 8}, {2, 2}, {12, 8}};
        const auto [numerator, denominator] = times[pick(std::size(times))];
        const int count = 1 + static_cast<int>(pick(6));
        // A pickup of some beats, in a piece of more than one measure.
        const int pickup_beats =
            count > 1 && pick(3) == 0 ? 1 + static_cast<int>(pick(numerator - 1)) : 0;
        Score result;
        result.title = "Round trip";
        result.staves = {staff(numerator, denominator, count, 4, pickup_beats),
                         staff(numerator, denominator, count, 3, pickup_beats)};
        mark_barlines(result);
        return result;
    }

  private:
    std::size_t pick(std::size_t bound) { return random_() % bound; }

    // Repeats and double barlines between measures, alike in both staves;
    // the last barline is final.
    void mark_barlines(Score& score) {
        const char* const kinds[] = {"normal",     "normal",      "normal", "repeat_start",
                                     "repeat_end", "repeat_both", "double"};
        const std::size_t count = score.staves[0].voices[0].measures.size();
        for (std::size_t index = 0; index < count; ++index) {
            const char* kind = index + 1 == count ? "final" : kinds[pick(std::size(kinds))];
            for (Staff& staff : score.staves) {
                staff.voices[0].measures[index].end_barline = kind;
            }
        }
    }

    Staff staff(int numerator, int denominator, int count, int home_octave, int pickup_beats) {
        CowVector<Measure> measures;
        for (int number = 1; number <= count; ++number) {
            Measure measure;
            measure.number = number;
            measure.numerator = numerator;
            measure.denominator = denominator;
            if (number == 1 && pickup_beats > 0) {
                measure.capacity_override_numerator = pickup_beats;
                measure.capacity_override_denominator = denominator;
            }
            measure.events = events(measure.capacity(), home_octave);
            measures.push_back(std::move(measure));
        }
        StaffFields fields;
        fields.voices = {Voice(1, std::move(measures))};
        return Staff(std::move(fields));
    }

    // A tuplet group that fits in `left`, or nothing.
    std::optional<std::tuple<Duration, int, int>> tuplet_group(const Fraction& left) {
        const std::tuple<Duration, int, int> groups[] = {
            {Duration::EIGHTH, 3, 2},  {Duration::QUARTER, 3, 2}, {Duration::HALF, 3, 2},
            {Duration::EIGHTH, 5, 4},  {Duration::EIGHTH, 6, 4},  {Duration::EIGHTH, 7, 4},
            {Duration::QUARTER, 5, 4}, {Duration::QUARTER, 2, 3}, {Duration::EIGHTH, 3, 4},
            {Duration::EIGHTH, 7, 8}};
        std::vector<std::tuple<Duration, int, int>> fitting;
        for (const auto& group : groups) {
            const auto [value, actual, normal] = group;
            if (fraction(value) * normal <= left) {
                fitting.push_back(group);
            }
        }
        if (fitting.empty() || pick(3) != 0) {
            return std::nullopt;
        }
        return fitting[pick(fitting.size())];
    }

    Event random_event(Duration value, bool dotted, int home_octave, int actual, int normal) {
        if (pick(4) == 0) {
            RestFields rest;
            rest.duration = value;
            rest.dotted = dotted;
            rest.tuplet_actual = actual;
            rest.tuplet_normal = normal;
            return Rest(std::move(rest));
        }
        NoteFields note;
        const std::size_t size = 1 + pick(3);
        while (note.pitches.size() < size) {
            const Pitch pitch("cdefgab"[pick(7)], home_octave - 1 + static_cast<int>(pick(3)),
                              static_cast<int>(pick(3)) - 1);
            if (std::find(note.pitches.begin(), note.pitches.end(), pitch) == note.pitches.end()) {
                note.pitches.push_back(pitch);
            }
        }
        note.duration = value;
        note.dotted = dotted;
        note.tie_start = pick(5) == 0;
        note.tuplet_actual = actual;
        note.tuplet_normal = normal;
        return Note(std::move(note));
    }

    std::vector<Event> events(Fraction left, int home_octave) {
        std::vector<Event> result;
        while (left > 0) {
            if (const auto group = tuplet_group(left)) {
                const auto [value, actual, normal] = *group;
                const int repeats = fraction(value) * normal * 2 <= left && pick(2) == 0 ? 2 : 1;
                for (int event = 0; event < actual * repeats; ++event) {
                    result.push_back(random_event(value, false, home_octave, actual, normal));
                }
                left -= fraction(value) * normal * repeats;
                continue;
            }
            std::vector<std::pair<Duration, bool>> fitting;
            for (const Duration value :
                 {Duration::WHOLE, Duration::HALF, Duration::QUARTER, Duration::EIGHTH}) {
                for (const bool dotted : {false, true}) {
                    const Fraction length = event_length(value, dotted, 1, 1);
                    const bool dotted_eighth = dotted && value == Duration::EIGHTH;
                    if (!dotted_eighth && length <= left) {
                        fitting.emplace_back(value, dotted);
                    }
                }
            }
            const auto [value, dotted] = fitting[pick(fitting.size())];
            left -= event_length(value, dotted, 1, 1);
            result.push_back(random_event(value, dotted, home_octave, 1, 1));
        }
        return result;
    }

    std::mt19937 random_;
};

void expect_same_music(const Score& expected, const Score& actual, const std::string& text) {
    ASSERT_EQ(actual.staves.size(), 2U) << text;
    for (std::size_t staff = 0; staff < 2; ++staff) {
        const auto& want = expected.staves[staff].voices[0].measures;
        const auto& got = actual.staves[staff].voices[0].measures;
        ASSERT_EQ(got.size(), want.size()) << text;
        for (std::size_t index = 0; index < want.size(); ++index) {
            EXPECT_EQ(describe(got[index]), describe(want[index]))
                << "staff " << staff + 1 << ", measure " << index + 1 << "\n"
                << text;
            EXPECT_EQ(got[index].capacity(), want[index].capacity()) << text;
            EXPECT_EQ(got[index].numerator, want[index].numerator) << text;
            EXPECT_EQ(got[index].denominator, want[index].denominator) << text;
            EXPECT_EQ(got[index].end_barline, want[index].end_barline)
                << "staff " << staff + 1 << ", measure " << index + 1 << "\n"
                << text;
        }
    }
}

TEST(BrailleRoundTrip, KeepsMusicBarlinesAndMeterThroughEverestAlvaAndUnicode) {
    PianoGenerator generator(8);
    for (int round = 0; round < 200; ++round) {
        const Score score = generator.score();
        const std::string everest = score_to_everest(score, {});
        expect_same_music(score, braille_text_to_score(everest, "round.txt"), everest);
        const std::string alva = score_to_alva(score, {});
        const Score from_alva = braille_text_to_score(alva, "round.txt");
        EXPECT_EQ(from_alva.braille_source_format, "alva");
        expect_same_music(score, from_alva, alva);
        const std::string unicode = everest_to_unicode(everest);
        const Score from_unicode = braille_text_to_score(unicode, "round.txt");
        EXPECT_EQ(from_unicode.braille_source_format, "unicode");
        expect_same_music(score, from_unicode, unicode);
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
}

TEST(BrailleRoundTrip, LineBreaksInTheHeadingDoNotChangeTheMusic) {
    PianoGenerator generator(3);
    Score score = generator.score();
    // Each break would otherwise start a line that reads as a measure.
    score.title = "Title\n_?:$,'^n' l\n";
    score.authors = "Author\r\n_?:$,'^n'";
    for (const std::string& text : {score_to_everest(score, {}), score_to_alva(score, {})}) {
        const Score read = braille_text_to_score(text, "heading.txt");
        expect_same_music(score, read, text);
        EXPECT_EQ(read.title.find('\n'), std::string::npos);
    }
}

TEST(BrailleRoundTrip, WritesAnUnchangedImportBackByteForByte) {
    PianoGenerator generator(15);
    const std::string hand_written =
        ",karel ,korvelan\nallegro\n#c4\n_?:$,'^n' l\n#b _%?:%$<2,'^n' l\n"
        ",trio\n<7_r','^r'<k'\n";
    std::vector<std::string> texts = {hand_written, score_to_everest(generator.score(), {})};
    for (const std::string& everest : texts) {
        const Score imported = braille_text_to_score(everest, "x.txt");
        EXPECT_EQ(score_to_everest(imported, {}), everest);
        const std::string alva = score_to_alva(imported, {});
        EXPECT_EQ(score_to_alva(braille_text_to_score(alva, "x.txt"), {}), alva);
    }
}

}  // namespace
}  // namespace brevino
