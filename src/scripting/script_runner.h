// The runner of user scripts: Lua files in the user's scripts folder that
// drive the document's editor (the script interface is described in the
// README under "Scripts").
//
// Each run gets a fresh Lua state with the globals `editor`, `announcer`,
// `announce` and `brevino` (script_globals.h) and is all or nothing: when the
// script fails, the editor is put back exactly as it was before the run, so a
// half-done script never leaves an unsaved, half-changed document behind.
//
// A run may take place on a worker thread, so that the window keeps
// answering; it is then stopped from another thread through its stop token
// or `request_stop`. The announce callback is called on the thread of the
// run, and the editor must not be touched by anyone else until it returns.
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "core/editor/editor.h"
#include "scripting/script_context.h"
#include "scripting/script_error.h"
#include "scripting/script_settings.h"

namespace brevino {

class ScriptRunner {
  public:
    // The directory need not exist (yet).
    explicit ScriptRunner(std::filesystem::path directory, ScriptSettings settings = {});

    const std::filesystem::path& directory() const { return directory_; }

    // The regular files of the directory whose extension is ".lua" (in any
    // case), sorted by file name without regard to case. Empty when the
    // directory is missing or unreadable.
    std::vector<std::filesystem::path> list_scripts() const;

    // The text after "-- Title:" on the file's first line, trimmed, when that
    // line is such a comment with a non-blank title; otherwise (and for a
    // file that cannot be read) the file name without its extension.
    std::string label(const std::filesystem::path& path) const;

    // The script of the last call to `run`, whether it succeeded or not;
    // absent before the first.
    const std::optional<std::filesystem::path>& last_script() const { return last_script_; }

    const ScriptSettings& settings() const { return settings_; }
    // For a change of language or preferences between runs.
    void set_settings(ScriptSettings settings) { settings_ = std::move(settings); }

    // Runs the script against `editor`; `announce` receives each message the
    // script announces, in order. Throws, leaving the editor as it was:
    // std::filesystem::filesystem_error when the file cannot be read;
    // ScriptError for a Lua syntax or runtime error (Lua's message, which
    // names the file and line); ScriptTimeout when the script runs past the
    // time limit; ScriptMemoryError when it needs more memory than the
    // settings allow; ScriptStopped when `stop` is requested or
    // `request_stop` called while it runs; and the error itself (EditorError,
    // ValueError, TypeError, ScoreFileError, a file-system error...) when an
    // operation the script called failed and the script did not catch it.
    // A stop takes effect at the script's next safe point: within a thousand
    // Lua instructions, or a short stretch of a string function's work.
    void run(const std::filesystem::path& path, Editor& editor, const AnnounceCallback& announce,
             std::stop_token stop = {});

    // Asks the run in progress, if any, to stop; callable from any thread.
    // A stop asked for before a run starts is not kept for it: a caller that
    // starts the run elsewhere and may stop it at once passes a stop token
    // to `run` instead.
    void request_stop();

  private:
    void run_in(const std::filesystem::path& path, Editor& editor, const AnnounceCallback& announce,
                std::stop_token stop);

    std::filesystem::path directory_;
    ScriptSettings settings_;
    std::optional<std::filesystem::path> last_script_;
    // The stop source of the run in progress, for `request_stop`.
    std::mutex running_mutex_;
    std::stop_source* running_ = nullptr;
};

}  // namespace brevino
