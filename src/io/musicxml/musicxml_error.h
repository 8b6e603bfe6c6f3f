// The error kind of the MusicXML reader: a value error whose text (Czech, as
// the command line shows it) says what is wrong with the document. Errors
// raised with an ImportMessage keep it, so that the window can word them in
// its own language and name the staff and measure.
#pragma once

#include <utility>

#include "core/errors.h"
#include "io/worded_error.h"

namespace brevino {

class MusicXMLError : public ValueError, public WordedError {
  public:
    using ValueError::ValueError;
    explicit MusicXMLError(ImportMessage message)
        : ValueError(message.text()), WordedError(std::move(message)) {}
    const char* kind() const noexcept override { return "MusicXMLError"; }
};

}  // namespace brevino
