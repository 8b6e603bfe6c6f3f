/*
 * Builds a timeline in a fixed sequence: choose the measures in playing order, lay out each heard
 * voice as a separate run, trim the runs to the starting point, add clicks, and merge. The voices
 * share one TimelineLayout, which keeps them aligned with each other. Trimming has to come before
 * the count-in shift, since it relies on time 0 being the chosen starting point.
 */
#include "playback/score_events.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>

#include "playback/measure_order.h"
#include "playback/metronome.h"
#include "playback/voice_timeline.h"

namespace brevino {
namespace {

bool staff_is_heard(const Score& score, const ScoreEventsOptions& options, std::size_t index) {
    const Staff& staff = score.staves[index];
    if (options.staff_indices && !options.staff_indices->contains(static_cast<int>(index))) {
        return false;
    }
    if (staff.muted) {
        return false;
    }
    // Solo is looked up over the whole score, so a solo staff left out of `staff_indices` still
    // silences the others. Mute has been tested before this and wins over a staff's own solo.
    const bool any_solo = std::any_of(score.staves.begin(), score.staves.end(),
                                      [](const Staff& other) { return other.solo; });
    return !any_solo || staff.solo;
}

std::vector<int> chosen_order(const Score& score, const ScoreEventsOptions& options) {
    if (options.measure_index) {
        // The index is not checked against the score; a voice without that measure adds no notes.
        return {*options.measure_index};
    }
    std::vector<int> order = playback_measure_order(score);
    if (options.start_measure_index) {
        // Starts at the first performance and keeps later repeats: from 0, 1, 0, 1, 2 a start at 1
        // leaves 1, 0, 1, 2. If the measure is not in the order, everything is erased and
        // score_events returns an empty timeline.
        const auto first = std::find(order.begin(), order.end(), *options.start_measure_index);
        order.erase(order.begin(), first);
    }
    return order;
}

}  // namespace

std::vector<PlaybackEvent> score_events(const Score& score, const ScoreEventsOptions& options) {
    if (options.measure_index && options.start_measure_index) {
        throw std::invalid_argument("A single measure and a playback start cannot be combined");
    }
    if (options.start_position < 0) {
        throw std::invalid_argument("Playback start position cannot be negative");
    }
    const std::vector<int> order = chosen_order(score, options);
    if (order.empty()) {
        return {};
    }
    const bool starts_inside = options.start_measure_index.has_value();
    // The first voice of the first staff sets the measure lengths even when it is muted or not
    // chosen, so timing does not depend on what is heard.
    const CowVector<Measure>* reference = nullptr;
    if (!score.staves.empty() && !score.staves[0].voices.empty()) {
        reference = &score.staves[0].voices[0].measures;
    }
    const TimelineLayout layout{
        .order = order,
        .reference = reference,
        .whole_seconds = seconds_per_whole_note(score.tempo_bpm),
        .single_measure = options.measure_index.has_value(),
        .start_offset = starts_inside ? options.start_position : Fraction(0),
    };

    std::vector<std::vector<PlaybackEvent>> voices;
    for (std::size_t staff_index = 0; staff_index < score.staves.size(); ++staff_index) {
        if (!staff_is_heard(score, options, staff_index)) {
            continue;
        }
        const Staff& staff = score.staves[staff_index];
        for (std::size_t voice_index = 0; voice_index < staff.voices.size(); ++voice_index) {
            if (options.voice_indices &&
                !options.voice_indices->contains(static_cast<int>(voice_index))) {
                continue;
            }
            voices.push_back(voice_timeline(layout, staff, static_cast<int>(staff_index),
                                            static_cast<int>(voice_index)));
        }
    }
    if (starts_inside) {
        for (std::vector<PlaybackEvent>& voice : voices) {
            // Voices were laid out with the starting point at 0, so earlier notes have negative
            // starts. One from -0.5 to 0.25 becomes a note at 0 lasting 0.25.
            voice = remaining_events(voice, 0.0);
        }
    }
    if (options.metronome || options.count_in_measures > 0) {
        // The clicks go in as the first run, so a click sounds before a note
        // starting with it; the count-in moves all music later.
        if (auto clicks =
                metronome_clicks(score, order, options.metronome, options.accent_first_beat,
                                 options.count_in_measures, layout.start_offset)) {
            for (std::vector<PlaybackEvent>& voice : voices) {
                for (PlaybackEvent& event : voice) {
                    event.start += clicks->count_in_seconds;
                }
            }
            // Inserted after the loop above so that the clicks are not shifted by their own
            // count-in.
            voices.insert(voices.begin(), std::move(clicks->clicks));
        }
    }
    std::vector<PlaybackEvent> events = merge_by_start(std::move(voices));
    return events;
}

std::vector<PlaybackEvent> remaining_events(const std::vector<PlaybackEvent>& events,
                                            double elapsed) {
    elapsed = std::max(elapsed, 0.0);
    std::vector<PlaybackEvent> result;
    result.reserve(events.size());
    for (const PlaybackEvent& event : events) {
        const double end = event.end();
        // An event ending exactly at `elapsed` is dropped too, which avoids a note of zero length.
        if (end <= elapsed) {
            continue;
        }
        PlaybackEvent resumed = event;
        if (event.start < elapsed) {
            resumed.start = 0.0;
            // At 2.0 seconds elapsed, an event from 1.5 lasting 1.0 resumes at 0 with 0.5 left,
            // while one at 3.0 moves to 1.0 with its duration unchanged. Sorted input stays
            // sorted, as cut notes land on 0 and the others at 0 or later.
            resumed.duration = end - elapsed;
        } else {
            resumed.start = event.start - elapsed;
        }
        result.push_back(std::move(resumed));
    }
    return result;
}

}  // namespace brevino
