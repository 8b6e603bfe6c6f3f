// The error kind of braille text import and export.
#pragma once

#include "core/errors.h"

namespace brevino {

// An unreadable or unrecognised braille-music text; the message is a
// user-readable Czech text.
class BrailleTextError : public ValueError {
  public:
    using ValueError::ValueError;
    const char* kind() const noexcept override { return "BrailleTextError"; }
};

}  // namespace brevino
