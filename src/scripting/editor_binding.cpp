/*
 * Collects the six groups of editor operations in one Lua table, each added in method style, and
 * publishes it as the global `editor`.
 */
#include "scripting/editor_methods.h"
#include "scripting/script_globals.h"

namespace brevino {

void install_editor(lua_State* L) {
    lua_newtable(L);
    for (const auto& group :
         {editor_state_methods(), editor_entry_methods(), editor_structure_methods(),
          editor_navigation_methods(), editor_attachment_methods(), editor_selection_methods()}) {
        add_functions(L, group, CallStyle::METHOD, "editor");
    }
    lua_setglobal(L, "editor");
}

}  // namespace brevino
