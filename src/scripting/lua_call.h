// One call from a script into the program: reading the arguments, pushing
// the results, and the tables of functions that the bindings are built from.
//
// A binding is a plain function `int body(LuaCall&)` that reads its
// arguments, calls the program and returns the number of results it pushed.
// Anything it throws (an editor error, a wrong argument...) becomes a Lua
// error whose message is the exception's text, and is remembered in the
// script context so that the run can fail with the original error.
//
// Conventions at the boundary: arguments are numbered from 1 after `self`;
// nil (or a missing argument) means absent; fractions are texts such as
// "3/8"; events are tables with the members of the native file's event
// objects.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <lua.hpp>
#include <nlohmann/json.hpp>

#include "core/editor/editor.h"
#include "core/editor/focus.h"
#include "core/model/events.h"
#include "core/model/fraction.h"
#include "scripting/script_context.h"

namespace brevino {

class LuaCall {
  public:
    // `first` is the stack index of argument 1 (2 for methods, after self).
    LuaCall(lua_State* L, const char* name, int first) : L_(L), name_(name), first_(first) {}

    lua_State* state() const { return L_; }
    ScriptContext& context() const { return script_context(L_); }
    Editor& editor() const { return context().editor; }

    // Whether argument `n` is nil or missing.
    bool absent(int n) const;

    // Readers throw TypeError "bad argument #{n} to '{name}' ({type} expected,
    // got {type})" for a value of the wrong type. The optional forms give
    // nothing for an absent argument.
    int integer(int n) const;
    std::optional<int> optional_integer(int n) const;
    bool boolean(int n) const;
    std::optional<bool> optional_boolean(int n) const;
    std::string text(int n) const;
    std::optional<std::string> optional_text(int n) const;
    // A fraction text or an integer; std::invalid_argument for a malformed text.
    Fraction fraction(int n) const;
    std::optional<Fraction> optional_fraction(int n) const;
    // An array of integers.
    std::vector<int> integers(int n) const;
    // Any plain value (see lua_json.h).
    nlohmann::ordered_json json(int n) const;
    // One event table; a missing or empty "id" gives a new identifier.
    Event event(int n) const;
    // An array of event tables.
    std::vector<Event> events(int n) const;

    // Each pushes one value (nil for an absent optional) and returns 1.
    int push(int number) const;
    int push(bool flag) const;
    int push(const std::string& text) const;
    int push(const Fraction& value) const;
    int push(const nlohmann::ordered_json& value) const;
    int push(const Event& event) const;
    int push(const Note& note) const { return push(Event(note)); }
    int push(const Rest& rest) const { return push(Event(rest)); }
    int push(const Focus& focus) const;
    int push(const std::vector<int>& numbers) const;
    int push(const std::vector<std::string>& texts) const;
    int push(const std::vector<Event>& events) const;
    int push(const std::vector<Note>& notes) const;
    template <class T>
    int push(const std::optional<T>& value) const {
        if (!value) {
            lua_pushnil(L_);
            return 1;
        }
        return push(*value);
    }
    // Pushes several values; returns their count.
    template <class First, class... Rest>
    int results(const First& first, const Rest&... rest) const {
        int count = push(first);
        ((count += push(rest)), ...);
        return count;
    }

  private:
    int index(int n) const { return first_ + n - 1; }
    [[noreturn]] void wrong_type(int n, const char* expected) const;

    lua_State* L_;
    const char* name_;
    int first_;
};

// A function of a binding table.
struct LuaFunction {
    const char* name;
    int (*body)(LuaCall&);
};

// How the functions of a table are called.
enum class CallStyle {
    FUNCTION,  // brevino.review(...)
    METHOD,    // editor:undo(): argument 1 must be the table itself
};

// Adds each function to the table on top of the stack, wrapped so that
// exceptions become Lua errors. With METHOD, calling one without the colon
// (editor.undo()) is a TypeError that says so, naming the table by
// `table_name`.
void add_functions(lua_State* L, std::span<const LuaFunction> functions, CallStyle style,
                   const char* table_name);

}  // namespace brevino
