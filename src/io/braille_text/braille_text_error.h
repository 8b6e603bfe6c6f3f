// The error kind of braille text import and export.
#pragma once

#include <utility>

#include "core/errors.h"
#include "io/worded_error.h"

namespace brevino {

// An unreadable or unrecognised braille-music text; the text is a
// user-readable Czech one, the message (when given) its wording in every
// interface language.
class BrailleTextError : public ValueError, public WordedError {
  public:
    using ValueError::ValueError;
    explicit BrailleTextError(ImportMessage message)
        : ValueError(message.text()), WordedError(std::move(message)) {}
    const char* kind() const noexcept override { return "BrailleTextError"; }
};

}  // namespace brevino
