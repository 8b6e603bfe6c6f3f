// The `brevino` module and the `announcer` from real scripts.
#include <fstream>
#include <iterator>
#include <regex>

#include "core/announcer/object_announcer.h"
#include "core/braille/score_braille.h"
#include "core/files/utf8_path.h"
#include "core/review/review.h"
#include "io/native/native_format.h"
#include "script_fixture.h"

namespace brevino {
namespace {

// A path as a Lua long string, which reads backslashes as they stand.
std::string lua_path(const std::filesystem::path& path) {
    // In a quoted string the \n of C:\new would become a line break, while here it stays two
    // characters. The path must not contain two closing brackets in a row, which would end the
    // string early.
    return "[[" + path_to_utf8(path) + "]]";
}

using testing::ScriptTest;

// Asks a script for facts about the score and compares each with what the C++ function gives for
// the same score, so the test holds whatever the wording of the review or the braille may be.
TEST_F(ScriptTest, BrevinoModuleDescribesTheDocument) {
    Editor editor;
    editor.insert_pitch("c");
    ScriptSettings settings;
    settings.language = "en";
    // The n-th announce call gives messages.at(n - 1), so a call added in the middle shifts every
    // index checked below.
    const std::vector<std::string> messages = run(R"(
        announce(brevino.version)
        announce(brevino.api_version)
        announce(brevino.language)
        local review = brevino.review()
        announce(review[1].severity .. '|' .. review[1].code .. '|' .. review[1].message)
        announce(tostring(review[1].staff_index))
        announce(brevino.review('cs')[1].message)
        announce(brevino.braille())
        announce(table.concat(brevino.measure_order(), ','))
    )",
                                                  editor, settings);
    const std::vector<ReviewIssue> english = review_score(editor.score(), "en");
    // Has to stop the test when there is no issue, since front() on an empty vector is undefined.
    ASSERT_FALSE(english.empty());
    const ReviewIssue& first = english.front();
    EXPECT_TRUE(std::regex_match(messages.at(0), std::regex(R"(\d+\.\d+\.\d+)")));
    EXPECT_EQ(messages.at(1), "2.0");
    EXPECT_EQ(messages.at(2), "en");
    EXPECT_EQ(messages.at(3), first.severity + "|" + first.code + "|" + first.message);
    // An issue without a staff reaches Lua as nil, which tostring turns into the text "nil".
    EXPECT_EQ(messages.at(4), first.staff_index ? std::to_string(*first.staff_index) : "nil");
    // The language passed to review() takes precedence over the "en" of the settings.
    EXPECT_EQ(messages.at(5), review_score(editor.score(), "cs").front().message);
    EXPECT_EQ(messages.at(6), score_to_braille(editor.score(), BrailleOptions{}));
    // One measure played once gives a single entry, and measures are counted from zero although
    // Lua tables start at one.
    EXPECT_EQ(messages.at(7), "0");
}

TEST_F(ScriptTest, PlaybackEventsFollowTheOptions) {
    Editor editor;
    editor.insert_pitch("c");
    editor.insert_pitch("e");
    // The quarters c and e give two events, the first with MIDI note 60, middle C. Times arrive as
    // Lua floats and indices as integers, hence 0.0 beside 60. Starting at position 1/4 leaves
    // only the e, staff 1 does not exist in a score with one staff and gives 0, and measure 0
    // holds both notes. An option with an unknown name raises an error instead of being ignored.
    EXPECT_EQ(run(R"(
        local events = brevino.playback_events()
        local first = events[1]
        announce(#events .. ' ' .. first.notes[1] .. ' ' .. first.start .. ' ' .. first.duration)
        announce(first.program .. ' ' .. first.channel .. ' ' .. first.velocity .. ' ' ..
                 first.volume .. ' ' .. first.pan .. ' ' .. tostring(first.sustain_pedal))
        announce(first.staff_index .. ' ' .. first.voice_index .. ' ' .. first.measure_index ..
                 ' ' .. events[2].event_index)
        local clicked = brevino.playback_events({metronome = true, count_in_measures = 1,
                                                 accent_first_beat = false})
        announce(tostring(#clicked > #events))
        announce(#brevino.playback_events({start_measure_index = 0, start_position = '1/4'}))
        announce(#brevino.playback_events({staff_indices = {1}, voice_indices = {0}}))
        announce(#brevino.playback_events({measure_index = 0}))
        local ok, message = pcall(brevino.playback_events, {tempo = 3})
        announce(message)
    )",
                  editor),
              (std::vector<std::string>{"2 60 0.0 0.45", "0 0 110 100 64 false", "0 0 0 1", "true",
                                        "1", "0", "2", "Unknown playback option: tempo"}));
}

TEST_F(ScriptTest, LoadsAndSavesFiles) {
    Score score = Score::blank();
    score.title = "Loaded";
    save_score(score, dir_ / "in.brv.json");
    Editor editor;
    editor.insert_pitch("g");
    const std::string source = "local score = brevino.load(" + lua_path(dir_ / "in.brv.json") +
                               ")\n"
                               "announce(score.title .. ' ' .. #score.staves)\n"
                               "brevino.save(" +
                               lua_path(dir_ / "out.brv.json") +
                               ")\n"
                               "brevino.save(" +
                               lua_path(dir_ / "out.musicxml") + ")\n";
    // Loading hands the script a separate score and leaves the editor's document as it was.
    EXPECT_EQ(run(source, editor), (std::vector<std::string>{"Loaded 1"}));
    // The one event is the g inserted before the run: save, given only a path, writes the editor's
    // document and not the score just loaded.
    EXPECT_EQ(load_score(dir_ / "out.brv.json").staves[0].voices[0].measures[0].events.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "out.musicxml"));
    // A format error keeps its own text.
    std::ofstream(dir_ / "broken.brv.json") << "{";
    // Only a ValueError is caught, so an error of another type escapes and fails the test.
    try {
        run("brevino.load(" + lua_path(dir_ / "broken.brv.json") + ")", editor);
        FAIL() << "no error";
    } catch (const ValueError& error) {
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix and leaves the rest of the message free.
        EXPECT_EQ(std::string(error.what()).rfind("Invalid JSON", 0), 0u) << error.what();
    }
}

// A score imported from braille carries its source text along. Once the music is edited that text
// no longer describes it, so the edit has to clear it before a save to a text file could write it
// out again.
TEST_F(ScriptTest, BrailleTextSavedAfterAnEditIsTheEditedMusic) {
    Score imported = Score::blank();
    imported.braille_source_everest = ",brevino\n#d4\nm,'m\n";
    imported.braille_source_format = "everest";
    Editor editor(imported);
    // Edit and save happen in one run, so the source text must be cleared by the edit itself and
    // not when the script ends.
    run("editor:insert_pitch('g')\nbrevino.save(" + lua_path(dir_ / "out.txt") + ")", editor);
    EXPECT_EQ(editor.score().braille_source_everest, "");
    std::ifstream in(dir_ / "out.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A piece of the imported text in the file would mean that the old source was saved in place
    // of the edited music.
    EXPECT_EQ(text.find("m,'m"), std::string::npos) << text;
}

TEST_F(ScriptTest, AnnouncerSpeaksAboutTheDocument) {
    Editor editor;
    const Note note = editor.insert_pitch("c");
    // The script adds a lyric, so this copy keeps the score as the first announcements saw it.
    // Expected texts for calls before set_lyric use the copy, and those after it use the changed
    // editor.
    const Editor before = editor;
    const Event event = *before.event_by_id(note.id);
    const ObjectAnnouncer english("en");
    ScriptSettings settings;
    settings.language = "en";
    const std::vector<std::string> messages = run(R"(
        local note = editor:event_to_left()
        announce(announcer:cursor_event(note))
        announce(announcer:event_name(note))
        announce(announcer:event_name({type = 'rest', duration = 'HALF'}))
        announce(announcer:context())
        announce(announcer:context(false))
        announce(announcer:metadata('clef'))
        local with_lyric = editor:set_lyric('la')[1]
        announce(announcer:attachment('attachment:' .. with_lyric.id .. ':lyric'))
        announce(announcer:barline('final'))
        local ok, message = pcall(announcer.cursor_event, announcer,
                                  {type = 'rest', duration = 'HALF', id = 'gone'})
        announce(message)
    )",
                                                  editor, settings);
    // The entries stand in the order of the announce calls. The rest given as a plain table can be
    // named without belonging to the score, but cursor_event needs the event's place in it, so the
    // id 'gone' ends in an error. The lyric is looked up under the note's old id, which set_lyric
    // must therefore keep.
    const std::vector<std::string> expected = {
        english.cursor_event(before, event),
        english._event_name(event),
        english._event_name(Rest(Duration::HALF)),
        english.context(before),
        english.context(before, false),
        english.metadata(before, "clef"),
        english.attachment(editor, "attachment:" + note.id + ":lyric"),
        english.barline(editor, "final"),
        "Event is not part of the score",
    };
    EXPECT_EQ(messages, expected);
}

}  // namespace
}  // namespace brevino
