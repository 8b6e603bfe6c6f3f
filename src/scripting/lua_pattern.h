// The string library's pattern functions (`find`, `match`, `gmatch`,
// `gsub`) with Lua's own pattern language, but a matcher that checks the
// run's limits as it works: a pattern that backtracks for hours, or a `gsub`
// over a long text, is stopped like a runaway loop instead of freezing the
// program inside one library call.
#pragma once

#include <lua.hpp>

namespace brevino {

// Replaces the four functions in the string table on top of the stack.
void install_lua_patterns(lua_State* L);

}  // namespace brevino
