// An owned Lua state and the standard environment every user script gets.
//
// Scripts come from the user's own scripts folder and are trusted like the
// user, but they get only what they need: the base, string, table, math,
// utf8 and coroutine libraries. There is no `io`, `os`, `package`, `require`,
// `debug`, `dofile` or `loadfile`; files are reached only through
// `brevino.load` and `brevino.save`.
//
// The sandbox is closed against the ways around its limits: `load` takes
// text chunks only (precompiled chunks can corrupt memory), `string.dump` is
// gone, `setmetatable` refuses `__gc` (finalizers run with the instruction
// hook off, so a loop in one could not be stopped), `xpcall` skips the
// script's message handler once the run is halted, and the library
// functions that can work long inside one call check the run's limits as
// they go (library_limits.h).
#pragma once

#include <cstddef>
#include <memory>

#include <lua.hpp>

#include "scripting/script_context.h"

namespace brevino {

struct LuaStateCloser {
    void operator()(lua_State* state) const noexcept { lua_close(state); }
};

using LuaState = std::unique_ptr<lua_State, LuaStateCloser>;

// A fresh state with the libraries above opened, `context` attached and its
// memory counted against `context.memory_limit` (an allocation past it fails
// as Lua's "not enough memory"). The context must outlive the state. Throws
// std::bad_alloc when Lua cannot allocate one.
LuaState new_script_state(ScriptContext& context);

}  // namespace brevino
