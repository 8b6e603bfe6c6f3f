// Metronome clicks and count-in for a timeline, and the arpeggio of the notes
// that begin at one score position (the "play what sounds here" command).
#pragma once

#include <optional>
#include <vector>

#include "core/model/fraction.h"
#include "core/model/score.h"
#include "playback/playback_event.h"

namespace brevino {

// The General MIDI wood blocks the clicks sound on.
inline constexpr int ACCENTED_CLICK_NOTE = 76;
inline constexpr int CLICK_NOTE = 77;

// The clicks of a timeline, in time order, and how far its count-in moves
// the music later.
struct MetronomeClicks {
    std::vector<PlaybackEvent> clicks{};
    double count_in_seconds = 0.0;
};

// The clicks `_add_metronome` merges in (see there); nothing when the first
// voice of the first staff has no measure of `order`.
std::optional<MetronomeClicks> metronome_clicks(const Score& score, const std::vector<int>& order,
                                                bool metronome, bool accent_first_beat,
                                                int count_in_measures,
                                                const Fraction& start_position);

// `events` with clicks merged in, sorted by start (a click before a note at
// the same time). The count-in (clamped to 0..16 measures of the first played
// measure's time signature) moves every event later and clicks each of its
// beats; with `metronome` every beat of every measure of `order` clicks,
// counted from -`start_position` into the first one, clicks before 0 left
// out. Beat 0 of a measure is accented when `accent_first_beat` is set.
// Returns `events` unchanged when the first voice of the first staff has no
// measure of `order`.
std::vector<PlaybackEvent> _add_metronome(const Score& score, std::vector<PlaybackEvent> events,
                                          const std::vector<int>& order, bool metronome,
                                          bool accent_first_beat, int count_in_measures,
                                          const Fraction& start_position);

// Every pitch of every note that starts exactly at `position` in measure
// `measure_index`, staff by staff and voice by voice, one after another
// `delay` seconds apart, each sounding 0.55 s at the program's default
// velocity. Mute and solo do not apply. Empty when nothing starts there.
std::vector<PlaybackEvent> arpeggio_events(const Score& score, int measure_index,
                                           const Fraction& position, double delay = 0.1);

}  // namespace brevino
