// An owned Lua state and the standard environment every user script gets.
//
// Scripts come from the user's own scripts folder and are trusted like the
// user, but they get only what they need: the base, string, table, math,
// utf8 and coroutine libraries. There is no `io`, `os`, `package`, `require`,
// `debug`, `dofile` or `loadfile`; files are reached only through
// `brevino.load` and `brevino.save`.
#pragma once

#include <memory>

#include <lua.hpp>

namespace brevino {

struct LuaStateCloser {
    void operator()(lua_State* state) const noexcept { lua_close(state); }
};

using LuaState = std::unique_ptr<lua_State, LuaStateCloser>;

// A fresh state with the libraries above opened. Throws std::bad_alloc when
// Lua cannot allocate one.
LuaState new_script_state();

}  // namespace brevino
