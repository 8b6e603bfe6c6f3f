// The percussion catalogue: the default map from pitches written on a
// percussion staff to General MIDI percussion key numbers, and the Czech and
// English names of the General MIDI percussion sounds.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/model/pitch.h"
#include "core/model/staff.h"

namespace brevino {

// The map a percussion staff uses when its own is empty: bass drum, snare,
// closed and open hi-hat, low tom, high-mid tom, crash and ride cymbal on c4
// to c5. Inline, so that it is ready for static initialisers of any file that
// includes this header.
inline const PercussionMap DEFAULT_PERCUSSION_MAP = {
    {"c4", 36}, {"d4", 38}, {"e4", 42}, {"f4", 46}, {"g4", 45}, {"a4", 48}, {"b4", 49}, {"c5", 51},
};

// One named sound of the General MIDI percussion key map.
struct PercussionSound {
    int number;
    std::string_view name_cs;
    std::string_view name_en;

    // Czech for "cs", English for any other language.
    std::string_view name(std::string_view language) const;
};

// The 33 named sounds, by ascending number; 58, 65..74 and 78..80 are absent.
extern const std::array<PercussionSound, 33> GM_PERCUSSION_NAMES;

// The key of `pitch` in a percussion map: its step letter and octave, such as
// "c4". The accidental is ignored, so c sharp 4 is "c4" too.
std::string pitch_key(const Pitch& pitch);

// The name of percussion sound `number` in `language`; "MIDI {number}" for a
// number without a name.
std::string percussion_name(int number, std::string_view language);

}  // namespace brevino
