#ifndef _WIN32

#include <libspeechd.h>

#include <unistd.h>

#include <chrono>
#include <mutex>
#include <string>

#include "accessibility/speech_output.h"
#include "core/platform/platform.h"
#include "core/process/session_processes.h"

namespace brevino {
namespace {

// This program's user and desktop session, as its environment names them.
SessionIdentity this_session() {
    return {std::to_string(getuid()), environment_variable("DBUS_SESSION_BUS_ADDRESS"),
            environment_variable("DISPLAY")};
}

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
        // Without a language speech-dispatcher speaks its default voice
        // (English as configured), which reads a Czech text as English.
        if (const std::string wanted = language(); !wanted.empty() && wanted != spoken_language_) {
            spd_set_language(connection_, wanted.c_str());
            spoken_language_ = wanted;
        }
        const std::string message(text);
        // Message priority, as the screen reader's own speech. At text
        // priority the screen reader's echo of the caret, which follows the
        // cursor, would cut off every announcement of a note read with
        // Left or Right before a word of it was heard. Ours are short, each
        // cuts off the one before, and Ctrl stops them.
        return spd_say(connection_, SPD_MESSAGE, message.c_str()) > 0;
    }

    void stop() override {
        const std::lock_guard lock(mutex_);
        if (connection_ != nullptr) {
            spd_cancel(connection_);
        }
    }

    bool screen_reader_running() const override {
        // Looked up at most once a second: the answer is asked on every
        // focus change, and a screen reader starts or stops rarely.
        const std::lock_guard lock(mutex_);
        const auto now = std::chrono::steady_clock::now();
        if (now - checked_ > std::chrono::seconds(1)) {
            screen_reader_ = program_runs_in_session("/proc", "orca", this_session());
            checked_ = now;
        }
        return screen_reader_;
    }

  private:
    mutable std::mutex mutex_;
    SPDConnection* connection_ = nullptr;
    std::string spoken_language_;
    mutable std::chrono::steady_clock::time_point checked_;
    mutable bool screen_reader_ = false;
};

}  // namespace

SpeechOutput& platform_speech() {
    static SpeechDispatcherOutput output;
    return output;
}

std::unique_ptr<SpeechOutput> connect_platform_speech() {
    return std::make_unique<SpeechDispatcherOutput>();
}

}  // namespace brevino

#endif
