// The "result" text of a diagnostic-log record, built from whatever the
// caller passes: an event, a text, a number, a truth value or nothing.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include <optional>

#include "core/editor/focus.h"
#include "core/model/events.h"

namespace brevino {

class LogResult {
  public:
    // Nothing: the empty text.
    LogResult() = default;
    LogResult(std::string_view text) : text_(text) {}           // NOLINT: texts as they are
    LogResult(const char* text) : text_(text) {}                // NOLINT
    LogResult(const std::string& text) : text_(text) {}         // NOLINT
    LogResult(bool value) : text_(value ? "True" : "False") {}  // NOLINT
    template <std::integral Number>
    requires(!std::same_as<Number, bool>) LogResult(Number number)  // NOLINT
        : text_(std::to_string(number)) {}
    // "note:c4+e4:QUARTER:dotted=False:length=1/4:id=…" (pitches by step and
    // octave only, without accidentals).
    LogResult(const Note& note);  // NOLINT
    // "rest:EIGHTH:dotted=True:length=3/16:id=…".
    LogResult(const Rest& rest);    // NOLINT
    LogResult(const Event& event);  // NOLINT
    // What a move reached: the event's text, the focus token, or nothing.
    LogResult(const std::optional<Focus>& reached);  // NOLINT

    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

}  // namespace brevino
