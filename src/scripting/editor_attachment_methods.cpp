// Attachments of notes, deletion of the focused object and transposition.
#include "scripting/editor_methods.h"

namespace brevino {
namespace {

// The lambdas capture nothing, which lets them be stored as plain functions in a constant table;
// they reach the editor through the call object. Arguments are read before the editor's method
// runs.
constexpr LuaFunction METHODS[] = {
    {"toggle_tie", [](LuaCall& c) { return c.push(c.editor().toggle_tie()); }},
    {"insert_tied_continuation",
     [](LuaCall& c) { return c.push(c.editor().insert_tied_continuation()); }},
    {"toggle_slur",
     [](LuaCall& c) {
         // Scripts get two results: the note, then the name of the slur state.
         const SlurResult result = c.editor().toggle_slur();
         return c.results(result.note, std::string(slur_state_name(result.state)));
     }},
    {"toggle_slur_on_selection",
     [](LuaCall& c) {
         // Same pair as `toggle_slur`, but the first result holds the notes of the selection.
         const SelectionSlurResult result = c.editor().toggle_slur_on_selection();
         return c.results(result.notes, std::string(slur_state_name(result.state)));
     }},
    {"add_dynamic", [](LuaCall& c) { return c.push(c.editor().add_dynamic(c.text(1))); }},
    {"toggle_articulation",
     [](LuaCall& c) { return c.push(c.editor().toggle_articulation(c.text(1))); }},
    {"toggle_ornament", [](LuaCall& c) { return c.push(c.editor().toggle_ornament(c.text(1))); }},
    {"set_chord_symbol", [](LuaCall& c) { return c.push(c.editor().set_chord_symbol(c.text(1))); }},
    {"set_text", [](LuaCall& c) { return c.push(c.editor().set_text(c.text(1))); }},
    {"set_lyric", [](LuaCall& c) { return c.push(c.editor().set_lyric(c.text(1))); }},
    {"delete_focused_object",
     [](LuaCall& c) { return c.push(c.editor().delete_focused_object()); }},
    {"transpose_selection",
     [](LuaCall& c) { return c.push(c.editor().transpose_selection(c.integer(1))); }},
};

}  // namespace

// The span refers to the static table without copying it, so it stays valid for the whole program.
std::span<const LuaFunction> editor_attachment_methods() {
    return METHODS;
}

}  // namespace brevino
