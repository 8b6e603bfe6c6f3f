// The error kinds that Brevino raises besides the standard ones.
//
// Editing failures that a user sees are `EditorError` (in the editor);
// programming errors are `std::invalid_argument` with plain English text;
// malformed values from files are `ValueError` and its kinds. Every kind
// knows its own name so that messages such as "{file}: {kind}: {text}" can be
// formed without a chain of casts at each call site.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace brevino {

// Implemented by every error kind of our own, so that `error_kind` can name
// any of them, including kinds that later layers add.
class NamedError {
public:
    virtual ~NamedError() = default;
    virtual const char* kind() const noexcept = 0;
};

// A value that is well typed but unacceptable, typically read from a file.
class ValueError : public std::runtime_error, public NamedError {
public:
    using std::runtime_error::runtime_error;
    const char* kind() const noexcept override { return "ValueError"; }
};

// A value of the wrong type, typically a JSON member of the wrong kind.
class TypeError : public std::runtime_error, public NamedError {
public:
    using std::runtime_error::runtime_error;
    const char* kind() const noexcept override { return "TypeError"; }
};

// The name of the kind of `error`, for messages: the `kind()` of a
// `NamedError`, "ValueError" for invalid arguments, "OSError" for file-system and
// system errors, "RuntimeError" for anything else.
std::string error_kind(const std::exception& error);

}  // namespace brevino
