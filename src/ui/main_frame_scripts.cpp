// User scripts: choosing one from the scripts folder, repeating the last one,
// and running one against the document with its messages announced.
#include <system_error>

#include "core/files/utf8_path.h"
#include "scripting/script_runner.h"
#include "ui/braille_settings.h"
#include "ui/main_frame.h"

namespace brevino {

void MainFrame::_user_scripts() {
    if (!document_loaded_) {
        return announce(t_("no_score_loaded"));
    }
    const std::vector<std::filesystem::path> scripts = script_runner_->list_scripts();
    if (scripts.empty()) {
        // Made for the user to put scripts in; when that fails the message
        // still names where they belong.
        std::error_code ignored;
        std::filesystem::create_directories(script_runner_->directory(), ignored);
        return announce(
            _inline_text("Ve složce nejsou žádné skripty: ", "There are no scripts in: ") +
            path_to_utf8(script_runner_->directory()));
    }
    std::vector<std::string> labels;
    for (const std::filesystem::path& script : scripts) {
        labels.push_back(script_runner_->label(script));
    }
    const std::optional<int> chosen =
        prompts_->choose_one(this, _inline_text("Uživatelské skripty", "User scripts"),
                             _inline_text("Vyberte skript:", "Select a script:"), labels);
    _focus_console();
    if (chosen && *chosen >= 0 && static_cast<std::size_t>(*chosen) < scripts.size()) {
        // The script starts once the dialog is gone, so its announcements
        // are not lost to the focus returning to the window.
        CallAfter(
            [this, script = scripts[static_cast<std::size_t>(*chosen)]] { _run_script(script); });
    }
}

void MainFrame::_repeat_script() {
    if (!document_loaded_) {
        return announce(t_("no_score_loaded"));
    }
    const std::optional<std::filesystem::path>& last = script_runner_->last_script();
    if (!last) {
        return announce(
            _inline_text("Zatím nebyl spuštěn žádný skript.", "No script has been run yet."));
    }
    _run_script(*last);
}

void MainFrame::_run_script(const std::filesystem::path& path) {
    if (script_running_) {
        return _announce_script_running();
    }
    // Language and preferences may have changed since the last run.
    script_runner_->set_settings(ScriptSettings{.language = t_.language(),
                                                .announcements = &settings_.announcements,
                                                .braille = braille_options(settings_.braille)});
    _announce_script_running();
    // The script works on the editor off the interface thread, so the
    // window keeps answering; until it ends nothing else touches the score.
    script_running_ = true;
    script_worker_ = std::jthread([this, path](std::stop_token stop) {
        ScriptOutcome outcome;
        try {
            script_runner_->run(
                path, *editor_,
                [&outcome](const std::string& message) { outcome.messages.push_back(message); },
                stop);
        } catch (const std::exception& error) {
            outcome.failure = script_failure_message(path, error);
        }
        CallAfter([this, outcome = std::move(outcome)] { _finish_script(outcome); });
    });
}

void MainFrame::_finish_script(const ScriptOutcome& outcome) {
    if (script_worker_.joinable()) {
        script_worker_.join();  // it has posted this call as its last act
    }
    script_running_ = false;
    if (outcome.failure) {
        return announce(*outcome.failure);
    }
    modified_ = true;
    _sync_check_marks();
    _render_score();
    _update_title();
    _focus_console();
    // Each message is spoken after the one before, not over it.
    for (std::size_t index = 0; index < outcome.messages.size(); ++index) {
        announce(outcome.messages[index], index == 0);
    }
}

void MainFrame::_announce_script_running() {
    announce(_inline_text("Skript běží. Klávesa Escape ho zastaví.",
                          "Script running. Press Escape to stop it."));
}

void MainFrame::_stop_script() {
    script_worker_.request_stop();
    announce(_inline_text("Skript se zastavuje.", "Stopping the script."));
}

void MainFrame::_wait_for_script() {
    if (script_worker_.joinable()) {
        script_worker_.request_stop();
        script_worker_.join();
    }
    script_running_ = false;
}

}  // namespace brevino
