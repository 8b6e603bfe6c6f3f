#include "scripting/lua_state.h"

#include <new>

namespace brevino {

LuaState new_script_state() {
    LuaState state(luaL_newstate());
    if (!state) {
        throw std::bad_alloc();
    }
    lua_State* L = state.get();
    static constexpr luaL_Reg LIBRARIES[] = {
        {LUA_GNAME, luaopen_base},       {LUA_STRLIBNAME, luaopen_string},
        {LUA_TABLIBNAME, luaopen_table}, {LUA_MATHLIBNAME, luaopen_math},
        {LUA_UTF8LIBNAME, luaopen_utf8}, {LUA_COLIBNAME, luaopen_coroutine},
    };
    for (const luaL_Reg& library : LIBRARIES) {
        luaL_requiref(L, library.name, library.func, 1);
        lua_pop(L, 1);
    }
    // The base library's two ways of running other files.
    for (const char* name : {"dofile", "loadfile"}) {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
    return state;
}

}  // namespace brevino
