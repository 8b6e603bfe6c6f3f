// The window's command registry: every command of the menus and the keys,
// one entry each, in the order the key router tries them.
#include "ui/main_frame.h"

#include <array>
#include <tuple>

namespace brevino {

void MainFrame::_register_commands() {
    using M = MenuCommand;
    using D = DocumentNeed;
    using K = KeyStage;
    const auto plain = [this](void (MainFrame::*member)()) {
        return [this, member](const CommandCall&) { (this->*member)(); };
    };
    const auto add = [this](MenuCommand menu, std::string_view action, DocumentNeed document,
                            KeyStage stage, std::function<void(const CommandCall&)> run) {
        commands_.add({menu, action, document, stage, std::move(run)});
    };

    // Documents and windows, and the views: before the source view takes
    // its typing keys.
    documents_.register_commands(commands_, K::WINDOW);
    add(M::TOGGLE_PANES, "toggle_panes", D::NONE, K::WINDOW, plain(&MainFrame::_toggle_focus));
    views_.register_commands(commands_);

    // Playback and the clipboard: before the braille and source views take
    // their keys.
    playback_.register_commands(commands_);
    clipboard_.register_commands(commands_);

    // Files, then the score's structure and attachments.
    documents_.register_commands(commands_, K::SCORE);
    structure_.register_commands(commands_, K::SCORE);
    input_.register_commands(commands_, K::SCORE);
    attachments_.register_commands(commands_);

    // Note entry and reading in the console's notation view.
    entry_.register_commands(commands_);
    input_.register_commands(commands_, K::CONSOLE);

    // Commands whose keys reach them through the menu bar's accelerators.
    add(M::EXIT, {}, D::NONE, K::MENU, [this](const CommandCall&) { Close(); });
    documents_.register_commands(commands_, K::MENU);
    input_.register_commands(commands_, K::MENU);
    print_.register_commands(commands_);
    preferences_.register_commands(commands_);
    scripts_.register_commands(commands_);
    help_.register_commands(commands_);

    structure_.register_commands(commands_, K::MENU);

    exports_.register_commands(commands_);
}

}  // namespace brevino
