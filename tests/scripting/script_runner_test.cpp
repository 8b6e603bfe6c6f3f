/*
 * Runs small Lua sources against an Editor and checks what they announce, what they leave behind
 * and how they fail. Files are written into the fixture's directory when the ScriptRunner itself
 * is under test; the other tests hand the source text to the fixture's run, which returns the
 * announcements as a list of strings. A failure reaches the test as a C++ exception, and
 * script_failure_message turns it into the text compared here. The later tests hold a run to a
 * rule: it either finishes or leaves no trace in the editor, also when the time limit stops it.
 */
#include <chrono>

#include "core/editor/editor_error.h"
#include "script_fixture.h"

namespace brevino {
namespace {

using testing::ScriptTest;

TEST_F(ScriptTest, ListsLuaFilesByNameIgnoringCase) {
    // Empty files will do, since a script is recognised by its extension, in upper, lower or mixed
    // case.
    write("b.lua", "");
    write("A.LUA", "");
    write("c.Lua", "");
    write("notes.txt", "");
    // A directory with a script's extension must not be listed as a script.
    std::filesystem::create_directory(dir_ / "d.lua");
    const ScriptRunner runner(dir_);
    std::vector<std::string> names;
    for (const auto& path : runner.list_scripts()) {
        names.push_back(path.filename().string());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"A.LUA", "b.lua", "c.Lua"}));
    EXPECT_EQ(runner.directory(), dir_);
    // A scripts directory that does not exist gives an empty list, not an exception.
    EXPECT_TRUE(ScriptRunner(dir_ / "missing").list_scripts().empty());
}

TEST_F(ScriptTest, LabelsComeFromTheTitleCommentOrTheFileName) {
    // The title counts only in the first line and only when text follows it. A byte order mark, a
    // missing space after the dashes, outer blanks and a carriage return do not spoil it: the
    // second case still yields "Stupnice C dur".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"-- Title: Fill with rests\nannounce('x')\n", "Fill with rests"},
        {"\xEF\xBB\xBF--Title:  Stupnice C dur  \r\n", "Stupnice C dur"},
        {"-- Title:\n", "script"},
        {"-- Fill the voice\n", "script"},
        {"\n-- Title: Second line\n", "script"},
        {"", "script"},
    };
    const ScriptRunner runner(dir_);
    for (const auto& [source, label] : cases) {
        // The same file is rewritten for each case, so the fallback label is "script", the file
        // name without its extension.
        EXPECT_EQ(runner.label(write("script.lua", source)), label) << source;
    }
    // This file was never written: a label is still given for a path that cannot be read.
    EXPECT_EQ(runner.label(dir_ / "absent.lua"), "absent");
}

TEST_F(ScriptTest, RemembersTheLastScriptRunEvenWhenItFailed) {
    ScriptRunner runner(dir_);
    Editor editor;
    EXPECT_FALSE(runner.last_script().has_value());
    const auto good = write("good.lua", "announce('ok')");
    const auto bad = write("bad.lua", "error('no')");
    runner.run(good, editor, [](const std::string&) {});
    EXPECT_EQ(runner.last_script(), good);
    // The exception leaves run, yet the path must already be remembered, so that the last script
    // can be named after a failure.
    EXPECT_THROW(runner.run(bad, editor, [](const std::string&) {}), ScriptError);
    EXPECT_EQ(runner.last_script(), bad);
}

TEST_F(ScriptTest, AnnouncesInOrderAndStartsEveryRunFresh) {
    Editor editor;
    // The number 42 is announced as text. The counter starts from nil, so the first run says 1.
    EXPECT_EQ(
        run("counter = (counter or 0) + 1; announce('run ' .. counter); announce(42)", editor),
        (std::vector<std::string>{"run 1", "42"}));
    // With the same editor the count is 1 again; a global kept from the previous run would make it
    // 2.
    EXPECT_EQ(run("counter = (counter or 0) + 1; announce('run ' .. counter)", editor),
              (std::vector<std::string>{"run 1"}));
}

TEST_F(ScriptTest, OffersOnlyTheSafeLibraries) {
    Editor editor;
    // The first announcement names any forbidden global still present. The second joins "X", 2,
    // the character with code 269 (č) and "12"; the third needs working coroutines.
    EXPECT_EQ(run(R"(
        local present = {}
        for _, name in ipairs({'io', 'os', 'package', 'require', 'debug', 'dofile', 'loadfile'}) do
            if _G[name] ~= nil then present[#present + 1] = name end
        end
        announce(#present == 0 and 'none' or table.concat(present, ','))
        announce(string.upper('x') .. math.floor(2.5) .. utf8.char(269) .. table.concat({1, 2}))
        announce(coroutine.wrap(function() coroutine.yield('co') end)())
    )",
                  editor),
              (std::vector<std::string>{"none", "X2č12", "co"}));
}

// The failure as the window reports it: "{file name}: {kind}: {text}".
std::string failure(const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& error) {
        // Only the last part of the path appears in the message, here "test.lua".
        return script_failure_message("/some/where/test.lua", error);
    }
    // This text cannot begin with "test.lua:", so a source that unexpectedly succeeds fails the
    // comparison in the caller.
    return "no failure";
}

TEST_F(ScriptTest, FailuresCarryTheirKindAndText) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"local x = = 1", "test.lua: ScriptError: test.lua:1: unexpected symbol near '='"},
        {"\nundefined_function()",
         "test.lua: ScriptError: test.lua:2: attempt to call a nil value (global "
         "'undefined_function')"},
        {"error({})", "test.lua: ScriptError: (error object is a table value)"},
        {"editor:insert_pitch('c'); editor:delete_measure()",
         "test.lua: EditorError: last_measure_required"},
        {"editor:set_duration(12)", "test.lua: ValueError: Unsupported duration shortcut: 12"},
        {"editor:set_duration('x')",
         "test.lua: TypeError: bad argument #1 to 'set_duration' (integer expected, got "
         "string)"},
        {"editor.undo()",
         "test.lua: TypeError: 'undo' is a method: call it with a colon, as in editor:undo(...)"},
        {"brevino.load('/nonexistent/file.brv.json')", "test.lua: OSError: "},
        {"brevino.save('out.xyz')",
         "test.lua: ScoreFileError: Do formátu .xyz nelze partituru zapsat."},
    };
    for (const auto& [source, message] : cases) {
        // A new editor for each case keeps edits apart: the delete_measure case relies on a score
        // with a single measure.
        Editor editor;
        // The explicit capture is there because not every compiler accepts a structured binding
        // through the default capture.
        const std::string got = failure([&, &source = source] { run(source, editor); });
        // Only the beginning is compared, as the OSError case leaves the rest of its text open.
        EXPECT_TRUE(got.starts_with(message)) << source << "\n" << got;
    }
}

TEST_F(ScriptTest, AnUncaughtEditorErrorFailsTheRunWithTheErrorItself) {
    Editor editor;
    try {
        // The error crosses the Lua call and comes out as the same C++ type, with its key intact.
        // An empty score has no note to tie.
        run("editor:toggle_tie()", editor);
        FAIL() << "no error";
    } catch (const EditorError& error) {
        EXPECT_EQ(error.key(), "note_required");
    }
}

TEST_F(ScriptTest, AFailedRunLeavesTheEditorAsItWas) {
    Editor editor;
    // One edit before the run gives a baseline: one event and one undo step must be left
    // afterwards.
    editor.insert_pitch("c");
    const Score score = editor.score();
    const Cursor cursor = editor.cursor();
    // The script changes the score, the input duration and the cursor before it fails, so each of
    // them has something to restore.
    EXPECT_THROW(run("editor:insert_pitch('d'); editor:set_duration(6); editor:move_left(); "
                     "error('late failure')",
                     editor),
                 ScriptError);
    EXPECT_EQ(editor.score().staves[0].voices[0].measures[0].events.size(), 1u);
    EXPECT_EQ(editor.cursor(), cursor);
    EXPECT_EQ(editor.input().duration, Duration::QUARTER);
    EXPECT_EQ(editor.undo_depth(), 1u);
}

TEST_F(ScriptTest, StopsARunawayScriptAfterTheTimeLimit) {
    ScriptSettings settings;
    settings.time_limit = std::chrono::milliseconds(200);
    // The stop must reach a plain loop, one inside pcall, one inside a coroutine and one that
    // keeps calling the editor.
    const std::vector<std::string> loops = {
        "while true do end",
        // Catching the stop does not help.
        "while true do pcall(function() while true do end end) end",
        "while true do coroutine.resume(coroutine.create(function() while true do end end)) end",
        "editor:insert_rest(); while true do editor:undo() end",
    };
    for (const std::string& source : loops) {
        Editor editor;
        try {
            run(source, editor, settings);
            // Reached only if run returns normally, as when a script swallows the stop. It does
            // not end the test, so the other loops are still tried.
            ADD_FAILURE() << "not stopped: " << source;
        } catch (const ScriptTimeout& error) {
            EXPECT_EQ(script_failure_message("loop.lua", error),
                      "loop.lua: TimeoutError: The script ran longer than 200 ms and was "
                      "stopped.");
        }
        EXPECT_EQ(editor.undo_depth(), 0u) << source;
    }
}

}  // namespace
}  // namespace brevino
