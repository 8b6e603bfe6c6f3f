#include "scripting/lua_state.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "scripting/library_limits.h"

namespace brevino {
namespace {

// Lua's allocator contract: free on size 0, else resize; a null result is a
// memory error that Lua raises in the script.
void* allocate(void* user_data, void* block, std::size_t old_size, std::size_t new_size) {
    ScriptContext& context = *static_cast<ScriptContext*>(user_data);
    const std::size_t old_bytes = block != nullptr ? old_size : 0;
    if (new_size == 0) {
        std::free(block);
        context.memory_used -= old_bytes;
        return nullptr;
    }
    if (new_size > old_bytes) {
        const std::size_t held = context.memory_used + context.announced;
        const std::size_t room = context.memory_limit - std::min(held, context.memory_limit);
        if (new_size - old_bytes > room) {
            context.memory_refused = true;
            return nullptr;
        }
    }
    void* resized = std::realloc(block, new_size);
    if (resized != nullptr) {
        context.memory_used = context.memory_used - old_bytes + new_size;
    }
    return resized;
}

// `load` with the mode fixed to text: a binary chunk is refused with Lua's
// own message, whatever mode the script asked for.
int load_text_only(lua_State* L) {
    const int arguments = std::max(lua_gettop(L), 3);
    lua_settop(L, arguments);
    lua_pushliteral(L, "t");
    lua_replace(L, 3);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, arguments, LUA_MULTRET);
    return lua_gettop(L);
}

int setmetatable_without_finalizer(lua_State* L) {
    if (lua_type(L, 2) == LUA_TTABLE) {
        lua_pushliteral(L, "__gc");
        if (lua_rawget(L, 2) != LUA_TNIL) {
            return luaL_error(L, "__gc metamethods are not available to scripts");
        }
        lua_pop(L, 1);
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// The script's message handler behind a guard: once the run is halted the
// error passes through untouched. Lua calls a handler for an error raised in
// the instruction hook with the hook switched off, so a loop in it could not
// be stopped otherwise.
int guarded_handler(lua_State* L) {
    if (script_context(L).halt != ScriptHalt::NONE) {
        lua_settop(L, 1);
        return 1;
    }
    return call_wrapped_function(L);
}

int xpcall_with_guarded_handler(lua_State* L) {
    luaL_checktype(L, 2, LUA_TFUNCTION);
    lua_pushvalue(L, 2);
    lua_pushcclosure(L, guarded_handler, 1);
    lua_replace(L, 2);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// Replaces the global `name` by `wrapper`, which gets the original as its
// upvalue.
void wrap_global(lua_State* L, const char* name, lua_CFunction wrapper) {
    lua_getglobal(L, name);
    lua_pushcclosure(L, wrapper, 1);
    lua_setglobal(L, name);
}

void close_sandbox(lua_State* L) {
    // The base library's two ways of running other files.
    for (const char* name : {"dofile", "loadfile"}) {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
    wrap_global(L, "load", load_text_only);
    wrap_global(L, "setmetatable", setmetatable_without_finalizer);
    wrap_global(L, "xpcall", xpcall_with_guarded_handler);
    lua_getglobal(L, LUA_STRLIBNAME);
    lua_pushnil(L);
    lua_setfield(L, -2, "dump");
    lua_pop(L, 1);
    install_library_limits(L);
}

}  // namespace

LuaState new_script_state(ScriptContext& context) {
    LuaState state(lua_newstate(allocate, &context));
    if (!state) {
        throw std::bad_alloc();
    }
    lua_State* L = state.get();
    attach_context(L, &context);
    static constexpr luaL_Reg LIBRARIES[] = {
        {LUA_GNAME, luaopen_base},       {LUA_STRLIBNAME, luaopen_string},
        {LUA_TABLIBNAME, luaopen_table}, {LUA_MATHLIBNAME, luaopen_math},
        {LUA_UTF8LIBNAME, luaopen_utf8}, {LUA_COLIBNAME, luaopen_coroutine},
    };
    for (const luaL_Reg& library : LIBRARIES) {
        luaL_requiref(L, library.name, library.func, 1);
        lua_pop(L, 1);
    }
    close_sandbox(L);
    return state;
}

}  // namespace brevino
