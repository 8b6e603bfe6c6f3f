/*
 * Lays out the application's menus as constant data and tells whether a command belongs to a menu
 * that needs an open document. Small arrays of nodes are joined into trees: a submenu node refers
 * to an array defined above it, and MENU_BAR at the bottom refers to the top-level arrays. Nothing
 * here creates a widget or runs a command; code that builds menus reads the nodes, as
 * _refresh_window_menu does with WINDOW_CYCLE_ITEMS. command_needs_document walks the same trees,
 * so moving an entry to another top-level menu can change its answer. Nothing is modified at run
 * time.
 */
#include "ui/menu_tree.h"

#include "ui/export_formats.h"

namespace brevino {
namespace {

using enum MenuCommand;
using Kind = MenuNodeKind;

// One value copied wherever a dividing line is wanted. It shares its name with the enumerator,
// which stays distinct because kinds are written through the Kind alias and not brought in by a
// using enum, as the commands are.
constexpr MenuNode SEPARATOR{.kind = Kind::SEPARATOR};

// In these tables key selects the label, action names the shortcut and command says what is run;
// key and action may differ, as "brevino" and "new_wizard" do here. The array length is written by
// hand: too small a number fails to compile, but too large a one fills the end with default nodes,
// so change it together with the entries. Designated initialisers must also keep the order in
// which MenuNode declares its members.
constexpr std::array<MenuNode, 2> NEW_ITEMS = {{
    {.key = "blank_score", .action = "new_blank", .command = NEW_BLANK},
    {.key = "brevino", .action = "new_wizard", .command = NEW_WIZARD},
}};

// The Export submenu's item of the `index`th export format.
constexpr MenuNode export_format(std::size_t index) {
    // The calls below are evaluated at compile time, so an index past the end of EXPORT_FORMATS
    // stops the build instead of throwing when the program starts.
    const ExportFormat& format = EXPORT_FORMATS.at(index);
    // With LabelForm::INLINE, key holds the label text itself, not the name of a translation. All
    // formats share EXPORT_FILE, and the format's own key travels in argument to tell them apart.
    return {.key = format.menu_label,
            .command = EXPORT_FILE,
            .form = LabelForm::INLINE,
            .english = format.english_menu_label,
            .argument = format.key};
}

// The numbers are positions in EXPORT_FORMATS, so reordering that table moves formats across the
// separator that follows the first two. A format added there at position 10 gets no item until a
// line is added here and the length raised from 17.
constexpr std::array<MenuNode, 17> EXPORT_ITEMS = {{
    export_format(0),
    export_format(1),
    SEPARATOR,
    export_format(2),
    export_format(3),
    export_format(4),
    export_format(5),
    export_format(6),
    export_format(7),
    export_format(8),
    export_format(9),
    SEPARATOR,
    {.key = "export_parts", .action = "export_parts", .command = EXPORT_PARTS},
    {.key = "export_staff_midi", .action = "export_staff_midi", .command = EXPORT_STAFF_MIDI},
    {.key = "export_staff_mp3", .action = "export_staff_mp3", .command = EXPORT_STAFF_MP3},
    {.key = "export_voice_midi", .action = "export_voice_midi", .command = EXPORT_VOICE_MIDI},
    {.key = "export_voice_mp3", .action = "export_voice_mp3", .command = EXPORT_VOICE_MP3},
}};

// New and Export refer to their arrays by view, so those arrays must be defined above this one and
// live as long as the program. PRINT_SETTINGS also stands in SETTINGS_ITEMS; both entries give the
// same command, so a handler keyed by command serves both.
constexpr std::array<MenuNode, 16> FILE_ITEMS = {{
    {.kind = Kind::SUBMENU, .key = "new", .children = NEW_ITEMS},
    {.key = "open", .action = "open", .command = OPEN},
    {.key = "save", .action = "save", .command = SAVE},
    {.key = "save_as", .action = "save_as", .command = SAVE_AS},
    SEPARATOR,
    {.key = "print_score", .action = "print_score", .command = PRINT_SCORE},
    {.key = "print_parts", .action = "print_parts", .command = PRINT_PARTS},
    {.key = "print_settings", .command = PRINT_SETTINGS},
    SEPARATOR,
    {.key = "score_properties", .action = "score_properties", .command = SCORE_PROPERTIES},
    {.key = "score_review", .action = "score_review", .command = SCORE_REVIEW},
    {.key = "linked_parts", .action = "linked_parts", .command = LINKED_PARTS},
    {.kind = Kind::SUBMENU, .key = "export", .children = EXPORT_ITEMS},
    SEPARATOR,
    {.key = "close", .action = "close", .command = CLOSE},
    {.key = "exit", .command = EXIT, .form = LabelForm::OWN_ACCELERATOR},
}};

// Reached through the "measures" submenu of EDIT_ITEMS, which makes these commands need a document
// through the flag on the Edit menu, two levels up.
constexpr std::array<MenuNode, 3> MEASURE_ITEMS = {{
    {.key = "insert_measure_before",
     .action = "insert_measure_before",
     .command = INSERT_MEASURE_BEFORE},
    {.key = "insert_measure_after",
     .action = "insert_measure_after",
     .command = INSERT_MEASURE_AFTER},
    {.key = "delete_measure", .action = "delete_measure", .command = DELETE_MEASURE},
}};

// A single placeholder node: it has neither key nor argument, and its kind marks the place where
// the instrument entries belong. No instrument is listed in this table.
constexpr std::array<MenuNode, 1> INSTRUMENT_ITEMS = {{
    {.kind = Kind::INSTRUMENT_ITEMS, .command = SET_INSTRUMENT},
}};

// Used twice: as the "staff_properties" submenu of the Edit menu and, through STAFF_ACTIONS, by
// code outside this unit. A change here shows in both places.
constexpr std::array<MenuNode, 8> STAFF_ACTION_ITEMS = {{
    {.key = "staff_name", .command = STAFF_NAME},
    {.key = "staff_notation", .action = "staff_notation", .command = STAFF_NOTATION},
    {.kind = Kind::SUBMENU, .key = "instrument_sound", .children = INSTRUMENT_ITEMS},
    SEPARATOR,
    {.key = "move_staff_up", .action = "move_staff_up", .command = MOVE_STAFF_UP},
    {.key = "move_staff_down", .action = "move_staff_down", .command = MOVE_STAFF_DOWN},
    {.key = "remove_voice", .action = "remove_voice", .command = REMOVE_VOICE},
    {.key = "remove_staff", .action = "remove_staff", .command = REMOVE_STAFF},
}};

// The "delete" label goes with the shortcut action "delete_forward", so neither name can be
// derived from the other.
constexpr std::array<MenuNode, 16> EDIT_ITEMS = {{
    {.key = "undo", .action = "undo", .command = UNDO},
    {.key = "redo", .action = "redo", .command = REDO},
    SEPARATOR,
    {.key = "copy", .action = "copy", .command = COPY},
    {.key = "paste", .action = "paste", .command = PASTE},
    SEPARATOR,
    {.key = "select_all", .action = "select_all", .command = SELECT_ALL},
    {.key = "select_voice", .action = "select_voice", .command = SELECT_VOICE},
    {.key = "select_staff", .action = "select_staff", .command = SELECT_STAFF},
    SEPARATOR,
    {.key = "delete", .action = "delete_forward", .command = DELETE_FORWARD},
    {.key = "transpose_selection", .action = "transpose_selection", .command = TRANSPOSE_SELECTION},
    {.key = "go_to_measure", .action = "go_to_measure", .command = GO_TO_MEASURE},
    {.kind = Kind::SUBMENU, .key = "measures", .children = MEASURE_ITEMS},
    SEPARATOR,
    // The key hook opens the staff context menu on this shortcut.
    {.kind = Kind::SUBMENU,
     .key = "staff_properties",
     .action = "staff_properties",
     .children = STAFF_ACTION_ITEMS},
}};

// Ordered by pitch, from the double flat up to the double sharp. Each accidental has a command of
// its own, so no argument is needed.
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

// The mark is both the visible label and the argument: dynamic("mf") shows mf and passes "mf" to
// INSERT_DYNAMIC. No English text is given because the marks are the same in both languages.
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

// The token is what the command receives, and the other two texts are what the user reads.
// Changing a label is therefore harmless to INSERT_SYMBOL, while changing a token is not.
constexpr MenuNode symbol(std::string_view token, std::string_view czech,
                          std::string_view english = {}) {
    // The Czech text goes into key, since an inline label has no separate member for it. The
    // English text stays empty when omitted, as for "Staccato". The node keeps views, not copies,
    // so the texts must be literals or other static data.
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

// A placeholder like INSTRUMENT_ITEMS: the ornaments are not listed here, and INSERT_ORNAMENT is
// the command for the entries that take its place.
constexpr std::array<MenuNode, 1> ORNAMENT_ITEMS = {{
    {.kind = Kind::ORNAMENT_ITEMS, .command = INSERT_ORNAMENT},
}};

// Does what symbol does for a command given by the caller, so one command serves a whole submenu:
// choice(SET_CLEF, "bass", ...) and choice(SET_CLEF, "alto", ...) differ in argument and label
// alone.
constexpr MenuNode choice(MenuCommand command, std::string_view argument, std::string_view czech,
                          std::string_view english = {}) {
    return {.key = czech,
            .command = command,
            .form = LabelForm::INLINE,
            .english = english,
            .argument = argument};
}

constexpr std::array<MenuNode, 4> CLEF_ITEMS = {{
    choice(SET_CLEF, "treble", "Houslový klíč", "Treble clef"),
    choice(SET_CLEF, "bass", "Basový klíč", "Bass clef"),
    choice(SET_CLEF, "alto", "Altový klíč", "Alto clef"),
    choice(SET_CLEF, "tenor", "Tenorový klíč", "Tenor clef"),
}};

// The argument is a signed count written as text: negative for flats, positive for sharps, so "-3"
// goes with three flats and E flat major. Do not match the labels by letter: Czech "B dur" is B
// flat major ("-2"), and B major is "H dur" ("5").
constexpr std::array<MenuNode, 15> KEY_SIGNATURE_ITEMS = {{
    choice(SET_KEY_SIGNATURE, "-7", "Ces dur (7 béček)", "C flat major (7 flats)"),
    choice(SET_KEY_SIGNATURE, "-6", "Ges dur (6 béček)", "G flat major (6 flats)"),
    choice(SET_KEY_SIGNATURE, "-5", "Des dur (5 béček)", "D flat major (5 flats)"),
    choice(SET_KEY_SIGNATURE, "-4", "As dur (4 béčka)", "A flat major (4 flats)"),
    choice(SET_KEY_SIGNATURE, "-3", "Es dur (3 béčka)", "E flat major (3 flats)"),
    choice(SET_KEY_SIGNATURE, "-2", "B dur (2 béčka)", "B flat major (2 flats)"),
    choice(SET_KEY_SIGNATURE, "-1", "F dur (1 béčko)", "F major (1 flat)"),
    choice(SET_KEY_SIGNATURE, "0", "C dur (bez předznamenání)", "C major (no sharps or flats)"),
    choice(SET_KEY_SIGNATURE, "1", "G dur (1 křížek)", "G major (1 sharp)"),
    choice(SET_KEY_SIGNATURE, "2", "D dur (2 křížky)", "D major (2 sharps)"),
    choice(SET_KEY_SIGNATURE, "3", "A dur (3 křížky)", "A major (3 sharps)"),
    choice(SET_KEY_SIGNATURE, "4", "E dur (4 křížky)", "E major (4 sharps)"),
    choice(SET_KEY_SIGNATURE, "5", "H dur (5 křížků)", "B major (5 sharps)"),
    choice(SET_KEY_SIGNATURE, "6", "Fis dur (6 křížků)", "F sharp major (6 sharps)"),
    choice(SET_KEY_SIGNATURE, "7", "Cis dur (7 křížků)", "C sharp major (7 sharps)"),
}};

// The six fixed signatures use the same text as argument and label. The last entry has a different
// command and no argument, because its value is not known in advance.
constexpr std::array<MenuNode, 7> TIME_SIGNATURE_ITEMS = {{
    choice(SET_TIME_SIGNATURE, "2/4", "2/4"),
    choice(SET_TIME_SIGNATURE, "3/4", "3/4"),
    choice(SET_TIME_SIGNATURE, "4/4", "4/4"),
    choice(SET_TIME_SIGNATURE, "6/8", "6/8"),
    choice(SET_TIME_SIGNATURE, "9/8", "9/8"),
    choice(SET_TIME_SIGNATURE, "12/8", "12/8"),
    {.key = "Vlastní…",
     .command = CUSTOM_TIME_SIGNATURE,
     .form = LabelForm::INLINE,
     .english = "Custom…"},
}};

constexpr std::array<MenuNode, 6> BARLINE_ITEMS = {{
    choice(SET_BARLINE, "final", "Koncová", "Final"),
    choice(SET_BARLINE, "double", "Dvojitá", "Double"),
    choice(SET_BARLINE, "dotted", "Tečkovaná", "Dotted"),
    choice(SET_BARLINE, "repeat_start", "Levá repetice", "Repeat Start"),
    choice(SET_BARLINE, "repeat_end", "Pravá repetice", "Repeat End"),
    choice(SET_BARLINE, "repeat_both", "Levopravá repetice", "Repeat Both"),
}};

// The ornament submenu carries CHOOSE_ORNAMENT itself while its child carries INSERT_ORNAMENT, so
// both commands count as part of this menu when it is searched.
constexpr std::array<MenuNode, 22> INSERT_ITEMS = {{
    {.key = "staff", .action = "insert_staff", .command = INSERT_STAFF},
    {.key = "voice", .action = "insert_voice", .command = INSERT_VOICE},
    {.kind = Kind::CHECK, .key = "chord_mode", .action = "chord_mode", .command = CHORD_MODE},
    SEPARATOR,
    // These submenus show no shortcut: their keys open choices instead.
    {.kind = Kind::SUBMENU, .key = "clef", .children = CLEF_ITEMS},
    {.kind = Kind::SUBMENU, .key = "key_signature", .children = KEY_SIGNATURE_ITEMS},
    {.kind = Kind::SUBMENU, .key = "time_signature", .children = TIME_SIGNATURE_ITEMS},
    {.kind = Kind::SUBMENU, .key = "barline", .children = BARLINE_ITEMS},
    {.kind = Kind::SUBMENU, .key = "accidentals", .children = ACCIDENTAL_ITEMS},
    {.kind = Kind::SUBMENU, .key = "tuplets", .children = TUPLET_ITEMS},
    {.key = "pickup", .action = "pickup", .command = PICKUP},
    {.key = "volta", .action = "volta", .command = VOLTA},
    {.key = "navigation", .action = "navigation", .command = NAVIGATION},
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

// This menu is not marked as needing a document. _switch_console makes that check itself: without
// a score it announces "no_score_loaded" and stays in the current view, unless the notation view
// is asked for.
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

// The document flag on the Playback menu covers every entry, including the mixer, the metronome
// and the two check items that switch playing on insertion and navigation.
constexpr std::array<MenuNode, 12> PLAYBACK_ITEMS = {{
    {.key = "play_all", .action = "play_all", .command = PLAY_ALL},
    {.key = "play_staff", .action = "play_staff", .command = PLAY_STAFF},
    {.key = "play_voice", .action = "play_voice", .command = PLAY_VOICE},
    {.key = "play_measure", .action = "play_measure", .command = PLAY_MEASURE},
    {.key = "play_arpeggio", .action = "play_arpeggio", .command = PLAY_ARPEGGIO},
    {.key = "pause_playback", .command = PAUSE_PLAYBACK, .form = LabelForm::OWN_ACCELERATOR},
    {.key = "playback_tempo", .action = "playback_tempo", .command = PLAYBACK_TEMPO},
    {.key = "metronome", .action = "metronome", .command = METRONOME},
    {.key = "mixer", .action = "mixer", .command = MIXER},
    SEPARATOR,
    {.kind = Kind::CHECK, .key = "play_on_insert", .command = PLAY_ON_INSERT},
    {.kind = Kind::CHECK, .key = "play_on_navigation", .command = PLAY_ON_NAVIGATION},
}};

// Keep the two entries adjacent: wxWidgets makes a radio group of consecutive radio items, and
// anything placed between them would split it.
constexpr std::array<MenuNode, 2> LANGUAGE_ITEMS = {{
    {.kind = Kind::RADIO, .key = "czech", .command = LANGUAGE_CZECH},
    {.kind = Kind::RADIO, .key = "english", .command = LANGUAGE_ENGLISH},
}};

// Translation names and inline texts are mixed here: the two diagnostic entries carry their Czech
// and English labels directly, so their key must not be looked up as a translation.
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

// Searches depth first. The recursion ends at nodes without children, whose empty span skips the
// loop, and an empty menu gives false in the same way.
bool contains(std::span<const MenuNode> nodes, MenuCommand command) {
    for (const MenuNode& node : nodes) {
        // The node's own command is tested before its children, so a submenu that can itself be
        // chosen is found as well as its entries.
        if (node.command == command || contains(node.children, command)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// These five stand in the File menu, which has entries usable without a score and so is not marked
// as a whole. command_needs_document does not consult this list.
const std::array<MenuCommand, 5> DOCUMENT_ITEMS = {PRINT_SCORE, PRINT_PARTS, SCORE_PROPERTIES,
                                                   SCORE_REVIEW, LINKED_PARTS};

// A view of the array above, not a copy, which lets other units read the staff actions although
// the array itself is local to this one.
const std::span<const MenuNode> STAFF_ACTIONS = STAFF_ACTION_ITEMS;

// _refresh_window_menu puts these first each time it rebuilds the Window menu. Their translated
// labels carry the accelerator after a tab, and that function reads the text behind the tab when
// the toolkit drops it. They are in no tree of MENU_BAR, so command_needs_document answers false
// for them.
const std::array<MenuNode, 2> WINDOW_CYCLE_ITEMS = {{
    {.key = "next_window", .command = NEXT_WINDOW, .form = LabelForm::OWN_ACCELERATOR},
    {.key = "previous_window", .command = PREVIOUS_WINDOW, .form = LabelForm::OWN_ACCELERATOR},
}};

// The order here is the order of the table's menus. needs_document applies to everything below a
// menu, at any depth. The "window" entry has no items because its content depends on the open
// windows and is filled in at run time.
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

// For SET_CLEF the File menu is passed over, Edit is searched in vain, and Insert yields true
// through its "clef" submenu. OPEN gives false, since it is in none of the marked menus.
bool command_needs_document(MenuCommand command) {
    for (const TopMenu& menu : MENU_BAR) {
        // One marked menu is enough: a command listed in both a marked and an unmarked menu would
        // count as needing a document.
        if (menu.needs_document && contains(menu.items, command)) {
            return true;
        }
    }
    // Also the answer for a command that appears in no menu, so false does not prove that the
    // command works without a score.
    return false;
}

}  // namespace brevino
