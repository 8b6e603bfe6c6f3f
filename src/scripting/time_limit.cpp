#include "scripting/time_limit.h"

#include <sstream>

#include "scripting/script_context.h"

namespace brevino {
namespace {

constexpr int CHECK_EVERY = 1000;

void check_deadline(lua_State* L, lua_Debug*) {
    ScriptContext& context = script_context(L);
    if (!context.stopped && std::chrono::steady_clock::now() < context.deadline) {
        return;
    }
    context.stopped = true;
    // From now on this thread fails at every instruction, also after a pcall
    // that caught the error below.
    lua_sethook(L, check_deadline, LUA_MASKCOUNT, 1);
    luaL_error(L, "script stopped: time limit exceeded");
}

}  // namespace

void install_time_limit(lua_State* L) {
    lua_sethook(L, check_deadline, LUA_MASKCOUNT, CHECK_EVERY);
}

std::string time_limit_text(std::chrono::milliseconds limit) {
    std::ostringstream text;
    text << "The script ran longer than ";
    if (limit.count() % 1000 == 0) {
        text << limit.count() / 1000 << " s";
    } else {
        text << limit.count() << " ms";
    }
    text << " and was stopped.";
    return text.str();
}

}  // namespace brevino
