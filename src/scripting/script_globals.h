// The globals every script finds: `editor`, `announcer`, `announce` and
// `brevino`. Each install function sets one global of `L`, whose context must
// already be attached.
#pragma once

#include <lua.hpp>

namespace brevino {

// `editor`: every public editor operation as a method (editor_methods.h).
void install_editor(lua_State* L);

// `announcer`: cursor_event(event), metadata(token), attachment(token),
// barline(kind), context([include_position]), event_name(event) of the
// context's ObjectAnnouncer over the document's editor. An event table is
// matched to the score's event by its id (std::invalid_argument "Event is not
// part of the score" when none has it), except by event_name, which names the
// table as it stands.
void install_announcer(lua_State* L);

// `announce(text)`: hands the text (any value, converted as tostring does)
// to the run's callback.
void install_announce(lua_State* L);

// `brevino`: version, api_version, language, review([language]), braille(),
// measure_order(), playback_events([options]), load(path), save(path).
void install_brevino_module(lua_State* L);

}  // namespace brevino
