/*
 * Lists, labels and runs the Lua files of one directory. A run publishes its stop source under a
 * mutex, keeps a copy of the editor and hands over to run_in, which builds a fresh Lua state,
 * loads the source and calls it. Failures leave run_in as C++ exceptions, and run puts the copy
 * back before passing them on. Meanwhile request_stop can reach the run from another thread
 * through the published pointer.
 */
#include "scripting/script_runner.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include <utf8proc.h>

#include "core/files/utf8_path.h"
#include "io/file_bytes.h"
#include "scripting/lua_state.h"
#include "scripting/run_limits.h"
#include "scripting/script_globals.h"

namespace brevino {
namespace {

// Case-folded text for ordering; text that is not UTF-8 is left as it is.
std::string folded(const std::string& text) {
    // With UTF8PROC_NULLTERM the length argument of 0 is ignored and the text is read up to its
    // terminating zero. The result is allocated with malloc, hence the free below.
    utf8proc_uint8_t* result = nullptr;
    const utf8proc_ssize_t size =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.c_str()), 0, &result,
                     static_cast<utf8proc_option_t>(UTF8PROC_NULLTERM | UTF8PROC_STABLE |
                                                    UTF8PROC_COMPOSE | UTF8PROC_CASEFOLD));
    if (size < 0) {
        return text;
    }
    std::string out(reinterpret_cast<const char*>(result), static_cast<std::size_t>(size));
    std::free(result);
    return out;
}

bool is_script(const std::filesystem::directory_entry& entry) {
    std::error_code error;
    // The error_code overload makes an entry whose type cannot be read count as no script instead
    // of throwing.
    return entry.is_regular_file(error) && folded(path_to_utf8(entry.path().extension())) == ".lua";
}

// Strips "\r" too, so lines with Windows endings compare cleanly: " a b\r" has first = 1 and last
// = 3, which gives the 3 characters "a b".
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The error value on top of the stack as text.
std::string lua_error_text(lua_State* L) {
    // Only strings and numbers convert to text here; for other types lua_tolstring returns null,
    // so those are reported by type name.
    if (lua_type(L, -1) == LUA_TSTRING || lua_type(L, -1) == LUA_TNUMBER) {
        std::size_t size = 0;
        const char* text = lua_tolstring(L, -1, &size);
        return std::string(text, size);
    }
    return std::string("(error object is a ") + luaL_typename(L, -1) + " value)";
}

}  // namespace

ScriptRunner::ScriptRunner(std::filesystem::path directory, ScriptSettings settings)
    : directory_(std::move(directory)), settings_(std::move(settings)) {}

std::vector<std::filesystem::path> ScriptRunner::list_scripts() const {
    std::vector<std::filesystem::path> scripts;
    std::error_code error;
    // A missing directory sets the error and the loop never starts; a failing increment ends the
    // list with what was found so far.
    for (std::filesystem::directory_iterator entry(directory_, error), end; !error && entry != end;
         entry.increment(error)) {
        if (is_script(*entry)) {
            scripts.push_back(entry->path());
        }
    }
    std::sort(scripts.begin(), scripts.end(), [](const auto& a, const auto& b) {
        const std::string name_a = path_to_utf8(a.filename());
        const std::string name_b = path_to_utf8(b.filename());
        const std::string folded_a = folded(name_a);
        const std::string folded_b = folded(name_b);
        // Names that differ only in case fold alike, so their bytes decide: "A.lua" comes before
        // "a.lua" whatever order the directory gave.
        return folded_a != folded_b ? folded_a < folded_b : name_a < name_b;
    });
    return scripts;
}

std::string ScriptRunner::label(const std::filesystem::path& path) const {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    if (in && std::getline(in, line)) {
        // A UTF-8 byte order mark would otherwise hide the leading "--".
        if (line.starts_with("\xEF\xBB\xBF")) {
            line.erase(0, 3);
        }
        const std::string comment = trimmed(line);
        if (comment.starts_with("--")) {
            const std::string body = trimmed(comment.substr(2));
            if (body.starts_with("Title:")) {
                const std::string title = trimmed(body.substr(6));
                if (!title.empty()) {
                    return title;
                }
            }
        }
    }
    return path_to_utf8(path.stem());
}

void ScriptRunner::run(const std::filesystem::path& path, Editor& editor,
                       const AnnounceCallback& announce, std::stop_token stop) {
    // Recorded before anything can fail, so a failed run is remembered too.
    last_script_ = path;
    std::stop_source source;
    // The caller's token and request_stop both feed this one source. If the token was already
    // triggered, the callback runs right here and the run starts with a stop pending.
    const std::stop_callback forward(stop, [&source] { source.request_stop(); });
    {
        // Held only while the pointer is set; holding it for the whole run would block
        // request_stop until the end.
        const std::lock_guard lock(running_mutex_);
        running_ = &source;
    }
    // Score and history are shared until written, so the copy is cheap.
    Editor before = editor;
    try {
        run_in(path, editor, announce, source.get_token());
    } catch (...) {
        editor = std::move(before);
        // The source is a local of this function, so the pointer is cleared under the lock before
        // the source goes away.
        const std::lock_guard lock(running_mutex_);
        running_ = nullptr;
        throw;
    }
    const std::lock_guard lock(running_mutex_);
    running_ = nullptr;
}

void ScriptRunner::request_stop() {
    const std::lock_guard lock(running_mutex_);
    if (running_ != nullptr) {
        running_->request_stop();
    }
}

void ScriptRunner::run_in(const std::filesystem::path& path, Editor& editor,
                          const AnnounceCallback& announce, std::stop_token stop) {
    const std::string source = read_file_bytes(path);
    // The context outlives the state: closing the state may run finalizers
    // that still call into the bindings, and its allocator counts in it.
    ScriptContext context(editor, announce, settings_, std::move(stop));
    const LuaState state = new_script_state(context);
    lua_State* L = state.get();
    install_editor(L);
    install_announcer(L);
    install_announce(L);
    install_brevino_module(L);
    // Set only after the globals are installed, but before loading, so compiling the script
    // already counts against it.
    context.memory_limit = settings_.memory_limit;
    // The "@" tells Lua that the chunk name is a file name, so messages begin like "fill.lua:3:".
    const std::string chunk_name = "@" + path_to_utf8(path.filename());
    // Mode "t" accepts source text only; a precompiled chunk is refused with an error.
    const int loaded = luaL_loadbufferx(L, source.data(), source.size(), chunk_name.c_str(), "t");
    if (loaded == LUA_OK) {
        install_run_limits(L);
        if (lua_pcall(L, 0, 0, 0) == LUA_OK) {
            return;
        }
    }
    // A failed load or call leaves its error value on top of the stack. The halt reason is checked
    // first, since the script may have caught the error and raised another text.
    if (context.halt != ScriptHalt::NONE) {
        std::rethrow_exception(halt_error(context.halt, settings_));
    }
    const std::string message = lua_error_text(L);
    // The flag alone is not enough: a script can catch a refused allocation and later fail for
    // another reason.
    if (context.memory_refused && message == "not enough memory") {
        std::rethrow_exception(halt_error(ScriptHalt::MEMORY, settings_));
    }
    // The stored error also survives a pcall that caught it, so the texts must match. A script
    // that catches a binding's error and then calls a nil value ends as a ScriptError.
    if (context.native_error && message == context.native_error_text) {
        std::rethrow_exception(context.native_error);
    }
    throw ScriptError(message);
}

}  // namespace brevino
