// The window's command registry: every command of the menus and the keys,
// one entry each, in the order the key router tries them.
#include "ui/dialogs/new_score_settings.h"
#include "ui/main_frame.h"
#include "ui/structure_input.h"

#include <array>
#include <charconv>
#include <tuple>

namespace brevino {
namespace {

int number_argument(const std::string& argument) {
    int value = 0;
    std::from_chars(argument.data(), argument.data() + argument.size(), value);
    return value;
}

}  // namespace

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
    add(M::NEW_BLANK, "new_blank", D::NONE, K::WINDOW, plain(&MainFrame::_on_new));
    add(M::NEW_WIZARD, "new_wizard", D::NONE, K::WINDOW, plain(&MainFrame::_on_new_wizard));
    add(M::CLOSE, "close", D::NONE, K::WINDOW, plain(&MainFrame::_close_document));
    add(M::TOGGLE_PANES, "toggle_panes", D::NONE, K::WINDOW, plain(&MainFrame::_toggle_focus));
    views_.register_commands(commands_);

    // Playback and the clipboard: before the braille and source views take
    // their keys.
    playback_.register_commands(commands_);
    clipboard_.register_commands(commands_);

    // Files, then the score's structure and attachments.
    add(M::OPEN, "open", D::NONE, K::SCORE, plain(&MainFrame::_on_open));
    add(M::SAVE, "save", D::NONE, K::SCORE, plain(&MainFrame::_on_save));
    add(M::SAVE_AS, "save_as", D::NONE, K::SCORE, plain(&MainFrame::_on_save_as));
    add(M::NONE, "staff_properties", D::SAYS, K::SCORE,
        plain(&MainFrame::_show_staff_context_menu));
    add(M::INSERT_STAFF, "insert_staff", D::SAYS, K::SCORE, plain(&MainFrame::_insert_staff));
    add(M::INSERT_VOICE, "insert_voice", D::SAYS, K::SCORE, plain(&MainFrame::_insert_voice));
    add(M::NONE, "insert_clef", D::SAYS, K::SCORE, plain(&MainFrame::_choose_clef));
    add(M::NONE, "insert_key_signature", D::SAYS, K::SCORE,
        plain(&MainFrame::_choose_key_signature));
    add(M::NONE, "insert_time_signature", D::SAYS, K::SCORE,
        plain(&MainFrame::_choose_time_signature));
    input_.register_commands(commands_, K::SCORE);
    attachments_.register_commands(commands_);

    // Note entry and reading in the console's notation view.
    entry_.register_commands(commands_);
    input_.register_commands(commands_, K::CONSOLE);

    // Commands whose keys reach them through the menu bar's accelerators.
    add(M::EXIT, {}, D::NONE, K::MENU, [this](const CommandCall&) { Close(); });
    add(M::UNDO, "undo", D::NEEDS, K::MENU, plain(&MainFrame::_on_undo));
    add(M::REDO, "redo", D::NEEDS, K::MENU, plain(&MainFrame::_on_redo));
    input_.register_commands(commands_, K::MENU);
    add(M::PRINT_SCORE, "print_score", D::NONE, K::MENU, plain(&MainFrame::_print_score));
    add(M::PRINT_PARTS, "print_parts", D::NONE, K::MENU, plain(&MainFrame::_print_parts));
    add(M::PLAY_ON_INSERT, {}, D::NEEDS, K::MENU,
        [this](const CommandCall&) { _toggle_sound_setting(&SoundSettings::play_on_insert); });
    add(M::PLAY_ON_NAVIGATION, {}, D::NEEDS, K::MENU,
        [this](const CommandCall&) { _toggle_sound_setting(&SoundSettings::play_on_navigation); });
    add(M::LANGUAGE_CZECH, {}, D::NONE, K::MENU,
        [this](const CommandCall&) { _change_language("cs"); });
    add(M::LANGUAGE_ENGLISH, {}, D::NONE, K::MENU,
        [this](const CommandCall&) { _change_language("en"); });
    scripts_.register_commands(commands_);
    add(M::NEXT_WINDOW, {}, D::NONE, K::MENU, [this](const CommandCall&) { _cycle_window(1); });
    add(M::PREVIOUS_WINDOW, {}, D::NONE, K::MENU,
        [this](const CommandCall&) { _cycle_window(-1); });
    add(M::HELP_TOPICS, "help_topics", D::NONE, K::MENU, plain(&MainFrame::_help_topics));
    add(M::ABOUT, {}, D::NONE, K::MENU, plain(&MainFrame::_on_about));

    add(M::ANNOUNCEMENT_SETTINGS, {}, D::NONE, K::MENU, plain(&MainFrame::_announcement_settings));
    add(M::SOUND_SETTINGS, {}, D::NONE, K::MENU, plain(&MainFrame::_sound_settings));
    add(M::KEYBOARD_SETTINGS, {}, D::NONE, K::MENU, plain(&MainFrame::_keyboard_settings));
    add(M::SHORTCUT_SETTINGS, {}, D::NONE, K::MENU, plain(&MainFrame::_shortcut_settings));
    add(M::BRAILLE_SETTINGS, {}, D::NONE, K::MENU, plain(&MainFrame::_braille_settings));
    add(M::PRINT_SETTINGS, {}, D::NONE, K::MENU, plain(&MainFrame::_print_settings));
    add(M::DIAGNOSTIC_MODE, {}, D::NONE, K::MENU, plain(&MainFrame::_toggle_diagnostic_mode));
    add(M::OPEN_DIAGNOSTIC_LOG, {}, D::NONE, K::MENU, plain(&MainFrame::_open_diagnostic_log));
    add(M::METRONOME, "metronome", D::NEEDS, K::MENU, plain(&MainFrame::_metronome));

    add(M::SCORE_PROPERTIES, "score_properties", D::NONE, K::MENU,
        plain(&MainFrame::_score_properties));
    add(M::SCORE_REVIEW, "score_review", D::NONE, K::MENU, plain(&MainFrame::_score_review));
    add(M::LINKED_PARTS, "linked_parts", D::NONE, K::MENU, plain(&MainFrame::_linked_parts));
    add(M::MIXER, "mixer", D::NEEDS, K::MENU, plain(&MainFrame::_mixer));
    add(M::TRANSPOSE_SELECTION, "transpose_selection", D::NEEDS, K::MENU,
        plain(&MainFrame::_transpose_selection));
    add(M::INSERT_MEASURE_BEFORE, "insert_measure_before", D::NEEDS, K::MENU,
        [this](const CommandCall&) { _insert_measure(false); });
    add(M::INSERT_MEASURE_AFTER, "insert_measure_after", D::NEEDS, K::MENU,
        [this](const CommandCall&) { _insert_measure(true); });
    add(M::DELETE_MEASURE, "delete_measure", D::NEEDS, K::MENU, plain(&MainFrame::_delete_measure));
    add(M::STAFF_NAME, {}, D::NEEDS, K::MENU, plain(&MainFrame::_edit_staff));
    add(M::STAFF_NOTATION, "staff_notation", D::NEEDS, K::MENU, plain(&MainFrame::_staff_notation));
    add(M::SET_INSTRUMENT, {}, D::NEEDS, K::MENU,
        [this](const CommandCall& call) { _set_staff_instrument(number_argument(call.argument)); });
    add(M::MOVE_STAFF_UP, "move_staff_up", D::NEEDS, K::MENU,
        [this](const CommandCall&) { _move_staff(-1); });
    add(M::MOVE_STAFF_DOWN, "move_staff_down", D::NEEDS, K::MENU,
        [this](const CommandCall&) { _move_staff(1); });
    add(M::REMOVE_VOICE, "remove_voice", D::NEEDS, K::MENU, plain(&MainFrame::_remove_voice));
    add(M::REMOVE_STAFF, "remove_staff", D::NEEDS, K::MENU, plain(&MainFrame::_remove_staff));
    add(M::SET_CLEF, {}, D::NEEDS, K::MENU,
        [this](const CommandCall& call) { _set_clef(call.argument); });
    add(M::SET_KEY_SIGNATURE, {}, D::NEEDS, K::MENU,
        [this](const CommandCall& call) { _set_key_signature(number_argument(call.argument)); });
    add(M::SET_TIME_SIGNATURE, {}, D::NEEDS, K::MENU, [this](const CommandCall& call) {
        const auto meter = parse_time_signature(call.argument);
        _set_time_signature(meter->numerator, meter->denominator);
    });
    add(M::CUSTOM_TIME_SIGNATURE, {}, D::NEEDS, K::MENU, plain(&MainFrame::_custom_time_signature));
    add(M::SET_BARLINE, {}, D::NEEDS, K::MENU,
        [this](const CommandCall& call) { _set_barline(call.argument); });
    add(M::PICKUP, "pickup", D::NEEDS, K::MENU, plain(&MainFrame::_set_pickup));
    add(M::VOLTA, "volta", D::NEEDS, K::MENU, plain(&MainFrame::_set_volta));
    add(M::NAVIGATION, "navigation", D::NEEDS, K::MENU, plain(&MainFrame::_set_navigation));

    add(M::EXPORT_FILE, {}, D::NONE, K::MENU,
        [this](const CommandCall& call) { _export_file(call.argument); });
    add(M::EXPORT_PARTS, "export_parts", D::NONE, K::MENU, plain(&MainFrame::_export_parts));
    for (const auto& [menu, action, format, voices] :
         {std::tuple{M::EXPORT_STAFF_MIDI, "export_staff_midi", "mid", false},
          std::tuple{M::EXPORT_STAFF_MP3, "export_staff_mp3", "mp3", false},
          std::tuple{M::EXPORT_VOICE_MIDI, "export_voice_midi", "mid", true},
          std::tuple{M::EXPORT_VOICE_MP3, "export_voice_mp3", "mp3", true}}) {
        add(menu, action, D::NONE, K::MENU,
            [this, format = format, voices = voices](const CommandCall&) {
                _export_performance_parts(format, voices);
            });
    }
}

}  // namespace brevino
