#include "ui/menu_tree.h"

namespace brevino {
namespace {

using enum MenuCommand;
using Kind = MenuNodeKind;

constexpr MenuNode SEPARATOR{.kind = Kind::SEPARATOR};

constexpr std::array<MenuNode, 2> NEW_ITEMS = {{
    {.key = "blank_score", .action = "new_blank", .command = NEW_BLANK},
    {.key = "brevino", .action = "new_wizard", .command = NEW_WIZARD},
}};

constexpr std::array<MenuNode, 11> FILE_ITEMS = {{
    {.kind = Kind::SUBMENU, .key = "new", .children = NEW_ITEMS},
    {.key = "open", .action = "open", .command = OPEN},
    {.key = "save", .action = "save", .command = SAVE},
    {.key = "save_as", .action = "save_as", .command = SAVE_AS},
    SEPARATOR,
    {.key = "print_score", .action = "print_score", .command = PRINT_SCORE},
    {.key = "print_parts", .action = "print_parts", .command = PRINT_PARTS},
    {.key = "print_settings", .command = PRINT_SETTINGS},
    SEPARATOR,
    {.key = "close", .action = "close", .command = CLOSE},
    {.key = "exit", .command = EXIT, .form = LabelForm::OWN_ACCELERATOR},
}};

constexpr std::array<MenuNode, 8> EDIT_ITEMS = {{
    {.key = "undo", .action = "undo", .command = UNDO},
    {.key = "redo", .action = "redo", .command = REDO},
    SEPARATOR,
    {.key = "select_all", .action = "select_all", .command = SELECT_ALL},
    {.key = "select_voice", .action = "select_voice", .command = SELECT_VOICE},
    {.key = "select_staff", .action = "select_staff", .command = SELECT_STAFF},
    SEPARATOR,
    {.key = "delete", .action = "delete_forward", .command = DELETE_FORWARD},
}};

constexpr std::array<MenuNode, 5> ACCIDENTAL_ITEMS = {{
    {.key = "accidental_double_flat",
     .action = "accidental_double_flat",
     .command = ACCIDENTAL_DOUBLE_FLAT},
    {.key = "accidental_flat", .action = "accidental_flat", .command = ACCIDENTAL_FLAT},
    {.key = "accidental_natural", .action = "accidental_natural", .command = ACCIDENTAL_NATURAL},
    {.key = "accidental_sharp", .action = "accidental_sharp", .command = ACCIDENTAL_SHARP},
    {.key = "accidental_double_sharp",
     .action = "accidental_double_sharp",
     .command = ACCIDENTAL_DOUBLE_SHARP},
}};

constexpr std::array<MenuNode, 4> TUPLET_ITEMS = {{
    {.key = "tuplet_off", .action = "tuplet_off", .command = TUPLET_OFF},
    {.key = "tuplet_triplet", .action = "tuplet_triplet", .command = TUPLET_TRIPLET},
    {.key = "tuplet_quintuplet", .action = "tuplet_quintuplet", .command = TUPLET_QUINTUPLET},
    {.key = "tuplet_septuplet", .action = "tuplet_septuplet", .command = TUPLET_SEPTUPLET},
}};

constexpr MenuNode dynamic(std::string_view mark) {
    return {.key = mark, .command = INSERT_DYNAMIC, .form = LabelForm::INLINE, .argument = mark};
}

constexpr std::array<MenuNode, 8> DYNAMIC_ITEMS = {{
    dynamic("ppp"),
    dynamic("pp"),
    dynamic("p"),
    dynamic("mp"),
    dynamic("mf"),
    dynamic("f"),
    dynamic("ff"),
    dynamic("fff"),
}};

constexpr MenuNode symbol(std::string_view token, std::string_view czech,
                          std::string_view english = {}) {
    return {.key = czech,
            .command = INSERT_SYMBOL,
            .form = LabelForm::INLINE,
            .english = english,
            .argument = token};
}

constexpr std::array<MenuNode, 7> SYMBOL_ITEMS = {{
    symbol("staccato", "Staccato"),
    symbol("tenuto", "Tenuto"),
    symbol("accent", "Akcent", "Accent"),
    symbol("marcato", "Marcato"),
    symbol("fermata", "Koruna (fermata)", "Fermata"),
    symbol("breath", "Nádech", "Breath mark"),
    symbol("open_string", "Prázdná struna", "Open string"),
}};

constexpr std::array<MenuNode, 1> ORNAMENT_ITEMS = {{
    {.kind = Kind::ORNAMENT_ITEMS, .command = INSERT_ORNAMENT},
}};

constexpr std::array<MenuNode, 13> INSERT_ITEMS = {{
    {.kind = Kind::CHECK, .key = "chord_mode", .action = "chord_mode", .command = CHORD_MODE},
    SEPARATOR,
    {.kind = Kind::SUBMENU, .key = "accidentals", .children = ACCIDENTAL_ITEMS},
    {.kind = Kind::SUBMENU, .key = "tuplets", .children = TUPLET_ITEMS},
    {.key = "tie", .action = "insert_tie", .command = INSERT_TIE},
    {.key = "slur", .action = "insert_slur", .command = INSERT_SLUR},
    {.kind = Kind::SUBMENU, .key = "dynamics", .children = DYNAMIC_ITEMS},
    // Choosing the submenu's own entry (its shortcut) opens the chooser.
    {.kind = Kind::SUBMENU,
     .key = "melodic_ornaments",
     .action = "insert_ornament",
     .command = CHOOSE_ORNAMENT,
     .children = ORNAMENT_ITEMS},
    {.kind = Kind::SUBMENU, .key = "special_symbols", .children = SYMBOL_ITEMS},
    {.key = "guitar_chord", .action = "insert_guitar_chord", .command = INSERT_GUITAR_CHORD},
    {.key = "plain_text", .command = INSERT_TEXT},
    {.key = "lyrics", .action = "insert_lyrics", .command = INSERT_LYRICS},
    {.key = "tempo", .command = INSERT_TEMPO},
}};

constexpr std::array<MenuNode, 8> VIEW_ITEMS = {{
    {.key = "focus_console", .action = "focus_console", .command = FOCUS_CONSOLE},
    {.key = "braille_view", .action = "braille_view", .command = BRAILLE_VIEW},
    {.key = "lilypond_view", .action = "lilypond_view", .command = LILYPOND_VIEW},
    {.key = "print_view", .action = "print_view", .command = PRINT_VIEW},
    {.key = "toggle_panes", .action = "toggle_panes", .command = TOGGLE_PANES},
    {.key = "octave_down", .action = "octave_down", .command = OCTAVE_DOWN},
    {.key = "octave_up", .action = "octave_up", .command = OCTAVE_UP},
    {.kind = Kind::CHECK,
     .key = "concert_pitch",
     .action = "concert_pitch",
     .command = CONCERT_PITCH},
}};

constexpr std::array<MenuNode, 11> PLAYBACK_ITEMS = {{
    {.key = "play_all", .action = "play_all", .command = PLAY_ALL},
    {.key = "play_staff", .action = "play_staff", .command = PLAY_STAFF},
    {.key = "play_voice", .action = "play_voice", .command = PLAY_VOICE},
    {.key = "play_measure", .action = "play_measure", .command = PLAY_MEASURE},
    {.key = "play_arpeggio", .action = "play_arpeggio", .command = PLAY_ARPEGGIO},
    {.key = "pause_playback", .command = PAUSE_PLAYBACK, .form = LabelForm::OWN_ACCELERATOR},
    {.key = "playback_tempo", .action = "playback_tempo", .command = PLAYBACK_TEMPO},
    {.key = "metronome", .action = "metronome", .command = METRONOME},
    SEPARATOR,
    {.kind = Kind::CHECK, .key = "play_on_insert", .command = PLAY_ON_INSERT},
    {.kind = Kind::CHECK, .key = "play_on_navigation", .command = PLAY_ON_NAVIGATION},
}};

constexpr std::array<MenuNode, 2> LANGUAGE_ITEMS = {{
    {.kind = Kind::RADIO, .key = "czech", .command = LANGUAGE_CZECH},
    {.kind = Kind::RADIO, .key = "english", .command = LANGUAGE_ENGLISH},
}};

constexpr std::array<MenuNode, 9> SETTINGS_ITEMS = {{
    {.key = "announcement_settings", .command = ANNOUNCEMENT_SETTINGS},
    {.key = "sound_settings", .command = SOUND_SETTINGS},
    {.key = "keyboard_settings", .command = KEYBOARD_SETTINGS},
    {.key = "shortcut_settings", .command = SHORTCUT_SETTINGS},
    {.key = "braille_settings", .command = BRAILLE_SETTINGS},
    {.key = "print_settings", .command = PRINT_SETTINGS},
    {.kind = Kind::CHECK,
     .key = "Diagnostický režim",
     .command = DIAGNOSTIC_MODE,
     .form = LabelForm::INLINE,
     .english = "Diagnostic mode"},
    {.key = "Otevřít diagnostický log…",
     .command = OPEN_DIAGNOSTIC_LOG,
     .form = LabelForm::INLINE,
     .english = "Open diagnostic log…"},
    {.kind = Kind::SUBMENU, .key = "language", .children = LANGUAGE_ITEMS},
}};

constexpr std::array<MenuNode, 2> SCRIPTS_ITEMS = {{
    {.key = "user_scripts", .action = "user_scripts", .command = USER_SCRIPTS},
    {.key = "repeat_script", .action = "repeat_script", .command = REPEAT_SCRIPT},
}};

constexpr std::array<MenuNode, 2> HELP_ITEMS = {{
    {.key = "help_topics", .action = "help_topics", .command = HELP_TOPICS},
    {.key = "about", .command = ABOUT},
}};

bool contains(std::span<const MenuNode> nodes, MenuCommand command) {
    for (const MenuNode& node : nodes) {
        if (node.command == command || contains(node.children, command)) {
            return true;
        }
    }
    return false;
}

}  // namespace

const std::array<MenuNode, 2> WINDOW_CYCLE_ITEMS = {{
    {.key = "next_window", .command = NEXT_WINDOW, .form = LabelForm::OWN_ACCELERATOR},
    {.key = "previous_window", .command = PREVIOUS_WINDOW, .form = LabelForm::OWN_ACCELERATOR},
}};

const std::array<TopMenu, 9> MENU_BAR = {{
    {.key = "file", .items = FILE_ITEMS},
    {.key = "edit", .needs_document = true, .items = EDIT_ITEMS},
    {.key = "insert", .needs_document = true, .items = INSERT_ITEMS},
    {.key = "view", .items = VIEW_ITEMS},
    {.key = "playback", .needs_document = true, .items = PLAYBACK_ITEMS},
    {.key = "settings", .items = SETTINGS_ITEMS},
    {.key = "scripts", .items = SCRIPTS_ITEMS},
    {.key = "window", .kind = TopMenuKind::WINDOW_LIST},
    {.key = "help", .items = HELP_ITEMS},
}};

bool command_needs_document(MenuCommand command) {
    for (const TopMenu& menu : MENU_BAR) {
        if (menu.needs_document && contains(menu.items, command)) {
            return true;
        }
    }
    return false;
}

}  // namespace brevino
