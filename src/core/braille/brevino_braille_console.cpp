/*
 * Builds a staff's braille as one unwrapped string, noting where every event and measure end
 * falls, and only then breaks it into lines of fixed width. Because the breaks come at regular
 * intervals, each noted position can be converted to the wrapped text by arithmetic. Positions
 * count characters, not bytes of the UTF-8 text in the view.
 */
#include "core/braille/brevino_braille.h"

#include <stdexcept>

#include "core/braille/braille_cells.h"
#include "core/braille/event_braille.h"
#include "core/braille/unicode_text.h"

namespace brevino {
namespace {

// A half-open range in the unwrapped text. `id` points into the score's own event, so the score
// must outlive this record; the view is filled before the function returns.
struct SourceRange {
    const std::string* id;
    std::size_t start;
    std::size_t end;
};

// The unwrapped text and the source positions recorded while building it.
struct Source {
    std::u32string text;
    std::vector<SourceRange> events;
    std::map<int, std::size_t> barlines;
};

void append_voice(Source& source, const Voice& voice, const BrailleOptions& options) {
    source.text.push_back(braille_char(VOICE_OPEN));
    // Unlike the exported text, a tuplet running over a barline is not
    // announced again: the console reads the voice as one line of music.
    std::pair<int, int> previous{1, 1};
    for (std::size_t index = 0; index < voice.measures.size(); ++index) {
        const Measure& measure = voice.measures[index];
        if (index > 0) {
            source.text.push_back(U' ');
        }
        if (options.show_measure_numbers) {
            append_number(source.text, measure.number);
            source.text.push_back(U' ');
        }
        for (const Event& event : measure.events) {
            const std::pair<int, int> ratio{event.tuplet_actual(), event.tuplet_normal()};
            // The sign is written where the ratio changes: three 3:2 notes in a row get it once,
            // and a 1:1 event between two triplets makes the second announce itself again.
            const bool tuplet = ratio.first != ratio.second && ratio != previous;
            const std::size_t start = source.text.size();
            append_event_cells(source.text, event, options, tuplet);
            source.events.push_back({&event.id(), start, source.text.size()});
            previous = ratio;
        }
        // Recorded before the barline cells, so it marks the end of the measure's events.
        // `emplace` keeps the first entry, so where voices share a measure index the earliest
        // voice's position stands.
        source.barlines.emplace(static_cast<int>(index), source.text.size());
        for (const int pattern : barline_patterns(measure.end_barline)) {
            source.text.push_back(braille_char(pattern));
        }
    }
    source.text.push_back(braille_char(VOICE_CLOSE));
}

}  // namespace

BrailleConsoleView brevino_staff_to_braille_console(const Score& score,
                                                    const BrailleOptions& options,
                                                    std::size_t staff_index) {
    if (staff_index >= score.staves.size()) {
        throw std::out_of_range("Staff index out of range");
    }
    const Staff& staff = score.staves[staff_index];
    Source source;
    for (std::size_t index = 0; index < staff.voices.size(); ++index) {
        if (index > 0) {
            source.text.push_back(U' ');
        }
        append_voice(source, staff.voices[index], options);
    }

    const std::size_t width = static_cast<std::size_t>(braille_line_width(options));
    std::u32string wrapped;
    wrapped.reserve(source.text.size() + source.text.size() / width + 1);
    for (std::size_t i = 0; i < source.text.size(); ++i) {
        if (i > 0 && i % width == 0) {
            wrapped.push_back(U'\n');
        }
        wrapped.push_back(source.text[i]);
    }
    // A line feed stands before every source character whose index is a
    // positive multiple of the width; the end maps to the text's end.
    const auto map = [&](std::size_t position) {
        // The end needs its own case, as no line feed follows the last character: 80 characters at
        // width 40 wrap to 81, while the formula below would give 82.
        if (position >= source.text.size()) {
            return wrapped.size();
        }
        // At width 40, position 39 stays 39, 40 becomes 41 (just past the line feed) and 85
        // becomes 87.
        return position + position / width;
    };

    BrailleConsoleView view;
    view.text = to_utf8(wrapped);
    view.event_ranges.reserve(source.events.size());
    for (const SourceRange& range : source.events) {
        view.event_ranges.emplace(*range.id, std::make_pair(map(range.start), map(range.end)));
    }
    for (const auto& [measure, position] : source.barlines) {
        view.barline_positions.emplace(measure, map(position));
    }
    return view;
}

}  // namespace brevino
