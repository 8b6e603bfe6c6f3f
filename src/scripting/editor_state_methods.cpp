// The editor's state as tables: score, cursor, input state, selection, the
// current staff, voice and measure, positions in time and the history.
#include <algorithm>

#include "core/errors.h"
#include "io/native/native_format.h"
#include "scripting/editor_methods.h"
#include "scripting/fraction_text.h"

namespace brevino {
namespace {

using Json = nlohmann::ordered_json;

// These overloads turn an unset value into null and keep a set one, so an empty string or a 0
// stays distinct from "not set".
Json optional_json(const std::optional<std::string>& value) {
    return value ? Json(*value) : Json(nullptr);
}

Json optional_json(const std::optional<int>& value) {
    return value ? Json(*value) : Json(nullptr);
}

// Fractions are given as text, which keeps them exact where a floating-point number could not hold
// a value such as 1/3.
Json optional_json(const std::optional<Fraction>& value) {
    return value ? Json(value->str()) : Json(nullptr);
}

// The keys and value types must match those read by cursor_from_json, so that a table obtained
// from `cursor` can be handed back to `set_cursor`. A field added to one belongs in the other too.
Json cursor_json(const Cursor& cursor) {
    return Json{{"staff", cursor.staff},
                {"voice", cursor.voice},
                {"measure", cursor.measure},
                {"insertion_index", cursor.insertion_index},
                {"metadata_position", optional_json(cursor.metadata_position)},
                {"boundary_event", optional_json(cursor.boundary_event)},
                {"after_boundary_event", optional_json(cursor.after_boundary_event)},
                {"auto_advanced_after_insert", cursor.auto_advanced_after_insert}};
}

// One member of a cursor table, checked for its type; absent when missing.
template <class T>
std::optional<T> member(const Json& table, const char* key,
                        bool (Json::*is_type)() const noexcept) {
    // A null counts as missing. The unset fields that cursor_json writes as null are therefore
    // read back as unset and do not fail the type check.
    const auto found = table.find(key);
    if (found == table.end() || found->is_null()) {
        return std::nullopt;
    }
    // The caller passes the JSON test to apply as a member function pointer. It runs before the
    // conversion because get<int> would accept 1.5 and cut it to 1.
    if (!((*found).*is_type)()) {
        throw TypeError(std::string("Cursor field \"") + key + "\" has the wrong type");
    }
    return found->get<T>();
}

// Builds a complete cursor from the table alone, without looking at the current one. Missing
// fields become 0, false or unset: {measure = 3} means staff 0, voice 0, measure 3, insertion
// index 0. Unknown keys are ignored, and indices are not compared with the score here.
Cursor cursor_from_json(const Json& table) {
    // An empty Lua table may arrive as an empty array, so that is allowed and yields the default
    // cursor. A missing argument is refused, unlike in playback_options.
    if (!table.is_object() && !(table.is_array() && table.empty())) {
        throw TypeError("bad argument #1 to 'set_cursor' (cursor table expected)");
    }
    // Replaces the empty array by an empty object, so that the lookups by key below work on one
    // kind of value.
    const Json fields = table.is_object() ? table : Json::object();
    Cursor cursor;
    cursor.staff = member<int>(fields, "staff", &Json::is_number_integer).value_or(0);
    cursor.voice = member<int>(fields, "voice", &Json::is_number_integer).value_or(0);
    cursor.measure = member<int>(fields, "measure", &Json::is_number_integer).value_or(0);
    cursor.insertion_index =
        member<int>(fields, "insertion_index", &Json::is_number_integer).value_or(0);
    // No default is filled in for these three fields, because unset differs from any value: a
    // metadata position of 0 is a position, a missing one is none.
    cursor.metadata_position = member<int>(fields, "metadata_position", &Json::is_number_integer);
    cursor.boundary_event = member<std::string>(fields, "boundary_event", &Json::is_string);
    cursor.after_boundary_event =
        member<std::string>(fields, "after_boundary_event", &Json::is_string);
    cursor.auto_advanced_after_insert =
        member<bool>(fields, "auto_advanced_after_insert", &Json::is_boolean).value_or(false);
    return cursor;
}

// The duration is reported by name, whereas set_duration reads an integer, so this field cannot
// simply be passed back to it.
Json input_json(const InputState& input) {
    return Json{{"duration", duration_name(input.duration)},
                {"dotted", input.dotted},
                {"accidental", input.accidental},
                {"tuplet_actual", input.tuplet_actual},
                {"tuplet_normal", input.tuplet_normal},
                {"base_octave", input.base_octave},
                {"chord_mode", input.chord_mode},
                {"overwrite_mode", input.overwrite_mode}};
}

// Reports the ids of the selected events rather than the events themselves. Nothing selected gives
// an empty list, and the other fields are null where unset.
Json selection_json(const Selection& selection) {
    std::vector<std::string> ids(selection.selected_event_ids.begin(),
                                 selection.selected_event_ids.end());
    // Sorting makes the list depend only on which events are selected, not on the container's
    // order. It is text order, not score order: "e10" comes before "e2".
    std::sort(ids.begin(), ids.end());
    return Json{{"selected_event_ids", ids},
                {"anchor", optional_json(selection.anchor)},
                {"extent", optional_json(selection.extent)},
                {"unit", optional_json(selection.unit)},
                {"scope", optional_json(selection.scope)},
                {"staff", optional_json(selection.staff)}};
}

// The tables describe the state at the moment of the call; later edits do not update them. Where
// an optional index is read, a missing one is passed on as unset for the editor to interpret.
constexpr LuaFunction METHODS[] = {
    {"score", [](LuaCall& c) { return c.push(score_to_dict(c.editor().score())); }},
    {"cursor", [](LuaCall& c) { return c.push(cursor_json(c.editor().cursor())); }},
    {"set_cursor",
     [](LuaCall& c) {
         // The table is converted completely before the editor is called, so a field of the wrong
         // type raises its error while the cursor is still unchanged.
         c.editor().set_cursor(cursor_from_json(c.json(1)));
         return 0;
     }},
    {"input", [](LuaCall& c) { return c.push(input_json(c.editor().input())); }},
    {"selection", [](LuaCall& c) { return c.push(selection_json(c.editor().selection())); }},
    {"clear_selection",
     [](LuaCall& c) {
         c.editor().clear_selection();
         return 0;
     }},
    {"staff", [](LuaCall& c) { return c.push(staff_to_dict(c.editor().staff())); }},
    {"voice", [](LuaCall& c) { return c.push(voice_to_dict(c.editor().voice())); }},
    {"measure", [](LuaCall& c) { return c.push(measure_to_dict(c.editor().measure())); }},
    {"event_to_right", [](LuaCall& c) { return c.push(c.editor().event_to_right()); }},
    {"event_to_left", [](LuaCall& c) { return c.push(c.editor().event_to_left()); }},
    {"position_in_measure",
     [](LuaCall& c) { return c.push(c.editor().position_in_measure(c.optional_integer(1))); }},
    {"display_position",
     [](LuaCall& c) {
         // Gives two Lua results, the measure number and then the offset, instead of a table.
         const DisplayPosition position = c.editor().display_position();
         return c.results(position.measure_number, position.offset);
     }},
    {"undo", [](LuaCall& c) { return c.push(c.editor().undo()); }},
    {"redo", [](LuaCall& c) { return c.push(c.editor().redo()); }},
    {"undo_depth", [](LuaCall& c) { return c.push(static_cast<int>(c.editor().undo_depth())); }},
    {"redo_depth", [](LuaCall& c) { return c.push(static_cast<int>(c.editor().redo_depth())); }},
    {"active_clef",
     [](LuaCall& c) { return c.push(c.editor().active_clef(c.optional_integer(1))); }},
    {"active_key_signature",
     [](LuaCall& c) { return c.push(c.editor().active_key_signature(c.optional_integer(1))); }},
};

}  // namespace

// The view covers a constexpr array of static lifetime, so it stays usable after the return.
std::span<const LuaFunction> editor_state_methods() {
    return METHODS;
}

}  // namespace brevino
