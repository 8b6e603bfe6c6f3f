// The window's older name for `spoken_text`: announcements it speaks still
// call it, and once they call `spoken_text` this header goes.
#pragma once

#include <string>
#include <string_view>

#include "core/announcer/spoken_text.h"

namespace brevino {

inline std::string spoken_fractions(std::string_view text, std::string_view language) {
    return spoken_text(text, language);
}

}  // namespace brevino
