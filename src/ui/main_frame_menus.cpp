// The menu bar: building it from the menu tree in the window's language with
// the configured shortcuts, its accelerator table, the document menu state,
// and the commands its items run.
#include <wx/menu.h>
#include <wx/textctrl.h>

#include "core/catalogues/ornaments.h"
#include "shortcuts/canonical_shortcut.h"
#include "ui/accessible_name.h"
#include "ui/main_frame.h"
#include "ui/menu_accelerators.h"

namespace brevino {
namespace {

wxString wx_text(std::string_view text) {
    return wxString::FromUTF8(text.data(), text.size());
}

// A command's menu identifiers follow one another from here; the Window
// menu's entries for the open windows come after them.
constexpr int FIRST_COMMAND_ID = wxID_HIGHEST + 1;

bool is_canonical_shortcut(std::string_view shortcut) {
    try {
        return canonical_shortcut(shortcut) == shortcut;
    } catch (const ShortcutError&) {
        return false;
    }
}

}  // namespace

int MainFrame::menu_id(MenuCommand command) {
    return FIRST_COMMAND_ID + static_cast<int>(command);
}

std::string MainFrame::_shortcut_label(std::string_view key, std::string_view action) const {
    const std::string text = t_(key);
    std::string label = text.substr(0, text.find('\t'));
    if (!action.empty()) {
        const std::optional<std::string_view> shortcut = find_shortcut(settings_.shortcuts, action);
        // The toolkit reads the accelerator from the label and makes what
        // it can of any text ("Hyper+Q" would become a bare Q): only a
        // shortcut in its canonical form, which the key dispatch matches,
        // goes into the label.
        if (shortcut && !shortcut->empty() && is_canonical_shortcut(*shortcut)) {
            label += '\t';
            label += *shortcut;
        }
    }
    return label;
}

std::string MainFrame::_node_label(const MenuNode& node) const {
    switch (node.form) {
        case LabelForm::OWN_ACCELERATOR:
            return t_(node.key);
        case LabelForm::INLINE:
            return _inline_text(node.key, node.english.empty() ? node.key : node.english);
        case LabelForm::SHORTCUT:
            break;
    }
    return _shortcut_label(node.key, node.action);
}

int MainFrame::_argument_item(MenuCommand command, std::string_view argument) {
    argument_items_.emplace_back(command, std::string(argument));
    return FIRST_ARGUMENT_ITEM_ID + static_cast<int>(argument_items_.size()) - 1;
}

wxMenu* MainFrame::_build_menu_items(std::span<const MenuNode> nodes) {
    auto* menu = new wxMenu();  // owned by its parent menu or the menu bar
    for (const MenuNode& node : nodes) {
        if (node.kind == MenuNodeKind::ORNAMENT_ITEMS) {
            for (const OrnamentDefinition& ornament : ORNAMENTS) {
                const wxString help = wx_text(ornament.description(t_.language()));
                wxMenuItem* item = menu->Append(_argument_item(node.command, ornament.key),
                                                wx_text(ornament.name(t_.language())), help);
                set_menu_item_description(item, help);
            }
            continue;
        }
        if (node.kind == MenuNodeKind::INSTRUMENT_ITEMS) {
            _append_instrument_items(*menu, node.command);
            continue;
        }
        const std::string text = _node_label(node);
        const wxString label = wx_text(text);
        const int id = node.argument.empty() ? menu_id(node.command)
                                             : _argument_item(node.command, node.argument);
        if (node.command != MenuCommand::NONE) {
            menu_labels_[id] = text;
        }
        switch (node.kind) {
            case MenuNodeKind::SEPARATOR:
                menu->AppendSeparator();
                break;
            case MenuNodeKind::SUBMENU:
                // A submenu entry with a command of its own (and so its
                // shortcut) gets that command's identifier.
                if (node.command != MenuCommand::NONE) {
                    menu->Append(id, label, _build_menu_items(node.children));
                } else {
                    menu->AppendSubMenu(_build_menu_items(node.children), label);
                }
                break;
            case MenuNodeKind::CHECK:
                menu->AppendCheckItem(id, label);
                break;
            case MenuNodeKind::RADIO:
                menu->AppendRadioItem(id, label);
                break;
            case MenuNodeKind::ITEM:
            case MenuNodeKind::ORNAMENT_ITEMS:
            case MenuNodeKind::INSTRUMENT_ITEMS:
                menu->Append(id, label);
                break;
        }
    }
    return menu;
}

void MainFrame::_build_menu() {
    auto* bar = new wxMenuBar();  // owned by the frame once set
    window_menu_ = nullptr;
    document_menu_positions_.clear();
    menu_labels_.clear();
    argument_items_.clear();
    for (const TopMenu& top : MENU_BAR) {
        if (top.kind == TopMenuKind::FIXED && top.items.empty()) {
            continue;
        }
        wxMenu* menu =
            top.kind == TopMenuKind::WINDOW_LIST ? new wxMenu() : _build_menu_items(top.items);
        if (top.kind == TopMenuKind::WINDOW_LIST) {
            window_menu_ = menu;
        }
        if (top.needs_document) {
            document_menu_positions_.push_back(bar->GetMenuCount());
        }
        bar->Append(menu, wx_text(_shortcut_label(top.key, {})));
    }
    wxMenuBar* previous = GetMenuBar();
    SetMenuBar(bar);
    // SetMenuBar only detaches the old bar. It is deleted once the current
    // event is over, since a command of one of its items may be running.
    if (previous != nullptr) {
        CallAfter([previous] { delete previous; });
    }
    chord_mode_item_ = bar->FindItem(menu_id(MenuCommand::CHORD_MODE));
    concert_pitch_item_ = bar->FindItem(menu_id(MenuCommand::CONCERT_PITCH));
    _sync_check_marks();
    bar->Check(menu_id(MenuCommand::PLAY_ON_INSERT), settings_.sound.play_on_insert);
    bar->Check(menu_id(MenuCommand::PLAY_ON_NAVIGATION), settings_.sound.play_on_navigation);
    diagnostic_item_ = bar->FindItem(menu_id(MenuCommand::DIAGNOSTIC_MODE));
    diagnostic_item_->Check(settings_.diagnostic_mode);
    bar->Check(menu_id(t_.language() == "en" ? MenuCommand::LANGUAGE_ENGLISH
                                             : MenuCommand::LANGUAGE_CZECH),
               true);
    // Refreshing the Window menus installs this window's accelerators too.
    _refresh_all_window_menus();
    _update_document_menu_state();
}

void MainFrame::_install_menu_accelerators() {
    const wxMenuBar* bar = GetMenuBar();
    if (bar == nullptr) {
        return;
    }
    // The editable typesetting source takes the typing keys ("=" is text
    // there, not a tie).
    const std::vector<wxAcceleratorEntry> entries =
        menu_accelerators(*bar, menu_labels_, console_mode_ == "lilypond");
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));
}

void MainFrame::_update_document_menu_state() {
    wxMenuBar* bar = GetMenuBar();
    if (bar == nullptr) {
        return;
    }
    for (const std::size_t position : document_menu_positions_) {
        bar->EnableTop(position, document_loaded_);
    }
    for (const MenuCommand command : DOCUMENT_ITEMS) {
        if (bar->FindItem(menu_id(command)) != nullptr) {
            bar->Enable(menu_id(command), document_loaded_);
        }
    }
}

void MainFrame::_sync_check_marks() {
    if (chord_mode_item_ != nullptr) {
        chord_mode_item_->Check(document_loaded_ && editor_->input().chord_mode);
    }
    if (concert_pitch_item_ != nullptr) {
        concert_pitch_item_->Check(document_loaded_ && editor_->score().concert_pitch);
    }
}

void MainFrame::_on_menu(wxCommandEvent& event) {
    const int item = event.GetId() - FIRST_ARGUMENT_ITEM_ID;
    if (item >= 0 && item < static_cast<int>(argument_items_.size())) {
        // Copied: the command may rebuild the menu bar and with it the list.
        const auto [command, argument] = argument_items_[static_cast<std::size_t>(item)];
        _run_menu_command(command, argument);
        return;
    }
    const int index = event.GetId() - FIRST_COMMAND_ID;
    if (index <= 0 || index >= static_cast<int>(MenuCommand::COUNT)) {
        event.Skip();
        return;
    }
    _run_menu_command(static_cast<MenuCommand>(index));
}

void MainFrame::_run_menu_command(MenuCommand command, const std::string& argument) {
    if (script_running_) {
        return _announce_script_running();
    }
    // Accelerators reach the window even while their menu is disabled.
    if (command_needs_document(command) && !document_loaded_) {
        return;
    }
    using enum MenuCommand;
    switch (command) {
        case NEW_BLANK:
            return _on_new();
        case NEW_WIZARD:
            return _on_new_wizard();
        case OPEN:
            return _on_open();
        case SAVE:
            return _on_save();
        case SAVE_AS:
            return _on_save_as();
        case CLOSE:
            return _close_document();
        case EXIT:
            Close();
            return;
        case UNDO:
            return _on_undo();
        case REDO:
            return _on_redo();
        case SELECT_ALL:
            return _select("select_all");
        case SELECT_VOICE:
            return _select("select_voice");
        case SELECT_STAFF:
            return _select("select_staff");
        case DELETE_FORWARD:
            return _delete(false);
        case CHORD_MODE:
            return _toggle_chord_mode();
        case ACCIDENTAL_DOUBLE_FLAT:
        case ACCIDENTAL_FLAT:
        case ACCIDENTAL_NATURAL:
        case ACCIDENTAL_SHARP:
        case ACCIDENTAL_DOUBLE_SHARP:
            return _set_accidental(static_cast<int>(command) -
                                   static_cast<int>(ACCIDENTAL_NATURAL));
        case TUPLET_OFF:
            return _set_tuplet(1, 1);
        case TUPLET_TRIPLET:
            return _set_tuplet(3, 2);
        case TUPLET_QUINTUPLET:
            return _set_tuplet(5, 4);
        case TUPLET_SEPTUPLET:
            return _set_tuplet(7, 4);
        case INSERT_TIE:
        case INSERT_SLUR:
        case INSERT_DYNAMIC:
        case INSERT_SYMBOL:
        case INSERT_ORNAMENT:
        case CHOOSE_ORNAMENT:
        case INSERT_GUITAR_CHORD:
        case INSERT_TEXT:
        case INSERT_LYRICS:
            return _run_attachment_command(command, argument);
        case FOCUS_CONSOLE:
            return _switch_view("notation");
        case BRAILLE_VIEW:
            return _switch_view("braille");
        case LILYPOND_VIEW:
            return _switch_view("lilypond");
        case PRINT_VIEW:
            return _switch_view("print");
        case PRINT_SCORE:
            return _print_score();
        case PRINT_PARTS:
            return _print_parts();
        case TOGGLE_PANES:
            return _toggle_focus();
        case OCTAVE_DOWN:
            return _change_octave(-1);
        case OCTAVE_UP:
            return _change_octave(1);
        case CONCERT_PITCH:
            return _toggle_concert_pitch();
        case PLAY_ALL:
        case PLAY_STAFF:
        case PLAY_VOICE:
        case PLAY_MEASURE:
        case PLAY_ARPEGGIO:
        case PAUSE_PLAYBACK:
        case PLAYBACK_TEMPO:
        case INSERT_TEMPO:
            return _run_playback_command(command);
        case PLAY_ON_INSERT:
            return _toggle_sound_setting(&SoundSettings::play_on_insert);
        case PLAY_ON_NAVIGATION:
            return _toggle_sound_setting(&SoundSettings::play_on_navigation);
        case LANGUAGE_CZECH:
            return _change_language("cs");
        case LANGUAGE_ENGLISH:
            return _change_language("en");
        case USER_SCRIPTS:
            return _user_scripts();
        case REPEAT_SCRIPT:
            return _repeat_script();
        case NEXT_WINDOW:
            return _cycle_window(1);
        case PREVIOUS_WINDOW:
            return _cycle_window(-1);
        case HELP_TOPICS:
            return _help_topics();
        case ABOUT:
            return _on_about();
        case ANNOUNCEMENT_SETTINGS:
        case SOUND_SETTINGS:
        case KEYBOARD_SETTINGS:
        case SHORTCUT_SETTINGS:
        case BRAILLE_SETTINGS:
        case PRINT_SETTINGS:
        case DIAGNOSTIC_MODE:
        case OPEN_DIAGNOSTIC_LOG:
        case METRONOME:
            return _run_preference_command(command);
        case SCORE_PROPERTIES:
        case SCORE_REVIEW:
        case LINKED_PARTS:
        case TRANSPOSE_SELECTION:
        case INSERT_MEASURE_BEFORE:
        case INSERT_MEASURE_AFTER:
        case DELETE_MEASURE:
        case STAFF_NAME:
        case STAFF_NOTATION:
        case SET_INSTRUMENT:
        case MOVE_STAFF_UP:
        case MOVE_STAFF_DOWN:
        case REMOVE_VOICE:
        case REMOVE_STAFF:
        case INSERT_STAFF:
        case INSERT_VOICE:
        case SET_CLEF:
        case SET_KEY_SIGNATURE:
        case SET_TIME_SIGNATURE:
        case CUSTOM_TIME_SIGNATURE:
        case SET_BARLINE:
        case PICKUP:
        case VOLTA:
        case NAVIGATION:
        case MIXER:
            return _run_structure_command(command, argument);
        case EXPORT_FILE:
            return _export_file(argument);
        case EXPORT_PARTS:
            return _export_parts();
        case EXPORT_STAFF_MIDI:
            return _export_performance_parts("mid", false);
        case EXPORT_STAFF_MP3:
            return _export_performance_parts("mp3", false);
        case EXPORT_VOICE_MIDI:
            return _export_performance_parts("mid", true);
        case EXPORT_VOICE_MP3:
            return _export_performance_parts("mp3", true);
        case COPY:
            return _on_copy();
        case PASTE:
            return _on_paste();
        case NONE:
        case COUNT:
            return;
    }
}

}  // namespace brevino
