// Reading a score written in standard music braille (Unicode braille cells)
// into a `Score`: one staff per part, two for keyboard music; values,
// octaves, accidentals and chords settled as a braille reader settles them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/braille/braille_read_error.h"
#include "core/model/score.h"

namespace brevino {

// Something the reader had to keep although it does not add up (a measure
// whose notes do not fill it, or overfill it, kept as written), or had to
// work out (a time signature the heading leaves out, taken from the one
// under which every measure fills).
struct BrailleFinding {
    std::string message_key;  // a key of the interface-string table
    int staff = 0;            // from 1
    int measure = 0;          // from 1
    SourceCell place{};
    std::string value{};  // what the message names besides the place
};

struct StandardBrailleScore {
    Score score;
    std::vector<BrailleFinding> findings{};
};

// `text` is Unicode braille (blanks as U+2800 or spaces). `language` ("cs"
// or "en") chooses the literary table of the titles. Throws
// BrailleReadError for what cannot be read: an unknown sign (naming its
// line and cell), no music, or no time signature before the music.
StandardBrailleScore read_standard_braille(const std::u32string& text,
                                           std::string_view language = "en");

}  // namespace brevino
