// Stopping a runaway script: a Lua count hook that compares the clock with
// the context's deadline every thousand instructions.
//
// Once the deadline has passed, every thread of the state fails at its next
// instruction, so a script cannot catch the stop with `pcall` and carry on:
// the error reaches the run, which reports a ScriptTimeout.
#pragma once

#include <chrono>
#include <string>

#include <lua.hpp>

namespace brevino {

// Installs the hook on `L` (threads created later inherit it). The state's
// context must be attached first.
void install_time_limit(lua_State* L);

// The text of the ScriptTimeout for `limit`, such as "The script ran longer
// than 30 s and was stopped."
std::string time_limit_text(std::chrono::milliseconds limit);

}  // namespace brevino
