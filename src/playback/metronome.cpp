/*
 * Builds click events for a count-in and for the beats of the played measures, merges them into a
 * timeline, and separately spreads the notes that begin at one position into an arpeggio. The
 * first voice of the first staff supplies the time signatures and measure lengths for the clicks.
 * Positions are counted in whole notes as fractions and turned into seconds when a click is made.
 * Before the merge the music is moved later by the count-in, which the click times already
 * include, and put in time order if needed.
 */
#include "playback/metronome.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace brevino {
namespace {

// On the percussion channel the note number picks the instrument, so an accent changes the sound
// as well as the velocity.
PlaybackEvent click(double start, bool accented) {
    return PlaybackEvent{
        .start = start,
        .duration = 0.08,
        .notes = {accented ? ACCENTED_CLICK_NOTE : CLICK_NOTE},
        .program = 0,
        .channel = PERCUSSION_CHANNEL,
        .velocity = accented ? 120 : 92,
        .volume = 115,
        .pan = 64,
    };
}

// Merges the clicks into the timeline in place, from the back, so that a long
// timeline is not copied; a click comes before a note starting with it. Both
// lists are in time order.
void merge_clicks(std::vector<PlaybackEvent>& events, std::vector<PlaybackEvent> clicks) {
    std::size_t note = events.size();
    std::size_t click = clicks.size();
    events.resize(events.size() + clicks.size());
    std::size_t place = events.size();
    // `place` equals `note` + `click` throughout, so a write cannot hit a note that is still to be
    // moved, and once the clicks run out the remaining notes already stand in their slots. Notes
    // at 0.0 and 0.5 with clicks at 0.0 and 0.5 fill up from the back as note, click, note, click.
    while (click > 0) {
        if (note > 0 && events[note - 1].start >= clicks[click - 1].start) {
            events[--place] = std::move(events[--note]);
        } else {
            events[--place] = std::move(clicks[--click]);
        }
    }
}

// Voices can differ in length, so an index from the order may lie past the end of the voice asked
// about.
bool has_measure(const CowVector<Measure>& measures, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < measures.size();
}

}  // namespace

std::optional<MetronomeClicks> metronome_clicks(const Score& score, const std::vector<int>& order,
                                                bool metronome, bool accent_first_beat,
                                                int count_in_measures,
                                                const Fraction& start_position) {
    if (score.staves.empty() || score.staves[0].voices.empty() || order.empty()) {
        return std::nullopt;
    }
    const CowVector<Measure>& reference = score.staves[0].voices[0].measures;
    const auto first = std::find_if(order.begin(), order.end(),
                                    [&](int index) { return has_measure(reference, index); });
    if (first == order.end()) {
        return std::nullopt;
    }
    const double whole_seconds = seconds_per_whole_note(score.tempo_bpm);
    const Measure& first_measure = reference[static_cast<std::size_t>(*first)];
    const int count_in = std::clamp(count_in_measures, 0, 16);
    // The count-in follows the written time signature even when the first
    // measure is a pickup, so the player hears whole bars before it.
    const Fraction bar(first_measure.numerator, first_measure.denominator);
    // For two bars of 3/4 this is 3/2 whole notes; if a whole note lasts 2 s, the count-in takes 3
    // s and clicks at 0, 0.5, 1, 1.5, 2 and 2.5 s.
    MetronomeClicks result{.count_in_seconds = (bar * count_in).to_double() * whole_seconds};

    const Fraction beat_length(1, first_measure.denominator);
    for (int measure = 0; measure < count_in; ++measure) {
        for (int beat = 0; beat < first_measure.numerator; ++beat) {
            const Fraction at = bar * measure + beat_length * beat;
            result.clicks.push_back(
                click(at.to_double() * whole_seconds, accent_first_beat && beat == 0));
        }
    }
    // The result still holds a value here, even with no clicks at all, which the caller tells
    // apart from the nullopt for an order without a usable measure.
    if (!metronome) {
        return result;
    }
    // Starting before zero makes the start position land on time 0. From 1/4 into a 4/4 measure
    // its beats fall at -1/4, 0, 1/4 and 1/2; the first is dropped.
    Fraction measure_start = -start_position;
    for (const int index : order) {
        // An index the reference voice lacks adds neither clicks nor time to `measure_start`.
        if (!has_measure(reference, index)) {
            continue;
        }
        const Measure& measure = reference[static_cast<std::size_t>(index)];
        const Fraction beat(1, measure.denominator);
        // The measure's capacity, not its time signature, bounds the beats: a capacity of 3/8 with
        // denominator 4 clicks at 0 and 1/4, and the next measure begins at 3/8.
        const Fraction capacity = measure.capacity();
        int number = 0;
        // `number` also counts beats that are left out, so a timeline starting inside a measure
        // does not accent its first audible click.
        for (Fraction offset{}; offset < capacity; offset += beat, ++number) {
            const Fraction at = measure_start + offset;
            if (at >= 0) {
                // These clicks come at or after the end of the count-in, so appending them keeps
                // the list in the time order that `merge_clicks` relies on.
                result.clicks.push_back(
                    click(at.to_double() * whole_seconds + result.count_in_seconds,
                          accent_first_beat && number == 0));
            }
        }
        measure_start += capacity;
    }
    return result;
}

std::vector<PlaybackEvent> _add_metronome(const Score& score, std::vector<PlaybackEvent> events,
                                          const std::vector<int>& order, bool metronome,
                                          bool accent_first_beat, int count_in_measures,
                                          const Fraction& start_position) {
    auto clicks = metronome_clicks(score, order, metronome, accent_first_beat, count_in_measures,
                                   start_position);
    if (!clicks) {
        return events;
    }
    // Must come before the merge: the clicks already contain the count-in, and shifting them too
    // would delay them twice.
    for (PlaybackEvent& event : events) {
        event.start += clicks->count_in_seconds;
    }
    const auto starts_earlier = [](const PlaybackEvent& a, const PlaybackEvent& b) {
        return a.start < b.start;
    };
    // The merge compares only the last unplaced items of both lists and so needs sorted events. A
    // stable sort keeps events with equal starts in their given order.
    if (!std::is_sorted(events.begin(), events.end(), starts_earlier)) {
        std::stable_sort(events.begin(), events.end(), starts_earlier);
    }
    merge_clicks(events, std::move(clicks->clicks));
    return events;
}

std::vector<PlaybackEvent> arpeggio_events(const Score& score, int measure_index,
                                           const Fraction& position, double delay) {
    std::vector<PlaybackEvent> events;
    // Shared by all staves and voices, so the arpeggio runs on across them: three pitches at a
    // delay of 0.1 start at 0, 0.1 and 0.2, and the next voice's first pitch at 0.3.
    double start = 0.0;
    for (std::size_t staff_index = 0; staff_index < score.staves.size(); ++staff_index) {
        const Staff& staff = score.staves[staff_index];
        for (std::size_t voice_index = 0; voice_index < staff.voices.size(); ++voice_index) {
            const Voice& voice = staff.voices[voice_index];
            if (!has_measure(voice.measures, measure_index)) {
                continue;
            }
            const Measure& measure = voice.measures[static_cast<std::size_t>(measure_index)];
            // Each voice is timed from the start of the measure by adding up event lengths; events
            // that are not notes make no sound but still advance the position.
            Fraction at{};
            for (std::size_t event_index = 0; event_index < measure.events.size(); ++event_index) {
                const Event& event = measure.events[event_index];
                const Note* note = event.as_note();
                // The match is exact, so a note that began earlier and is still sounding at
                // `position` is left out.
                if (note != nullptr && at == position) {
                    for (const Pitch& pitch : note->pitches) {
                        events.push_back(PlaybackEvent{
                            .start = start,
                            .duration = 0.55,
                            .notes = {staff_midi_note(staff, pitch)},
                            .program = staff.midi_program,
                            .channel =
                                channel_for_staff(static_cast<int>(staff_index), staff.percussion),
                            .velocity = velocity_for_program(staff.midi_program),
                            .volume = staff.volume,
                            .pan = staff.pan,
                            .staff_index = static_cast<int>(staff_index),
                            .voice_index = static_cast<int>(voice_index),
                            .measure_index = measure_index,
                            .event_index = static_cast<int>(event_index),
                        });
                        start += delay;
                    }
                }
                at += event.length();
            }
        }
    }
    return events;
}

}  // namespace brevino
