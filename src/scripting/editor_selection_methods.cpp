// Selection, the clipboard's paste and range deletion.
#include "scripting/editor_methods.h"

namespace brevino {
namespace {

// paste_events takes its events from the script's argument, not from a stored clipboard. A script
// keeps them itself, for example from an earlier selected_events call.
constexpr LuaFunction METHODS[] = {
    {"extend_selection_by_event",
     [](LuaCall& c) {
         // The first argument has no default and must be given. The flag may be left out and then
         // counts as false, as in extend_selection_by_measure.
         return c.push(c.editor().extend_selection_by_event(c.integer(1),
                                                            c.optional_boolean(2).value_or(false)));
     }},
    {"extend_selection_by_measure",
     [](LuaCall& c) {
         return c.push(c.editor().extend_selection_by_measure(
             c.integer(1), c.optional_boolean(2).value_or(false)));
     }},
    {"select_all", [](LuaCall& c) { return c.push(c.editor().select_all()); }},
    {"select_voice", [](LuaCall& c) { return c.push(c.editor().select_voice()); }},
    {"select_staff", [](LuaCall& c) { return c.push(c.editor().select_staff()); }},
    {"selected_events", [](LuaCall& c) { return c.push(c.editor().selected_events()); }},
    {"paste_events", [](LuaCall& c) { return c.push(c.editor().paste_events(c.events(1))); }},
    {"delete_selected", [](LuaCall& c) { return c.push(c.editor().delete_selected()); }},
    {"delete_back", [](LuaCall& c) { return c.push(c.editor().delete_back()); }},
    {"delete_forward", [](LuaCall& c) { return c.push(c.editor().delete_forward()); }},
};

}  // namespace

// The array behind the span has static lifetime, so the view can outlive this call. A new
// operation needs only an entry in the table above, as the span takes its length from the array.
std::span<const LuaFunction> editor_selection_methods() {
    return METHODS;
}

}  // namespace brevino
