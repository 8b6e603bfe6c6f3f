// Score structure: measure settings, staves, voices and measures.
#include <algorithm>

#include "core/errors.h"
#include "io/native/native_format.h"
#include "scripting/editor_methods.h"

namespace brevino {
namespace {

// A table of pitch keys and MIDI keys ({["c4"] = 36}), in key order so that
// the stored map does not depend on Lua's table order.
std::optional<PercussionMap> optional_percussion_map(const LuaCall& c, int n) {
    // A missing or nil argument gives nullopt, while an empty table gives an empty map, so the
    // editor receives the two as different values.
    if (c.absent(n)) {
        return std::nullopt;
    }
    const nlohmann::ordered_json table = c.json(n);
    PercussionMap map;
    // json() reads an empty Lua table as an empty array, since nothing marks it as an object;
    // without this case `{}` would fail the object check below.
    if (table.is_array() && table.empty()) {
        return map;
    }
    if (!table.is_object()) {
        throw TypeError("bad argument #" + std::to_string(n) +
                        " to 'set_staff_notation' (table of MIDI keys by pitch expected)");
    }
    for (const auto& [key, value] : table.items()) {
        // An integral float passes, because json() has already turned 36.0 into 36; 36.5 or a text
        // throws.
        if (!value.is_number_integer()) {
            throw TypeError("Percussion map entry \"" + key + "\" must be an integer");
        }
        map.emplace_back(key, value.get<int>());
    }
    std::sort(map.begin(), map.end());
    return map;
}

// Each lambda captures nothing, so it converts to the plain `body` pointer of LuaFunction. The
// number it returns is the number of results left on the Lua stack: 0 for the setters, 1 where
// push() is used.
constexpr LuaFunction METHODS[] = {
    {"set_time_signature",
     [](LuaCall& c) {
         c.editor().set_time_signature(c.integer(1), c.integer(2));
         return 0;
     }},
    {"set_pickup",
     [](LuaCall& c) {
         c.editor().set_pickup(c.optional_fraction(1));
         return 0;
     }},
    {"set_barline",
     [](LuaCall& c) {
         c.editor().set_barline(c.text(1));
         return 0;
     }},
    {"set_navigation_marker",
     [](LuaCall& c) {
         c.editor().set_navigation_marker(c.text(1));
         return 0;
     }},
    {"set_navigation_jump",
     [](LuaCall& c) {
         c.editor().set_navigation_jump(c.text(1));
         return 0;
     }},
    {"set_volta_numbers",
     [](LuaCall& c) {
         c.editor().set_volta_numbers(c.integers(1));
         return 0;
     }},
    {"set_clef",
     [](LuaCall& c) {
         c.editor().set_clef(c.text(1));
         return 0;
     }},
    {"set_key_signature",
     [](LuaCall& c) {
         c.editor().set_key_signature(c.integer(1));
         return 0;
     }},
    {"add_staff",
     [](LuaCall& c) {
         return c.push(staff_to_dict(c.editor().add_staff(c.text(1), c.optional_integer(2))));
     }},
    {"move_staff", [](LuaCall& c) { return c.push(c.editor().move_staff(c.integer(1))); }},
    {"remove_staff", [](LuaCall& c) { return c.push(c.editor().remove_staff()); }},
    {"add_voice",
     [](LuaCall& c) {
         // Each argument has its own default, so a script can pass nil first and still give the
         // second.
         return c.push(voice_to_dict(c.editor().add_voice(c.optional_text(1).value_or("below"),
                                                          c.optional_text(2).value_or("auto"))));
     }},
    {"remove_voice", [](LuaCall& c) { return c.push(c.editor().remove_voice()); }},
    {"set_staff_name",
     [](LuaCall& c) {
         c.editor().set_staff_name(c.text(1));
         return 0;
     }},
    {"set_staff_instrument",
     [](LuaCall& c) {
         c.editor().set_staff_instrument(c.integer(1), c.optional_text(2).value_or("cs"));
         return 0;
     }},
    {"set_staff_transposition",
     [](LuaCall& c) {
         c.editor().set_staff_transposition(c.integer(1));
         return 0;
     }},
    {"set_staff_notation",
     [](LuaCall& c) {
         // integers() has no optional form, so absence is tested here. `{}` gives a present but
         // empty tuning, nil gives none.
         std::optional<std::vector<int>> tuning;
         if (!c.absent(3)) {
             tuning = c.integers(3);
         }
         // The arguments are all read before the editor is called, so a wrong type in one of them
         // throws with nothing changed.
         c.editor().set_staff_notation(c.optional_text(1), c.optional_boolean(2), tuning,
                                       optional_percussion_map(c, 4));
         return 0;
     }},
    {"insert_measure",
     [](LuaCall& c) {
         return c.push(c.editor().insert_measure(c.optional_boolean(1).value_or(true)));
     }},
    {"delete_measure", [](LuaCall& c) { return c.push(c.editor().delete_measure()); }},
};

}  // namespace

std::span<const LuaFunction> editor_structure_methods() {
    // The array has static storage, so the span stays valid; add_functions() keeps the addresses
    // of its entries in Lua closures.
    return METHODS;
}

}  // namespace brevino
