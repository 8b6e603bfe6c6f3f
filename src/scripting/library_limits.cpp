#include "scripting/library_limits.h"

#include <algorithm>
#include <type_traits>
#include <vector>

#include "scripting/lua_pattern.h"
#include "scripting/run_limits.h"

namespace brevino {
namespace {

constexpr lua_Integer CHECK_EVERY = 1 << 12;

// Repeating an empty text (with an empty separator) gives an empty text at
// once; Lua's own loop would copy nothing a trillion times. Any other
// repetition is bounded by the memory it takes.
int rep(lua_State* L) {
    std::size_t size = 0;
    std::size_t separator_size = 0;
    luaL_checklstring(L, 1, &size);
    luaL_optlstring(L, 3, "", &separator_size);
    luaL_checkinteger(L, 2);
    if (size + separator_size == 0) {
        lua_pushliteral(L, "");
        return 1;
    }
    return call_wrapped_function(L);
}

// `table.move(a1, f, e, t [, a2])` as Lua defines it, checking the limits
// as it goes: the range may be any size, present elements or not.
int move(lua_State* L) {
    const lua_Integer first = luaL_checkinteger(L, 2);
    const lua_Integer end = luaL_checkinteger(L, 3);
    const lua_Integer target_start = luaL_checkinteger(L, 4);
    const int target = lua_isnoneornil(L, 5) ? 1 : 5;
    luaL_checkany(L, 1);
    luaL_checkany(L, target);
    if (end >= first) {
        luaL_argcheck(L, first > 0 || end < LUA_MAXINTEGER + first, 3, "too many elements to move");
        const lua_Integer count = end - first + 1;
        luaL_argcheck(L, target_start <= LUA_MAXINTEGER - count + 1, 4, "destination wrap around");
        // Front to back unless the target overlaps the source further on.
        const bool forward = target_start > end || target_start <= first ||
                             (target != 1 && !lua_compare(L, 1, target, LUA_OPEQ));
        for (lua_Integer i = 0; i < count; ++i) {
            if (i % CHECK_EVERY == CHECK_EVERY - 1) {
                check_run_limits(L);
            }
            const lua_Integer at = forward ? i : count - 1 - i;
            lua_geti(L, 1, first + at);
            lua_seti(L, target, target_start + at);
        }
    }
    lua_pushvalue(L, target);
    return 1;
}

// Below this many items Lua's own sort finishes within milliseconds.
constexpr lua_Integer CHECKED_SORT_FROM = 1 << 14;

// The comparison `table.sort` makes without a comparator, as a function: Lua
// calls it for every comparison, and the run's call hook checks the limits
// each time.
int less_than(lua_State* L) {
    lua_pushboolean(L, lua_compare(L, 1, 2, LUA_OPLT));
    return 1;
}

// Sorts the `size` numbers of the list at index 1, all of Lua type `Number`
// (integers or floats), checking the limits as it goes. False, with the list
// untouched, when an item is of another kind.
template <class Number>
bool sorted_as_numbers(lua_State* L, lua_Integer size, bool integers) {
    std::vector<Number> items;
    items.reserve(static_cast<std::size_t>(size));
    for (lua_Integer i = 1; i <= size; ++i) {
        if (i % CHECK_EVERY == 0) {
            check_run_limits(L);
        }
        lua_geti(L, 1, i);
        const bool fits = lua_type(L, -1) == LUA_TNUMBER && (lua_isinteger(L, -1) != 0) == integers;
        if (!fits) {
            lua_pop(L, 1);
            return false;
        }
        items.push_back(integers ? static_cast<Number>(lua_tointeger(L, -1))
                                 : static_cast<Number>(lua_tonumber(L, -1)));
        lua_pop(L, 1);
        // NaN has no place in an order; Lua's sort would report it.
        if (items.back() != items.back()) {
            return false;
        }
    }
    std::size_t compared = 0;
    std::sort(items.begin(), items.end(), [&](Number a, Number b) {
        if (++compared % CHECK_EVERY == 0) {
            check_run_limits(L);
        }
        return a < b;
    });
    for (lua_Integer i = 1; i <= size; ++i) {
        if (i % CHECK_EVERY == 0) {
            check_run_limits(L);
        }
        if constexpr (std::is_integral_v<Number>) {
            lua_pushinteger(L, items[static_cast<std::size_t>(i - 1)]);
        } else {
            lua_pushnumber(L, items[static_cast<std::size_t>(i - 1)]);
        }
        lua_seti(L, 1, i);
    }
    return true;
}

// `table.sort(list [, comp])`. With a comparator every comparison is a call
// the hook checks; a long list without one is sorted here as numbers, or
// through `less_than`, so that one call cannot outlast the time limit.
int sort(lua_State* L) {
    luaL_checktype(L, 1, LUA_TTABLE);
    const lua_Integer size = luaL_len(L, 1);
    if (size < CHECKED_SORT_FROM || !lua_isnoneornil(L, 2)) {
        return call_wrapped_function(L);
    }
    lua_settop(L, 1);
    if (sorted_as_numbers<lua_Integer>(L, size, true) ||
        sorted_as_numbers<lua_Number>(L, size, false)) {
        return 0;
    }
    lua_pushcfunction(L, less_than);
    return call_wrapped_function(L);
}

}  // namespace

int call_wrapped_function(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    return 1;
}

void install_library_limits(lua_State* L) {
    lua_getglobal(L, LUA_STRLIBNAME);
    install_lua_patterns(L);
    lua_getfield(L, -1, "rep");
    lua_pushcclosure(L, rep, 1);
    lua_setfield(L, -2, "rep");
    lua_pop(L, 1);
    lua_getglobal(L, LUA_TABLIBNAME);
    lua_pushcfunction(L, move);
    lua_setfield(L, -2, "move");
    lua_getfield(L, -1, "sort");
    lua_pushcclosure(L, sort, 1);
    lua_setfield(L, -2, "sort");
    lua_pop(L, 1);
}

}  // namespace brevino
