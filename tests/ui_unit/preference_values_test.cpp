// The plain values behind the preference dialogs: the shortcut actions and
// the check of typed shortcuts, the choices' stored values and the
// SoundFont check.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/settings/shortcut_table.h"
#include "ui/dialogs/preference_choices.h"
#include "ui/dialogs/shortcut_actions.h"

namespace brevino {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Compares two tables kept apart: the rows of the shortcut dialog and the default shortcuts. Set
// equality catches a missing action in either direction, so an action added to one table has to be
// added to the other.
TEST(ShortcutActionsTest, ListsExactlyTheActionsOfTheDefaultTableOnce) {
    std::set<std::string> listed;
    for (const ShortcutAction& row : SHORTCUT_ACTIONS) {
        // insert() reports false in second when the action is already there, which is how a row
        // listed twice is found; the sets alone would hide it.
        EXPECT_TRUE(listed.insert(std::string(row.action)).second) << row.action;
        EXPECT_FALSE(row.czech.empty()) << row.action;
        EXPECT_FALSE(row.english.empty()) << row.action;
    }
    std::set<std::string> defaults;
    for (const auto& [action, shortcut] : default_shortcuts()) {
        defaults.insert(action);
    }
    EXPECT_EQ(listed, defaults);
    EXPECT_EQ(shortcut_action("duration_4")->label("en"), "Note duration 4");
    EXPECT_EQ(shortcut_action("new_blank")->label("cs"), "Nová prázdná stránka");
    // An unknown action gives a null pointer, so callers with a name that may be foreign must test
    // the result before using it.
    EXPECT_EQ(shortcut_action("no_such_action"), nullptr);
}

// Spaces around the parts and the case of the letters do not matter in what is typed: " ctrl +
// shift + a " becomes "Ctrl+Shift+A". The entries come back in the order they went in.
TEST(ShortcutActionsTest, TypedShortcutsBecomeCanonical) {
    const Entries checked = checked_shortcuts(
        {{"save", " ctrl + shift + a "}, {"rest", "space"}, {"dot", "."}, {"undo", "f12"}}, "en");
    EXPECT_EQ(
        checked,
        (Entries{{"save", "Ctrl+Shift+A"}, {"rest", "Space"}, {"dot", "."}, {"undo", "F12"}}));
}

// Each row is a set of typed entries that must be refused as a whole, with the exact sentence in
// the chosen language. Duplicates are found after the spelling is made canonical, so "F7" and "f7"
// clash. One message gathers all clashes: save and open on F7, undo and redo on F8 give two
// groups, in the order the keys first appear.
TEST(ShortcutActionsTest, RefusedEntriesNameTheirProblem) {
    struct Case {
        Entries typed;
        std::string language;
        std::string error;
    };
    const Case cases[] = {
        {{{"save", "   "}}, "en", "Empty shortcut"},
        {{{"save", "Hyper+Q"}}, "en", "Unknown modifier: Hyper"},
        {{{"save", "F7"}, {"open", "f7"}}, "en", "Duplicate shortcut: F7 (Save, Open)"},
        {{{"save", "F7"}, {"undo", "F8"}, {"open", "F7"}, {"redo", "F8"}},
         "cs",
         "Duplicitní zkratka: F7 (Uložit, Otevřít), F8 (Zpět, Vpřed)"},
        {{{"save", "   "}}, "cs", "Prázdná zkratka"},
        {{{"save", "Hyper+Q"}}, "cs", "Neznámý modifikátor: Hyper"},
        {{{"save", "Ctrl+Nonsense"}}, "cs", "Neznámá klávesa: Nonsense"},
        {{{"save", "Ctrl+Ř"}}, "en", "Ctrl+Ř: no key press arrives under this character."},
        {{{"save", "Escape"}}, "en", "The Escape key is reserved for pausing playback: Escape"},
        {{{"save", "Ctrl+Tab"}}, "en", "Ctrl+Tab is reserved for moving to the next window"},
        {{{"close", "alt+f4"}}, "cs", "Alt+F4 je vyhrazena pro zavření okna"},
        {{{"rest", "Alt+R"}},
         "en",
         "Shortcut Alt+R for \"Rest\" never reaches the console: Alt and F10 belong to the menu "
         "bar."},
        {{{"duration_3", "F10"}},
         "cs",
         "Zkratka F10 pro „Délka noty 3“ se do konzole nedostane: Alt a F10 patří nabídkám."},
    };
    for (const Case& c : cases) {
        try {
            checked_shortcuts(c.typed, c.language);
            // Reached only if nothing was thrown; without it an accepted entry would pass the test
            // unnoticed.
            ADD_FAILURE() << "accepted: " << c.typed.front().second;
        } catch (const ValueError& error) {
            EXPECT_EQ(error.what(), c.error);
        }
    }
}

// Alt+F12 is accepted for save, a menu command, while Alt+R for rest is refused in the test above:
// Alt combinations depend on the action, not just on the key.
TEST(ShortcutActionsTest, MenuCommandsMayUseAltAndStoringKeepsUnknownActions) {
    const Entries checked = checked_shortcuts({{"save", "Alt+F12"}, {"rest", "Ctrl+R"}}, "en");
    ShortcutMap map = default_shortcuts();
    // An action missing from the dialog's table must survive storing, so settings written by
    // another version do not lose their shortcuts.
    map.emplace_back("from_a_newer_version", "Ctrl+Q");
    const ShortcutMap stored = with_shortcuts(map, checked);
    EXPECT_EQ(*find_shortcut(stored, "save"), "Alt+F12");
    EXPECT_EQ(*find_shortcut(stored, "rest"), "Ctrl+R");
    EXPECT_EQ(*find_shortcut(stored, "from_a_newer_version"), "Ctrl+Q");
    // Equal sizes show that the checked entries replaced the existing ones instead of being
    // appended beside them.
    EXPECT_EQ(stored.size(), map.size());
}

TEST(PreferenceChoicesTest, StoredValuesOutsideTheListShowTheFirstEntry) {
    EXPECT_EQ(choice_index(BRAILLE_CODES, "german"), 2);
    // A stored word that is not in the list selects entry 0, so a settings file with an unknown
    // value still opens the dialog.
    EXPECT_EQ(choice_index(BRAILLE_CODES, "klingon"), 0);
    EXPECT_EQ(choice_index(PAPER_SIZES, "letter"), 2);
    EXPECT_EQ(choice_index(PAPER_SIZES, "b5"), 0);
    EXPECT_EQ(choice_token(PAPER_SIZES, 1), "a3");
    // The other direction also tolerates a bad index: -1 gives a usable stored value instead of
    // reading before the list.
    EXPECT_EQ(choice_token(BRAILLE_CODES, -1), "international");
}

TEST(PreferenceChoicesTest, SoundFontPathsAreCheckedOnlyForACustomBank) {
    // The process id keeps test programs running side by side from sharing the file. The
    // upper-case .SF3 shows that the extension is compared without regard to case.
    const std::filesystem::path bank = std::filesystem::temp_directory_path() /
                                       ("brevino-bank-" + std::to_string(::getpid()) + ".SF3");
    // The temporary stream is closed at the end of the statement, so the file is on disk for the
    // checks below. Its content is no sound bank: only the extension and the existence are checked
    // here.
    std::ofstream(bank) << "x";
    // Without the custom choice the typed path is dropped, even one with a wrong extension; with
    // it, the path is only trimmed.
    EXPECT_EQ(chosen_soundfont(false, "/some/where.wav"), "");
    EXPECT_EQ(chosen_soundfont(true, "  /a/b.sf2 \t"), "/a/b.sf2");
    // An empty path means no bank of one's own and is not a problem.
    EXPECT_EQ(soundfont_problem("", "en"), std::nullopt);
    EXPECT_EQ(soundfont_problem(bank.string(), "en"), std::nullopt);
    EXPECT_EQ(soundfont_problem("/tmp/sound.wav", "en"),
              "The sound file must have an .sf2 or .sf3 extension.");
    EXPECT_EQ(soundfont_problem("/no/such/bank.sf2", "cs"),
              "Vybraný soubor zvukové banky neexistuje.");
    std::filesystem::remove(bank);
}

// The first control is enabled when either box is ticked, the second follows the second box alone:
// false and true give true and true, true and false give true and false.
TEST(PreferenceChoicesTest, MetronomeControlsFollowTheTickedBoxes) {
    EXPECT_EQ(metronome_enabling(false, false), (MetronomeEnabling{false, false}));
    EXPECT_EQ(metronome_enabling(true, false), (MetronomeEnabling{true, false}));
    EXPECT_EQ(metronome_enabling(false, true), (MetronomeEnabling{true, true}));
}

}  // namespace
}  // namespace brevino
