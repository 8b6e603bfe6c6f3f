/*
 * Turns the fixed help wording into topics that show the user's current shortcuts and folders.
 * `help_topics` picks the table for the language and gathers what the placeholders depend on in a
 * `Context`; `filled` then scans each body, and `placeholder_value` supplies the text for each
 * name it accepts. Shortcuts and the generated list both go through `shortcut_text`, so a command
 * without a key reads the same in either place. Nothing is kept between calls, so later changes of
 * shortcuts show only in topics built afterwards.
 */
#include "ui/help/help_topics.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "core/diagnostics/diagnostic_log.h"
#include "core/files/utf8_path.h"
#include "ui/help/help_texts.h"

namespace brevino {
namespace {

// One row of the Czech shortcut list: `action` is the key looked up in the shortcut map, `label`
// the text shown before the shortcut.
struct ListEntry {
    std::string_view action;
    std::string_view label;
};

// The main commands of the Czech overview, in order; their labels are
// English in both languages.
constexpr std::array<ListEntry, 21> CZECH_LIST = {{
    {"new_blank", "New blank score"},
    {"new_wizard", "Brevino"},
    {"open", "Open"},
    {"save", "Save"},
    {"focus_console", "Interactive console"},
    {"braille_view", "Braille transcription"},
    {"lilypond_view", "LilyPond console"},
    {"print_view", "Print view"},
    {"toggle_panes", "Information panel and back"},
    {"play_all", "Play or resume all"},
    {"play_staff", "Play focused staff"},
    {"play_voice", "Play focused voice"},
    {"playback_tempo", "Playback tempo"},
    {"metronome", "Metronome settings"},
    {"print_parts", "Print parts"},
    {"export_staff_midi", "Export staff parts to MIDI"},
    {"export_staff_mp3", "Export staff parts to MP3"},
    {"export_voice_midi", "Export staff voices to MIDI"},
    {"export_voice_mp3", "Export staff voices to MP3"},
    {"user_scripts", "Select script"},
    {"repeat_script", "Repeat script"},
}};

// What the placeholders of one `help_topics` call draw on. `shortcuts` is a reference to the
// caller's map, so a `Context` must not outlive that call.
struct Context {
    bool czech;
    // Held by reference because the map is only read here; the one place that needs another order
    // sorts a copy.
    const ShortcutMap& shortcuts;
    // The directory holding the settings file, under which the backups, scripts and diagnostic log
    // are named.
    std::filesystem::path folder;
};

// Gives the text to show for an action's key, never an empty string, so a sentence in the help has
// no gap where a key should stand. The result is an own copy, independent of the map.
std::string shortcut_text(const Context& context, std::string_view action) {
    const std::optional<std::string_view> shortcut = find_shortcut(context.shortcuts, action);
    // An action absent from the map and one present with an empty shortcut are treated alike: both
    // fall through to the wording for no shortcut.
    if (shortcut && !shortcut->empty()) {
        return std::string(*shortcut);
    }
    // A misspelt placeholder in a help text also ends here, since any unreserved name is looked up
    // as an action. It shows up as a missing shortcut, not as an error.
    return context.czech ? "(bez zkratky)" : "(no shortcut)";
}

// Builds the text of {shortcut_list}, one "name: shortcut" line per command. Czech takes a fixed
// selection with labels, while English takes every action in the user's map under its raw key.
std::string shortcut_list(const Context& context) {
    std::string list;
    if (context.czech) {
        // The table decides the rows, not the map: an action the map lacks still gets its line,
        // with "(bez zkratky)" as its shortcut.
        for (const ListEntry& entry : CZECH_LIST) {
            list += std::string(entry.label) + ": " + shortcut_text(context, entry.action) + "\n";
        }
    } else {
        // Sorting needs a mutable sequence and the context's map is const, so a copy is ordered
        // and the caller's map keeps its own order.
        ShortcutMap sorted = context.shortcuts;
        // The empty braces select the default less-than comparison, and the projection applies it
        // to the action key alone. Keys compare character by character, so play_all comes before
        // play_arpeggio because l precedes r.
        std::ranges::sort(sorted, {}, &ShortcutMap::value_type::first);
        for (const auto& [action, shortcut] : sorted) {
            list += action + ": " + shortcut_text(context, action) + "\n";
        }
    }
    // Each line ends in a line feed, and the last one is dropped so that the text around the
    // placeholder decides the spacing. An empty English map gives an empty list, on which
    // `pop_back` would be undefined behaviour, hence the check.
    if (!list.empty()) {
        list.pop_back();
    }
    return list;
}

// Resolves one name that `is_placeholder` has accepted. The four reserved names are tested first,
// so an action with one of those names could not have its shortcut shown in the help.
std::string placeholder_value(const Context& context, std::string_view name) {
    if (name == "backups_folder") {
        // With a settings path of /home/u/brevino/settings.json this gives
        // /home/u/brevino/backups. The folder name is a literal here, so it has to be changed
        // along with the code that uses the folder.
        return path_to_utf8((context.folder / "backups"));
    }
    if (name == "scripts_folder") {
        return path_to_utf8((context.folder / "scripts"));
    }
    if (name == "diagnostic_log") {
        // The file name comes from the log class itself, so the help follows if that constant
        // changes.
        return path_to_utf8((context.folder / DiagnosticLog::FILE_NAME));
    }
    if (name == "shortcut_list") {
        return shortcut_list(context);
    }
    return shortcut_text(context, name);
}

// Tells a placeholder name from other text in braces: duration_5 passes, while the inside of a Lua
// table such as {"c", "d"} fails at its first quote. A placeholder with a capital letter, hyphen
// or space would be left in the help as plain text.
bool is_placeholder(std::string_view name) {
    // `all_of` is true for an empty range, so without the first test "{}" would count as a
    // placeholder with an empty name. The explicit ranges do not depend on the locale, and they
    // reject the bytes of accented UTF-8 letters whether or not `char` is signed.
    return !name.empty() && std::ranges::all_of(name, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Copies the body from left to right, replacing placeholders on the way. `from` marks the first
// character not yet copied and grows on every pass, so the loop ends. Inserted values go straight
// to `text` and are not scanned again, so a brace in a folder name or a shortcut stays as it is.
std::string filled(const Context& context, std::string_view body) {
    std::string text;
    std::size_t from = 0;
    while (true) {
        const std::size_t open = body.find('{', from);
        // When there is no opening brace, its npos is passed on as `close`, so the one test below
        // covers both the end of the placeholders and an opening brace that is never closed. In
        // either case the rest of the body is copied unchanged.
        const std::size_t close = open == std::string_view::npos ? open : body.find('}', open);
        if (close == std::string_view::npos) {
            text += body.substr(from);
            return text;
        }
        // For "{undo} undoes", `open` is 0 and `close` is 5, so the name is the 4 characters from
        // index 1, and the scan goes on at index 6.
        const std::string_view name = body.substr(open + 1, close - open - 1);
        if (!is_placeholder(name)) {
            // Braces of another kind, such as a table in an example script.
            text += body.substr(from, open + 1 - from);
            // Moves past the opening brace only, not to the closing one, because a real
            // placeholder may begin in between. In "{ x {undo}" the first candidate is " x {undo",
            // which is rejected; the next pass starts at index 1 and still finds {undo}.
            from = open + 1;
            continue;
        }
        // Copies the text before the brace without the brace itself, unlike the rejected case
        // above, which keeps it.
        text += body.substr(from, open - from);
        text += placeholder_value(context, name);
        from = close + 1;
    }
}

}  // namespace

// Returns the filled topics in table order. The strings are built anew on each call and own their
// text, so the result stays valid when the shortcut map changes or goes away.
std::vector<HelpTopic> help_topics(std::string_view language, const ShortcutMap& shortcuts,
                                   const std::filesystem::path& settings_path) {
    // Czech is the fallback: only exactly "en" gives English, so an empty, unknown or longer code
    // such as "en_US" gets the Czech help.
    const bool czech = language != "en";
    // A settings path without a directory part has an empty parent, and the help then shows
    // relative paths such as "backups".
    const Context context{czech, shortcuts, settings_path.parent_path()};
    // The two arrays differ in length and so in type, which a conditional expression cannot join.
    // Making one branch a span lets the other convert to it, and the loop below then serves both
    // languages. The span only refers to the global tables, which live as long as the program.
    const std::span<const HelpText> texts =
        czech ? std::span<const HelpText>(CZECH_HELP_TEXTS) : ENGLISH_HELP_TEXTS;
    std::vector<HelpTopic> topics;
    topics.reserve(texts.size());
    for (const HelpText& text : texts) {
        topics.push_back({std::string(text.title), filled(context, text.body)});
    }
    return topics;
}

}  // namespace brevino
