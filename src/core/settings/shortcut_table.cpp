/*
 * Builds the default shortcut list from the tables below and offers lookup, replacement and
 * migration on such a list. The list is an ordered sequence of action and shortcut pairs, searched
 * from the front, so its order is also the order of storage and the first entry for an action is
 * the one that counts. Migration changes only entries that still hold a known former default.
 */
#include "core/settings/shortcut_table.h"

#include <span>

namespace brevino {

namespace {

constexpr std::array<ShortcutEntry, 15> LEADING_SHORTCUTS = {{
    {"new_blank", "Ctrl+N"},
    {"new_wizard", "Ctrl+Shift+N"},
    {"open", "Ctrl+O"},
    {"save", "Ctrl+S"},
    {"save_as", "Ctrl+Shift+S"},
    {"print_score", "Ctrl+P"},
    {"print_parts", "Ctrl+Alt+Shift+P"},
    {"score_properties", "Ctrl+Alt+P"},
    {"close", "Ctrl+W"},
    {"undo", "Ctrl+Z"},
    {"redo", "Ctrl+Y"},
    {"transpose_selection", "Ctrl+Shift+T"},
    {"insert_measure_before", "Ctrl+Alt+M"},
    {"insert_measure_after", "Ctrl+Shift+M"},
    {"delete_measure", "Ctrl+Shift+Backspace"},
}};

constexpr std::array<ShortcutEntry, 39> EDITING_SHORTCUTS = {{
    {"delete_forward", "Delete"},
    {"staff_properties", "Shift+F10"},
    {"move_staff_up", "Alt+Shift+Up"},
    {"move_staff_down", "Alt+Shift+Down"},
    {"remove_staff", "Ctrl+Alt+Shift+Delete"},
    {"remove_voice", "Ctrl+Alt+Delete"},
    {"insert_staff", "Shift+F4"},
    {"insert_voice", "Shift+F5"},
    {"insert_clef", "Shift+F6"},
    {"insert_key_signature", "Shift+F7"},
    {"insert_time_signature", "Shift+F8"},
    {"insert_barline", "Ctrl+Shift+B"},
    {"accidental_double_flat", "Ctrl+Alt+Shift+F"},
    {"accidental_flat", "Ctrl+Alt+F"},
    {"accidental_natural", "Ctrl+Alt+N"},
    {"accidental_sharp", "Ctrl+Alt+S"},
    {"accidental_double_sharp", "Ctrl+Alt+Shift+S"},
    {"insert_tie", "="},
    {"insert_slur", "Ctrl+L"},
    {"insert_ornament", "Ctrl+Alt+O"},
    {"insert_guitar_chord", "Alt+Shift+A"},
    {"insert_lyrics", "Ctrl+Shift+L"},
    {"export_parts", "Ctrl+Alt+E"},
    {"export_staff_midi", "Ctrl+Alt+Shift+M"},
    {"export_staff_mp3", "Ctrl+Alt+Shift+E"},
    {"export_voice_midi", "Ctrl+Alt+Shift+V"},
    {"export_voice_mp3", "Ctrl+Alt+Shift+G"},
    {"score_review", "Ctrl+Alt+K"},
    {"linked_parts", "Ctrl+Alt+R"},
    {"staff_notation", "Ctrl+Alt+I"},
    {"mixer", "Ctrl+Alt+X"},
    {"concert_pitch", "Ctrl+Alt+C"},
    {"pickup", "Ctrl+Alt+U"},
    {"tuplet_off", "Ctrl+Alt+0"},
    {"tuplet_triplet", "Ctrl+Alt+3"},
    {"tuplet_quintuplet", "Ctrl+Alt+5"},
    {"tuplet_septuplet", "Ctrl+Alt+7"},
    {"volta", "Ctrl+Alt+V"},
    {"navigation", "Ctrl+Alt+J"},
}};

constexpr std::array<ShortcutEntry, 28> PLAYING_SHORTCUTS = {{
    {"play_all", "Ctrl+F9"},
    {"play_staff", "Shift+F9"},
    {"play_voice", "Ctrl+Shift+F9"},
    {"play_measure", "Alt+F9"},
    {"play_arpeggio", "Alt+F8"},
    {"playback_tempo", "Ctrl+T"},
    {"metronome", "Ctrl+Alt+T"},
    {"octave_down", "Ctrl+F4"},
    {"octave_up", "Ctrl+F5"},
    {"chord_mode", "Ctrl+Shift+A"},
    {"move_left", "Left"},
    {"move_right", "Right"},
    {"voice_previous", "Up"},
    {"voice_next", "Down"},
    {"staff_previous", "Ctrl+Shift+Up"},
    {"staff_next", "Ctrl+Shift+Down"},
    {"delete_backward", "Backspace"},
    {"rest", "Space"},
    {"dot", "."},
    {"duration_1", "1"},
    {"duration_2", "2"},
    {"duration_3", "3"},
    {"duration_4", "4"},
    {"duration_5", "5"},
    {"duration_6", "6"},
    {"duration_7", "7"},
    {"duration_8", "8"},
    {"duration_9", "9"},
}};

constexpr std::array<ShortcutEntry, 1> HELP_SHORTCUTS = {{
    {"help_topics", "F1"},
}};

// Added after the first tables were fixed: last, so that the entries before
// keep their places in settings files written since.
constexpr std::array<ShortcutEntry, 1> LATER_SHORTCUTS = {{
    {"go_to_measure", "Ctrl+G"},
}};

}  // namespace

// With constinit these tables are filled before any code runs, so default_shortcuts can be called
// while other static objects are being initialised.
constinit const std::array<ShortcutEntry, 5> FIXED_EDIT_SHORTCUTS = {{
    {"copy", "Ctrl+C"},
    {"paste", "Ctrl+V"},
    {"select_all", "Ctrl+A"},
    {"select_voice", "Ctrl+Shift+Q"},
    {"select_staff", "Ctrl+Shift+O"},
}};

constinit const std::array<ShortcutEntry, 5> FIXED_CONSOLE_SHORTCUTS = {{
    {"focus_console", "F2"},
    {"braille_view", "F3"},
    {"lilypond_view", "F4"},
    {"print_view", "F5"},
    {"toggle_panes", "F6"},
}};

constinit const std::array<ShortcutEntry, 2> FIXED_SCRIPT_SHORTCUTS = {{
    {"user_scripts", "Ctrl+F3"},
    {"repeat_script", "Ctrl+R"},
}};

namespace {

// Adds rows without looking for the action first, so an action name must appear in one table only;
// a second entry would never be found by the lookups.
void append(ShortcutMap& shortcuts, std::span<const ShortcutEntry> entries) {
    for (const ShortcutEntry& entry : entries) {
        shortcuts.emplace_back(entry.action, entry.shortcut);
    }
}

// The pointer leads into the list itself, so it must not be kept across an append, which may move
// the entries.
std::string* stored_shortcut(ShortcutMap& shortcuts, std::string_view action) {
    for (auto& [key, shortcut] : shortcuts) {
        if (key == action) {
            return &shortcut;
        }
    }
    return nullptr;
}

// One change of a default: an entry for the action that holds one of the old values gets the new
// one. A row looks at its own action only, not at who else uses the shortcut.
struct Migration {
    std::string_view action;
    std::array<std::string_view, 2> old_values;  // an empty value matches nothing
    std::string_view new_value;
};

// The order matters: octave_down takes over Ctrl+F4 before octave_up leaves it.
constexpr std::array<Migration, 4> MIGRATIONS = {{
    {"select_staff", {"Ctrl+Shift+A", ""}, "Ctrl+Shift+O"},
    {"octave_down", {"Ctrl+Alt+Down", "Ctrl+F3"}, "Ctrl+F4"},
    {"octave_up", {"Ctrl+Alt+Up", "Ctrl+F4"}, "Ctrl+F5"},
    {"chord_mode", {"Ctrl+Alt+A", ""}, "Ctrl+Shift+A"},
}};

}  // namespace

ShortcutMap default_shortcuts() {
    ShortcutMap shortcuts;
    // The number of rows in the eight tables: 15 + 5 + 39 + 5 + 28 + 2 + 1 + 1. It only saves
    // reallocations; a list that outgrows it still works.
    shortcuts.reserve(96);
    // The order of these calls fixes the places of the entries in the settings file.
    append(shortcuts, LEADING_SHORTCUTS);
    append(shortcuts, FIXED_EDIT_SHORTCUTS);
    append(shortcuts, EDITING_SHORTCUTS);
    append(shortcuts, FIXED_CONSOLE_SHORTCUTS);
    append(shortcuts, PLAYING_SHORTCUTS);
    append(shortcuts, FIXED_SCRIPT_SHORTCUTS);
    append(shortcuts, HELP_SHORTCUTS);
    append(shortcuts, LATER_SHORTCUTS);
    return shortcuts;
}

// An unknown action gives nothing, while an action without a shortcut gives an empty text. The
// view refers to the string in the list and ends with it or with its next change.
std::optional<std::string_view> find_shortcut(const ShortcutMap& shortcuts,
                                              std::string_view action) {
    for (const auto& [key, shortcut] : shortcuts) {
        if (key == action) {
            return shortcut;
        }
    }
    return std::nullopt;
}

bool is_shortcut_of(const ShortcutMap& shortcuts, std::string_view action,
                    std::string_view shortcut) {
    // Without the check for empty text, an empty shortcut would match every action that has none.
    // An unknown action compares unequal, and the comparison is exact, case included.
    return !shortcut.empty() && find_shortcut(shortcuts, action) == shortcut;
}

// A known action keeps its place in the list; a new one goes to the end.
void set_shortcut(ShortcutMap& shortcuts, std::string_view action, std::string shortcut) {
    if (std::string* stored = stored_shortcut(shortcuts, action)) {
        *stored = std::move(shortcut);
    } else {
        shortcuts.emplace_back(std::string(action), std::move(shortcut));
    }
}

// Runs whenever an AppSettings is constructed from fields, so it has to be repeatable: no row's
// new value is among its own old values, and a second run changes nothing. A list with octave_down
// on Ctrl+F3 and octave_up on Ctrl+F4 ends with Ctrl+F4 and Ctrl+F5.
void migrate_shortcuts(ShortcutMap& shortcuts) {
    for (const Migration& migration : MIGRATIONS) {
        std::string* stored = stored_shortcut(shortcuts, migration.action);
        // The empty text that pads old_values would equal an empty stored shortcut. Without this
        // check, a select_staff left without a shortcut would be given Ctrl+Shift+O.
        if (stored == nullptr || stored->empty()) {
            continue;
        }
        for (const std::string_view old_value : migration.old_values) {
            if (*stored == old_value) {
                *stored = migration.new_value;
                break;
            }
        }
    }
}

}  // namespace brevino
