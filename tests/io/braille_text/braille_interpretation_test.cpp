/*
 * Compares exact_reading with a slow search that tries the possible readings one by one and so
 * defines the right answer. The test makes random hands, lets lex_braille_hand turn them into
 * tokens and gives the same tokens and capacity to both sides. They must agree on whether a
 * reading exists and on the value chosen for each token. ExhaustiveSearch should change only when
 * the rule for choosing a reading changes.
 */
#include "io/braille_text/braille_interpretation.h"

#include <gtest/gtest.h>

#include <random>

namespace brevino {
namespace {

// The reading as the plain exhaustive search defines it: depth first, in the
// order "leave out, large, small, group", keeping the first reading with the
// largest harmonic mean and then the fewest left-out tokens.
class ExhaustiveSearch {
  public:
    // The whole search runs here, so best is final once the object exists. The tokens are kept by
    // reference and must outlive it.
    ExhaustiveSearch(const std::vector<BrailleToken>& tokens, Fraction capacity)
        : tokens_(tokens), capacity_(capacity) {
        std::vector<std::pair<std::size_t, Duration>> reading;
        search(0, Fraction(0), reading, 0);
    }

    // Pairs of token index and value; a token that was left out has no pair. It stays empty when
    // no reading fills the capacity exactly.
    std::optional<std::vector<std::pair<std::size_t, Duration>>> best;

  private:
    static Duration large(BrailleFamily family) {
        // The family's enumerator value is the index, so the order of BrailleFamily must match
        // this table and the one in small. Index 1, for example, means a half or a thirty-second.
        constexpr Duration kLarge[] = {Duration::WHOLE, Duration::HALF, Duration::QUARTER,
                                       Duration::EIGHTH};
        return kLarge[static_cast<int>(family)];
    }
    static Duration small(BrailleFamily family) {
        constexpr Duration kSmall[] = {Duration::SIXTEENTH, Duration::THIRTY_SECOND,
                                       Duration::SIXTY_FOURTH, Duration::SIXTY_FOURTH};
        return kSmall[static_cast<int>(family)];
    }
    Fraction length(std::size_t index, Duration value) const {
        const BrailleToken& token = tokens_[index];
        // The double dot is tested first and wins if both flags are set. A dotted quarter lasts
        // 1/4 * 3/2 = 3/8.
        return fraction(value) * (token.double_dotted ? Fraction(7, 4)
                                  : token.dotted      ? Fraction(3, 2)
                                                      : Fraction(1));
    }

    void search(std::size_t index, Fraction total,
                std::vector<std::pair<std::size_t, Duration>>& reading, int skipped) {
        if (index == tokens_.size()) {
            if (total == capacity_) {
                consider(reading, skipped);
            }
            return;
        }
        const BrailleToken& token = tokens_[index];
        if (token.optional) {
            search(index + 1, total, reading, skipped + 1);
        }
        for (const Duration value : {large(token.family), small(token.family)}) {
            // Lengths are positive, so a total above the capacity can never come back down and the
            // branch is dropped.
            if (total + length(index, value) <= capacity_) {
                reading.emplace_back(index, value);
                search(index + 1, total + length(index, value), reading, skipped);
                reading.pop_back();
            }
        }
        // A group may start only on a whole number of quarters: 1/2 * 4 = 2 passes, 3/8 * 4 = 3/2
        // does not.
        if (token.is_note() && token.family != BrailleFamily::EIGHTH &&
            (total * 4).denominator() == 1) {
            std::size_t end = index + 1;
            while (end < tokens_.size() && tokens_[end].is_note() &&
                   tokens_[end].family == BrailleFamily::EIGHTH && !tokens_[end].dotted) {
                ++end;
            }
            // The count includes the first note, so at least two undotted notes of the eighth
            // family must follow it. The whole run is taken, never just part of it.
            if (end - index >= 3) {
                Fraction group_total = total;
                const std::size_t before = reading.size();
                for (std::size_t i = index; i < end; ++i) {
                    group_total += length(i, small(token.family));
                    reading.emplace_back(i, small(token.family));
                }
                if (group_total <= capacity_) {
                    search(end, group_total, reading, skipped);
                }
                // The group's pairs were added before its length was known, so they are removed
                // whether or not it fitted.
                reading.resize(before);
            }
        }
    }

    void consider(const std::vector<std::pair<std::size_t, Duration>>& reading, int skipped) {
        Fraction reciprocals;
        for (const auto& [index, value] : reading) {
            reciprocals += Fraction(1) / length(index, value);
        }
        // Two quarters give 2 / (4 + 4) = 1/4, a dotted quarter and an eighth 2 / (8/3 + 8) =
        // 3/16, so the even reading wins. The fractions are exact, which makes the test for equal
        // means below reliable.
        const Fraction mean =
            reading.empty() ? Fraction(0)
                            : Fraction(static_cast<std::int64_t>(reading.size())) / reciprocals;
        if (!best || mean > best_mean_ || (mean == best_mean_ && skipped < best_skipped_)) {
            best = reading;
            best_mean_ = mean;
            best_skipped_ = skipped;
        }
    }

    const std::vector<BrailleToken>& tokens_;
    Fraction capacity_;
    Fraction best_mean_;
    int best_skipped_ = 0;
};

TEST(ExactReading, ChoosesWhatTheExhaustiveSearchChooses) {
    // The fixed seed and plain remainders give the same hands on each run, so a failure can be
    // repeated.
    std::mt19937 random(20261215);
    // The dot appears three times to make dotted values more frequent.
    constexpr std::string_view kAlphabet = "?d:e$ynrf8xmu'''";
    const Fraction capacities[] = {Fraction(1, 4), Fraction(2, 4), Fraction(3, 4),
                                   Fraction(1),    Fraction(3, 8), Fraction(1, 8)};
    int found = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string hand;
        // One to nine signs keep the number of branches small enough for the exhaustive search.
        const int size = 1 + static_cast<int>(random() % 9);
        for (int i = 0; i < size; ++i) {
            hand.push_back(kAlphabet[random() % kAlphabet.size()]);
        }
        const Fraction capacity = capacities[random() % std::size(capacities)];
        const std::vector<BrailleToken> tokens = lex_braille_hand(hand);
        const ExhaustiveSearch expected(tokens, capacity);
        const auto actual = exact_reading(tokens, capacity);
        // ASSERT is needed because both results are dereferenced below.
        ASSERT_EQ(actual.has_value(), expected.best.has_value()) << hand << " in " << capacity;
        if (!actual) {
            continue;
        }
        ++found;
        std::vector<std::pair<std::size_t, Duration>> chosen;
        for (const ReadToken& read : *actual) {
            // read.token points into tokens, so subtracting the start of the vector gives the
            // index that the search uses.
            chosen.emplace_back(static_cast<std::size_t>(read.token - tokens.data()), read.value);
        }
        EXPECT_EQ(chosen, *expected.best) << hand << " in " << capacity;
    }
    EXPECT_GT(found, 300);  // the comparison covered many real readings
}

}  // namespace
}  // namespace brevino
