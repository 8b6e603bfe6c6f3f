/*
 * Checks the Czech and English text tables and the Translator that reads them. The table tests
 * walk TRANSLATIONS entry by entry, so a gap shows up even for a key that no lookup test asks for.
 * The lookup tests build a Translator from a language code and call it with a key and placeholder
 * values, and fill_placeholders is also tested alone for odd braces. The tests share no changing
 * state and can run in any order.
 */
#include "i18n/translator.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "i18n/translations.h"

namespace brevino {
namespace {

// The result keeps table order and duplicates, so comparing two results with == also catches
// swapped or repeated keys. It holds views, not copies, and must not outlive the texts.
std::vector<std::string_view> keys_of(const LanguageTexts& texts) {
    std::vector<std::string_view> keys;
    for (const TranslationEntry& entry : texts.entries) {
        keys.push_back(entry.key);
    }
    return keys;
}

TEST(Translations, BothLanguagesHaveTheSameKeysInTheSameOrderAndNoEmptyText) {
    // The tables are told apart by position, Czech at 0 and English at 1. ASSERT ends the test if
    // that changes, since the checks below would then blame the wrong language.
    ASSERT_EQ(TRANSLATIONS[0].language, "cs");
    ASSERT_EQ(TRANSLATIONS[1].language, "en");
    EXPECT_EQ(keys_of(TRANSLATIONS[0]), keys_of(TRANSLATIONS[1]));
    for (const LanguageTexts& texts : TRANSLATIONS) {
        // The set starts empty for each language, because the same key has to appear once in both
        // tables.
        std::set<std::string_view> seen;
        for (const TranslationEntry& entry : texts.entries) {
            EXPECT_FALSE(entry.key.empty()) << texts.language;
            EXPECT_FALSE(entry.text.empty()) << texts.language << " " << entry.key;
            // insert gives second == false when the key is already in the set, which is how a
            // duplicate is noticed.
            EXPECT_TRUE(seen.insert(entry.key).second) << "duplicate " << entry.key;
        }
    }
}

// Every key an editing error can carry has a sentence, so the user never
// hears a raw key read out with its underscores.
TEST(Translations, EveryEditingErrorHasASentenceInBothLanguages) {
    // This list is kept by hand: a new editing error is covered only once its key is added here.
    const std::vector<std::string_view> error_keys = {"event_does_not_fit",
                                                      "chord_needs_one_pitch",
                                                      "note_required",
                                                      "selection_notes_required",
                                                      "transpose_out_of_range",
                                                      "last_measure_required",
                                                      "last_staff_required",
                                                      "last_voice_required",
                                                      "slur_selection_required",
                                                      "slur_selection_notes_only",
                                                      "slur_selection_two_notes",
                                                      "nothing_to_delete",
                                                      "no_more_voices",
                                                      "no_more_staves",
                                                      "no_more_measures",
                                                      "invalid_pickup",
                                                      "pickup_too_short",
                                                      "invalid_transposition",
                                                      "invalid_notation_style",
                                                      "invalid_tuning",
                                                      "invalid_percussion_map",
                                                      "invalid_navigation_marker",
                                                      "invalid_navigation_jump",
                                                      "invalid_volta"};
    for (const std::string_view language : {"cs", "en"}) {
        const Translator tr{language};
        for (const std::string_view key : error_keys) {
            const std::string text = tr(key);
            // A key that is not found comes back as itself, and each key in the list contains an
            // underscore, so an underscore in the result reveals a missing sentence.
            EXPECT_EQ(text.find('_'), std::string::npos) << language << " " << key << ": " << text;
            EXPECT_EQ(text.back(), '.') << language << " " << key;
        }
    }
    EXPECT_EQ(Translator("en")("invalid_volta"), "Volta numbers must be between 1 and 16.");
    EXPECT_EQ(Translator("cs")("invalid_volta"), "Čísla volt musí být v rozsahu 1 až 16.");
}

TEST(Translator, ServesCzechForAnyLanguageButEnglish) {
    struct Case {
        std::string_view requested;
        std::string_view served;
    };
    // Codes are matched exactly, including their case: "EN" falls back to Czech just as the
    // unknown "de" and the empty code do.
    for (const Case& c :
         {Case{"cs", "cs"}, Case{"en", "en"}, Case{"de", "cs"}, Case{"", "cs"}, Case{"EN", "cs"}}) {
        EXPECT_EQ(Translator(c.requested).language(), c.served) << c.requested;
    }
    EXPECT_EQ(Translator("de")("score_closed"), "Skladba zavřena.");
}

TEST(Translator, LooksUpAndFillsPlaceholders) {
    struct Case {
        std::string_view language;
        std::string_view key;
        std::vector<Placeholder> values;
        std::string expected;
    };
    // Values may be texts or integers: {"voice", 2} is inserted as "2". Menu texts must keep their
    // & and tab characters, so these are part of the expected strings.
    const std::vector<Case> cases = {
        {"en", "deleted", {{"object", "2 objects"}}, "2 objects deleted."},
        {"cs", "deleted", {{"object", "Nota"}}, "Nota smazáno."},
        {"en", "playing_voice", {{"voice", 2}, {"staff", 1}}, "Playing voice 2, staff 1."},
        {"cs", "key_flats", {{"count", 3}}, "předznamenání 3 béček"},
        {"en", "measure_position", {{"measure", 4}, {"position", "1/8"}}, "measure 4 plus 1/8"},
        // A value is inserted literally, never expanded again.
        {"en", "deleted", {{"object", "{object}"}}, "{object} deleted."},
        // A placeholder without a value stays as written; unused values are ignored.
        {"en", "deleted", {{"other", 1}}, "{object} deleted."},
        {"en", "save", {}, "&Save\tCtrl+S"},
        {"cs", "exit", {}, "&Konec\tAlt+F4"},
        {"cs", "open", {}, "&Otevřít…\tCtrl+O"},
        {"en", "insert_clef", {}, "insert_clef"},
        // A finished message comes back unchanged, braces and all.
        {"en", "Cannot open {file}.", {{"file", "x"}}, "Cannot open {file}."},
        {"cs", "", {}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Translator(c.language)(c.key, c.values), c.expected)
            << c.language << " " << c.key;
    }
}

TEST(FillPlaceholders, KeepsUnclosedAndEmptyBraces) {
    EXPECT_EQ(fill_placeholders("a {x", {{"x", 1}}), "a {x");
    // Empty braces name no placeholder and stay. "{x}}" ends at its first closing brace, so the
    // value 1 is followed by the spare brace.
    EXPECT_EQ(fill_placeholders("{} and {x}}", {{"x", 1}}), "{} and 1}");
    EXPECT_EQ(fill_placeholders("{x}{x}", {{"x", -5}}), "-5-5");
}

}  // namespace
}  // namespace brevino
