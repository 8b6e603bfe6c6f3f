// The editor's user-facing failures.
//
// An `EditorError` carries an interface-string key (such as
// "event_does_not_fit"), not a sentence: the window translates the key and
// announces the result. A refused editing operation has changed nothing.
#pragma once

#include <stdexcept>
#include <string>

#include "core/errors.h"

namespace brevino {

class EditorError : public std::runtime_error, public NamedError {
  public:
    // `key` is an interface-string key; `what()` returns it unchanged.
    explicit EditorError(const std::string& key) : std::runtime_error(key) {}

    std::string key() const { return what(); }
    const char* kind() const noexcept override { return "EditorError"; }
};

// An event (or the music pushed on by it) cannot be placed in the measures.
class MeasureOverflow : public EditorError {
  public:
    explicit MeasureOverflow(const std::string& key = "event_does_not_fit") : EditorError(key) {}

    const char* kind() const noexcept override { return "MeasureOverflow"; }
};

}  // namespace brevino
