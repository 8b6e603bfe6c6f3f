// What the bindings of one script run share: the document's editor, the
// announce callback, the announcer, the settings, the limits of the run and
// the last error raised by a binding.
//
// The context lives on the runner's stack for the length of one run; the Lua
// state (and every coroutine of it) reaches it through its extra space.
#pragma once

#include <chrono>
#include <cstddef>
#include <exception>
#include <functional>
#include <limits>
#include <stop_token>
#include <string>

#include <lua.hpp>

#include "core/announcer/object_announcer.h"
#include "core/editor/editor.h"
#include "scripting/script_settings.h"

namespace brevino {

using AnnounceCallback = std::function<void(const std::string& message)>;

// Why a run was halted before its end.
enum class ScriptHalt {
    NONE,
    TIME_LIMIT,  // it ran past the time limit
    STOPPED,     // another thread asked it to stop
    MEMORY,      // it asked for more memory than its budget
    ANNOUNCED,   // it announced more text than one run may
};

struct ScriptContext {
    ScriptContext(Editor& editor_, AnnounceCallback announce_, const ScriptSettings& settings_,
                  std::stop_token stop_ = {})
        : editor(editor_),
          announce(std::move(announce_)),
          settings(settings_),
          announcer(settings_.language, settings_.announcements),
          deadline(std::chrono::steady_clock::now() + settings_.time_limit),
          stop(std::move(stop_)) {}

    Editor& editor;
    AnnounceCallback announce;
    const ScriptSettings& settings;
    ObjectAnnouncer announcer;
    std::chrono::steady_clock::time_point deadline;
    // Requested from any thread to stop the run at its next safe point.
    std::stop_token stop;
    // Set once the run is halted; from then on every Lua step fails.
    ScriptHalt halt = ScriptHalt::NONE;
    // The bytes the state holds and may hold; the limit is the settings'
    // once the state is set up.
    std::size_t memory_used = 0;
    std::size_t memory_limit = std::numeric_limits<std::size_t>::max();
    // Whether an allocation was refused for the limit.
    bool memory_refused = false;
    // The bytes of text announced so far: the window and the command line
    // keep them until the run ends, so they count against the memory budget.
    std::size_t announced = 0;
    // The error a binding raised last and the message the script saw for it,
    // so that the run can fail with the original error when the script lets
    // it through.
    std::exception_ptr native_error;
    std::string native_error_text;
};

// Makes `context` reachable from `L` and every thread created from it later.
void attach_context(lua_State* L, ScriptContext* context);

// The attached context; only called by bindings, which run inside a run.
ScriptContext& script_context(lua_State* L);

}  // namespace brevino
