// The error kind of the MusicXML reader: a value error whose text (Czech, as
// the user sees it) says what is wrong with the document.
#pragma once

#include "core/errors.h"

namespace brevino {

class MusicXMLError : public ValueError {
  public:
    using ValueError::ValueError;
    const char* kind() const noexcept override { return "MusicXMLError"; }
};

}  // namespace brevino
