// What the bindings of one script run share: the document's editor, the
// announce callback, the announcer, the settings, the time limit and the last
// error raised by a binding.
//
// The context lives on the runner's stack for the length of one run; the Lua
// state (and every coroutine of it) reaches it through its extra space.
#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <string>

#include <lua.hpp>

#include "core/announcer/object_announcer.h"
#include "core/editor/editor.h"
#include "scripting/script_settings.h"

namespace brevino {

using AnnounceCallback = std::function<void(const std::string& message)>;

struct ScriptContext {
    ScriptContext(Editor& editor_, AnnounceCallback announce_, const ScriptSettings& settings_)
        : editor(editor_),
          announce(std::move(announce_)),
          settings(settings_),
          announcer(settings_.language, settings_.announcements),
          deadline(std::chrono::steady_clock::now() + settings_.time_limit) {}

    Editor& editor;
    AnnounceCallback announce;
    const ScriptSettings& settings;
    ObjectAnnouncer announcer;
    std::chrono::steady_clock::time_point deadline;
    // Set once the deadline has passed; from then on every Lua step fails.
    bool stopped = false;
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
