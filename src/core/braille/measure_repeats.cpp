/*
 * Shortens a list of braille measures by putting repeat signs or a multi-measure rest in place of
 * measures that read alike. with_measure_repeats walks the list once: it takes a measure as the
 * model, finds how far the run of equal measures goes, writes the run and continues after it.
 * Measures are compared by the text cells_of gives, not by their events, and events_of gathers the
 * event ids so that a merged sign keeps them.
 */
#include "core/braille/measure_repeats.h"

#include "core/braille/music_signs.h"

namespace brevino {
namespace {

// The measure as it reads on its own (its first note with its octave mark).
std::u32string cells_of(const BrailleMeasure& measure) {
    std::u32string out;
    for (const BrailleSign& sign : measure.signs) {
        // Until some cells are out, a sign is taken in its line-start form, so the comparison does
        // not depend on what the measure before lets the first note leave out.
        out += out.empty() ? sign.at_line_start() : sign.cells;
    }
    return out;
}

std::vector<std::string> events_of(const BrailleMeasure& measure) {
    std::vector<std::string> out;
    for (const BrailleSign& sign : measure.signs) {
        if (!sign.event_id.empty()) {
            out.push_back(sign.event_id);
        }
        out.insert(out.end(), sign.more_events.begin(), sign.more_events.end());
    }
    return out;
}

}  // namespace

// A measure that reads exactly as the one before is the measure-repeat
// sign; four or more repeats in a row are one sign with their number. A run
// of measures of rest is one multi-measure rest instead.
std::vector<BrailleMeasure> with_measure_repeats(std::vector<BrailleMeasure> measures) {
    std::vector<BrailleMeasure> out;
    std::size_t index = 0;
    while (index < measures.size()) {
        const std::u32string model = cells_of(measures[index]);
        std::size_t last = index;
        // Marks before the next measure or after the current one end the run, since a merged sign
        // has no place for them in its middle. An empty model matches nothing, so measures without
        // cells stay apart.
        while (last + 1 < measures.size() && measures[last + 1].before.empty() &&
               measures[last].after.empty() && !model.empty() &&
               cells_of(measures[last + 1]) == model) {
            ++last;
        }
        const std::size_t repeats = last - index;
        if (repeats > 0 && model == std::u32string(1, rest_cell(Duration::WHOLE))) {
            // Measures of rest: two or three whole rests in one unit, four
            // or more the number of measures before one whole rest.
            BrailleMeasure merged = std::move(measures[index]);
            std::vector<std::string> events;
            for (std::size_t i = index; i <= last; ++i) {
                // The first measure has been moved into merged, so its events are read from there.
                // This must happen before merged.signs is replaced below.
                const auto ids = events_of(i == index ? merged : measures[i]);
                events.insert(events.end(), ids.begin(), ids.end());
            }
            const std::size_t count = repeats + 1;
            // Two equal measures give two rest cells; five give the number sign, upper 5 and one
            // rest cell.
            std::u32string cells = count <= 3 ? std::u32string(count, rest_cell(Duration::WHOLE))
                                              : sign_cells(MusicSign::NUMBER) +
                                                    upper_digits(static_cast<long long>(count)) +
                                                    rest_cell(Duration::WHOLE);
            merged.after = std::move(measures[last].after);
            merged.signs = {BrailleSign{.cells = std::move(cells),
                                        .line_start_cells = {},
                                        .event_id = {},
                                        .more_events = std::move(events)}};
            out.push_back(std::move(merged));
            index = last + 1;
            continue;
        }
        out.push_back(std::move(measures[index]));
        const auto repeat_sign = [](BrailleMeasure& measure, std::u32string cells,
                                    std::vector<std::string> events) {
            BrailleSign sign{.cells = std::move(cells),
                             .line_start_cells = {},
                             .event_id = {},
                             .more_events = std::move(events)};
            measure.signs = {std::move(sign)};
        };
        // Five equal measures leave the first written out and one sign with the number 4. Four
        // leave the first and three separate signs, each still a measure of its own.
        if (repeats >= 4) {
            BrailleMeasure merged = std::move(measures[index + 1]);
            std::vector<std::string> events;
            for (std::size_t i = index + 1; i <= last; ++i) {
                const auto ids = events_of(i == index + 1 ? merged : measures[i]);
                events.insert(events.end(), ids.begin(), ids.end());
            }
            merged.after = std::move(measures[last].after);
            repeat_sign(merged,
                        sign_cells(MusicSign::MEASURE_REPEAT) + sign_cells(MusicSign::NUMBER) +
                            upper_digits(static_cast<long long>(repeats)),
                        std::move(events));
            out.push_back(std::move(merged));
        } else {
            for (std::size_t i = index + 1; i <= last; ++i) {
                // The events are collected before the lambda body replaces the signs that hold
                // them.
                repeat_sign(measures[i], sign_cells(MusicSign::MEASURE_REPEAT),
                            events_of(measures[i]));
                out.push_back(std::move(measures[i]));
            }
        }
        index = last + 1;
    }
    return out;
}

}  // namespace brevino
