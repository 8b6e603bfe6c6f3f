// The error kind of audio output: a MIDI or MP3 file that could not be made
// because the SoundFont, the synthesizer, the encoder or the file failed.
#pragma once

#include "core/errors.h"

namespace brevino {

// Audio rendering, encoding or writing failed. The text is plain English and
// names the SoundFont or file concerned; callers show it unchanged.
class AudioExportError : public ValueError {
  public:
    using ValueError::ValueError;
    const char* kind() const noexcept override { return "AudioExportError"; }
};

}  // namespace brevino
