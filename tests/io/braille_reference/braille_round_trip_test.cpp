// Print to standard braille and back: the real scores of the shared test
// data and generated scores keep their notes, rests, ties, signatures and
// voices.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>

#include "braille_reference/braille_round_trip_support.h"
#include "core/braille/note_signs.h"
#include "core/braille/score_braille.h"
#include "core/braille/standard_braille_reader.h"
#include "core/braille/unicode_text.h"
#include "io/musicxml/musicxml_reader.h"
#include "support/test_scores.h"

namespace brevino {
namespace {

// The lines of `expected` that `actual` has too, in place.
std::size_t same_lines(const std::vector<std::string>& expected,
                       const std::vector<std::string>& actual, const std::string& name) {
    std::size_t same = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (i < actual.size() && expected[i] == actual[i]) {
            ++same;
        } else if (std::getenv("BREVINO_BRAILLE_DIFF") != nullptr) {
            std::printf("%s\n  print: %s\n  read:  %s\n", name.c_str(), expected[i].c_str(),
                        i < actual.size() ? actual[i].c_str() : "(none)");
        }
    }
    return same;
}

// The share of the real scores' staff measures that come back from braille
// written with `options`, in percent.
double real_scores_kept(const BrailleOptions& options, const std::string& label) {
    const std::filesystem::path root = testing::testdata_dir();
    std::size_t total = 0;
    std::size_t same = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root / "musicxml-real")) {
        const auto extension = entry.path().extension();
        if (extension != ".xml" && extension != ".mxl" && extension != ".musicxml") {
            continue;
        }
        const std::string name = path_to_utf8(entry.path().filename());
        const Score score = load_musicxml(entry.path());
        const std::string braille = score_to_braille(score, options);
        if (const char* dump = std::getenv("BREVINO_BRAILLE_DUMP")) {
            testing::write_text(std::filesystem::path(dump) / path_from_utf8(name + ".brl"), braille);
        }
        const auto expected = testing::braille_music_lines(score);
        std::vector<std::string> actual;
        try {
            actual = testing::braille_music_lines(read_standard_braille(to_utf32(braille)).score);
        } catch (const std::exception& error) {
            ADD_FAILURE() << label << ": " << name << ": " << error.what();
        }
        const std::size_t kept = same_lines(expected, actual, name);
        std::printf("%s: %zu of %zu measures kept\n", name.c_str(), kept, expected.size());
        total += expected.size();
        same += kept;
    }
    const double percent = 100.0 * static_cast<double>(same) / static_cast<double>(total);
    std::printf("Real scores through braille (%s): %zu of %zu staff measures kept (%.2f %%)\n",
                label.c_str(), same, total, percent);
    EXPECT_GT(total, 1000U);
    return percent;
}

bool has_real_scores() {
    const std::filesystem::path root = testing::testdata_dir();
    return !root.empty() && std::filesystem::exists(root / "musicxml-real");
}

TEST(StandardBrailleRoundTrip, RealScoresKeepTheirMusic) {
    if (!has_real_scores()) {
        GTEST_SKIP() << "no real scores";
    }
    // 99.73 % reached. What braille does not carry: the count a tuplet of
    // 9, 11 or 13 stands in the time of, a value that only a value sign
    // would settle (a half note or a run of 32nds that fill alike), the
    // print's numbering of voices that braille writes by their place, and
    // ties that print draws to another pitch.
    EXPECT_GE(real_scores_kept(BrailleOptions{}, "default settings"), 99.7);
}

TEST(StandardBrailleRoundTrip, RealScoresKeepTheirMusicInTheOtherFormats) {
    if (!has_real_scores()) {
        GTEST_SKIP() << "no real scores";
    }
    // Line by line with clef signs; section by section without measure
    // numbers (parts then open at the margin).
    BrailleOptions lines;
    lines.keyboard_format = "line_by_line";
    lines.show_clef_signs = true;
    EXPECT_GE(real_scores_kept(lines, "line by line, clef signs"), 99.7);
    BrailleOptions sections;
    sections.keyboard_format = "section_by_section";
    sections.show_measure_numbers = false;
    EXPECT_GE(real_scores_kept(sections, "section by section, no measure numbers"), 99.7);
}

// Random music that braille can say without a value sign: beats of
// quarters, eighths, dotted quarters and halves, beats of four 16ths,
// rests, chords of two or three notes, ties to the same pitch, accidentals
// against the key, and now and then a second voice.
class RandomMusic {
  public:
    explicit RandomMusic(unsigned seed) : random_(seed) {}

    Score score() {
        Score out;
        out.title = "Random";
        const std::array<std::pair<int, int>, 4> times = {{{2, 4}, {3, 4}, {4, 4}, {3, 2}}};
        const auto time = times[pick(times.size())];
        const int key = static_cast<int>(pick(9)) - 4;
        const bool keyboard = pick(2) == 0;
        std::vector<Staff> staves;
        for (int s = 0; s < (keyboard ? 2 : 1); ++s) {
            Staff staff(StaffFields{.number = s + 1,
                                    .name = s == 0 ? "upper" : "lower",
                                    .clef = s == 0 ? "treble" : "bass",
                                    .key_signature = key});
            const int base = s == 0 ? 4 : 3;
            std::vector<Measure> first;
            std::vector<Measure> second;
            for (int m = 0; m < 6; ++m) {
                Measure measure;
                measure.number = m + 1;
                measure.numerator = time.first;
                measure.denominator = time.second;
                measure.time_signature_explicit = m == 0;
                measure.events = voice(measure.capacity(), base, key);
                first.push_back(measure);
                measure.events = pick(4) == 0 ? voice(measure.capacity(), base - 1, key)
                                              : std::vector<Event>{Event(RestFields{
                                                    .duration = Duration::WHOLE, .hidden = true})};
                if (measure.events.front().is_rest() && measure.events.front().rest().hidden) {
                    measure.events = silent(measure.capacity());
                }
                second.push_back(measure);
            }
            staff.voices = CowVector<Voice>{Voice(1, CowVector<Measure>(first))};
            if (keyboard) {
                staff.part_group = "piano";
                staff.voices.push_back(Voice(2, CowVector<Measure>(second)));
            }
            staves.push_back(std::move(staff));
        }
        out.staves = CowVector<Staff>(std::move(staves));
        return out;
    }

  private:
    std::size_t pick(std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
    }

    static std::vector<Event> silent(const Fraction& capacity) {
        std::vector<Event> out;
        for (Fraction left = capacity; left > Fraction(0); left -= Fraction(1, 4)) {
            out.emplace_back(RestFields{.duration = Duration::QUARTER, .hidden = true});
        }
        return out;
    }

    Pitch pitch(int base, int key) {
        const char step = "cdefgab"[pick(7)];
        const int octave = base + static_cast<int>(pick(2));
        int accidental = AccidentalState{.key_signature = key, .altered = {}}.implied(step, octave);
        if (pick(6) == 0) {
            accidental = std::clamp(accidental + (pick(2) == 0 ? 1 : -1), -1, 1);
        }
        return Pitch(step, octave, accidental);
    }

    // One beat's worth of music at a time, so that every value is plain.
    std::vector<Event> voice(const Fraction& capacity, int base, int key) {
        std::vector<Event> out;
        Fraction filled(0);
        std::optional<Pitch> tied;
        while (filled < capacity) {
            const Fraction left = capacity - filled;
            const std::size_t kind = pick(6);
            if (kind == 0 && left >= Fraction(1, 4)) {
                for (int i = 0; i < 4; ++i) {
                    out.emplace_back(Note({pitch(base, key)}, Duration::SIXTEENTH));
                }
                filled += Fraction(1, 4);
                tied.reset();
                continue;
            }
            Duration value = Duration::QUARTER;
            bool dotted = false;
            if (kind == 1 && left >= Fraction(1, 2)) {
                value = Duration::HALF;
            } else if (kind == 2 && left >= Fraction(1, 4)) {
                out.emplace_back(Note({pitch(base, key)}, Duration::EIGHTH));
                out.emplace_back(Note({pitch(base, key)}, Duration::EIGHTH));
                filled += Fraction(1, 4);
                tied.reset();
                continue;
            } else if (kind == 3 && left >= Fraction(1, 2)) {
                value = Duration::QUARTER;
                dotted = true;
            } else if (left < Fraction(1, 4)) {
                value = Duration::EIGHTH;
            }
            if (pick(7) == 0) {
                out.emplace_back(Rest(value, dotted));
                tied.reset();
            } else {
                NoteFields fields;
                fields.pitches = {tied.value_or(pitch(base, key))};
                if (!tied && pick(4) == 0) {
                    const Pitch low = fields.pitches.front();
                    fields.pitches.push_back(transpose_pitch(low, -3 - static_cast<int>(pick(6))));
                }
                fields.duration = value;
                fields.dotted = dotted;
                fields.tie_stop = tied.has_value();
                fields.tie_start = fields.pitches.size() == 1 && pick(5) == 0;
                tied = fields.tie_start ? std::optional<Pitch>(fields.pitches.front())
                                        : std::nullopt;
                out.emplace_back(Note(std::move(fields)));
            }
            filled += event_length(value, dotted, 1, 1);
            if (dotted) {
                out.emplace_back(Note({pitch(base, key)}, Duration::EIGHTH));
                filled += Fraction(1, 8);
                tied.reset();
            }
        }
        // Ties stay inside the measure.
        if (const Note* last = out.back().as_note(); last != nullptr && last->tie_start) {
            NoteFields fields = *last;
            fields.tie_start = false;
            out.back() = Event(Note(std::move(fields)));
        }
        return out;
    }

    std::mt19937 random_;
};

TEST(StandardBrailleRoundTrip, GeneratedScoresKeepTheirMusic) {
    RandomMusic music(20270103);
    for (int round = 0; round < 200; ++round) {
        const Score score = music.score();
        // Keyboard parts bar over bar, section by section and line by line,
        // by turns; clef signs in every other score.
        BrailleOptions options;
        options.keyboard_format = std::array{"bar_over_bar", "section_by_section",
                                             "line_by_line"}[static_cast<std::size_t>(round % 3)];
        options.show_clef_signs = round % 2 == 1;
        const std::string braille = score_to_braille(score, options);
        SCOPED_TRACE("round " + std::to_string(round) + "\n" + braille);
        const Score read = read_standard_braille(to_utf32(braille)).score;
        const auto expected = testing::braille_music_lines(score);
        const auto actual = testing::braille_music_lines(read);
        ASSERT_EQ(expected, actual);
    }
}

}  // namespace
}  // namespace brevino
