// The document's ObjectAnnouncer for scripts, and `announce`.
#include <stdexcept>

#include "scripting/lua_call.h"
#include "scripting/run_limits.h"
#include "scripting/script_globals.h"

namespace brevino {
namespace {

// The score's own record of the event the table stands for: the announcer
// finds events by identity, and its numbers and positions come from the score.
Event score_event(const LuaCall& c, int n) {
    // The table is read only for its id. Changes a script made to its other fields have no effect,
    // because the record found in the score is what gets returned.
    const Event event = c.event(n);
    // The lookup runs at each call, so a table kept by a script after its event was removed finds
    // nothing here and ends in the exception.
    const std::optional<Event> found = c.editor().event_by_id(event.id());
    if (!found) {
        throw std::invalid_argument("Event is not part of the score");
    }
    return *found;
}

constexpr LuaFunction FUNCTIONS[] = {
    {"cursor_event",
     [](LuaCall& c) {
         // A number left out by the script counts as argument 1 missing, and score_event must
         // succeed before the announcer is asked. By contrast, event_name below takes the
         // converted table without looking it up in the score.
         return c.push(c.context().announcer.cursor_event(c.editor(), score_event(c, 1)));
     }},
    {"metadata",
     [](LuaCall& c) { return c.push(c.context().announcer.metadata(c.editor(), c.text(1))); }},
    {"attachment",
     [](LuaCall& c) { return c.push(c.context().announcer.attachment(c.editor(), c.text(1))); }},
    {"barline",
     [](LuaCall& c) { return c.push(c.context().announcer.barline(c.editor(), c.text(1))); }},
    {"context",
     [](LuaCall& c) {
         // Calling without an argument means true; only an explicit false turns the flag off.
         return c.push(
             c.context().announcer.context(c.editor(), c.optional_boolean(1).value_or(true)));
     }},
    {"event_name",
     [](LuaCall& c) { return c.push(c.context().announcer._event_name(c.event(1))); }},
};

// Announced text is kept by the window and the command line until the run
// ends: it counts against the memory budget, and one run may announce only
// so much.
int announce(LuaCall& c) {
    std::size_t size = 0;
    const char* text = luaL_tolstring(c.state(), 1, &size);
    ScriptContext& context = c.context();
    if (context.announced + size > context.settings.announce_limit) {
        halt_run(c.state(), ScriptHalt::ANNOUNCED);
    }
    if (context.memory_used + context.announced + size > context.memory_limit) {
        halt_run(c.state(), ScriptHalt::MEMORY);
    }
    context.announced += size;
    context.announce(std::string(text, size));
    return 0;
}

constexpr LuaFunction ANNOUNCE = {"announce", announce};

}  // namespace

void install_announcer(lua_State* L) {
    lua_newtable(L);
    add_functions(L, FUNCTIONS, CallStyle::METHOD, "announcer");
    lua_setglobal(L, "announcer");
}

// Only the function itself is wanted as a global, so the table is a temporary holder: its field is
// copied out, published, and the table popped to leave the stack as it was.
void install_announce(lua_State* L) {
    lua_newtable(L);
    add_functions(L, std::span(&ANNOUNCE, 1), CallStyle::FUNCTION, "announce");
    lua_getfield(L, -1, "announce");
    lua_setglobal(L, "announce");
    lua_pop(L, 1);
}

}  // namespace brevino
