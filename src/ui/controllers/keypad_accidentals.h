// The keypad's accidental keys in the notation view: + chooses a sharp,
// - a flat, * a natural for the next note, and a second press of + or -
// soon after the first doubles the sharp or flat. Owns the last press that
// a second one may double.
#pragma once

#include <chrono>
#include <optional>

namespace brevino {

enum class KeypadAccidental { SHARP, FLAT, NATURAL };

class KeypadAccidentals {
  public:
    using Clock = std::chrono::steady_clock;
    // How soon a second press must follow to double.
    static constexpr std::chrono::milliseconds DOUBLE_PRESS{450};

    // The accidental (-2 to 2) a press of `key` at `now` chooses.
    int value(KeypadAccidental key, Clock::time_point now) const;
    // Records a press whose accidental was chosen; a natural is never
    // doubled, so it leaves nothing to double.
    void pressed(KeypadAccidental key, Clock::time_point now);
    // Forgets the last press (a note was entered, input was cancelled).
    void forget() { last_.reset(); }
    bool pending() const { return last_.has_value(); }

  private:
    struct Press {
        KeypadAccidental key;
        Clock::time_point time;
    };
    std::optional<Press> last_;
};

}  // namespace brevino
