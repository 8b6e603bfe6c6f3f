/*
 * Checks the help texts built from a language, a shortcut table and the settings path. Small
 * helpers take the topics apart into titles, bodies and lines, so that tests can look at order, at
 * whole lines or at single phrases. Several tests change the table first and then expect the new
 * keys in the text, which shows that those keys are filled in from the table passed in and not
 * written into the topics.
 */
#include "ui/help/help_topics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "core/files/utf8_path.h"
#include "help_shortcut_check.h"

namespace brevino {
namespace {

// The expected folder lines are built from this path's parent directory, here /home/user/.brevino.
const std::filesystem::path SETTINGS = "/home/user/.brevino/settings.json";

std::vector<std::string> titles(const std::vector<HelpTopic>& topics) {
    std::vector<std::string> result;
    for (const HelpTopic& topic : topics) {
        result.push_back(topic.title);
    }
    return result;
}

// Returns a reference into `topics`. Where a call passes the temporary result of help_topics, the
// body must be used within that same full expression, as the tests here do; a reference kept
// longer would dangle. An unknown title throws, which ends the test with the title in the message.
const HelpTopic& topic(const std::vector<HelpTopic>& topics, const std::string& title) {
    const auto found = std::ranges::find(topics, title, &HelpTopic::title);
    if (found == topics.end()) {
        throw std::runtime_error("no topic " + title);
    }
    return *found;
}

// Splits at each newline and keeps empty lines: "a\n\nb" gives a, an empty line and b, and a final
// newline adds an empty last element. At the last line `end` is npos, so the length passed to
// substr is larger than the text and is cut to what remains.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::size_t from = 0;
    while (true) {
        const std::size_t end = text.find('\n', from);
        result.push_back(text.substr(from, end - from));
        if (end == std::string::npos) {
            return result;
        }
        from = end + 1;
    }
}

// Compares with whole lines, so a folder path inside a longer sentence does not count.
bool has_line(const std::string& text, const std::string& line) {
    const std::vector<std::string> all = lines(text);
    return std::ranges::find(all, line) != all.end();
}

const std::vector<std::string> CZECH_TITLES = {
    "Začínáme",
    "Průvodce a šablony obsazení",
    "Konzole a informační panel",
    "Pohyb, objekty a označování",
    "Takty, transpozice, text písně a vlastnosti",
    "Rytmus, přetékání a ligatury",
    "Více oken a automatické zálohy",
    "Přehrávání, nástroje a zvuk",
    "Diagnostický režim",
    "Posuvky, kontrola partitury a party",
    "Tuplety, předtaktí a transponující nástroje",
    "Bicí mapy a tabulatura",
    "Propojené party a mixer",
    "Volty, D.C., D.S., Coda a Fine",
    "Koruna a další značky nad notou",
    "Melodické ozdoby",
    "Soubory, tisk a export",
    "Skripty – použití a příklady",
    "Skriptovací API 2.0",
    "Přehled hlavních zkratek",
    "Rozsah profesionálních funkcí",
    "Řešení potíží",
};

const std::vector<std::string> ENGLISH_TITLES = {
    "Getting started",
    "Consoles and navigation",
    "Printing",
    "Accidentals, review and parts",
    "Tuplets, pickup, instruments and playback map",
    "Multi-measure voltas and fermatas",
    "Melodic ornaments",
    "FluidSynth and playback focus",
    "Windows and backups",
    "Diagnostic mode",
    "Scripts and API 2.0",
    "Main shortcuts",
};

TEST(HelpTopicsTest, EnglishOnlyForEnglishCzechForAnyOtherLanguage) {
    const ShortcutMap shortcuts = default_shortcuts();
    EXPECT_EQ(titles(help_topics("en", shortcuts, SETTINGS)), ENGLISH_TITLES);
    // An unknown language and an empty one show that Czech is the fallback, not just the match for
    // `cs`.
    for (const char* language : {"cs", "de", ""}) {
        EXPECT_EQ(titles(help_topics(language, shortcuts, SETTINGS)), CZECH_TITLES) << language;
    }
}

TEST(HelpTopicsTest, FoldersOfTheDataDirectoryStandOnLinesOfTheirOwn) {
    struct Case {
        const char* language;
        const char* title;
        std::string line;
    };
    // Joined as the system joins them (with a backslash on Windows).
    const auto in_folder = [](const char* name) {
        return path_to_utf8(SETTINGS.parent_path() / name);
    };
    for (const Case& c : {
             Case{"cs", "Více oken a automatické zálohy", in_folder("backups")},
             Case{"cs", "Řešení potíží", in_folder("backups")},
             Case{"cs", "Diagnostický režim", in_folder("brevino-diagnostics.log")},
             Case{"cs", "Skripty – použití a příklady", in_folder("scripts")},
             Case{"en", "Windows and backups", in_folder("backups")},
             Case{"en", "Diagnostic mode", in_folder("brevino-diagnostics.log")},
             Case{"en", "Scripts and API 2.0", in_folder("scripts")},
         }) {
        const auto topics = help_topics(c.language, default_shortcuts(), SETTINGS);
        EXPECT_TRUE(has_line(topic(topics, c.title).body, c.line)) << c.title;
    }
}

TEST(HelpTopicsTest, CzechOverviewListsTheMainCommandsThenTheFixedParagraph) {
    ShortcutMap shortcuts = default_shortcuts();
    set_shortcut(shortcuts, "play_all", "Ctrl+Alt+F12");
    const std::vector<std::string> body =
        lines(topic(help_topics("cs", shortcuts, SETTINGS), "Přehled hlavních zkratek").body);
    ASSERT_EQ(body.size(), 23u);
    EXPECT_EQ(std::vector<std::string>(body.begin(), body.begin() + 4),
              (std::vector<std::string>{"New blank score: Ctrl+N", "Brevino: Ctrl+Shift+N",
                                        "Open: Ctrl+O", "Save: Ctrl+S"}));
    EXPECT_EQ(body[9], "Play or resume all: Ctrl+Alt+F12");
    EXPECT_EQ(body[20], "Repeat script: Ctrl+R");
    EXPECT_EQ(body[21], "");
    EXPECT_TRUE(body[22].starts_with("Ostatní zkratky jsou uvedeny přímo v nabídkách"));
}

TEST(HelpTopicsTest, EnglishOverviewListsEveryActionSortedByKey) {
    ShortcutMap shortcuts = default_shortcuts();
    set_shortcut(shortcuts, "help_topics", "Shift+F1");
    const std::vector<std::string> body =
        lines(topic(help_topics("en", shortcuts, SETTINGS), "Main shortcuts").body);
    // As many lines as actions means there is no heading, no blank line and no newline at the end,
    // since lines() would count each of them.
    EXPECT_EQ(body.size(), shortcuts.size());
    EXPECT_TRUE(std::ranges::is_sorted(body));
    EXPECT_EQ(body.front(), "accidental_double_flat: Ctrl+Alt+Shift+F");
    EXPECT_TRUE(has_line(topic(help_topics("en", shortcuts, SETTINGS), "Main shortcuts").body,
                         "help_topics: Shift+F1"));
}

// Every configurable key a topic names comes from the table: with every
// shortcut changed, no topic still teaches a default one.
TEST(HelpTopicsTest, NoTopicNamesAShortcutTheTableNoLongerHolds) {
    ShortcutMap changed = default_shortcuts();
    // Numbering from 13 keeps the made-up keys clear of F1 to F12, and counting up gives each
    // action a key of its own, so a default key left in a text stands out.
    int number = 13;
    for (auto& [action, shortcut] : changed) {
        shortcut = "Ctrl+Alt+Shift+F" + std::to_string(number++);
    }
    const std::regex unfilled(R"(\{[a-z0-9_]+\})");
    for (const char* language : {"cs", "en"}) {
        for (const HelpTopic& topic : help_topics(language, changed, SETTINGS)) {
            EXPECT_EQ(testing::stale_shortcuts(topic.body, changed), std::vector<std::string>{})
                << language << ": " << topic.title;
            // A placeholder such as {play_all} still in the body would mean that its key was never
            // filled in.
            EXPECT_FALSE(std::regex_search(topic.body, unfilled)) << topic.title;
        }
        for (const HelpTopic& topic : help_topics(language, default_shortcuts(), SETTINGS)) {
            // Each action a topic names exists in the table.
            EXPECT_EQ(topic.body.find("(bez zkratky)"), std::string::npos) << topic.title;
            EXPECT_EQ(topic.body.find("(no shortcut)"), std::string::npos) << topic.title;
        }
    }
    // The positive half: play_all's changed key must also appear, in front of the words that
    // explain it.
    const std::string play_all = std::string(*find_shortcut(changed, "play_all"));
    EXPECT_NE(topic(help_topics("cs", changed, SETTINGS), "Přehrávání, nástroje a zvuk")
                  .body.find(play_all + " přehraje partituru od kurzoru"),
              std::string::npos);
    EXPECT_NE(topic(help_topics("en", changed, SETTINGS), "FluidSynth and playback focus")
                  .body.find(play_all + " plays from the cursor"),
              std::string::npos);
}

TEST(HelpTopicsTest, TheCheckFindsADefaultKeyTheTableLost) {
    ShortcutMap changed = default_shortcuts();
    set_shortcut(changed, "play_all", "Ctrl+F12");
    // play_all moved from Ctrl+F9 to Ctrl+F12, so Ctrl+F9 is reported; F2 and Ctrl+Home are not.
    EXPECT_EQ(testing::stale_shortcuts("Press Ctrl+F9, then F2 or Ctrl+Home.", changed),
              std::vector<std::string>{"Ctrl+F9"});
}

}  // namespace
}  // namespace brevino
