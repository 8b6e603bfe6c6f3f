/*
 * Runs a user's script on a worker thread and brings the result back to the interface thread.
 * choose_script and repeat_script find a path and hand it to run, which refreshes the runner's
 * settings, raises running_ and starts worker_. The worker gathers messages or a failure in an
 * Outcome of its own and posts it to _finish, which joins the thread, lowers the flag and
 * announces. The worker never touches running_, so a script counts as running until _finish or
 * wait clears it.
 */
#include "ui/controllers/scripts_controller.h"

#include <system_error>
#include <utility>

#include "core/files/utf8_path.h"
#include "ui/braille_settings.h"

namespace brevino {

ScriptsController::ScriptsController(WindowContext& context, Feedback& feedback,
                                     ScriptsWindow window, std::filesystem::path directory)
    : context_(context),
      feedback_(feedback),
      window_(std::move(window)),
      runner_(std::move(directory)) {}

ScriptsController::~ScriptsController() {
    wait();
}

void ScriptsController::register_commands(CommandRegistry& registry) {
    registry.add({MenuCommand::USER_SCRIPTS, "user_scripts", DocumentNeed::NONE, KeyStage::MENU,
                  [this](const CommandCall&) { choose_script(); }});
    registry.add({MenuCommand::REPEAT_SCRIPT, "repeat_script", DocumentNeed::NONE, KeyStage::MENU,
                  [this](const CommandCall&) { repeat_script(); }});
}

void ScriptsController::choose_script() {
    // Both commands are registered with DocumentNeed::NONE, so the check for a loaded score is
    // made here.
    if (!context_.document_loaded) {
        return feedback_.announce(context_.t("no_score_loaded"));
    }
    const std::vector<std::filesystem::path> scripts = runner_.list_scripts();
    if (scripts.empty()) {
        // Made for the user to put scripts in; when that fails the message
        // still names where they belong.
        std::error_code ignored;
        std::filesystem::create_directories(runner_.directory(), ignored);
        return feedback_.announce(
            _text("Ve složce nejsou žádné skripty: ", "There are no scripts in: ") +
            path_to_utf8(runner_.directory()));
    }
    std::vector<std::string> labels;
    for (const std::filesystem::path& script : scripts) {
        labels.push_back(runner_.label(script));
    }
    const std::optional<int> chosen =
        window_.choose(_text("Uživatelské skripty", "User scripts"),
                       _text("Vyberte skript:", "Select a script:"), labels);
    feedback_.focus_console();
    if (chosen && *chosen >= 0 && static_cast<std::size_t>(*chosen) < scripts.size()) {
        // The path is copied into the closure because the local list is gone by the time the
        // posted work runs.
        window_.post([this, script = scripts[static_cast<std::size_t>(*chosen)]] { run(script); });
    }
}

void ScriptsController::repeat_script() {
    if (!context_.document_loaded) {
        return feedback_.announce(context_.t("no_score_loaded"));
    }
    const std::optional<std::filesystem::path>& last = runner_.last_script();
    if (!last) {
        return feedback_.announce(
            _text("Zatím nebyl spuštěn žádný skript.", "No script has been run yet."));
    }
    run(*last);
}

void ScriptsController::run(const std::filesystem::path& path) {
    // This also holds when the worker has ended but its posted _finish has not run yet, so worker_
    // is not replaced before it is joined.
    if (running_) {
        return announce_running();
    }
    // Language and preferences may have changed since the last run.
    runner_.set_settings(ScriptSettings{.language = context_.t.language(),
                                        .announcements = &context_.settings.announcements,
                                        .braille = braille_options(context_.settings.braille, context_.settings.language)});
    announce_running();
    running_ = true;
    worker_ = std::jthread([this, path](std::stop_token stop) {
        // The outcome belongs to the worker until it is moved into the posted call, so the two
        // threads share no message list and need no lock.
        Outcome outcome;
        try {
            runner_.run(
                path, *context_.editor,
                [&outcome](const std::string& message) { outcome.messages.push_back(message); },
                stop);
        } catch (const std::exception& error) {
            outcome.failure = script_failure_message(path, error);
        }
        window_.post([this, outcome = std::move(outcome)] { _finish(outcome); });
    });
}

void ScriptsController::_finish(const Outcome& outcome) {
    // Not joinable when wait has already joined the worker before this posted call came up.
    if (worker_.joinable()) {
        worker_.join();  // it has posted this call as its last act
    }
    running_ = false;
    // After a failure the gathered messages are dropped and the document is not marked as modified
    // here.
    if (outcome.failure) {
        return feedback_.announce(*outcome.failure);
    }
    context_.modified = true;
    window_.document_changed();
    feedback_.render();
    feedback_.focus_console();
    // Each message is spoken after the one before, not over it.
    for (std::size_t index = 0; index < outcome.messages.size(); ++index) {
        feedback_.announce(outcome.messages[index], index == 0);
    }
}

void ScriptsController::announce_running() {
    feedback_.announce(_text("Skript běží. Klávesa Escape ho zastaví.",
                             "Script running. Press Escape to stop it."));
}

void ScriptsController::stop() {
    // This only raises the stop token; running_ stays true until the worker returns and _finish
    // runs.
    worker_.request_stop();
    feedback_.announce(_text("Skript se zastavuje.", "Stopping the script."));
}

void ScriptsController::wait() {
    if (worker_.joinable()) {
        worker_.request_stop();
        worker_.join();
    }
    running_ = false;
}

}  // namespace brevino
