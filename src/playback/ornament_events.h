// Ornaments as sound: a note's ornament becomes a short run of events inside
// the note's rhythmic slot, using the diatonic neighbours of its pitches in
// the current key and the next note of the voice where the ornament leads on.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/events.h"
#include "core/model/pitch.h"
#include "core/model/staff.h"
#include "playback/playback_event.h"

namespace brevino {

// The note's first articulation that is an ornament key, or nothing.
std::optional<std::string> _active_ornament(const Note& note);

// The key signature's accidental for a step letter (either case): +1 when
// fifths > 0 and the step is among the first `fifths` of "fcgdaeb", -1 when
// fifths < 0 and it is among the first -fifths of "beadgcf", else 0.
// Fifths beyond +-7 act as 7.
int _key_accidental(char step, int fifths);

// The pitch one letter step up (direction > 0) or down (direction <= 0) in
// c d e f g a b, crossing the octave between b and c (octave clamped to
// 0..9), with the key's accidental for the new step.
Pitch _diatonic_neighbor(const Pitch& pitch, int direction, int fifths);

// The staff's key in fifths, replaced by each key change of the voice's
// measures up to and including `measure_index`. A voice index outside the
// staff gives the staff's own key; a measure index past the end looks at
// every measure.
int _active_key_signature(const Staff& staff, int voice_index, int measure_index);

// The events that realise `ornament` for the note of `base`, laid out from
// the base event's start over `slot_duration` seconds (the note's full
// length). No ornament (empty text) or a base without notes gives the base
// event alone; an unknown ornament, or one that needs a next note when
// `next_notes` is empty, plays the main notes for 90% of the slot.
// `upper_notes` and `lower_notes` hold the diatonic neighbours of the base
// notes, pitch by pitch.
std::vector<PlaybackEvent> _ornament_playback_events(const PlaybackEvent& base,
                                                     std::string_view ornament,
                                                     double slot_duration,
                                                     const std::vector<int>& next_notes,
                                                     const std::vector<int>& upper_notes,
                                                     const std::vector<int>& lower_notes);

}  // namespace brevino
