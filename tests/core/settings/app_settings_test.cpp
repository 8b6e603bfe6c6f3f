/*
 * Checks loading and saving of the settings record through real files in a temporary directory.
 * The load tests write raw JSON text, load it and compare the result with a default record that
 * has been given just the expected changes, so a side effect on another compared field shows up
 * too. The save tests compare the exact text written or load it back. The failure tests put a
 * previous file in place first, make the save throw, and then check that the old text is still
 * there.
 */
#include "core/settings/app_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>

#include "core/files/pending_file.h"
#include "temporary_directory.h"

namespace brevino {
namespace {

using testing::read_text;
using testing::TemporaryDirectory;
using testing::write_text;

// GoogleTest builds a new fixture object for each test, so a test starts with an empty directory
// and with no file at path until it writes one. The order of the two members matters: path is
// initialised from directory, which therefore has to be declared first.
class AppSettingsFile : public ::testing::Test {
  protected:
    TemporaryDirectory directory;
    std::filesystem::path path = directory.path() / "settings.json";

    // Opening the file for writing truncates it, so a loop can call this for one case after
    // another on the same path without leftovers from the case before.
    AppSettings load_text(const std::string& text) {
        write_text(path, text);
        return AppSettings::load(path);
    }
};

TEST_F(AppSettingsFile, MissingFileGivesTheDefaultsAndIsNotCreated) {
    const AppSettings settings = AppSettings::load(path);
    EXPECT_EQ(settings, AppSettings());
    // The literal values pin the defaults themselves. The comparison with AppSettings() above
    // would still pass if a default changed on both sides.
    EXPECT_EQ(settings.language, "cs");
    EXPECT_EQ(settings.note_naming, "czech");
    EXPECT_EQ(settings.shortcuts, default_shortcuts());
    EXPECT_FALSE(std::filesystem::exists(path));
}

// Each file sets the language to English as well, so a partial load would show.
TEST_F(AppSettingsFile, AnyFaultInTheFileGivesTheDefaults) {
    // One fault discards the whole record, not just its section: with "sound": 5 the language
    // comes back as "cs" although the file says "en". The cases cover empty and cut-off text, top
    // levels that are not objects, bytes that are not UTF-8, an unknown key inside braille, values
    // of the wrong type and text after the closing brace. When editing the \xfe case, keep a hex
    // digit from following it directly, as the escape would swallow that digit.
    const std::string faulty[] = {
        "",
        "{",
        "not json",
        "[]",
        "\"en\"",
        "{\"language\": \"en\", \"note_naming\": \"\xff\xfe\"}",
        "{\"language\": \"en\", \"braille\": {\"foo\": 1}}",
        "{\"language\": \"en\", \"metronome\": {\"count_in_measures\": \"3\"}}",
        "{\"language\": \"en\", \"metronome\": {\"count_in_measures\": null}}",
        "{\"language\": \"en\", \"announcements\": {\"barlines\": \"no\"}}",
        "{\"language\": \"en\", \"announcements\": {\"entry_detail\": 2}}",
        "{\"language\": \"en\", \"sound\": 5}",
        "{\"language\": \"en\", \"printing\": null}",
        "{\"language\": \"en\", \"shortcuts\": [\"Ctrl+S\"]}",
        "{\"language\": \"en\", \"diagnostic_mode\": \"yes\"}",
        "{\"language\": 5}",
        "{\"language\": \"en\", \"braille\": {\"code\": \"czech\"}} trailing",
    };
    for (const std::string& text : faulty) {
        EXPECT_EQ(load_text(text), AppSettings()) << text;
    }
}

TEST_F(AppSettingsFile, UnreadableFileGivesTheDefaults) {
    // A directory at the path exists but cannot be read as a file. Unlike a file without read
    // permission, this also fails for the superuser, so the test needs no skip.
    std::filesystem::create_directory(path);
    EXPECT_EQ(AppSettings::load(path), AppSettings());
}

TEST_F(AppSettingsFile, LoadsWhatTheFileSaysAndRepairsIt) {
    struct Case {
        std::string text;
        // Receives a default record and makes the expected changes to it, so a case names just the
        // fields that differ from the defaults.
        std::function<void(AppSettings&)> expect_change;
    };
    // Values that can be repaired do not count as faults. A count of 0 is raised to 1 and 99 is
    // lowered to 16, while 200 cells per line is kept as given. In that braille case the
    // voice_separator ends at its default, since the expected change leaves it alone.
    const Case cases[] = {
        {R"({"metronome": {"count_in_measures": 0}})",
         [](AppSettings& s) { s.metronome.count_in_measures = 1; }},
        {R"({"metronome": {"count_in_measures": 99}})",
         [](AppSettings& s) { s.metronome.count_in_measures = 16; }},
        {R"({"metronome": {"count_in_measures": 2.7, "count_in": true}})",
         [](AppSettings& s) {
             // 2.7 becomes 2 and the valid count_in beside it is still taken over.
             s.metronome.count_in_measures = 2;
             s.metronome.count_in = true;
         }},
        {R"({"shortcuts": {"octave_down": "Ctrl+F3"}})",
         [](AppSettings& s) { set_shortcut(s.shortcuts, "octave_down", "Ctrl+F4"); }},
        {R"({"shortcuts": {"octave_down": "Ctrl+F3", "octave_up": "Ctrl+F4"}})",
         [](AppSettings& s) {
             // Both stored values are old ones. Ctrl+F4 passes to octave_down while octave_up
             // moves on to Ctrl+F5, so the two actions do not end up sharing a key.
             set_shortcut(s.shortcuts, "octave_down", "Ctrl+F4");
             set_shortcut(s.shortcuts, "octave_up", "Ctrl+F5");
         }},
        {R"({"shortcuts": {"my_macro": "Ctrl+Q", "save": 12}})",
         [](AppSettings& s) {
             // The number 12 is turned into the text "12" instead of spoiling the file. The
             // unknown my_macro is set second because it is added to the table, whereas save
             // already has its place there.
             set_shortcut(s.shortcuts, "save", "12");
             set_shortcut(s.shortcuts, "my_macro", "Ctrl+Q");
         }},
        {R"({"braille": {"voice_separator": "Ä›Ă©", "cells_per_line": 200}})",
         [](AppSettings& s) { s.braille.cells_per_line = 200; }},
        {R"({"language": "de", "note_naming": "german", "unknown_top_level": [1]})",
         [](AppSettings& s) {
             // A language outside cs and en is kept as written, and the unknown top-level key is
             // passed over, unlike the unknown key inside braille in the faulty files above.
             s.language = "de";
             s.note_naming = "german";
         }},
        {R"({"diagnostic_mode": 1, "sound": {"soundfont": "C:\\Zvuky\\Klavír.sf2"}})",
         [](AppSettings& s) {
             // The number 1 counts as true here, while the string "yes" is a fault.
             s.diagnostic_mode = true;
             // In the raw string the doubled backslashes are JSON escapes, and here they are C++
             // escapes; both stand for single backslashes in the path.
             s.sound.soundfont = "C:\\Zvuky\\Klavír.sf2";
         }},
        // A file of an earlier version, without the levels, keeps the short default.
        {R"({"announcements": {"verbose_note_names": true, "measure_and_position": false}})",
         [](AppSettings& s) {
             s.announcements.verbose_note_names = true;
             s.announcements.measure_and_position = false;
         }},
        // A level a later version may add leaves that field at its default.
        {R"({"announcements": {"entry_detail": "with_position", "entry_order": "place_first",
             "navigation_detail": "everything", "navigation_order": "marks_last"}})",
         [](AppSettings& s) {
             s.announcements.entry_detail = AnnouncementDetail::WITH_POSITION;
             s.announcements.entry_order = AnnouncementOrder::PLACE_FIRST;
             s.announcements.navigation_order = AnnouncementOrder::MARKS_LAST;
         }},
        {R"({"announcements": {}, "printing": {"paper_size": "letter", "staff_size": 16}})",
         [](AppSettings& s) {
             // An empty announcements object is valid and leaves that section at its defaults.
             s.printing.paper_size = "letter";
             s.printing.staff_size = 16;
         }},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so that the changes of one case do not carry over into the
        // next.
        AppSettings expected;
        c.expect_change(expected);
        EXPECT_EQ(load_text(c.text), expected) << c.text;
    }
}

TEST_F(AppSettingsFile, NoteNamingNotYetChosenFollowsTheLanguage) {
    struct Case {
        const char* text;
        const char* naming;
    };
    // A stored naming wins over the language. Without one, "en" gives english, and "cs", "de" and
    // a file without a language give czech. The type name is spelled out on each element because a
    // range-for cannot deduce it from bare nested braces.
    for (const Case& c :
         {Case{R"({"language": "en"})", "english"}, Case{R"({"language": "cs"})", "czech"},
          Case{R"({})", "czech"}, Case{R"({"language": "de"})", "czech"},
          Case{R"({"language": "en", "note_naming": "czech"})", "czech"},
          Case{R"({"language": "cs", "note_naming": "english"})", "english"}}) {
        EXPECT_EQ(load_text(c.text).note_naming, c.naming) << c.text;
    }
}

TEST_F(AppSettingsFile, SavesTheFixedLayout) {
    // Designated initialisers have to follow the order in which the members are declared, so
    // reordering the members breaks this test at compile time. Fields left out here appear in the
    // text below with their defaults, such as cells_per_line with 40.
    AppSettings settings({
        .language = "en",
        .note_naming = "english",
        .announcements = {.verbose_note_names = true,
                          .barlines = false,
                          .entry_order = AnnouncementOrder::MARKS_LAST,
                          .navigation_detail = AnnouncementDetail::FULL_CONTEXT},
        .sound = {.play_whole_chord = false, .soundfont = "/hudba/Klavír.sf2"},
        .metronome = MetronomeSettings({.count_in = true, .count_in_measures = 2}),
        .braille = BrailleSettings({.code = "czech", .voice_separator = "│"}),
        .printing = {.paper_size = "a3", .staff_size = 18},
        .shortcuts = {{"save", "F12"}, {"my_macro", "Ctrl+Q"}},
        .diagnostic_mode = true,
    });
    settings.save(path);
    // The comparison is exact: key order, two-space indentation, non-ASCII letters written as
    // themselves and no newline after the last brace. The shortcuts object holds just the two
    // entries given, so saving writes the table as it is and adds no default actions.
    EXPECT_EQ(read_text(path), R"({
  "language": "en",
  "note_naming": "english",
  "announcements": {
    "verbose_note_names": true,
    "measure_and_position": true,
    "object_number": true,
    "voice_number": true,
    "staff_and_instrument": true,
    "key_signature": true,
    "system_number": true,
    "attached_graphics": true,
    "articulations": true,
    "ties_and_slurs": true,
    "barlines": false,
    "text_content": true,
    "detailed_graphics": true,
    "suppress_key_signature_accidentals": true,
    "entry_detail": "short",
    "entry_order": "marks_last",
    "navigation_detail": "full_context",
    "navigation_order": "note_first"
  },
  "sound": {
    "play_on_insert": true,
    "play_on_navigation": true,
    "play_whole_chord": false,
    "soundfont": "/hudba/Klavír.sf2"
  },
  "metronome": {
    "during_playback": false,
    "accent_first_beat": true,
    "count_in": true,
    "count_in_measures": 2
  },
  "braille": {
    "code": "czech",
    "cells_per_line": 40,
    "show_octave_signs": true,
    "show_measure_numbers": true,
    "voice_separator": "│",
    "unicode_display": true,
    "lines_per_page": 25,
    "chord_direction": "by_part",
    "keyboard_format": "bar_over_bar",
    "show_clef_signs": false
  },
  "printing": {
    "paper_size": "a3",
    "landscape": false,
    "staff_size": 18,
    "page_numbers": true
  },
  "shortcuts": {
    "save": "F12",
    "my_macro": "Ctrl+Q"
  },
  "diagnostic_mode": true
})");
    EXPECT_FALSE(std::filesystem::exists(directory.path() / "settings.json.tmp"));
}

TEST_F(AppSettingsFile, SaveThenLoadGivesAnEqualRecordAndKeepsUnknownActions) {
    write_text(path, R"({"shortcuts": {"my_macro": "Ctrl+Q"}, "language": "en"})");
    AppSettings settings = AppSettings::load(path);
    ASSERT_EQ(find_shortcut(settings.shortcuts, "my_macro"), "Ctrl+Q");
    settings.metronome.count_in_measures = 3;
    // A separator made of spaces alone has to survive the round trip, so neither side may trim it.
    settings.braille.voice_separator = "  ";
    set_shortcut(settings.shortcuts, "save", "F12");
    settings.save(path);

    EXPECT_EQ(AppSettings::load(path), settings);
    // ordered_json keeps the keys in file order. The plain json type would sort them by name, and
    // the checks on the first and last action would say nothing about the table.
    const auto document = nlohmann::ordered_json::parse(read_text(path));
    std::vector<std::string> shortcut_actions;
    for (const auto& item : document.at("shortcuts").items()) {
        shortcut_actions.push_back(item.key());
    }
    // The 96 default actions plus my_macro. The file named just my_macro, so loading filled in the
    // rest, and setting save replaced an existing entry. The check is an ASSERT because front()
    // and back() must not be called on an empty vector.
    ASSERT_EQ(shortcut_actions.size(), 97u);
    EXPECT_EQ(shortcut_actions.front(), "new_blank");
    EXPECT_EQ(shortcut_actions.back(), "my_macro");
}

TEST_F(AppSettingsFile, SaveCreatesMissingDirectories) {
    // Neither a nor b exists yet, so saving has to create more than one level.
    const auto nested = directory.path() / "a" / "b" / "settings.json";
    AppSettings().save(nested);
    EXPECT_EQ(AppSettings::load(nested), AppSettings());
}

// A temporary file that cannot be written stops the save before the
// previous file is touched; this holds even for a user who may write
// anywhere.
TEST_F(AppSettingsFile, FailedWriteLeavesThePreviousFileIntact) {
    const std::string previous = R"({"language": "en"})";
    write_text(path, previous);
    // Has to be a named object: an unnamed temporary would be destroyed at the end of this
    // statement, before the save runs.
    const SimulatedFullDisk full(8);
    EXPECT_THROW(AppSettings().save(path), std::filesystem::filesystem_error);
    EXPECT_EQ(read_text(path), previous);
    // Counting the directory entries shows that no temporary file is left behind, whatever its
    // name would be.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(AppSettingsFile, SaveIntoReadOnlyDirectoryFailsAndKeepsThePreviousFile) {
#ifdef _WIN32
    GTEST_SKIP() << "Linux only: a folder's read-only attribute does not stop new files on "
                    "Windows";
#else
    // The superuser may write despite the permission bits, so the save would succeed and the
    // expected exception would not come.
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind the superuser";
    }
#endif
    const std::string previous = R"({"language": "en"})";
    write_text(path, previous);
    // Replaces the permissions, which takes away the write bit. The execute bit has to stay, since
    // files inside the directory could not be opened or looked up without it. The previous file
    // must be written before this step.
    std::filesystem::permissions(
        directory.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_THROW(AppSettings().save(path), std::filesystem::filesystem_error);
    EXPECT_EQ(read_text(path), previous);
    EXPECT_EQ(AppSettings::load(path).language, "en");
    EXPECT_FALSE(std::filesystem::exists(directory.path() / "settings.json.tmp"));
}

}  // namespace
}  // namespace brevino
