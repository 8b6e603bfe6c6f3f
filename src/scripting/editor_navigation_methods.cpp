// Cursor moves. A move's result is the focused event (a table), the token of
// a focused object (a string) or nil when there is nothing further.
#include "scripting/editor_methods.h"

namespace brevino {
namespace {

constexpr LuaFunction METHODS[] = {
    {"move_left", [](LuaCall& c) { return c.push(c.editor().move_left()); }},
    {"move_right", [](LuaCall& c) { return c.push(c.editor().move_right()); }},
    {"move_measure_start", [](LuaCall& c) { return c.push(c.editor().move_measure_start()); }},
    {"move_measure_end",
     [](LuaCall& c) {
         c.editor().move_measure_end();
         return 0;
     }},
    {"move_score_start", [](LuaCall& c) { return c.push(c.editor().move_score_start()); }},
    {"move_score_end",
     [](LuaCall& c) {
         c.editor().move_score_end();
         return 0;
     }},
    {"move_measure", [](LuaCall& c) { return c.push(c.editor().move_measure(c.integer(1))); }},
    {"switch_voice",
     [](LuaCall& c) {
         c.editor().switch_voice(c.integer(1));
         return 0;
     }},
    {"switch_staff",
     [](LuaCall& c) {
         c.editor().switch_staff(c.integer(1));
         return 0;
     }},
    {"event_by_id", [](LuaCall& c) { return c.push(c.editor().event_by_id(c.text(1))); }},
};

}  // namespace

std::span<const LuaFunction> editor_navigation_methods() {
    return METHODS;
}

}  // namespace brevino
