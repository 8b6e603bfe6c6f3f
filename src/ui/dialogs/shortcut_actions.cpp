/*
 * Holds the labelled action table and turns typed shortcuts into a checked list that can be
 * stored. checked_shortcuts brings each text to canonical form, asks undeliverable whether the key
 * dispatch would withhold it, and passes the finished list to refuse_duplicates; with_shortcuts
 * then writes that list into a map. The order matters, since the reserved keys and the duplicates
 * are found by comparing strings, which works only on canonical spelling. Problems leave as
 * ValueError with a text in the user's language, and the table supplies the action names for it.
 */
#include "ui/dialogs/shortcut_actions.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "core/errors.h"
#include "shortcuts/canonical_shortcut.h"

namespace brevino {

// The size is repeated in the header's declaration and must change with the rows. A row too many
// fails to compile, but a row too few leaves an empty one at the end, with no action key and no
// labels. constinit has the table built at compile time, so initialisers in other source files can
// read it.
constinit const std::array<ShortcutAction, 96> SHORTCUT_ACTIONS = {{
    {"new_blank", "Nová prázdná stránka", "New blank score"},
    {"new_wizard", "Průvodce novou partiturou", "New score wizard"},
    {"open", "Otevřít", "Open"},
    {"save", "Uložit", "Save"},
    {"save_as", "Uložit jako", "Save as"},
    {"print_score", "Tisk", "Print"},
    {"print_parts", "Vytisknout party", "Print parts"},
    {"score_properties", "Vlastnosti partitury", "Score properties"},
    {"score_review", "Kontrola partitury", "Score review"},
    {"linked_parts", "Propojené party", "Linked parts"},
    {"export_parts", "Party jednotlivých osnov do MusicXML", "Individual staff parts to MusicXML"},
    {"export_staff_midi", "Party jednotlivých osnov do MIDI", "Individual staff parts to MIDI"},
    {"export_staff_mp3", "Party jednotlivých osnov do MP3", "Individual staff parts to MP3"},
    {"export_voice_midi", "Party jednotlivých hlasů osnovy do MIDI",
     "Individual staff voices to MIDI"},
    {"export_voice_mp3", "Party jednotlivých hlasů osnovy do MP3",
     "Individual staff voices to MP3"},
    {"close", "Zavřít", "Close"},
    {"undo", "Zpět", "Undo"},
    {"redo", "Vpřed", "Redo"},
    {"transpose_selection", "Transponovat výběr", "Transpose selection"},
    {"insert_measure_before", "Vložit takt před", "Insert measure before"},
    {"insert_measure_after", "Vložit takt za", "Insert measure after"},
    {"delete_measure", "Smazat aktuální takt", "Delete current measure"},
    {"go_to_measure", "Přejít na takt", "Go to measure"},
    {"copy", "Kopírovat", "Copy"},
    {"paste", "Vložit", "Paste"},
    {"select_all", "Označit vše", "Select all"},
    {"select_voice", "Označit hlas s fokusem", "Select focused voice"},
    {"select_staff", "Označit osnovu s fokusem", "Select focused staff"},
    {"staff_properties", "Kontext osnovy", "Staff context menu"},
    {"staff_notation", "Notace, transpozice, bicí a tabulatura",
     "Notation, transposition, percussion and tablature"},
    {"move_staff_up", "Přesunout osnovu nahoru", "Move staff up"},
    {"move_staff_down", "Přesunout osnovu dolů", "Move staff down"},
    {"remove_staff", "Odebrat osnovu", "Remove staff"},
    {"remove_voice", "Odebrat hlas", "Remove voice"},
    {"insert_staff", "Vložit osnovu", "Insert staff"},
    {"insert_voice", "Vložit hlas", "Insert voice"},
    {"insert_clef", "Klíč", "Clef"},
    {"insert_key_signature", "Předznamenání", "Key signature"},
    {"insert_time_signature", "Takt", "Time signature"},
    {"insert_barline", "Taktové čáry", "Barlines"},
    {"accidental_double_flat", "Dvojité béčko", "Double flat"},
    {"accidental_flat", "Béčko", "Flat"},
    {"accidental_natural", "Odrážka", "Natural"},
    {"accidental_sharp", "Křížek", "Sharp"},
    {"accidental_double_sharp", "Dvojitý křížek", "Double sharp"},
    {"tuplet_off", "Ukončit tuplet", "End tuplet"},
    {"tuplet_triplet", "Triola 3 ku 2", "Triplet 3 in 2"},
    {"tuplet_quintuplet", "Kvintola 5 ku 4", "Quintuplet 5 in 4"},
    {"tuplet_septuplet", "Septola 7 ku 4", "Septuplet 7 in 4"},
    {"pickup", "Předtaktí", "Pickup measure"},
    {"volta", "Volta", "Volta ending"},
    {"navigation", "D.C., D.S., Coda a Fine", "D.C., D.S., Coda and Fine"},
    {"insert_tie", "Ligatura", "Tie"},
    {"insert_slur", "Legato", "Slur"},
    {"insert_ornament", "Melodické ozdoby", "Melodic ornaments"},
    {"insert_guitar_chord", "Kytarový akord", "Guitar chord"},
    {"insert_lyrics", "Text písně", "Lyrics"},
    {"focus_console", "Interaktivní konzole", "Interactive console"},
    {"braille_view", "Braillský přepis", "Braille transcription"},
    {"lilypond_view", "Konzole LilyPond", "LilyPond console"},
    {"print_view", "Pohled pro tisk", "Print view"},
    {"toggle_panes", "Přepnout konzoli a oznámení", "Switch console and messages"},
    {"concert_pitch", "Koncertní ladění", "Concert pitch"},
    {"play_all", "Přehrát vše", "Play all"},
    {"play_staff", "Přehrát osnovu s fokusem", "Play focused staff"},
    {"play_voice", "Přehrát hlas s fokusem", "Play focused voice"},
    {"play_measure", "Přehrát současný takt", "Play current measure"},
    {"play_arpeggio", "Přehrát pozici jako arpeggio", "Play position as arpeggio"},
    {"playback_tempo", "Tempo přehrávání", "Playback tempo"},
    {"metronome", "Metronom", "Metronome"},
    {"mixer", "Směšovač", "Mixer"},
    {"octave_down", "Oktáva dolů", "Octave down"},
    {"octave_up", "Oktáva nahoru", "Octave up"},
    {"chord_mode", "Akordový režim", "Chord mode"},
    {"move_left", "Předchozí objekt", "Previous object"},
    {"move_right", "Další objekt", "Next object"},
    {"voice_previous", "Předchozí hlas", "Previous voice"},
    {"voice_next", "Další hlas", "Next voice"},
    {"staff_previous", "Předchozí osnova", "Previous staff"},
    {"staff_next", "Další osnova", "Next staff"},
    {"delete_backward", "Smazat vlevo", "Delete to the left"},
    {"delete_forward", "Smazat vpravo", "Delete to the right"},
    {"rest", "Pomlka", "Rest"},
    {"dot", "Tečka", "Dot"},
    {"duration_1", "Délka noty 1", "Note duration 1"},
    {"duration_2", "Délka noty 2", "Note duration 2"},
    {"duration_3", "Délka noty 3", "Note duration 3"},
    {"duration_4", "Délka noty 4", "Note duration 4"},
    {"duration_5", "Délka noty 5", "Note duration 5"},
    {"duration_6", "Délka noty 6", "Note duration 6"},
    {"duration_7", "Délka noty 7", "Note duration 7"},
    {"duration_8", "Délka noty 8", "Note duration 8"},
    {"duration_9", "Délka noty 9", "Note duration 9"},
    {"user_scripts", "Uživatelské skripty", "User scripts"},
    {"repeat_script", "Zopakovat skript", "Repeat script"},
    {"help_topics", "Témata nápovědy", "Help topics"},
}};

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Keys the window takes for itself before any configured shortcut is
// looked at, with what they do.
struct ReservedKey {
    // Compared as a whole string, so it must be spelled just as canonical_shortcut writes it,
    // including the order of the modifiers.
    std::string_view shortcut;
    // Both wordings finish the sentence "... is reserved for ...", hence the lower case and the
    // missing full stop.
    std::string_view czech;
    std::string_view english;
};

constexpr std::array<ReservedKey, 3> RESERVED_KEYS = {{
    {"Alt+F4", "zavření okna", "closing the window"},
    {"Ctrl+Tab", "přechod do dalšího okna", "moving to the next window"},
    {"Ctrl+Shift+Tab", "přechod do předchozího okna", "moving to the previous window"},
}};

// Actions that only the console's own key handler runs: it leaves Alt
// combinations and F10 to the menu bar, so such a shortcut never arrives.
bool console_only(std::string_view action) {
    // A name ending in an underscore stands for a prefix, so "duration_" covers duration_1 to
    // duration_9; the others must match exactly. No name may be empty, because back() is called on
    // each.
    static constexpr std::array<std::string_view, 10> ACTIONS = {
        "move_left",  "move_right", "voice_previous",  "voice_next", "staff_previous",
        "staff_next", "rest",       "delete_backward", "dot",        "duration_"};
    return std::any_of(ACTIONS.begin(), ACTIONS.end(), [action](std::string_view name) {
        return name.back() == '_' ? action.starts_with(name) : action == name;
    });
}

// Picks one of two wordings; a language other than "cs" gets the English one.
std::string text(std::string_view language, std::string_view czech, std::string_view english) {
    return std::string(language == "cs" ? czech : english);
}

// Gives the key without its modifiers, as a view into the argument: "Ctrl+Shift+F10" gives "F10",
// and "F7", having no plus, comes back whole. A plus at the end is the key itself, so "Ctrl++"
// gives "+"; cutting after the last plus would leave nothing there.
std::string_view key_part(std::string_view shortcut) {
    if (shortcut.size() > 1 && shortcut.back() == '+') {
        return "+";
    }
    const std::size_t plus = shortcut.rfind('+');
    return plus == std::string_view::npos ? shortcut : shortcut.substr(plus + 1);
}

// Why the key dispatch never gives `shortcut` to `action`; empty when it
// does.
std::string undeliverable(std::string_view action, const std::string& shortcut,
                          std::string_view language) {
    // Views into `shortcut`, which the caller keeps alive for the whole call.
    const std::string_view key = key_part(shortcut);
    // A key press is named by its key or by an ASCII character; a letter
    // outside ASCII names no key press.
    if (key.size() == 1 &&
        (static_cast<unsigned char>(key[0]) < 33 || static_cast<unsigned char>(key[0]) > 126)) {
        // A one-byte key must lie in 33 to 126, the visible ASCII characters; a space (32) or a
        // control character ends here. The cast keeps bytes above 127 from comparing as negative
        // where char is signed.
        return shortcut + text(language, ": tento znak žádná klávesa programu nehlásí.",
                               ": no key press arrives under this character.");
    }
    // A longer key whose first byte has the high bit set begins with a UTF-8 character outside
    // ASCII, such as "č", which takes two bytes. Named keys like "F10" start with an ASCII letter
    // and pass.
    if (key.size() > 1 && (static_cast<unsigned char>(key[0]) & 0x80) != 0) {
        return shortcut + text(language, ": tento znak žádná klávesa programu nehlásí.",
                               ": no key press arrives under this character.");
    }
    // Tests the key alone, so Escape is refused with modifiers as well, "Ctrl+Escape" included.
    if (key == "Escape") {
        return text(language, "Klávesa Escape je vyhrazena pro přerušení přehrávání: ",
                    "The Escape key is reserved for pausing playback: ") +
               shortcut;
    }
    // Here the modifiers count: "Ctrl+Tab" is refused, while "Tab" alone gets past this loop.
    for (const ReservedKey& reserved : RESERVED_KEYS) {
        if (shortcut == reserved.shortcut) {
            return shortcut + text(language, " je vyhrazena pro ", " is reserved for ") +
                   text(language, reserved.czech, reserved.english);
        }
    }
    // Searching the whole text finds Alt in any position, as in "Ctrl+Alt+R", and F10 counts with
    // or without modifiers. The action decides the rest: "Alt+R" is refused for rest but not for
    // save, which is not among the console's actions.
    const bool menu_key = shortcut.find("Alt+") != std::string::npos || key == "F10";
    if (menu_key && console_only(action)) {
        // The prefix rule in console_only can accept an action that has no row, so the message
        // falls back to the action key.
        const ShortcutAction* row = shortcut_action(action);
        const std::string label(row != nullptr ? row->label(language) : action);
        return text(language, "Zkratka ", "Shortcut ") + shortcut +
               text(language, " pro „", " for \"") + label +
               text(language, "“ se do konzole nedostane: Alt a F10 patří nabídkám.",
                    "\" never reaches the console: Alt and F10 belong to the menu bar.");
    }
    return {};
}

// Groups the entries by canonical shortcut and reports every clash in one message, for example "F7
// (Save, Open), F9 (Undo, Redo)". The labels keep the order of the entries. Only the entries
// passed in are compared with each other, so a clash with an action left out of the list goes
// unnoticed; an action listed twice with the same shortcut counts as a clash.
void refuse_duplicates(const Entries& checked, std::string_view language) {
    std::map<std::string, std::vector<std::string>> users;
    for (const auto& [action, shortcut] : checked) {
        const ShortcutAction* row = shortcut_action(action);
        users[shortcut].emplace_back(row != nullptr ? row->label(language) : action);
    }
    std::string listed;
    for (const auto& [shortcut, labels] : users) {  // sorted by shortcut
        if (labels.size() < 2) {
            continue;
        }
        if (!listed.empty()) {
            listed += ", ";
        }
        listed += shortcut + " (";
        for (std::size_t i = 0; i < labels.size(); ++i) {
            listed += (i == 0 ? "" : ", ") + labels[i];
        }
        listed += ")";
    }
    if (!listed.empty()) {
        throw ValueError((language == "cs" ? "Duplicitní zkratka: " : "Duplicate shortcut: ") +
                         listed);
    }
}

// The canonicalizer words its refusals in English; a Czech user reads them
// in Czech.
std::string in_language(const ShortcutError& error, std::string_view language) {
    // The message is copied because the result may outlive the exception.
    const std::string message = error.what();
    if (language != "cs") {
        return message;
    }
    struct Wording {
        std::string_view english;
        std::string_view czech;
    };
    // These must match the start of the canonicalizer's messages letter for letter. What follows
    // the match is kept, so "Unknown key: Foo" becomes "Neznámá klávesa: Foo".
    static constexpr std::array<Wording, 3> WORDINGS = {{
        {"Empty shortcut", "Prázdná zkratka"},
        {"Unknown key: ", "Neznámá klávesa: "},
        {"Unknown modifier: ", "Neznámý modifikátor: "},
    }};
    for (const Wording& wording : WORDINGS) {
        if (message.starts_with(wording.english)) {
            return std::string(wording.czech) + message.substr(wording.english.size());
        }
    }
    // A message without a known beginning is shown in English rather than lost.
    return message;
}

}  // namespace

// The pointer leads into the static table, so it stays valid and must not be freed. The search is
// linear and takes the first match.
const ShortcutAction* shortcut_action(std::string_view action) {
    const auto* found =
        std::find_if(SHORTCUT_ACTIONS.begin(), SHORTCUT_ACTIONS.end(),
                     [action](const ShortcutAction& row) { return row.action == action; });
    return found == SHORTCUT_ACTIONS.end() ? nullptr : &*found;
}

// Either every entry passes or an exception leaves and no list is returned, so a caller that
// stores only the result never applies half of a set.
Entries checked_shortcuts(const Entries& typed, std::string_view language) {
    Entries checked;
    checked.reserve(typed.size());
    // Inside the loop `text` is the typed string and hides the helper function of that name.
    for (const auto& [action, text] : typed) {
        std::string shortcut;
        try {
            shortcut = canonical_shortcut(text);
        } catch (const ShortcutError& error) {
            // Gives the caller the same exception type as the other refusals, with the message in
            // the user's language.
            throw ValueError(in_language(error, language));
        }
        if (const std::string problem = undeliverable(action, shortcut, language);
            !problem.empty()) {
            throw ValueError(problem);
        }
        checked.emplace_back(action, std::move(shortcut));
    }
    // Runs on the canonical forms, so two spellings of one shortcut are recognised as the same.
    refuse_duplicates(checked, language);
    return checked;
}

// Works on its own copy of the map and returns it; the caller's map changes only if the result is
// assigned back. Nothing is checked here, so `checked` should come from checked_shortcuts.
ShortcutMap with_shortcuts(ShortcutMap shortcuts, const Entries& checked) {
    for (const auto& [action, shortcut] : checked) {
        set_shortcut(shortcuts, action, shortcut);
    }
    return shortcuts;
}

}  // namespace brevino
