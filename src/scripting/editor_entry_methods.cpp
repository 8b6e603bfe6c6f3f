// The input state that shapes the next note, and note entry.
#include "scripting/editor_methods.h"

namespace brevino {
namespace {

// Entries ending in `return 0` give the script no result; the others push what the editor returns.
// A missing argument of set_chord_mode is passed on as unset, leaving its meaning to the editor.
constexpr LuaFunction METHODS[] = {
    {"set_duration",
     [](LuaCall& c) {
         c.editor().set_duration(c.integer(1));
         return 0;
     }},
    {"toggle_dot",
     [](LuaCall& c) {
         c.editor().toggle_dot();
         return 0;
     }},
    {"set_accidental",
     [](LuaCall& c) {
         c.editor().set_accidental(c.integer(1));
         return 0;
     }},
    {"set_tuplet",
     [](LuaCall& c) {
         // Both numbers default to 1 independently: no arguments give 1 and 1, a plain ratio
         // without effect, but a single 3 gives 3 and 1, not 3 and 2.
         c.editor().set_tuplet(c.optional_integer(1).value_or(1),
                               c.optional_integer(2).value_or(1));
         return 0;
     }},
    {"shift_base_octave",
     [](LuaCall& c) {
         c.editor().shift_base_octave(c.integer(1));
         return 0;
     }},
    {"set_chord_mode",
     [](LuaCall& c) { return c.push(c.editor().set_chord_mode(c.optional_boolean(1))); }},
    {"toggle_overwrite_mode",
     [](LuaCall& c) { return c.push(c.editor().toggle_overwrite_mode()); }},
    {"cancel_pending_input", [](LuaCall& c) { return c.push(c.editor().cancel_pending_input()); }},
    {"insert_pitch",
     [](LuaCall& c) {
         // The pitch text is required; a missing second argument is passed as 0.
         return c.push(c.editor().insert_pitch(c.text(1), c.optional_integer(2).value_or(0)));
     }},
    {"insert_rest", [](LuaCall& c) { return c.push(c.editor().insert_rest()); }},
};

}  // namespace

// Refers to static storage, so the span remains valid after the return.
std::span<const LuaFunction> editor_entry_methods() {
    return METHODS;
}

}  // namespace brevino
