// The library functions that could otherwise work for minutes inside one
// call, out of reach of the instruction hook, replaced by forms that check
// the run's limits: the pattern functions (lua_pattern.h), `string.rep` of
// an empty text, `table.move` over a huge range of indices and `table.sort`
// of a long list.
#pragma once

#include <lua.hpp>

namespace brevino {

// Replaces them in the state's `string` and `table` libraries.
void install_library_limits(lua_State* L);

// For a C closure that wraps a library function held as its first upvalue:
// calls that function with the closure's arguments and returns its one
// result (the closure's return count).
int call_wrapped_function(lua_State* L);

}  // namespace brevino
