#ifndef _WIN32

#include <libspeechd.h>

#include <mutex>
#include <string>

#include "accessibility/speech_output.h"

namespace brevino {
namespace {

// speech-dispatcher, the speech service Orca and other Linux screen readers
// use. The connection is made once; a missing daemon leaves it closed.
class SpeechDispatcherOutput final : public SpeechOutput {
  public:
    SpeechDispatcherOutput() {
        char* error = nullptr;
        connection_ = spd_open2("brevino", "main", nullptr, SPD_MODE_THREADED, nullptr, 1, &error);
        free(error);  // the reason is not shown: speech is optional
    }
    ~SpeechDispatcherOutput() override {
        if (connection_ != nullptr) {
            spd_close(connection_);
        }
    }
    SpeechDispatcherOutput(const SpeechDispatcherOutput&) = delete;
    SpeechDispatcherOutput& operator=(const SpeechDispatcherOutput&) = delete;

    bool speak(std::string_view text, bool interrupt) override {
        const std::lock_guard lock(mutex_);
        if (connection_ == nullptr) {
            return false;
        }
        if (interrupt) {
            spd_cancel(connection_);
        }
        const std::string message(text);
        return spd_say(connection_, SPD_MESSAGE, message.c_str()) > 0;
    }

  private:
    std::mutex mutex_;
    SPDConnection* connection_ = nullptr;
};

}  // namespace

SpeechOutput& platform_speech() {
    static SpeechDispatcherOutput output;
    return output;
}

}  // namespace brevino

#endif
