// Moving JSON values (the native file's documents) in and out of Lua.
//
// Objects become tables with string keys, arrays tables with keys 1..n, null
// nil. Back from Lua, a table whose keys are exactly 1..n (or an empty table)
// is an array, any other table an object; an integral float is an integer.
#pragma once

#include <lua.hpp>
#include <nlohmann/json.hpp>

namespace brevino {

// Pushes one value. Object members keep their order only as far as Lua
// tables do (that is, not at all): the keys are the contract.
void push_json(lua_State* L, const nlohmann::ordered_json& value);

// The value at `index`. Throws TypeError for functions, userdata, threads,
// tables with keys other than strings or 1..n, and tables nested deeper than
// 64 levels (which includes cyclic ones). `what` names the value in messages.
nlohmann::ordered_json json_from_lua(lua_State* L, int index, const std::string& what);

}  // namespace brevino
