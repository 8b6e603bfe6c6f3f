// The standard transcription of Bach's Goldberg variations against hand-made
// bar-over-bar braille: every hand-measure of each variation that has a
// print file, compared with the same line breaks (a measure that opens a
// braille line there is taken in its line-start form here). Ties, slurs,
// fingering and bar-line signs are left out on both sides, since the print
// files do not carry them, and the reference's grouping of 16th notes in the
// eighth-note form is read back as 16ths (eighths and 16ths share their
// cells but for the value dots).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>

#include "braille_reference/reference_measures.h"
#include "core/braille/staff_signs.h"
#include "core/braille/unicode_text.h"
#include "io/musicxml/musicxml_reader.h"
#include "support/test_scores.h"

namespace brevino {
namespace {

constexpr char32_t kBlank = U'\u2800';

struct HandMeasure {
    std::u32string cells;
    bool opens_line = false;
};

// (hand 0 right / 1 left, measure number) to the reference's measure.
using HandMeasures = std::map<std::pair<int, int>, HandMeasure>;

int lower_digit(char32_t c) {
    static const std::u32string digits =
        U"\u2834\u2802\u2806\u2812\u2832\u2822\u2816\u2836\u2826\u2814";
    const std::size_t at = digits.find(c);
    return at == std::u32string::npos ? -1 : static_cast<int>(at);
}

int upper_number(const std::u32string& digits) {
    static const std::u32string table =
        U"\u281A\u2801\u2803\u2809\u2819\u2811\u280B\u281B\u2813\u280A";
    int number = 0;
    for (const char32_t c : digits) {
        const std::size_t at = table.find(c);
        if (at == std::u32string::npos) {
            break;
        }
        number = number * 10 + static_cast<int>(at);
    }
    return number;
}

HandMeasures reference_measures(const std::u32string& text) {
    HandMeasures out;
    int first_measure = 1;
    int next[2] = {1, 1};
    int hand = 0;
    std::u32string line;
    const auto take = [&](const std::u32string& music, bool new_hand) {
        std::u32string rest = music;
        if (!rest.empty() && rest[0] == U'\u2804') {
            rest.erase(0, 1);
        }
        if (new_hand) {
            next[hand] = first_measure;
        }
        bool first = true;
        for (const std::u32string& measure : testing::split_at_blanks(rest)) {
            // A measure-repeat sign (with a number: that many measures)
            // stands for the measure before.
            int repeats = 0;
            if (measure.starts_with(U"\u2836")) {
                repeats = 1;
                if (measure.size() > 2 && measure[1] == U'\u283C') {
                    repeats = upper_number(measure.substr(2));
                }
            }
            const auto before = out.find({hand, next[hand] - 1});
            if (repeats > 0 && before != out.end()) {
                const std::u32string model = before->second.cells;
                for (int i = 0; i < repeats; ++i) {
                    out[{hand, next[hand]++}] = HandMeasure{model, false};
                }
            } else {
                out[{hand, next[hand]++}] = HandMeasure{measure, first};
            }
            first = false;
        }
    };
    for (const char32_t c : text + U"\n") {
        if (c != U'\n') {
            line.push_back(c);
            continue;
        }
        const std::size_t start = line.find_first_not_of(kBlank);
        const std::u32string body = start == std::u32string::npos ? U"" : line.substr(start);
        line.clear();
        if (body.starts_with(U"\u283C")) {
            // Parallel number, then the measures it holds in lower digits.
            const std::size_t range = body.find(U"\u283C", 1);
            const std::size_t hand_sign = body.find(U"\u2828\u281C");
            if (range == std::u32string::npos || hand_sign == std::u32string::npos) {
                continue;
            }
            int number = 0;
            for (std::size_t i = range + 1; i < body.size() && lower_digit(body[i]) >= 0; ++i) {
                number = number * 10 + lower_digit(body[i]);
            }
            first_measure = number;
            hand = 0;
            take(body.substr(hand_sign + 2), true);
        } else if (body.starts_with(U"\u2838\u281C")) {
            hand = 1;
            take(body.substr(2), true);
        } else if (body.starts_with(U"\u2828\u281C")) {
            // A parallel without numbers goes on from the last one.
            first_measure = next[0];
            hand = 0;
            take(body.substr(2), true);
        } else if (!body.empty() && out.size() > 0) {
            take(body, false);
        }
    }
    return out;
}

bool is_note_cell(char32_t c) {
    if (c < 0x2800 || c > 0x283F) {
        return false;
    }
    const int step = static_cast<int>(c - 0x2800) & 0x1B;
    return step == 0x19 || step == 0x11 || step == 0x0B || step == 0x1B || step == 0x13 ||
           step == 0x0A || step == 0x1A;
}

// The measure without ties, bar-line signs, and the slurs and fingering
// after its notes; every eighth-note form as the 16th form.
std::u32string without_ties_and_fingering(const std::u32string& cells) {
    static const std::u32string fingers = U"\u2801\u2803\u2807\u2802\u2805";
    static const std::u32string bars[] = {U"\u2823\u2836", U"\u2823\u2806", U"\u2823\u2805"};
    std::u32string out;
    bool after_note = false;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        char32_t c = cells[i];
        const std::u32string_view rest = std::u32string_view(cells).substr(i);
        if (std::any_of(std::begin(bars), std::end(bars),
                        [&](const std::u32string& bar) { return rest.starts_with(bar); })) {
            ++i;
            continue;
        }
        if (is_note_cell(c) && ((c - 0x2800) & 0x24) == 0) {
            c += 0x24;  // eighth form to 16th form
        } else if (c == U'\u282D') {
            c = U'\u280D';  // eighth rest to 16th rest
        }
        if ((c == U'\u2808' || c == U'\u2828') && i + 1 < cells.size() &&
            cells[i + 1] == U'\u2809') {
            ++i;
            continue;
        }
        if (after_note && fingers.find(c) != std::u32string::npos) {
            continue;
        }
        if (after_note && c == U'\u2809') {
            continue;  // a slur, or the change between two fingers
        }
        after_note = is_note_cell(c) || (after_note && c == U'\u2804');
        out.push_back(c);
    }
    return out;
}

TEST(GoldbergVariations, HandMeasuresAreTheHandMadeBraille) {
    const std::filesystem::path root = testing::testdata_dir();
    const std::filesystem::path dir = root / "braille-reference" / "bmc-goldberg";
    if (root.empty() || !std::filesystem::exists(dir)) {
        GTEST_SKIP() << "no reference transcriptions";
    }
    BrailleOptions options;
    options.code = "german";  // the hand braille follows German practice
    std::size_t total = 0;
    std::size_t same = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".musicxml") {
            continue;
        }
        std::filesystem::path braille = entry.path();
        braille.replace_extension(".bmc");
        std::u32string text = to_utf32(testing::read_text(braille));
        for (char32_t& c : text) {
            if (c >= 0x2840 && c <= 0x28FF) {
                c = 0x2800 + ((c - 0x2800) & 0x3F);  // eight-dot cells read as six dots
            }
        }
        const HandMeasures expected = reference_measures(text);
        const Score score = load_musicxml(entry.path());
        ASSERT_GE(score.staves.size(), 2U) << entry.path().filename();
        const StaffBraille hands[2] = {
            transcribe_staff(score.staves[0], options, {.hand = BrailleHand::RIGHT}),
            transcribe_staff(score.staves[1], options, {.hand = BrailleHand::LEFT})};
        std::size_t variation_same = 0;
        for (const auto& [key, reference] : expected) {
            const auto& measures = hands[key.first].measures;
            const auto found = std::find_if(
                measures.begin(), measures.end(),
                [number = key.second](const auto& m) { return m.index + 1 == number; });
            ++total;
            if (found == measures.end()) {
                continue;
            }
            std::u32string ours;
            for (std::size_t i = 0; i < found->signs.size(); ++i) {
                ours += i == 0 && reference.opens_line ? found->signs[i].at_line_start()
                                                       : found->signs[i].cells;
            }
            const bool identical =
                without_ties_and_fingering(ours) == without_ties_and_fingering(reference.cells);
            variation_same += identical ? 1 : 0;
            if (!identical && std::getenv("BREVINO_BRAILLE_DIFF") != nullptr) {
                std::printf("%s %s %d\n  hand: %s\n  ours: %s\n",
                            entry.path().filename().string().c_str(),
                            key.first == 0 ? "right" : "left", key.second,
                            to_utf8(reference.cells).c_str(), to_utf8(ours).c_str());
            }
        }
        same += variation_same;
    }
    const double percent =
        total == 0 ? 0.0 : 100.0 * static_cast<double>(same) / static_cast<double>(total);
    std::printf("Goldberg: %zu of %zu hand-measures identical (%.1f %%)\n", same, total, percent);
    RecordProperty("identical_percent", std::to_string(percent));
    EXPECT_GT(total, 500U);
    // The aim is 80 %; the print files lack voices in places, ties, slurs and
    // courtesy accidentals, which bounds what a comparison can reach.
    EXPECT_GE(percent, 50.0);
}

}  // namespace
}  // namespace brevino
