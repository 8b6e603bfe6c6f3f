/*
 * Carries values between Lua's stack and the program for one call from a script. add_functions
 * wraps a binding table's entries as Lua closures; when a script calls one, call_function finds
 * the entry through its upvalues, builds a LuaCall and runs the body. The body reads arguments
 * with the readers, which throw on a wrong type, and hands results back through the push
 * overloads. Tables and events pass through ordered_json in both directions. An exception from the
 * body is stored in the script context before the Lua error is raised.
 */
#include "scripting/lua_call.h"

#include <exception>

#include "core/concurrency/interruption.h"
#include "core/errors.h"
#include "io/native/native_format.h"
#include "scripting/fraction_text.h"
#include "scripting/lua_json.h"
#include "scripting/run_limits.h"

namespace brevino {

bool LuaCall::absent(int n) const {
    return lua_isnoneornil(L_, index(n));
}

// The number in the message is the script's own count, while index(n) finds the stack slot: for a
// method, argument 1 sits in slot 2. A missing argument is reported as "got no value".
void LuaCall::wrong_type(int n, const char* expected) const {
    throw TypeError("bad argument #" + std::to_string(n) + " to '" + name_ + "' (" + expected +
                    " expected, got " + luaL_typename(L_, index(n)) + ")");
}

int LuaCall::integer(int n) const {
    int valid = 0;
    const lua_Integer value = lua_tointegerx(L_, index(n), &valid);
    // lua_tointegerx also converts numeric strings, so the type check is what turns "3" away. A
    // float with an integral value passes: 3.0 reads as 3, while 3.5 is refused.
    if (!valid || lua_type(L_, index(n)) != LUA_TNUMBER) {
        wrong_type(n, "integer");
    }
    // Lua integers are 64 bits wide, so the range is tested before the cast narrows the value to
    // int.
    if (value < INT32_MIN || value > INT32_MAX) {
        throw std::invalid_argument("bad argument #" + std::to_string(n) + " to '" + name_ +
                                    "' (number out of range)");
    }
    return static_cast<int>(value);
}

std::optional<int> LuaCall::optional_integer(int n) const {
    // Absence is tested first because integer() throws on nil. A value that is present but of the
    // wrong type still throws.
    return absent(n) ? std::nullopt : std::optional<int>(integer(n));
}

bool LuaCall::boolean(int n) const {
    if (lua_type(L_, index(n)) != LUA_TBOOLEAN) {
        wrong_type(n, "boolean");
    }
    return lua_toboolean(L_, index(n)) != 0;
}

std::optional<bool> LuaCall::optional_boolean(int n) const {
    return absent(n) ? std::nullopt : std::optional<bool>(boolean(n));
}

std::string LuaCall::text(int n) const {
    // Numbers are refused instead of converted, since lua_tolstring would change a number into a
    // string in its stack slot.
    if (lua_type(L_, index(n)) != LUA_TSTRING) {
        wrong_type(n, "string");
    }
    std::size_t size = 0;
    const char* data = lua_tolstring(L_, index(n), &size);
    // The length is passed along so that text with embedded zero bytes is copied whole.
    return std::string(data, size);
}

std::optional<std::string> LuaCall::optional_text(int n) const {
    return absent(n) ? std::nullopt : std::optional<std::string>(text(n));
}

Fraction LuaCall::fraction(int n) const {
    // Only Lua's integer subtype is taken as a number. A float such as 0.5, or even 2.0, falls
    // through to the type error, so no inexact value becomes a fraction.
    if (lua_isinteger(L_, index(n))) {
        return Fraction(lua_tointeger(L_, index(n)));
    }
    if (lua_type(L_, index(n)) != LUA_TSTRING) {
        wrong_type(n, "fraction text");
    }
    return parse_fraction_text(text(n));
}

std::optional<Fraction> LuaCall::optional_fraction(int n) const {
    return absent(n) ? std::nullopt : std::optional<Fraction>(fraction(n));
}

std::vector<int> LuaCall::integers(int n) const {
    const nlohmann::ordered_json value = json(n);
    std::vector<int> numbers;
    if (!value.is_array()) {
        wrong_type(n, "array of integers");
    }
    for (const auto& item : value) {
        // Integral floats were already made integers by json(), so {1, 2.0} passes and {1, 2.5} is
        // refused. The error names the whole argument, not the item.
        if (!item.is_number_integer()) {
            wrong_type(n, "array of integers");
        }
        numbers.push_back(item.get<int>());
    }
    return numbers;
}

nlohmann::ordered_json LuaCall::json(int n) const {
    return json_from_lua(L_, index(n), "argument #" + std::to_string(n) + " to '" + name_ + "'");
}

namespace {

// Takes the data by value because it may add a member. Data that is not an object goes on
// unchanged, and event_from_dict has to deal with it.
Event event_from_table(nlohmann::ordered_json data, const std::string& place) {
    // Scripts build events without identifiers; the editor gives new ones.
    if (data.is_object() && (!data.contains("id") || data["id"].is_null())) {
        data["id"] = "";
    }
    return event_from_dict(data, place);
}

}  // namespace

Event LuaCall::event(int n) const {
    if (lua_type(L_, index(n)) != LUA_TTABLE) {
        wrong_type(n, "event table");
    }
    return event_from_table(json(n), "argument #" + std::to_string(n) + " to '" + name_ + "'");
}

std::vector<Event> LuaCall::events(int n) const {
    const nlohmann::ordered_json value = json(n);
    // An empty table arrives as an empty array and gives no events; a missing argument arrives as
    // null and is refused here.
    if (!value.is_array()) {
        wrong_type(n, "array of event tables");
    }
    std::vector<Event> events;
    for (std::size_t item = 0; item < value.size(); ++item) {
        interruption_point();
        // Items are counted from 1 in the message, as in Lua: value[2] is reported as "event 3".
        events.push_back(event_from_table(
            value[item], "event " + std::to_string(item + 1) + " of '" + name_ + "'"));
    }
    return events;
}

int LuaCall::push(int number) const {
    lua_pushinteger(L_, number);
    return 1;
}

int LuaCall::push(bool flag) const {
    lua_pushboolean(L_, flag);
    return 1;
}

int LuaCall::push(const std::string& text) const {
    lua_pushlstring(L_, text.data(), text.size());
    return 1;
}

int LuaCall::push(const Fraction& value) const {
    // Goes to the script as text, the form that fraction() reads back, so no precision is lost in
    // a float.
    return push(value.str());
}

int LuaCall::push(const nlohmann::ordered_json& value) const {
    push_json(L_, value);
    return 1;
}

int LuaCall::push(const Event& event) const {
    return push(event_to_dict(event));
}

int LuaCall::push(const Focus& focus) const {
    if (const auto* token = std::get_if<std::string>(&focus)) {
        return push(*token);
    }
    return push(std::get<Event>(focus));
}

int LuaCall::push(const std::vector<int>& numbers) const {
    return push(nlohmann::ordered_json(numbers));
}

int LuaCall::push(const std::vector<std::string>& texts) const {
    return push(nlohmann::ordered_json(texts));
}

int LuaCall::push(const std::vector<Event>& events) const {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const Event& event : events) {
        // Converting a long list takes time before anything reaches Lua, so the run can be halted
        // here as well as later in push_json.
        interruption_point();
        items.push_back(event_to_dict(event));
    }
    return push(items);
}

int LuaCall::push(const std::vector<Note>& notes) const {
    // Copies the notes into events so that they take the same path, with the same interruption
    // points, as an event list.
    return push(std::vector<Event>(notes.begin(), notes.end()));
}

namespace {

// Runs the binding. C++ exceptions must not cross Lua's frames unconverted,
// and Lua's own errors (thrown by the C++ build of Lua as its private type)
// must pass through untouched, so only std::exception is caught here and the
// Lua error is raised after the handler has finished.
int call_function(lua_State* L) {
    // The upvalues follow the order in which add_functions pushes them: function entry, method
    // flag, the table, the table's name.
    const auto* function = static_cast<const LuaFunction*>(lua_touserdata(L, lua_upvalueindex(1)));
    const bool method = lua_toboolean(L, lua_upvalueindex(2)) != 0;
    std::exception_ptr failure;
    std::string text;
    try {
        // With a colon call, slot 1 holds the table itself. Without it, slot 1 is missing or holds
        // the first real argument, so the raw comparison fails; being raw, it runs no metamethod.
        if (method && !lua_rawequal(L, 1, lua_upvalueindex(3))) {
            throw TypeError(std::string("'") + function->name +
                            "' is a method: call it with a colon, as in " +
                            lua_tostring(L, lua_upvalueindex(4)) + ":" + function->name + "(...)");
        }
        LuaCall call(L, function->name, method ? 2 : 1);
        // Long editor work (a paste of many events) stops at its next
        // interruption point once the run is due to halt; the Lua error
        // unwinds the editor, and the runner restores it.
        const InterruptionScope interruptible([L] { check_run_limits(L); });
        // The body's return value tells Lua how many values on top of the stack are results, so it
        // must match what was pushed.
        return function->body(call);
    } catch (const std::exception& error) {
        failure = std::current_exception();
        text = error.what();
    }
    ScriptContext& context = script_context(L);
    // Stored before lua_error, which does not return. The script sees only the text, while the
    // context keeps the exception itself.
    context.native_error = failure;
    context.native_error_text = text;
    lua_pushlstring(L, text.data(), text.size());
    failure = nullptr;
    text.clear();
    return lua_error(L);
}

}  // namespace

void add_functions(lua_State* L, std::span<const LuaFunction> functions, CallStyle style,
                   const char* table_name) {
    // Taken as an absolute index because the pushes below move the top. The stack is back at this
    // height after the loop.
    const int table = lua_gettop(L);
    for (const LuaFunction& function : functions) {
        // Only the address is stored, so the array behind the span must outlive the Lua state.
        lua_pushlightuserdata(L, const_cast<LuaFunction*>(&function));
        lua_pushboolean(L, style == CallStyle::METHOD);
        lua_pushvalue(L, table);
        lua_pushstring(L, table_name);
        // Pops the four upvalues and leaves the closure, which lua_setfield then pops into the
        // table.
        lua_pushcclosure(L, call_function, 4);
        lua_setfield(L, table, function.name);
    }
}

}  // namespace brevino
