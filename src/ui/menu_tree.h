// The main window's menu tree as data: each top-level menu with its items in
// order, the interface-string key of every label, the shortcut action whose
// configured shortcut the label shows, and the command an item runs.
//
// Only commands the window can carry out appear here; a command of later
// work joins the tree together with its entry in the command registry
// (ui/commands/command_registry.h), which runs it from its item and its key.
// The window builds its wxMenuBar from this table (main_frame_menus.cpp).
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace brevino {

// What choosing an item does; each has one entry in the command registry.
enum class MenuCommand {
    NONE,
    NEW_BLANK,
    NEW_WIZARD,
    OPEN,
    SAVE,
    SAVE_AS,
    CLOSE,
    EXIT,
    UNDO,
    REDO,
    SELECT_ALL,
    SELECT_VOICE,
    SELECT_STAFF,
    DELETE_FORWARD,
    CHORD_MODE,
    ACCIDENTAL_DOUBLE_FLAT,
    ACCIDENTAL_FLAT,
    ACCIDENTAL_NATURAL,
    ACCIDENTAL_SHARP,
    ACCIDENTAL_DOUBLE_SHARP,
    TUPLET_OFF,
    TUPLET_TRIPLET,
    TUPLET_QUINTUPLET,
    TUPLET_SEPTUPLET,
    INSERT_TIE,
    INSERT_SLUR,
    // The items below take their node's `argument`: a dynamic mark, an
    // articulation token or an ornament key.
    INSERT_DYNAMIC,
    INSERT_SYMBOL,
    INSERT_ORNAMENT,
    CHOOSE_ORNAMENT,
    INSERT_GUITAR_CHORD,
    INSERT_TEXT,
    INSERT_LYRICS,
    FOCUS_CONSOLE,
    BRAILLE_VIEW,
    LILYPOND_VIEW,
    PRINT_VIEW,
    PRINT_SCORE,
    PRINT_PARTS,
    TOGGLE_PANES,
    OCTAVE_DOWN,
    OCTAVE_UP,
    CONCERT_PITCH,
    INSERT_TEMPO,
    PLAY_ALL,
    PLAY_STAFF,
    PLAY_VOICE,
    PLAY_MEASURE,
    PLAY_ARPEGGIO,
    PAUSE_PLAYBACK,
    PLAYBACK_TEMPO,
    PLAY_ON_INSERT,
    PLAY_ON_NAVIGATION,
    LANGUAGE_CZECH,
    LANGUAGE_ENGLISH,
    USER_SCRIPTS,
    REPEAT_SCRIPT,
    NEXT_WINDOW,
    PREVIOUS_WINDOW,
    HELP_TOPICS,
    ABOUT,
    // Preference commands.
    ANNOUNCEMENT_SETTINGS,
    SOUND_SETTINGS,
    KEYBOARD_SETTINGS,
    SHORTCUT_SETTINGS,
    BRAILLE_SETTINGS,
    PRINT_SETTINGS,
    DIAGNOSTIC_MODE,
    OPEN_DIAGNOSTIC_LOG,
    METRONOME,
    // Score structure: staves, voices, measure settings, measures and the
    // score dialogs. SET_CLEF, SET_KEY_SIGNATURE ("-7".."7"),
    // SET_TIME_SIGNATURE ("3/4"), SET_BARLINE and SET_INSTRUMENT (a MIDI
    // program) take their node's argument.
    SCORE_PROPERTIES,
    SCORE_REVIEW,
    LINKED_PARTS,
    TRANSPOSE_SELECTION,
    GO_TO_MEASURE,
    INSERT_MEASURE_BEFORE,
    INSERT_MEASURE_AFTER,
    DELETE_MEASURE,
    STAFF_NAME,
    STAFF_NOTATION,
    SET_INSTRUMENT,
    MOVE_STAFF_UP,
    MOVE_STAFF_DOWN,
    REMOVE_VOICE,
    REMOVE_STAFF,
    INSERT_STAFF,
    INSERT_VOICE,
    SET_CLEF,
    SET_KEY_SIGNATURE,
    SET_TIME_SIGNATURE,
    CUSTOM_TIME_SIGNATURE,
    SET_BARLINE,
    PICKUP,
    VOLTA,
    NAVIGATION,
    MIXER,
    // Exports and the music clipboard; EXPORT_FILE takes the format key.
    EXPORT_FILE,
    EXPORT_PARTS,
    EXPORT_STAFF_MIDI,
    EXPORT_STAFF_MP3,
    EXPORT_VOICE_MIDI,
    EXPORT_VOICE_MP3,
    COPY,
    PASTE,
    COUNT
};

// ORNAMENT_ITEMS stands for one item per ornament of the catalogue, in its
// order, each running the node's command with the ornament's key;
// INSTRUMENT_ITEMS for one submenu per instrument family, each holding one
// item per instrument that runs the node's command with its MIDI program.
enum class MenuNodeKind {
    ITEM,
    CHECK,
    RADIO,
    SUBMENU,
    SEPARATOR,
    ORNAMENT_ITEMS,
    INSTRUMENT_ITEMS
};

// How an item's label is formed from the text of its key.
enum class LabelForm {
    // The label proper (before the first tab), then a tab and the shortcut
    // the settings hold for `action` when `action` is set.
    SHORTCUT,
    // The text unchanged, with the fixed accelerator it carries.
    OWN_ACCELERATOR,
    // No string-table key: `key` is the Czech label itself and `english`
    // the English one (the same as `key` when empty).
    INLINE,
};

struct MenuNode {
    MenuNodeKind kind = MenuNodeKind::ITEM;
    std::string_view key{};
    std::string_view action{};
    MenuCommand command = MenuCommand::NONE;
    LabelForm form = LabelForm::SHORTCUT;
    std::span<const MenuNode> children{};
    std::string_view english{};
    // What the command acts with, for commands that take one.
    std::string_view argument{};
};

// What a top-level menu holds: fixed items, or the list of open windows that
// the window rebuilds itself.
enum class TopMenuKind { FIXED, WINDOW_LIST };

struct TopMenu {
    std::string_view key{};
    // Disabled as a whole while the window holds no document.
    bool needs_document = false;
    TopMenuKind kind = TopMenuKind::FIXED;
    std::span<const MenuNode> items{};
};

// File, Edit, Insert, View, Playback, Settings, Scripts, Window, Help, in
// order. A menu without items yet is left out of the bar.
extern const std::array<TopMenu, 9> MENU_BAR;

// Whether `command` sits in a menu that needs a document.
bool command_needs_document(MenuCommand command);

// Items of menus that stay enabled without a document whose commands need
// one: disabled while the window holds none.
extern const std::array<MenuCommand, 5> DOCUMENT_ITEMS;

// The staff actions, in Edit > Staff and in the staff context menu.
extern const std::span<const MenuNode> STAFF_ACTIONS;

// The Window menu's two cycling items.
extern const std::array<MenuNode, 2> WINDOW_CYCLE_ITEMS;

}  // namespace brevino
