// User scripts: choosing one from the scripts folder, repeating the last one,
// and running one against the document with its messages announced. Owns the
// script runner, whether a script runs, and the worker it runs on.
//
// A script runs off the interface thread: until it ends nothing else
// touches the score, every key and command but Escape only hears that a
// script is running (the window asks `running`), and the run finishes on the
// interface thread through the window's `post`. A new script command is one
// more `registry.add` in `register_commands`.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "scripting/script_runner.h"
#include "ui/commands/command_registry.h"
#include "ui/feedback.h"
#include "ui/window_context.h"

namespace brevino {

// What the scripts need of the window besides its feedback.
struct ScriptsWindow {
    // Asks for one of `labels` (caption, prompt, labels); nothing when
    // cancelled.
    std::function<std::optional<int>(const std::string&, const std::string&,
                                     const std::vector<std::string>&)>
        choose;
    // Runs work later on the interface thread; callable from any thread.
    std::function<void(std::function<void()>)> post;
    // After a script changed the document: check marks and title anew.
    std::function<void()> document_changed;
};

class ScriptsController {
  public:
    ScriptsController(WindowContext& context, Feedback& feedback, ScriptsWindow window,
                      std::filesystem::path directory);
    // Stops a running script and waits for its worker.
    ~ScriptsController();
    ScriptsController(const ScriptsController&) = delete;
    ScriptsController& operator=(const ScriptsController&) = delete;

    // User scripts and repeat script.
    void register_commands(CommandRegistry& registry);

    // Offers the folder's scripts and runs the chosen one once the choice
    // is gone (its announcements would be lost to the focus returning).
    // Without a document or scripts, says so; the folder is made for the
    // user to put scripts in.
    void choose_script();
    void repeat_script();
    // Runs `path` on the worker; while one runs, says so instead.
    void run(const std::filesystem::path& path);
    bool running() const { return running_; }
    void announce_running();
    // Asks the running script to stop; its end is announced when it comes.
    void stop();
    // Stops a running script and waits for its worker (the document goes
    // away); the score is then as it was before the script.
    void wait();
    const ScriptRunner& runner() const { return runner_; }

  private:
    struct Outcome {
        std::vector<std::string> messages;
        std::optional<std::string> failure;
    };
    void _finish(const Outcome& outcome);
    std::string _text(std::string_view czech, std::string_view english) const {
        return context_.text(czech, english);
    }

    WindowContext& context_;
    Feedback& feedback_;
    ScriptsWindow window_;
    ScriptRunner runner_;
    bool running_ = false;
    // Declared last: stopped and joined before the runner it uses.
    std::jthread worker_;
};

}  // namespace brevino
