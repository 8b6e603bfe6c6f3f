// The window's command registry: every command of the menus and the keys,
// one entry each, in the order the key router tries them.
#include "ui/main_frame.h"
#include "ui/playback_session.h"

#include <array>
#include <tuple>

namespace brevino {

std::optional<bool> MainFrame::_playback_from_start(const CommandCall& call, bool restartable) {
    if (!call.from_key()) {
        return false;
    }
    if (call.repeated) {
        // A held key plays nothing more, and a later press is a fresh one.
        playback_->shortcuts.forget();
        return std::nullopt;
    }
    return playback_->shortcuts.press(call.shortcut, restartable);
}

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
    for (const auto& [menu, action, mode] :
         {std::tuple{M::FOCUS_CONSOLE, "focus_console", ConsoleMode::NOTATION},
          std::tuple{M::BRAILLE_VIEW, "braille_view", ConsoleMode::BRAILLE},
          std::tuple{M::LILYPOND_VIEW, "lilypond_view", ConsoleMode::LILYPOND},
          std::tuple{M::PRINT_VIEW, "print_view", ConsoleMode::PRINT}}) {
        add(menu, action, D::NONE, K::WINDOW,
            [this, mode = mode](const CommandCall&) { _switch_view(mode); });
    }

    // Playback and the clipboard: before the braille and source views take
    // their keys.
    // Pressed twice quickly, the first three start from the beginning.
    for (const auto& [menu, action, play] :
         {std::tuple{M::PLAY_ALL, "play_all", &MainFrame::_play_all},
          std::tuple{M::PLAY_STAFF, "play_staff", &MainFrame::_play_staff},
          std::tuple{M::PLAY_VOICE, "play_voice", &MainFrame::_play_voice}}) {
        add(menu, action, D::SAYS, K::DOCUMENT, [this, play = play](const CommandCall& call) {
            if (const std::optional<bool> from_start = _playback_from_start(call, true)) {
                (this->*play)(*from_start);
            }
        });
    }
    for (const auto& [menu, action, play] :
         {std::tuple{M::PLAY_MEASURE, "play_measure", &MainFrame::_play_measure},
          std::tuple{M::PLAY_ARPEGGIO, "play_arpeggio", &MainFrame::_play_arpeggio},
          std::tuple{M::PLAYBACK_TEMPO, "playback_tempo", &MainFrame::_playback_tempo}}) {
        add(menu, action, D::SAYS, K::DOCUMENT, [this, play = play](const CommandCall& call) {
            if (_playback_from_start(call, false)) {
                (this->*play)();
            }
        });
    }
    clipboard_.register_commands(commands_);

    // Files, then the score's structure and attachments.
    documents_.register_commands(commands_, K::SCORE);
    structure_.register_commands(commands_, K::SCORE);
    input_.register_commands(commands_, K::SCORE);
    attachments_.register_commands(commands_);

    // Note entry and reading in the console's notation view.
    for (const auto& [action, staff, amount] :
         {std::tuple{"staff_previous", true, -1}, std::tuple{"staff_next", true, 1},
          std::tuple{"voice_previous", false, -1}, std::tuple{"voice_next", false, 1}}) {
        add(M::NONE, action, D::NEEDS, K::CONSOLE,
            [this, staff = staff, amount = amount](const CommandCall&) {
                _try([this, staff, amount] {
                    if (staff) {
                        context_.editor->switch_staff(amount);
                    } else {
                        context_.editor->switch_voice(amount);
                    }
                });
            });
    }
    add(M::NONE, "move_left", D::NEEDS, K::CONSOLE,
        [this](const CommandCall&) { _read_object(true, "read"); });
    add(M::NONE, "move_right", D::NEEDS, K::CONSOLE,
        [this](const CommandCall&) { _read_object(false, "read"); });
    input_.register_commands(commands_, K::CONSOLE);
    add(M::NONE, "rest", D::NEEDS, K::CONSOLE, plain(&MainFrame::_insert_rest));
    add(M::NONE, "delete_backward", D::NEEDS, K::CONSOLE,
        [this](const CommandCall&) { _delete(true); });
    add(M::DELETE_FORWARD, "delete_forward", D::NEEDS, K::CONSOLE,
        [this](const CommandCall&) { _delete(false); });

    // Commands whose keys reach them through the menu bar's accelerators.
    add(M::EXIT, {}, D::NONE, K::MENU, [this](const CommandCall&) { Close(); });
    documents_.register_commands(commands_, K::MENU);
    input_.register_commands(commands_, K::MENU);
    add(M::INSERT_TEMPO, {}, D::NEEDS, K::MENU, plain(&MainFrame::_insert_tempo));
    print_.register_commands(commands_);
    add(M::PAUSE_PLAYBACK, {}, D::NEEDS, K::MENU, plain(&MainFrame::_pause_playback));
    preferences_.register_commands(commands_);
    scripts_.register_commands(commands_);
    help_.register_commands(commands_);

    structure_.register_commands(commands_, K::MENU);

    exports_.register_commands(commands_);
}

bool MainFrame::_run_key_command(KeyStage stage, const std::string& shortcut) {
    const Command* command = commands_.find_key(context_.settings.shortcuts, shortcut, stage);
    if (command == nullptr) {
        return false;
    }
    if (!context_.document_loaded && command->document != DocumentNeed::NONE) {
        if (command->document == DocumentNeed::SAYS) {
            announce(context_.t("no_score_loaded"));
            return true;
        }
        return false;
    }
    command->run({.shortcut = shortcut, .repeated = key_repeats_});
    return true;
}

void MainFrame::_run_menu_command(MenuCommand command, const std::string& argument) {
    if (scripts_.running()) {
        return scripts_.announce_running();
    }
    const Command* entry = commands_.find(command);
    // Accelerators reach the window even while their menu is disabled.
    if (entry == nullptr || (entry->document != DocumentNeed::NONE && !context_.document_loaded)) {
        return;
    }
    entry->run({.argument = argument});
}

}  // namespace brevino
