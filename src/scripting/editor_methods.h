// The editor's public operations as methods of the script's `editor` table,
// under the operations' own names and with their argument order, grouped as
// the editor groups them. Defaults are the editor's; see lua_call.h for how
// values cross the boundary.
#pragma once

#include <span>

#include "scripting/lua_call.h"

namespace brevino {

// score, cursor, set_cursor, input, selection, clear_selection, staff, voice,
// measure, event_to_right, event_to_left, position_in_measure,
// display_position (two results), undo, redo, undo_depth, redo_depth,
// active_clef, active_key_signature.
std::span<const LuaFunction> editor_state_methods();

// The input state (set_duration ... cancel_pending_input) and note entry
// (insert_pitch, insert_rest).
std::span<const LuaFunction> editor_entry_methods();

// Measure settings, staves, voices and measures.
std::span<const LuaFunction> editor_structure_methods();

// Cursor moves and event_by_id.
std::span<const LuaFunction> editor_navigation_methods();

// Attachments, focused deletion and transposition.
std::span<const LuaFunction> editor_attachment_methods();

// Selection, clipboard and range deletion.
std::span<const LuaFunction> editor_selection_methods();

}  // namespace brevino
