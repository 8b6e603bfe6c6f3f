// Speech through the user's screen reader or speech service.
//
// One `SpeechOutput` per process talks to the platform's speech channel: the
// NVDA controller library on Windows, speech-dispatcher elsewhere. When the
// channel is missing (no library, no daemon) speech is silently disabled and
// `speak` returns false; nothing is ever reported to the user, because the
// message field always carries the text.
#pragma once

#include <memory>
#include <string_view>

namespace brevino {

class SpeechOutput {
  public:
    virtual ~SpeechOutput() = default;
    // Speaks `text`, first cutting off what is still being spoken when
    // `interrupt` is set. False when the text did not reach a speech channel.
    virtual bool speak(std::string_view text, bool interrupt) = 0;
    // Cuts off what this program is saying; the screen reader's own speech
    // is its own to stop.
    virtual void stop() {}
    // Whether a screen reader is running that reads focus changes and the
    // focused text by itself, so that the program must not say them again.
    virtual bool screen_reader_running() const { return false; }
};

// The process-wide speech channel of this platform, connected on first use.
SpeechOutput& platform_speech();

}  // namespace brevino
