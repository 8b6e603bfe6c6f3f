// Halting a script that runs too long, uses too much memory or is asked to
// stop by another thread.
//
// A Lua hook checks the limits every thousand instructions and at every
// call (so also before each library and editor call), and the program's own
// long-running C functions (the pattern matcher, sorting, the editor through
// interruption points) call `check_run_limits` as they go. Once a run is halted, every thread of the
// state fails at its next instruction, so a script cannot catch the halt with
// `pcall` and carry on: the error reaches the run, which reports it with
// `halt_error`.
#pragma once

#include <chrono>
#include <exception>
#include <string>

#include <lua.hpp>

#include "scripting/script_context.h"

namespace brevino {

// Installs the hook on `L` (threads created later inherit it). The state's
// context must be attached first.
void install_run_limits(lua_State* L);

// Raises a Lua error when the run has been halted, its deadline has passed
// or a stop was requested; returns otherwise. Safe to call from any C
// function of the state.
void check_run_limits(lua_State* L);

// Halts the run for `halt` (not NONE) and raises its Lua error.
[[noreturn]] void halt_run(lua_State* L, ScriptHalt halt);

// The error the run fails with once halted for `halt` (not NONE).
std::exception_ptr halt_error(ScriptHalt halt, const ScriptSettings& settings);

// The text of the ScriptTimeout for `limit`, such as "The script ran longer
// than 30 s and was stopped."
std::string time_limit_text(std::chrono::milliseconds limit);

}  // namespace brevino
