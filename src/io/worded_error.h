// Errors of the file readers and writers that each interface language can
// word. The text of the exception stays the reader's own (Czech for the
// foreign formats, English for the native file); the message it carries is
// what the window and the command-line tool show, in their language and with
// the place in the file.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "io/import_message.h"

namespace brevino {

// Implemented by every error kind that may carry a worded message.
class WordedError {
  public:
    WordedError() = default;
    explicit WordedError(ImportMessage message) : message_(std::move(message)) {}
    virtual ~WordedError() = default;

    // The message the error was raised with, if any.
    const std::optional<ImportMessage>& message() const { return message_; }

  private:
    std::optional<ImportMessage> message_{};
};

// An error of kind `Base` (ValueError, TypeError...) with a worded message
// and, as its text, `text`.
template <class Base>
class Worded : public Base, public WordedError {
  public:
    Worded(const std::string& text, ImportMessage message)
        : Base(text), WordedError(std::move(message)) {}
};

}  // namespace brevino
