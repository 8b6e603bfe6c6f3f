/*
 * Binds the two Help commands to window callbacks, neither needing a document. Each method asks
 * for the console's focus right after its callback returns, so a callback has to return only once
 * its dialog is closed.
 */
#include "ui/controllers/help_controller.h"

#include <utility>

namespace brevino {

HelpController::HelpController(Feedback& feedback, HelpWindow window)
    : feedback_(feedback), window_(std::move(window)) {}

void HelpController::register_commands(CommandRegistry& registry) {
    registry.add({MenuCommand::HELP_TOPICS, "help_topics", DocumentNeed::NONE, KeyStage::MENU,
                  [this](const CommandCall&) { help_topics(); }});
    registry.add(
        {MenuCommand::ABOUT, {}, DocumentNeed::NONE, KeyStage::MENU, [this](const CommandCall&) {
             about();
         }});
}

void HelpController::help_topics() {
    window_.show_topics();
    feedback_.focus_console();
}

void HelpController::about() {
    window_.show_about();
    feedback_.focus_console();
}

}  // namespace brevino
