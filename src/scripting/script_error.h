// The failures of a user script that are not failures of the program's own
// operations, and the one-line report the window and the command-line tool
// give for any failure of a script.
//
// A script that raises an editor, file or format error fails with that very
// error (its own kind and text); Lua syntax and runtime errors become a
// `ScriptError`, a script stopped for running too long a `ScriptTimeout`, one
// stopped for using too much memory a `ScriptMemoryError` and one stopped on
// request a `ScriptStopped`.
#pragma once

#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "core/errors.h"

namespace brevino {

// A Lua syntax or runtime error; the text is Lua's message, such as
// "fill.lua:3: attempt to call a nil value (global 'foo')".
class ScriptError : public std::runtime_error, public NamedError {
  public:
    using std::runtime_error::runtime_error;
    const char* kind() const noexcept override { return "ScriptError"; }
};

// A script that ran past its time limit and was stopped.
class ScriptTimeout : public ScriptError {
  public:
    using ScriptError::ScriptError;
    const char* kind() const noexcept override { return "TimeoutError"; }
};

// A script that asked for more memory than its budget and was stopped.
class ScriptMemoryError : public ScriptError {
  public:
    using ScriptError::ScriptError;
    const char* kind() const noexcept override { return "MemoryError"; }
};

// A script stopped at the request of the program (the user's "stop").
class ScriptStopped : public ScriptError {
  public:
    using ScriptError::ScriptError;
    const char* kind() const noexcept override { return "ScriptStopped"; }
};

// "{file name}: {error kind}: {error text}" for a failure of the script at
// `script` (only its file name is shown).
std::string script_failure_message(const std::filesystem::path& script,
                                   const std::exception& error);

}  // namespace brevino
