#include "scripting/run_limits.h"

#include <cstdlib>
#include <sstream>

#include "scripting/script_error.h"

namespace brevino {
namespace {

constexpr int CHECK_EVERY = 1000;

// A halt already recorded wins, so the first reason is kept; a stop request goes before a deadline
// that has also passed.
ScriptHalt due_halt(const ScriptContext& context) {
    if (context.halt != ScriptHalt::NONE) {
        return context.halt;
    }
    if (context.stop.stop_requested()) {
        return ScriptHalt::STOPPED;
    }
    if (std::chrono::steady_clock::now() >= context.deadline) {
        return ScriptHalt::TIME_LIMIT;
    }
    return ScriptHalt::NONE;
}

void check_hook(lua_State* L, lua_Debug*) {
    check_run_limits(L);
}

// Rounds up to whole units of 2^20 bytes: 1 byte gives 1 MB and 1,500,000 bytes give 2 MB.
std::string megabytes(std::size_t bytes) {
    return std::to_string((bytes + (std::size_t{1} << 20) - 1) >> 20) + " MB";
}

}  // namespace

void install_run_limits(lua_State* L) {
    // The count alone would let a loop around a slow library call (sorting,
    // case mapping of a long text) run for minutes between two checks: the
    // loop takes few instructions per call. Every call is checked as well.
    lua_sethook(L, check_hook, LUA_MASKCOUNT | LUA_MASKCALL, CHECK_EVERY);
}

void halt_run(lua_State* L, ScriptHalt halt) {
    script_context(L).halt = halt;
    // From now on this thread fails at every instruction, also after a pcall
    // or an error handler that caught the error below.
    lua_sethook(L, check_hook, LUA_MASKCOUNT, 1);
    luaL_error(L, "script stopped");
    std::abort();  // luaL_error does not return
}

void check_run_limits(lua_State* L) {
    const ScriptHalt halt = due_halt(script_context(L));
    if (halt != ScriptHalt::NONE) {
        halt_run(L, halt);
    }
}

std::exception_ptr halt_error(ScriptHalt halt, const ScriptSettings& settings) {
    switch (halt) {
        case ScriptHalt::TIME_LIMIT:
            return std::make_exception_ptr(ScriptTimeout(time_limit_text(settings.time_limit)));
        case ScriptHalt::MEMORY:
            return std::make_exception_ptr(ScriptMemoryError("The script needed more than " +
                                                             megabytes(settings.memory_limit) +
                                                             " of memory and was stopped."));
        case ScriptHalt::ANNOUNCED:
            return std::make_exception_ptr(ScriptMemoryError(
                "The script announced more than " + megabytes(settings.announce_limit) +
                " of text and was stopped."));
        case ScriptHalt::STOPPED:
        case ScriptHalt::NONE:
            break;
    }
    return std::make_exception_ptr(ScriptStopped("The script was stopped."));
}

std::string time_limit_text(std::chrono::milliseconds limit) {
    std::ostringstream text;
    text << "The script ran longer than ";
    // 30000 ms reads as 30 s, while 1500 ms stays 1500 ms.
    if (limit.count() % 1000 == 0) {
        text << limit.count() / 1000 << " s";
    } else {
        text << limit.count() << " ms";
    }
    text << " and was stopped.";
    return text.str();
}

}  // namespace brevino
