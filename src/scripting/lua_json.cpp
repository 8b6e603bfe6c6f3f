/*
 * Converts JSON values to Lua values and back by recursion. push_json leaves one Lua value on the
 * stack, building tables from the inside out. json_from_lua fixes the index and hands over to
 * read, which converts plain values itself and sends tables to read_table, which calls read again
 * for the items. The depth and a growing path text travel down with that recursion, to bound it
 * and to name the faulty item in errors.
 */
#include "scripting/lua_json.h"

#include <cmath>
#include <string>

#include "core/concurrency/interruption.h"
#include "core/errors.h"

namespace brevino {

void push_json(lua_State* L, const nlohmann::ordered_json& value) {
    // An enclosing table stays on the stack while its items are pushed, so deep nesting needs more
    // slots than Lua guarantees. Running out raises a Lua error instead of overrunning the stack.
    luaL_checkstack(L, 4, "score too deeply nested");
    switch (value.type()) {
        case nlohmann::ordered_json::value_t::null:
        case nlohmann::ordered_json::value_t::discarded:
            // A null array item leaves a hole in the Lua table, and a null object member is simply
            // missing from it.
            lua_pushnil(L);
            return;
        case nlohmann::ordered_json::value_t::boolean:
            lua_pushboolean(L, value.get<bool>());
            return;
        case nlohmann::ordered_json::value_t::number_integer:
        case nlohmann::ordered_json::value_t::number_unsigned:
            lua_pushinteger(L, value.get<lua_Integer>());
            return;
        case nlohmann::ordered_json::value_t::number_float:
            lua_pushnumber(L, value.get<double>());
            return;
        case nlohmann::ordered_json::value_t::string: {
            const auto& text = value.get_ref<const std::string&>();
            lua_pushlstring(L, text.data(), text.size());
            return;
        }
        case nlohmann::ordered_json::value_t::array: {
            lua_createtable(L, static_cast<int>(value.size()), 0);
            lua_Integer position = 1;
            for (const auto& item : value) {
                // A whole score is millions of values: the push may be
                // stopped between two of them once the run is due to halt.
                if (position % 1024 == 0) {
                    interruption_point();
                }
                push_json(L, item);
                // The item is on top and the table just below it, hence -2. The store pops the
                // item, so the table is on top again for the next one.
                lua_rawseti(L, -2, position++);
            }
            return;
        }
        case nlohmann::ordered_json::value_t::object:
        case nlohmann::ordered_json::value_t::binary:
            lua_createtable(L, 0, static_cast<int>(value.size()));
            for (const auto& [key, item] : value.items()) {
                push_json(L, item);
                lua_setfield(L, -2, key.c_str());
            }
            return;
    }
}

namespace {

constexpr int MAX_DEPTH = 64;

const char* type_name(lua_State* L, int index) {
    return lua_typename(L, lua_type(L, index));
}

nlohmann::ordered_json read(lua_State* L, int index, const std::string& what, int depth);

// Walks the table twice: first to check the keys and choose between array and object, then to
// convert the items. The index must be absolute, since both walks push onto the stack.
nlohmann::ordered_json read_table(lua_State* L, int index, const std::string& what, int depth) {
    // The outermost table has depth 0, so depth 64 is still read and 65 is refused. A table that
    // contains itself reaches this limit too, which ends the recursion.
    if (depth > MAX_DEPTH) {
        throw TypeError(what + " is nested too deeply (or contains itself)");
    }
    luaL_checkstack(L, 4, "table too deeply nested");
    // An array when the keys are exactly 1..n, counted while walking.
    const lua_Unsigned length = lua_rawlen(L, index);
    lua_Unsigned keys = 0;
    bool string_keys = false;
    lua_pushnil(L);
    while (lua_next(L, index) != 0) {
        ++keys;
        if (lua_type(L, -2) == LUA_TSTRING) {
            string_keys = true;
        } else if (!lua_isinteger(L, -2)) {
            // Removes the key and value of the unfinished walk before throwing.
            lua_pop(L, 2);
            throw TypeError(what + " has a key that is neither a string nor an array index");
        }
        lua_pop(L, 1);
    }
    // For {10, 20, 30} both counts are 3, and for an empty table both are 0, so these are arrays.
    // {10, nil, 30} has two keys but a length of 1 or 3, so it goes on to the object walk and is
    // refused there.
    if (!string_keys && keys == length) {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (lua_Unsigned position = 1; position <= length; ++position) {
            if (position % 1024 == 0) {
                interruption_point();
            }
            lua_rawgeti(L, index, static_cast<lua_Integer>(position));
            // An absolute index for the nested read, whose own pushes would shift a relative one.
            const int item = lua_gettop(L);
            // The path grows with the nesting: the field "id" of the second item is reported as
            // "argument #1 to 'f'[2].id".
            array.push_back(read(L, item, what + "[" + std::to_string(position) + "]", depth + 1));
            lua_pop(L, 1);
        }
        return array;
    }
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    lua_pushnil(L);
    while (lua_next(L, index) != 0) {
        if (lua_type(L, -2) != LUA_TSTRING) {
            lua_pop(L, 2);
            throw TypeError(what + " mixes array items and named fields");
        }
        // The key is known to be a string here. Calling lua_tostring on a number key would convert
        // it in place and confuse lua_next.
        std::string key = lua_tostring(L, -2);
        const int item = lua_gettop(L);
        object[key] = read(L, item, what + "." + key, depth + 1);
        // Pops only the value; lua_next needs the key to find the next entry.
        lua_pop(L, 1);
    }
    return object;
}

nlohmann::ordered_json read(lua_State* L, int index, const std::string& what, int depth) {
    switch (lua_type(L, index)) {
        case LUA_TNIL:
        case LUA_TNONE:
            return nullptr;
        case LUA_TBOOLEAN:
            return lua_toboolean(L, index) != 0;
        case LUA_TNUMBER: {
            if (lua_isinteger(L, index)) {
                return static_cast<std::int64_t>(lua_tointeger(L, index));
            }
            const double number = lua_tonumber(L, index);
            lua_Integer integer = 0;
            // 2.0 becomes the integer 2. 2.5 floors to 2, which differs from it, so it stays a
            // float, as does a value outside the integer range such as 1e300.
            if (lua_numbertointeger(std::floor(number), &integer) && integer == number) {
                return static_cast<std::int64_t>(integer);
            }
            return number;
        }
        case LUA_TSTRING: {
            std::size_t size = 0;
            const char* text = lua_tolstring(L, index, &size);
            // The explicit size keeps embedded zero bytes.
            return std::string(text, size);
        }
        case LUA_TTABLE:
            return read_table(L, index, what, depth);
        default:
            throw TypeError(what + " cannot be a " + type_name(L, index));
    }
}

}  // namespace

nlohmann::ordered_json json_from_lua(lua_State* L, int index, const std::string& what) {
    // A relative index such as -1 would point elsewhere after the first push, so it is made
    // absolute once, here. A missing argument reads as null.
    return read(L, lua_absindex(L, index), what, 0);
}

}  // namespace brevino
