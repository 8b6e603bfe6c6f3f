// Speech through the user's screen reader or speech service.
//
// One `SpeechOutput` per process talks to the platform's speech channel: the
// NVDA controller library on Windows, speech-dispatcher elsewhere. When the
// channel is missing (no library, no daemon) speech is silently disabled and
// `speak` returns false; nothing is ever reported to the user, because the
// message field always carries the text.
#pragma once

#include <memory>
#include <string>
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

    // Speaks from now on in the language `language` names ("cs", "en"),
    // read again before every utterance, so a change of the interface
    // language is heard at once. `language` must outlive the output (the
    // process's settings do). A channel whose screen reader chooses the
    // voice itself (NVDA) ignores it.
    void follow_language(const std::string& language) { language_ = &language; }

  protected:
    // The language to speak in; empty when none is followed.
    std::string language() const { return language_ != nullptr ? *language_ : std::string(); }

  private:
    const std::string* language_ = nullptr;
};

// The process-wide speech channel of this platform, connected on first use.
SpeechOutput& platform_speech();

// A connection of its own to the platform's speech channel, for a caller
// that must not share the process-wide one.
std::unique_ptr<SpeechOutput> connect_platform_speech();

}  // namespace brevino
