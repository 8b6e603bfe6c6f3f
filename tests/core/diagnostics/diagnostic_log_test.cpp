// The diagnostic log: the line layout, the record's members in order, the
// position self-check, result texts, local time, and file-system failures
// kept in `last_error` without reaching the caller.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "../settings/temporary_directory.h"
#include "common/scoped_variable.h"
#include "core/diagnostics/diagnostic_log.h"
#include "core/diagnostics/diagnostic_record.h"
#include "core/diagnostics/json_line.h"
#include "core/diagnostics/local_time.h"

namespace brevino {
namespace {

using nlohmann::ordered_json;
using testing::TemporaryDirectory;

std::vector<std::string> lines_of(const std::filesystem::path& path) {
    // Binary mode keeps any carriage return visible in the lines. The line feed that ends the file
    // adds no empty entry, and a file that cannot be opened gives an empty list.
    std::ifstream file(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> keys_of(const ordered_json& object) {
    std::vector<std::string> keys;
    // ordered_json keeps members in the order they were added, so the result shows the order in
    // which the record was built.
    for (auto member = object.begin(); member != object.end(); ++member) {
        keys.push_back(member.key());
    }
    return keys;
}

Event quarter(const std::string& step, const std::string& id) {
    // The id is given by the caller, so expected texts that contain it can be written out in full.
    return Event(Note({.pitches = {Pitch(step, 4)}, .id = id}));
}

// Measure 1 full of quarters (a, b, c, d), measure 2 with a dotted eighth
// rest "r1" and the volta 2 and a marker.
Editor two_measure_editor(int measure, int insertion_index) {
    Measure first;
    first.events = {quarter("c", "a"), quarter("d", "b"), quarter("e", "c"), quarter("f", "d")};
    Measure second;
    second.number = 2;
    // A dotted eighth lasts 1/8 × 3/2 = 3/16, which leaves this measure partly empty, unlike the
    // first with its four quarters.
    second.events = {Event(Rest({.duration = Duration::EIGHTH, .dotted = true, .id = "r1"}))};
    second.volta_numbers = {2};
    second.navigation_marker = "coda";
    Score score = Score::blank();
    score.staves[0].voices[0].measures = {first, second};
    Editor editor(score);
    Cursor cursor;
    // Both values count from zero. The insertion index is a gap between events: 0 is before the
    // first event, and 4 is after the last one in the full measure.
    cursor.measure = measure;
    cursor.insertion_index = insertion_index;
    editor.set_cursor(cursor);
    return editor;
}

TEST(JsonLineTest, WritesOneLineWithBlanksAfterCommasAndColons) {
    ordered_json value = ordered_json::object();
    // "z" is added before "a" to show that members are not sorted. The Czech letters stay as they
    // are, while the quotation marks are escaped.
    value["z"] = "čtvrťová \"c\"";
    value["a"] = ordered_json::array({1, true, nullptr});
    value["empty"] = ordered_json::object();
    value["none"] = ordered_json::array();
    value["nested"] = {{"x", "1/3"}};
    EXPECT_EQ(json_line(value),
              "{\"z\": \"čtvrťová \\\"c\\\"\", \"a\": [1, true, null], \"empty\": {}, "
              "\"none\": [], \"nested\": {\"x\": \"1/3\"}}");
    // The lone byte FF is not valid UTF-8 and must come out as U+FFFD. By default the JSON library
    // throws on such text, which would lose the whole line.
    EXPECT_EQ(json_line(ordered_json("a\xff")), "\"a\xef\xbf\xbd\"");
}

// Sets the TZ variable for one test and restores it afterwards.
class ZoneScope {
  public:
    // The C library keeps the zone it last read, so tzset has to run after zone_ has changed TZ.
    // Members are built before the constructor body, which gives that order.
    explicit ZoneScope(const char* zone) : zone_("TZ", zone) { tzset(); }

  private:
    struct ZoneReread {
        // Without this second read, later code could go on using the zone of this test although TZ
        // has been restored.
        ~ZoneReread() { tzset(); }
    };
    ZoneReread reread_;  // destroyed last, after the variable is back
    testing::ScopedVariable zone_;
};

TEST(LocalTimeTest, WritesLocalTimeWithItsOffsetToTheMillisecond) {
    using namespace std::chrono;
    const sys_time<milliseconds> instant =
        sys_days{year{2025} / March / 1} + hours{13} + minutes{5} + seconds{9} + milliseconds{123};
    // The instant is 13:05 UTC. "CET-1" lies one hour east and gives 14:05 with +01:00; "NST3:30"
    // lies west and gives 09:35 with -03:30. The half-hour zones show that minutes count in both
    // the time and the offset.
    const struct {
        const char* zone;  // POSIX zone text: the offset is west of UTC
        const char* expected;
    } cases[] = {
        {"CET-1", "2025-03-01T14:05:09.123+01:00"},   {"UTC0", "2025-03-01T13:05:09.123+00:00"},
        {"EST5", "2025-03-01T08:05:09.123-05:00"},    {"IST-5:30", "2025-03-01T18:35:09.123+05:30"},
        {"NST3:30", "2025-03-01T09:35:09.123-03:30"},
    };
    for (const auto& test : cases) {
        const ZoneScope zone(test.zone);
        EXPECT_EQ(local_timestamp(instant), test.expected) << test.zone;
    }
}

TEST(LogResultTest, WritesEventsTextsNumbersAndTruthValues) {
    const Note chord({.pitches = {Pitch("c", 4, 1), Pitch("e", 4)},
                      .duration = Duration::QUARTER,
                      .dotted = true,
                      .id = "abc"});
    // Pitches are joined with a plus sign, and the 1 passed to the first Pitch leaves no trace in
    // the text. The length includes the dot: 1/4 × 3/2 = 3/8.
    EXPECT_EQ(LogResult(chord).text(), "note:c4+e4:QUARTER:dotted=True:length=3/8:id=abc");
    EXPECT_EQ(LogResult(Event(Rest({.duration = Duration::SIXTEENTH, .id = "r"}))).text(),
              "rest:SIXTEENTH:dotted=False:length=1/16:id=r");
    EXPECT_EQ(LogResult(Event(chord)).text(), LogResult(chord).text());
    EXPECT_EQ(LogResult().text(), "");
    // A string literal converts to bool more readily than to a string class, so this also guards
    // against the text being logged as "True".
    EXPECT_EQ(LogResult("Ctrl+Home").text(), "Ctrl+Home");
    EXPECT_EQ(LogResult(3).text(), "3");
    EXPECT_EQ(LogResult(true).text(), "True");
    EXPECT_EQ(LogResult(false).text(), "False");
    // A focus may hold a text or an event, and each is written as it would be without the wrapper.
    // An empty optional gives empty text, like a result that was never set.
    EXPECT_EQ(LogResult(std::optional<Focus>("barline:final")).text(), "barline:final");
    EXPECT_EQ(LogResult(std::optional<Focus>(Event(chord))).text(), LogResult(chord).text());
    EXPECT_EQ(LogResult(std::optional<Focus>()).text(), "");
}

TEST(DiagnosticRecordTest, HoldsTheStatedMembersInOrder) {
    Editor editor = two_measure_editor(1, 1);
    Cursor cursor = editor.cursor();
    // The boundary is part of the cursor, so it is set on a copy and handed back to the editor. It
    // must then appear in the record under "boundary".
    cursor.boundary_event = "insertion_point";
    editor.set_cursor(cursor);
    const ordered_json record = diagnostic_record("T", "read_right", editor, LogResult("x"));

    EXPECT_EQ(keys_of(record),
              (std::vector<std::string>{"time", "action", "result", "cursor", "measure",
                                        "voice_measure_counts", "validation"}));
    // The zero-based staff, voice and measure are each written one higher, while insertion_index
    // stays as it is. Gap 1 lies behind the rest, hence position 3/16.
    EXPECT_EQ(record["cursor"], ordered_json::parse(R"({"staff": 1, "voice": 1, "measure": 2,
        "insertion_index": 1, "position": "3/16", "announced_measure": 2,
        "announced_position": "3/16", "boundary": "insertion_point"})"));
    EXPECT_EQ(keys_of(record["cursor"]),
              (std::vector<std::string>{"staff", "voice", "measure", "insertion_index", "position",
                                        "announced_measure", "announced_position", "boundary"}));
    EXPECT_EQ(record["measure"], ordered_json::parse(R"({"used": "3/16", "capacity": "1",
        "event_count": 1, "end_barline": "normal", "volta_numbers": [2],
        "navigation_marker": "coda", "navigation_jump": "", "events": [{"id": "r1",
        "type": "rest", "duration": "EIGHTH", "dotted": true, "length": "3/16",
        "tuplet": "1:1"}]})"));
    EXPECT_EQ(
        keys_of(record["measure"]),
        (std::vector<std::string>{"used", "capacity", "event_count", "end_barline", "volta_numbers",
                                  "navigation_marker", "navigation_jump", "events"}));
    EXPECT_EQ(keys_of(record["measure"]["events"][0]),
              (std::vector<std::string>{"id", "type", "duration", "dotted", "length", "tuplet"}));
    // One entry for each voice: here a single voice with two measures.
    EXPECT_EQ(record["voice_measure_counts"], ordered_json::array({2}));
    // Times count from the start of the score: one whole measure plus 3/16 is 19/16. Cursor and
    // announcement lead to the same time, so the positions match and no issue is listed.
    EXPECT_EQ(json_line(record["validation"]),
              "{\"position_match\": true, \"actual_time\": \"19/16\", \"announced_time\": "
              "\"19/16\", \"issues\": []}");
}

TEST(DiagnosticRecordTest, AnnouncesTheNextMeasureAtTheRightEdgeOfAFullOne) {
    // The cursor is behind the fourth quarter, so its own position is 1, the end of measure 1. The
    // announcement names measure 2 at 0 instead. Both are time 1 from the start, so this
    // difference in wording still counts as a match.
    const ordered_json record =
        diagnostic_record("T", "read_right", two_measure_editor(0, 4), LogResult());
    EXPECT_EQ(record["cursor"]["position"], "1");
    EXPECT_EQ(record["cursor"]["announced_measure"], 2);
    EXPECT_EQ(record["cursor"]["announced_position"], "0");
    EXPECT_EQ(record["cursor"]["boundary"], "");
    EXPECT_EQ(record["validation"]["position_match"], true);
    EXPECT_EQ(record["validation"]["actual_time"], "1");
    // The measure part still describes the measure that holds the cursor, with its four quarters,
    // and not the announced one.
    EXPECT_EQ(record["measure"]["events"].size(), 4U);
}

TEST(DiagnosticLogTest, AppendsOneParsableLinePerRecord) {
    const TemporaryDirectory directory;
    const std::filesystem::path path = directory.path() / "a" / "b" / "brevino-diagnostics.log";
    // The folders "a" and "b" do not exist yet. An enabled log creates them and the file on
    // construction, before any record is written.
    DiagnosticLog log(path, true);
    ASSERT_TRUE(std::filesystem::exists(path));
    const Editor editor = two_measure_editor(0, 0);

    log.record_announcement(editor, "4c4, takt 1 plus 0, nástroj Klavír");
    log.record("delete_backward_before", editor);
    log.record("insert_note", editor, editor.measure().events[0]);

    const std::vector<std::string> lines = lines_of(path);
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_TRUE(lines[0].starts_with("{\"time\": \""));
    // Compares the raw line and not the parsed value, because parsing would hide the spacing, the
    // member order and any escaping of the Czech letters.
    EXPECT_NE(lines[0].find("\", \"action\": \"announcement\", \"result\": \"4c4, takt 1 plus 0, "
                            "nástroj Klavír\", \"cursor\": {\"staff\": 1, "),
              std::string::npos);
    // Three digits of milliseconds and a numeric offset are required, so a "Z" for UTC would fail.
    const std::regex time_form(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d\d:\d\d)");
    for (const std::string& line : lines) {
        const ordered_json record = ordered_json::parse(line);
        EXPECT_TRUE(std::regex_match(record["time"].get<std::string>(), time_form));
        EXPECT_EQ(record["validation"]["issues"], ordered_json::array());
    }
    // A record made without a result still has the member, with empty text.
    EXPECT_EQ(ordered_json::parse(lines[1])["result"], "");
    EXPECT_EQ(ordered_json::parse(lines[2])["result"],
              "note:c4:QUARTER:dotted=False:length=1/4:id=a");
    EXPECT_EQ(log.last_error(), "");
}

TEST(DiagnosticLogTest, WritesNothingWhenDisabled) {
    const TemporaryDirectory directory;
    const std::filesystem::path path = directory.path() / "logs" / "brevino-diagnostics.log";
    // Logging is off unless the second argument turns it on. Neither the constructor nor the
    // records may create even the folder.
    DiagnosticLog log(path);
    log.record_announcement(two_measure_editor(0, 0), "text");
    log.record("key_console", two_measure_editor(0, 0), "Left");
    EXPECT_FALSE(std::filesystem::exists(directory.path() / "logs"));

    // Turning the log on creates the file at once. Turning it off again leaves the file in place,
    // and the later record must not reach it.
    EXPECT_TRUE(log.set_enabled(true));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(log.set_enabled(false));
    log.record("key_console", two_measure_editor(0, 0), "Left");
    EXPECT_TRUE(lines_of(path).empty());
}

TEST(DiagnosticLogTest, KeepsAnExistingFileWhenCreating) {
    const TemporaryDirectory directory;
    const std::filesystem::path path = directory.path() / "brevino-diagnostics.log";
    testing::write_text(path, "{\"earlier\": true}\n");
    DiagnosticLog log(path);
    // ensure_created works while the log is still off. It must open the file without cutting it,
    // or the earlier line would be lost.
    EXPECT_TRUE(log.ensure_created());
    log.set_enabled(true);
    log.record("chord_mode", two_measure_editor(0, 0), true);
    const std::vector<std::string> lines = lines_of(path);
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0], "{\"earlier\": true}");
    EXPECT_EQ(ordered_json::parse(lines[1])["result"], "True");
}

TEST(DiagnosticLogTest, KeepsFileSystemFailuresInLastError) {
    const TemporaryDirectory directory;
    // A regular file where a folder of the chain should be.
    testing::write_text(directory.path() / "blocker", "");
    const std::filesystem::path path = directory.path() / "blocker" / "sub" / "log";
    DiagnosticLog log(path);
    // The call reports the failure, yet the log counts as enabled. Later records therefore try
    // again and can succeed once the path is usable.
    EXPECT_FALSE(log.set_enabled(true));
    EXPECT_TRUE(log.enabled());
    EXPECT_NE(log.last_error().find("blocker"), std::string::npos) << log.last_error();

    // Records fail silently and keep the error; a later success clears it.
    EXPECT_NO_THROW(log.record_announcement(two_measure_editor(0, 0), "text"));
    EXPECT_FALSE(log.last_error().empty());
    // With the blocking file gone, the folders can be made, and the successful call empties
    // last_error.
    std::filesystem::remove(directory.path() / "blocker");
    EXPECT_TRUE(log.ensure_created());
    EXPECT_EQ(log.last_error(), "");

    // A folder in place of the file itself cannot be opened for appending.
    DiagnosticLog on_folder(directory.path(), false);
    EXPECT_FALSE(on_folder.ensure_created());
    EXPECT_FALSE(on_folder.last_error().empty());
}

}  // namespace
}  // namespace brevino
