#include "io/braille_text/braille_interpretation.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <utility>

namespace brevino {
namespace {

// Lengths are counted in units of 1/128 of a whole note, the smallest step a
// dotted 64th needs; reciprocals are scaled by 384 so that every reciprocal
// of a possible length is a whole number.
constexpr std::int64_t kUnitsPerWhole = 128;
constexpr std::int64_t kReciprocalScale = 384;
// A bound on the table of the exact reading: real measures need a few
// thousand cells; a pathological one is read leniently instead of
// exhausting time or memory.
constexpr std::size_t kMaxTableCells = 300'000;
constexpr std::int64_t kUnreachable = std::numeric_limits<std::int64_t>::max() / 4;

std::int64_t plain_units(Duration value, bool dotted) {
    // A 64th is 2 units and each value doubles the one before it.
    const std::int64_t plain = std::int64_t{2} << static_cast<int>(value);
    return dotted ? plain * 3 / 2 : plain;
}

// A double dot adds 7/4: its units are halved (and its reciprocals scaled
// by 7) only in the measures that have one, so the others keep their table.
std::int64_t dotted_units(Duration value, const BrailleToken& token, bool fine) {
    if (!fine) {
        return plain_units(value, token.dotted);
    }
    const std::int64_t plain = plain_units(value, false) * 2;
    if (token.double_dotted) {
        return plain * 7 / 4;
    }
    return token.dotted ? plain * 3 / 2 : plain;
}

// The units of one measure's reading. Tuplets make lengths such as 1/12, so
// the unit is divided by every actual count present; reciprocals are scaled
// by every normal count so that they stay whole numbers.
class Units {
  public:
    explicit Units(const std::vector<BrailleToken>& tokens) {
        for (const BrailleToken& token : tokens) {
            tuplet_scale_ = std::lcm(tuplet_scale_, std::int64_t{token.tuplet_actual});
            reciprocal_scale_ = std::lcm(reciprocal_scale_, std::int64_t{token.tuplet_normal});
            fine_ = fine_ || token.double_dotted;
        }
    }

    std::int64_t per_whole() const { return kUnitsPerWhole * tuplet_scale_ * (fine_ ? 2 : 1); }

    std::int64_t of(const BrailleToken& token, Duration value) const {
        return dotted_units(value, token, fine_) * (tuplet_scale_ / token.tuplet_actual) *
               token.tuplet_normal;
    }

    std::int64_t reciprocal(std::int64_t length) const {
        return kReciprocalScale * (fine_ ? 7 : 1) * reciprocal_scale_ * per_whole() / length;
    }

  private:
    bool fine_ = false;
    std::int64_t tuplet_scale_ = 1;
    std::int64_t reciprocal_scale_ = 1;
};

enum class Choice : std::uint8_t { NONE, SKIP, LARGE, SMALL, GROUP };

// One way to read the token at some index: how far it moves the reading,
// how much it adds to the total and to the scaled sum of reciprocals.
struct Move {
    Choice choice;
    std::size_t next_index;
    std::int64_t length;
    int skipped;
    std::int64_t cost;
};

// The end of the run of undotted eighth-family notes after `index`.
std::size_t group_end(const std::vector<BrailleToken>& tokens, std::size_t index) {
    std::size_t end = index + 1;
    while (end < tokens.size() && tokens[end].is_note() &&
           tokens[end].family == BrailleFamily::EIGHTH && !tokens[end].dotted) {
        ++end;
    }
    return end;
}

// The moves of the token at `index`, in the order the search tries them:
// leave out, large value, small value, group. A group may start only on a
// quarter-note boundary, which the caller checks.
std::vector<Move> moves_of(const std::vector<BrailleToken>& tokens, std::size_t index,
                           const Units& units) {
    const BrailleToken& token = tokens[index];
    std::vector<Move> moves;
    if (token.optional) {
        moves.push_back({Choice::SKIP, index + 1, 0, 1, 0});
    }
    for (const auto& [choice, value] :
         {std::pair{Choice::LARGE, family_large_value(token.family)},
          std::pair{Choice::SMALL, family_small_value(token.family)}}) {
        const std::int64_t length = units.of(token, value);
        moves.push_back({choice, index + 1, length, 0, units.reciprocal(length)});
    }
    if (token.is_note() && token.family != BrailleFamily::EIGHTH) {
        const std::size_t end = group_end(tokens, index);
        const auto count = static_cast<std::int64_t>(end - index);
        if (count >= 3) {
            const Duration value = family_small_value(token.family);
            std::int64_t length = 0;
            std::int64_t cost = 0;
            for (std::size_t member = index; member < end; ++member) {
                const std::int64_t each = units.of(tokens[member], value);
                length += each;
                cost += units.reciprocal(each);
            }
            moves.push_back({Choice::GROUP, end, length, 0, cost});
        }
    }
    return moves;
}

// The running totals worth a table row at each token index: those that the
// tokens before can reach and from which the tokens after can still end
// exactly at the capacity. Every other state is a dead end, so leaving it
// out changes no reading and keeps the table small.
struct Bands {
    std::vector<std::int64_t> low;
    std::vector<std::int64_t> high;
    std::vector<std::size_t> offset;  // first cell of each row; the last entry is the size

    Bands(const std::vector<BrailleToken>& tokens, std::int64_t capacity, const Units& units) {
        const std::size_t count = tokens.size();
        std::vector<std::int64_t> shortest(count + 1, 0), longest(count + 1, 0);
        for (std::size_t index = count; index-- > 0;) {
            const BrailleToken& token = tokens[index];
            shortest[index] =
                shortest[index + 1] +
                (token.optional ? 0 : units.of(token, family_small_value(token.family)));
            longest[index] = longest[index + 1] + units.of(token, family_large_value(token.family));
        }
        low.resize(count + 1);
        high.resize(count + 1);
        offset.resize(count + 2, 0);
        std::int64_t before_shortest = 0;
        std::int64_t before_longest = 0;
        for (std::size_t index = 0; index <= count; ++index) {
            low[index] = std::max({std::int64_t{0}, before_shortest, capacity - longest[index]});
            high[index] = std::min(capacity - shortest[index], before_longest);
            const std::int64_t width = std::max<std::int64_t>(high[index] - low[index] + 1, 0);
            offset[index + 1] = offset[index] + static_cast<std::size_t>(width);
            if (index < count) {
                const BrailleToken& token = tokens[index];
                before_shortest +=
                    token.optional ? 0 : units.of(token, family_small_value(token.family));
                before_longest += units.of(token, family_large_value(token.family));
            }
        }
    }

    std::size_t rows_size() const { return offset.back(); }
    bool contains(std::size_t index, std::int64_t total) const {
        return total >= low[index] && total <= high[index];
    }
};

// For every (token index, running total, tokens left out from here on) the
// smallest scaled sum of reciprocals that completes the measure exactly, and
// the first move reaching it. For a fixed count of left-out tokens the
// largest harmonic mean is the smallest sum of reciprocals, so this finds the
// reading that an exhaustive search in the same order would choose.
class ReadingTable {
  public:
    ReadingTable(const std::vector<BrailleToken>& tokens, std::int64_t capacity, int optionals,
                 Bands bands, const Units& units)
        : quarter_(units.per_whole() / 4),
          depth_(static_cast<std::size_t>(optionals) + 1),
          bands_(std::move(bands)),
          cost_(bands_.rows_size() * depth_, kUnreachable),
          choice_(cost_.size(), Choice::NONE) {
        if (!bands_.contains(tokens.size(), capacity)) {
            return;  // the tokens cannot fill the measure at all
        }
        moves_.reserve(tokens.size());
        for (std::size_t index = 0; index < tokens.size(); ++index) {
            moves_.push_back(moves_of(tokens, index, units));
        }
        cost_[at(tokens.size(), capacity, 0)] = 0;
        for (std::size_t index = tokens.size(); index-- > 0;) {
            for (std::int64_t total = bands_.low[index]; total <= bands_.high[index]; ++total) {
                fill(index, total);
            }
        }
    }

    std::int64_t cost(std::size_t index, std::int64_t total, int skipped) const {
        return bands_.contains(index, total) ? cost_[at(index, total, skipped)] : kUnreachable;
    }
    Choice choice(std::size_t index, std::int64_t total, int skipped) const {
        return bands_.contains(index, total) ? choice_[at(index, total, skipped)] : Choice::NONE;
    }

  private:
    std::size_t at(std::size_t index, std::int64_t total, int skipped) const {
        return (bands_.offset[index] + static_cast<std::size_t>(total - bands_.low[index])) *
                   depth_ +
               static_cast<std::size_t>(skipped);
    }

    void fill(std::size_t index, std::int64_t total) {
        for (const Move& move : moves_[index]) {
            const std::int64_t next_total = total + move.length;
            if (!bands_.contains(move.next_index, next_total) ||
                (move.choice == Choice::GROUP && total % quarter_ != 0)) {
                continue;
            }
            for (std::size_t skipped = static_cast<std::size_t>(move.skipped); skipped < depth_;
                 ++skipped) {
                const std::int64_t rest = cost_[at(move.next_index, next_total,
                                                   static_cast<int>(skipped) - move.skipped)];
                if (rest == kUnreachable) {
                    continue;
                }
                const std::size_t here = at(index, total, static_cast<int>(skipped));
                if (rest + move.cost < cost_[here]) {
                    cost_[here] = rest + move.cost;
                    choice_[here] = move.choice;
                }
            }
        }
    }

    std::int64_t quarter_;
    std::size_t depth_;
    Bands bands_;
    std::vector<std::int64_t> cost_;
    std::vector<Choice> choice_;
    std::vector<std::vector<Move>> moves_;
};

}  // namespace

namespace {

// The exact reading of tokens that all take time.
std::optional<std::vector<ReadToken>> timed_reading(const std::vector<BrailleToken>& tokens,
                                                    const Fraction& capacity) {
    const Units units(tokens);
    const Fraction scaled = capacity * units.per_whole();
    if (scaled.denominator() != 1 || scaled.numerator() <= 0) {
        return std::nullopt;
    }
    const std::int64_t total_units = scaled.numerator();
    const int optionals = static_cast<int>(
        std::count_if(tokens.begin(), tokens.end(), [](const auto& t) { return t.optional; }));
    Bands bands(tokens, total_units, units);
    if (static_cast<double>(bands.rows_size()) * (optionals + 1) >
        static_cast<double>(kMaxTableCells)) {
        return std::nullopt;
    }
    const ReadingTable table(tokens, total_units, optionals, std::move(bands), units);

    // The largest harmonic mean n / S, then the fewest tokens left out.
    std::optional<int> best;
    for (int skipped = 0; skipped <= optionals; ++skipped) {
        const std::int64_t cost = table.cost(0, 0, skipped);
        if (cost == kUnreachable) {
            continue;
        }
        const std::int64_t count = static_cast<std::int64_t>(tokens.size()) - skipped;
        if (!best) {
            best = skipped;
            continue;
        }
        const std::int64_t best_cost = table.cost(0, 0, *best);
        const std::int64_t best_count = static_cast<std::int64_t>(tokens.size()) - *best;
        if (count * best_cost > best_count * cost) {
            best = skipped;
        }
    }
    if (!best) {
        return std::nullopt;
    }

    std::vector<ReadToken> reading;
    std::size_t index = 0;
    std::int64_t total = 0;
    int skipped = *best;
    while (index < tokens.size()) {
        const BrailleToken& token = tokens[index];
        switch (table.choice(index, total, skipped)) {
            case Choice::SKIP:
                --skipped;
                ++index;
                break;
            case Choice::LARGE:
            case Choice::SMALL: {
                const bool large = table.choice(index, total, skipped) == Choice::LARGE;
                const Duration value =
                    large ? family_large_value(token.family) : family_small_value(token.family);
                reading.push_back({&token, value});
                total += units.of(token, value);
                ++index;
                break;
            }
            case Choice::GROUP: {
                const Duration value = family_small_value(token.family);
                const std::size_t end = group_end(tokens, index);
                for (; index < end; ++index) {
                    reading.push_back({&tokens[index], value});
                    total += units.of(tokens[index], value);
                }
                break;
            }
            case Choice::NONE:
                return std::nullopt;  // cannot happen for a reachable entry
        }
    }
    return reading;
}

// The reading of the copies in `timed` pointed back at the tokens they copy.
std::vector<ReadToken> remap(const std::vector<ReadToken>& reading,
                             const std::vector<BrailleToken>& timed,
                             const std::vector<BrailleToken>& tokens,
                             const std::vector<std::size_t>& origin) {
    std::vector<ReadToken> out;
    out.reserve(reading.size());
    for (const ReadToken& read : reading) {
        const auto copy = static_cast<std::size_t>(read.token - timed.data());
        out.push_back({&tokens[origin[copy]], read.value});
    }
    return out;
}

}  // namespace

std::optional<std::vector<ReadToken>> exact_reading(const std::vector<BrailleToken>& tokens,
                                                    const Fraction& capacity) {
    // Grace notes take no time: the measure is read without them, and each
    // keeps its place before the note that follows it.
    const auto is_grace = [](const BrailleToken& token) { return !token.grace.empty(); };
    if (std::none_of(tokens.begin(), tokens.end(), is_grace)) {
        return timed_reading(tokens, capacity);
    }
    std::vector<BrailleToken> timed;
    std::vector<std::size_t> origin;
    for (std::size_t index = 0; index < tokens.size(); ++index) {
        if (!is_grace(tokens[index])) {
            timed.push_back(tokens[index]);
            origin.push_back(index);
        }
    }
    const std::optional<std::vector<ReadToken>> reading = timed_reading(timed, capacity);
    if (!reading) {
        return std::nullopt;
    }
    std::vector<ReadToken> merged;
    std::size_t next = 0;
    const auto graces_before = [&](std::size_t end) {
        for (; next < end; ++next) {
            if (is_grace(tokens[next])) {
                merged.push_back({&tokens[next], grace_value(tokens[next].family)});
            }
        }
    };
    for (const ReadToken& read : remap(*reading, timed, tokens, origin)) {
        const auto index = static_cast<std::size_t>(read.token - tokens.data());
        graces_before(index);
        merged.push_back(read);
        next = index + 1;
    }
    graces_before(tokens.size());
    return merged;
}

}  // namespace brevino
