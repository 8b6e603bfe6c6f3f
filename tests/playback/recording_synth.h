// A synthesizer stand-in that records the messages the driver sends, for
// testing the worker's order, callbacks and shutdown without a sound card.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "playback/synth_backend.h"

namespace brevino::testing {

// An aggregate, so expectations can be written as short brace lists. Values a message does not
// have stay 0: an off has no velocity, and an all-off has neither key nor velocity.
struct SynthMessage {
    std::string kind;  // "program", "cc", "on", "off", "all_off"
    int channel;
    int first = 0;   // program, controller or key
    int second = 0;  // controller value or velocity

    friend bool operator==(const SynthMessage&, const SynthMessage&) = default;
};

// GoogleTest finds this by argument-dependent lookup when it prints a failed comparison, so it has
// to stay in the namespace of SynthMessage.
inline void PrintTo(const SynthMessage& message, std::ostream* out) {
    *out << message.kind << "(" << message.channel << ", " << message.first << ", "
         << message.second << ")";
}

// Shared between the synthesizer, which writes from the driver's threads, and the test, which
// reads. It is separate from the synthesizer so that messages and release can still be examined
// after the driver has destroyed it.
class SynthRecording {
  public:
    void add(SynthMessage message) {
        {
            const std::lock_guard lock(mutex_);
            messages_.push_back(std::move(message));
        }
        changed_.notify_all();
    }

    void released() {
        {
            const std::lock_guard lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
    }

    // Returns a copy, so a test can walk through the messages while the worker goes on adding
    // more.
    std::vector<SynthMessage> messages() const {
        const std::lock_guard lock(mutex_);
        return messages_;
    }

    bool is_released() const {
        const std::lock_guard lock(mutex_);
        return released_;
    }

    // Waits (at most a few seconds, so a broken driver fails instead of
    // hanging) until `ready` holds for the messages so far.
    bool wait_for(const std::function<bool(const std::vector<SynthMessage>&)>& ready) const {
        // The predicate runs with the mutex held, so it must use the vector it is given; calling
        // messages() from inside it would lock the mutex again. It is also tested before waiting,
        // so messages that are already there count.
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return ready(messages_); });
    }

    bool wait_released() const {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return released_; });
    }

    // Forgets the messages only; a release that was noted stays noted.
    void clear() {
        const std::lock_guard lock(mutex_);
        messages_.clear();
    }

  private:
    // Mutable, because the const readers and waits must lock it too.
    mutable std::mutex mutex_{};
    mutable std::condition_variable changed_{};
    std::vector<SynthMessage> messages_{};
    bool released_ = false;
};

class RecordingSynth final : public SynthBackend {
  public:
    explicit RecordingSynth(std::shared_ptr<SynthRecording> recording)
        : recording_(std::move(recording)) {}
    // Destruction is what counts as release, so the tests can tell whether the driver really gave
    // up its synthesizer.
    ~RecordingSynth() override { recording_->released(); }

    void program_select(int channel, int program) override {
        recording_->add({"program", channel, program});
    }
    void control_change(int channel, int controller, int value) override {
        recording_->add({"cc", channel, controller, value});
    }
    void note_on(int channel, int key, int velocity) override {
        recording_->add({"on", channel, key, velocity});
    }
    void note_off(int channel, int key) override { recording_->add({"off", channel, key}); }
    void all_notes_off(int channel) override { recording_->add({"all_off", channel}); }
    std::string audio_driver() const override { return "recording"; }

  private:
    std::shared_ptr<SynthRecording> recording_;
};

// Each call of the opener makes a new synthesizer that writes to the same recording, which the
// captured pointer keeps alive.
inline SynthOpener recording_opener(std::shared_ptr<SynthRecording> recording) {
    return [recording] { return std::make_unique<RecordingSynth>(recording); };
}

}  // namespace brevino::testing
