#include "scripting/script_context.h"

namespace brevino {

// The extra space of a state is copied into each new thread, so coroutines
// see the same context without a registry lookup on every call.
void attach_context(lua_State* L, ScriptContext* context) {
    *static_cast<ScriptContext**>(lua_getextraspace(L)) = context;
}

ScriptContext& script_context(lua_State* L) {
    return **static_cast<ScriptContext**>(lua_getextraspace(L));
}

}  // namespace brevino
