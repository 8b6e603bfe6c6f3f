/*
 * Turns the repeats, numbered endings and navigation jumps written in a score into the flat list
 * of measure indices to play. The markings of all staves and voices are first merged into one
 * record per measure index, so the walk deals with a single row of measures. The walk keeps the
 * current index, the start of the open repeat and the number of the pass, and steps on, back or to
 * a jump target. Sets of the repeat ends and jumps already taken help decide whether a marking is
 * followed again.
 */
#include "playback/measure_order.h"

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace brevino {
namespace {

// What the walk needs to know about one measure index, merged over voices.
struct GridFacts {
    std::string barline = "normal";
    std::vector<int> voltas{};
    std::string marker{};
    std::string jump{};
};

// Ranks a barline for the merge in `gather_facts`; a name not listed here, such as "normal", ranks
// 0 and gives way to a repeat sign from another voice.
int barline_priority(std::string_view barline) {
    if (barline == "repeat_both") {
        return 3;
    }
    if (barline == "repeat_end") {
        return 2;
    }
    return barline == "repeat_start" ? 1 : 0;
}

// The longest voice sets the count, so `gather_facts` can index its vectors by the measures of
// each voice without a bounds check.
std::size_t measure_count(const Score& score) {
    std::size_t count = 0;
    for (const Staff& staff : score.staves) {
        for (const Voice& voice : staff.voices) {
            count = std::max(count, voice.measures.size());
        }
    }
    return count;
}

std::vector<GridFacts> gather_facts(const Score& score, std::size_t count) {
    std::vector<GridFacts> facts(count);
    // -1 lies below every rank, so the first voice that has the measure sets its barline even at
    // rank 0. Later voices replace it only with a higher rank; a tie keeps the earlier one.
    std::vector<int> priority(count, -1);
    for (const Staff& staff : score.staves) {
        for (const Voice& voice : staff.voices) {
            for (std::size_t index = 0; index < voice.measures.size(); ++index) {
                const Measure& measure = voice.measures[index];
                GridFacts& fact = facts[index];
                const int rank = barline_priority(measure.end_barline);
                if (rank > priority[index]) {
                    priority[index] = rank;
                    fact.barline = measure.end_barline;
                }
                if (fact.voltas.empty()) {
                    fact.voltas = measure.volta_numbers;
                }
                if (fact.marker.empty()) {
                    fact.marker = measure.navigation_marker;
                }
                if (fact.jump.empty()) {
                    fact.jump = measure.navigation_jump;
                }
            }
        }
    }
    return facts;
}

int first_with_marker(const std::vector<GridFacts>& facts, std::string_view marker, int fallback) {
    const auto found = std::find_if(facts.begin(), facts.end(),
                                    [&](const GridFacts& fact) { return fact.marker == marker; });
    return found == facts.end() ? fallback : static_cast<int>(found - facts.begin());
}

bool contains(const std::vector<int>& values, int value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The passes named by the run of endings `index` belongs to: the measures
// with volta numbers next to each other around it.
std::set<int> passes_of_endings(const std::vector<GridFacts>& facts, int index) {
    std::set<int> passes;
    if (facts[static_cast<std::size_t>(index)].voltas.empty()) {
        return passes;
    }
    // Widens both ways up to a measure without numbers or the edge of the score: with {}, {1}, {2,
    // 3}, {} in measures 0 to 3, index 1 gives {1, 2, 3}.
    int first = index;
    while (first > 0 && !facts[static_cast<std::size_t>(first - 1)].voltas.empty()) {
        --first;
    }
    for (auto at = static_cast<std::size_t>(first); at < facts.size() && !facts[at].voltas.empty();
         ++at) {
        passes.insert(facts[at].voltas.begin(), facts[at].voltas.end());
    }
    return passes;
}

}  // namespace

std::vector<int> playback_measure_order(const Score& score) {
    const std::size_t count = measure_count(score);
    const std::vector<GridFacts> facts = gather_facts(score, count);
    const int end = static_cast<int>(count);
    const int segno = first_with_marker(facts, "segno", 0);
    // Without a coda marker the target is `end`, so leaving for the coda finishes the walk.
    const int coda = first_with_marker(facts, "coda", end);
    const std::size_t limit = std::max<std::size_t>(1, 16 * count);

    std::vector<int> order;
    int index = 0;
    int repeat_start = 0;
    int repeat_pass = 1;
    std::set<int> repeat_ends_taken;
    std::set<std::pair<int, std::string>> jumps_taken;
    bool navigating = false;
    bool stop_at_fine = false;
    bool use_coda = false;

    while (index < end && order.size() < limit) {
        const GridFacts& fact = facts[static_cast<std::size_t>(index)];
        // An ending for another pass is stepped over without entering the order: with measure 1
        // marked {1} and closing the repeat, and measure 2 marked {2}, the walk yields 0, 1, 0, 2.
        if (!fact.voltas.empty() && !contains(fact.voltas, repeat_pass)) {
            ++index;
            continue;
        }
        order.push_back(index);
        // Tested after the push but before repeats and jumps, so the fine measure is still played
        // while its own repeat sign or jump is not followed.
        if (navigating && stop_at_fine && fact.marker == "fine") {
            break;
        }
        const bool ends_repeat = fact.barline == "repeat_end" || fact.barline == "repeat_both";
        // An ending naming several passes ("1-5") goes back each time while
        // a later pass still has an ending to play.
        const bool more_passes = passes_of_endings(facts, index).contains(repeat_pass + 1);
        // A repeat end without numbered endings goes back once in the whole walk, as its index
        // stays in the set even after a jump. With endings {1..5} and {6}, passes 1 to 5 go back
        // and pass 6 skips the first ending.
        if (ends_repeat && (more_passes || !repeat_ends_taken.contains(index))) {
            repeat_ends_taken.insert(index);
            ++repeat_pass;
            index = repeat_start;
            continue;
        }
        // A repeat_both gets here only once its backward repeat is done, and then opens the next
        // section. The sign stands at the end of this measure, hence the start at index + 1.
        if (fact.barline == "repeat_both" || fact.barline == "repeat_start") {
            repeat_start = index + 1;
            repeat_pass = 1;
        }
        // Placed after the repeat test, so a jump on a repeat end waits until the repeat is done.
        // Recording index and text lets a second arrival move on instead of jumping again.
        if (!fact.jump.empty() && fact.jump != "to_coda" &&
            !jumps_taken.contains({index, fact.jump})) {
            jumps_taken.insert({index, fact.jump});
            navigating = true;
            stop_at_fine = fact.jump.ends_with("_al_fine");
            use_coda = fact.jump.ends_with("_al_coda");
            index = fact.jump.starts_with("ds") ? segno : 0;
            continue;
        }
        if (navigating && use_coda && fact.jump == "to_coda") {
            // Cleared on leaving, so a later to_coda is passed over unless another jump sets it
            // again.
            use_coda = false;
            index = coda;
            continue;
        }
        ++index;
    }
    return order;
}

}  // namespace brevino
