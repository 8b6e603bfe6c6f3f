/*
 * Runs Lua scripts that loop, hoard memory, flood the announcer or load precompiled chunks, and
 * checks how they are refused or stopped. Many of them edit the score first, so comparing it
 * afterwards shows that a failed run leaves no edit behind. Other tests hold pattern, table and
 * sort functions to Lua's own results, so the limits do not change what ordinary scripts compute.
 * The runner of the fixture is shared within a test: run() replaces its settings each time, while
 * direct calls to the runner use those set last. The closing tests stop a run from outside.
 */
#include <future>
#include <stop_token>
#include <thread>

#include "script_fixture.h"
#include "scripting/script_error.h"

namespace brevino {
namespace {

using testing::ScriptTest;

// Adds a way to compare an error's kind and wording in one string, so that a loop over many
// scripts can expect the same text from each.
class ScriptLimitsTest : public ScriptTest {
  protected:
    // Runs `source` and gives its failure as "{kind}: {text}", or "ok".
    std::string failure_of(const std::string& source, Editor& editor, ScriptSettings settings) {
        try {
            // The announced messages are dropped here, since only the outcome matters.
            run(source, editor, std::move(settings));
        } catch (const std::exception& error) {
            // Catching by reference keeps the error's own type, from which error_kind takes the
            // name.
            return error_kind(error) + ": " + error.what();
        }
        return "ok";
    }
};

TEST_F(ScriptLimitsTest, LoadTakesTextChunksOnly) {
    Editor editor;
    // The header of a precompiled chunk: refused before Lua looks further.
    EXPECT_EQ(run(R"(
        local header = '\27Lua\84\0\25\147\13\10\26\10\4\8\8'
        for _, mode in ipairs({'b', 'bt', 't'}) do
            local chunk, message = load(header .. string.rep('\0', 64), 'x', mode)
            announce(tostring(chunk) .. ' ' .. message)
        end
        local parts = {header, 'rest'}
        local chunk, message = load(function() return table.remove(parts, 1) end)
        announce(tostring(chunk) .. ' ' .. message)
        announce(load('return 1 + 1', 'sum', 'b')())
        announce(load('return x', 'env', 't', {x = 'own environment'})())
        announce(tostring(string.dump))
    )",
                  editor),
              (std::vector<std::string>{
                  "nil attempt to load a binary chunk (mode is 't')",
                  "nil attempt to load a binary chunk (mode is 't')",
                  "nil attempt to load a binary chunk (mode is 't')",
                  "nil attempt to load a binary chunk (mode is 't')",
                  "2",
                  "own environment",
                  "nil",
              }));
}

TEST_F(ScriptLimitsTest, FinalizersAreRefused) {
    Editor editor;
    // Lua's collector calls a finalizer at a moment the script does not choose. It is therefore
    // refused when the metatable is set, before the endless loop could run.
    EXPECT_EQ(failure_of("setmetatable({}, {__gc = function() while true do end end})", editor, {}),
              "ScriptError: test.lua:1: __gc metamethods are not available to scripts");
    // Other metamethods pass, and getmetatable returns the table with its __index intact.
    EXPECT_EQ(
        run("announce(getmetatable(setmetatable({}, {__index = {a = 'kept'}})).__index.a)", editor),
        (std::vector<std::string>{"kept"}));
}

TEST_F(ScriptLimitsTest, EveryWayOfLoopingInsideTheLibraryIsStopped) {
    ScriptSettings settings;
    settings.time_limit = std::chrono::milliseconds(200);
    // The first entries put the loop where an error is handled or a variable is closed, so one
    // stop must not be swallowed or restarted. The patterns split 60 letters among 40 repetitions
    // in vain, as no b follows, which takes an astronomical number of tries. The gsub on the empty
    // pattern finds 1,000,001 matches and expands 100,000 captures for each, all empty, so it
    // costs time but no memory. The plain search has 900,000 starting places for a text of 100,001
    // characters.
    const std::vector<std::string> escapes = {
        "xpcall(error, function() while true do end end)",
        "while true do xpcall(function() while true do end end, "
        "function() while true do end end) end",
        "local t <close> = setmetatable({}, {__close = function() while true do end end}); "
        "error('leaving')",
        "do local t <close> = setmetatable({}, {__close = function() while true do end end}) end",
        "string.find(string.rep('a', 60), string.rep('a*', 40) .. 'b')",
        "string.match(string.rep('a', 60), string.rep('a-', 40) .. 'b')",
        "for _ in string.rep('a', 60):gmatch(string.rep('a?', 40) .. 'b') do end",
        "string.rep('a', 1000000):gsub('', string.rep('%0', 100000))",
        "string.find(string.rep('a', 1000000), string.rep('a', 100000) .. 'b', 1, true)",
        "table.move({}, 1, math.maxinteger - 1, 2)",
        // Loops of few instructions around slow library calls, and long
        // single calls: sorting (numbers, texts, with a comparator), case
        // mapping, counting characters, pasting many events.
        "local t = {} for i = 1, 100000 do t[i] = (i * 7919) % 100000 end "
        "while true do table.sort(t) end",
        "local t = {} for i = 1, 100000 do t[i] = tostring(i * 7919 % 100000) end "
        "while true do table.sort(t) end",
        "local t = {} for i = 1, 100000 do t[i] = i end "
        "while true do table.sort(t, function(a, b) return a > b end) end",
        "local s = string.rep('a', 1000000) while true do s:upper() end",
        "local s = string.rep('\xC3\xA9', 1000000) while true do utf8.len(s) end",
        "local r = {} for i = 1, 100000 do r[i] = {type = 'rest', duration = 'QUARTER'} end "
        "editor:paste_events(r)",
    };
    // Each script gets a fresh editor, so one failure cannot affect the next.
    for (const std::string& source : escapes) {
        Editor editor;
        editor.insert_pitch("c");
        // A copy taken after the c and before the script's d. Equality afterwards means that the d
        // was undone while the c, inserted outside the run, stayed.
        const Score before = editor.score();
        EXPECT_EQ(failure_of("editor:insert_pitch('d'); " + source, editor, settings),
                  "TimeoutError: The script ran longer than 200 ms and was stopped.")
            << source;
        EXPECT_EQ(editor.score(), before) << source;
    }
}

// Covers searches, captures, replacements and errors whose results are fixed by Lua's rules, so
// that library functions which can be interrupted still answer as scripts expect.
TEST_F(ScriptLimitsTest, PatternFunctionsKeepLuaSemantics) {
    Editor editor;
    // Show joins all results of a call with commas, nil included, because table.pack keeps the
    // count. Searching 'abc' for b from -1 starts at the c and gives nil. The empty pattern
    // matches before each letter and at the end, four times in 'abc'. A callback returning nil
    // keeps the b, yet that match counts towards the limit of 2. Moving {1,2,3,4} from 1..3 to 2
    // overlaps, so it must copy from the end: 1123, not 1111. Repeating an empty text must return
    // at once, whatever the count.
    EXPECT_EQ(run(R"(
        local function show(...) local t = table.pack(...) for i = 1, t.n do t[i] = tostring(t[i]) end
            announce(table.concat(t, ','))
        end
        show(string.find('hello world', 'o w'))
        show(string.find('hello world', 'l+'))
        show(string.find('a.b', '.', 1, true))
        show(string.find('abc', 'b', -1))
        show(string.find('key = value', '(%w+)%s*=%s*(%w+)'))
        show(string.match('  trim  ', '^%s*(.-)%s*$'))
        show(string.match('f(a(b)c)d', '%b()'))
        show(string.match('THE (quick) fox', '%f[%a]%a+', 5))
        show(string.match('abcabc', '(abc)%1'))
        show(string.match('hello', '()ll()'))
        show(string.match('x = [[a]]', '%[(=*)%[(.-)%]%1%]'))
        show(string.match('2024-05-01', '(%d+)-(%d+)-(%d+)$'))
        show(string.match('[x]', '[%]%[]'), string.match('a-z', '[a%-]+'), string.match('q', '[^a-p]'))
        show(string.gsub('hello world', 'o', '0'))
        show(string.gsub('hello world', '(%w+)', '<%1>'))
        show(string.gsub('abc', '', '-'))
        show(string.gsub('$name is $age', '%$(%w+)', {name = 'Ann', age = 7}))
        show(string.gsub('a b c', '%w', function(c) if c ~= 'b' then return c:upper() end end, 2))
        show(string.gsub('100%', '%%', '%%%%'))
        local words = {}
        for k, v in string.gmatch('a=1, b=2', '(%w+)=(%w+)') do words[#words + 1] = k .. v end
        show(table.concat(words, ';'))
        local empties = 0
        for _ in ('abc'):gmatch('x*') do empties = empties + 1 end
        show(empties)
        show(pcall(string.find, 'a', '[a'))
        show(pcall(string.find, 'a', '%'))
        show(pcall(string.gsub, 'a', 'a', '%2'))
        show(string.rep('', 1000000000000000), string.rep('ab', 3, ','))
        show(table.concat(table.move({1, 2, 3, 4}, 1, 3, 2), ''))
        show(table.concat(table.move({1, 2, 3}, 2, 3, 1), ''))
    )",
                  editor),
              (std::vector<std::string>{
                  "5,7",
                  "3,4",
                  "2,2",
                  "nil",
                  "1,11,key,value",
                  "trim",
                  "(a(b)c)",
                  "quick",
                  "abc",
                  "3,5",
                  ",a",
                  "2024,05,01",
                  "[,a-,q",
                  "hell0 w0rld,2",
                  "<hello> <world>,2",
                  "-a-b-c-,4",
                  "Ann is 7,2",
                  "A b c,2",
                  "100%%,1",
                  "a1;b2",
                  "4",
                  "false,malformed pattern (missing ']')",
                  "false,malformed pattern (ends with '%')",
                  "false,invalid capture index %2",
                  ",ab,ab,ab",
                  "1123",
                  "233",
              }));
}

TEST_F(ScriptLimitsTest, MemoryIsCappedAndTheScoreKept) {
    ScriptSettings settings;
    // 16 << 20 is 16,777,216 bytes, which the message gives as 16 MB.
    settings.memory_limit = std::size_t{16} << 20;
    // Memory is used up by one huge request, by many small ones, and by doubling, which passes the
    // limit at about the 24th step since 2^24 is 16,777,216. The script that catches the error and
    // raises it again must still be reported as a memory failure.
    const std::vector<std::string> hogs = {
        "local t = {} for i = 1, 100000000 do t[i] = i end",
        "local s = string.rep('x', 1000000000)",
        "local s = 'x' for i = 1, 40 do s = s .. s end",
        "local t = {} while true do t[#t + 1] = {} end",
        "local ok, e = pcall(string.rep, 'x', 1000000000); error(e, 0)",
        "local s = string.rep('x', 1000000):gsub('x', '%0%0%0%0%0%0%0%0%0%0%0%0%0%0%0%0%0%0%0')",
    };
    for (const std::string& source : hogs) {
        Editor editor;
        EXPECT_EQ(failure_of("editor:insert_pitch('c'); " + source, editor, settings),
                  "MemoryError: The script needed more than 16 MB of memory and was stopped.")
            << source;
        // The inserted c must leave no undo step either, or undoing would lead back into a run
        // that failed.
        EXPECT_EQ(editor.undo_depth(), 0u) << source;
    }
    // A refused allocation is an ordinary error the script may handle.
    Editor editor;
    // Unlike the script above that raises the error again, this one only looks at pcall's first
    // result and goes on, so the run ends normally.
    EXPECT_EQ(run("announce(tostring(pcall(string.rep, 'x', 1000000000)))", editor, settings),
              (std::vector<std::string>{"false"}));
}

TEST_F(ScriptLimitsTest, LongSortsKeepLuaOrder) {
    Editor editor;
    // The check compares neighbours only, which is enough for a consistent order. Mixed values
    // alternate between negative integers and positive floats (-1, 1.0, -3, 2.0), so both number
    // types meet in one comparison. Texts sort as text, with "10" before "9". The announced length
    // shows that no element was lost, and a number beside a text has no order, so that sort must
    // fail.
    EXPECT_EQ(run(R"(
        local function sorted(t, comparator)
            for i = 2, #t do
                if comparator(t[i], t[i - 1]) then return 'unsorted at ' .. i end
            end
            return 'sorted'
        end
        local less = function(a, b) return a < b end
        local kinds = {
            integers = function(i) return (i * 7919) % 30011 - 15000 end,
            floats = function(i) return ((i * 7919) % 30011) / 7 end,
            mixed = function(i) return i % 2 == 0 and i * 0.5 or -i end,
            texts = function(i) return tostring((i * 7919) % 30011) end,
        }
        for _, name in ipairs({'integers', 'floats', 'mixed', 'texts'}) do
            local t = {}
            for i = 1, 30000 do t[i] = kinds[name](i) end
            table.sort(t)
            announce(name .. ' ' .. sorted(t, less) .. ' ' .. #t)
        end
        local ok, message = pcall(table.sort, {1, 'a', 2})
        announce(tostring(ok))
    )",
                  editor),
              (std::vector<std::string>{"integers sorted 30000", "floats sorted 30000",
                                        "mixed sorted 30000", "texts sorted 30000", "false"}));
}

TEST_F(ScriptLimitsTest, AnnouncedTextIsCappedAndCountsAgainstTheMemoryBudget) {
    ScriptSettings capped;
    // The cap is 1,048,576 bytes and each message has 100,000. Ten messages fit, and the eleventh
    // would bring the total to 1,100,000.
    capped.announce_limit = std::size_t{1} << 20;
    std::size_t received = 0;
    runner_.set_settings(capped);
    Editor editor;
    try {
        // Calls the runner directly so that the sizes can be added up as messages arrive, since
        // run() would lose its list when the error is thrown.
        runner_.run(write("test.lua", "local s = string.rep('x', 100000) while true do "
                                      "announce(s) end"),
                    editor, [&](const std::string& message) { received += message.size(); });
        ADD_FAILURE() << "no error";
    } catch (const ScriptMemoryError& error) {
        // Too much announced text has the same error type as too much memory, but its own wording.
        EXPECT_STREQ(error.what(), "The script announced more than 1 MB of text and was stopped.");
    }
    EXPECT_LE(received, capped.announce_limit);
    // The lower bound shows that messages were delivered up to near the cap and not refused from
    // the start.
    EXPECT_GT(received, capped.announce_limit / 2);

    ScriptSettings small_budget;
    small_budget.memory_limit = std::size_t{16} << 20;
    // Raised to 1 GB so that the memory budget is reached first: seventeen messages of 1,000,000
    // bytes already exceed 16,777,216.
    small_budget.announce_limit = std::size_t{1} << 30;
    EXPECT_EQ(failure_of("local s = string.rep('x', 1000000) while true do announce(s) end",
                         editor, small_budget),
              "MemoryError: The script needed more than 16 MB of memory and was stopped.");
    // Announcing does not spend what the script's own values may use.
    EXPECT_EQ(run("announce(string.rep('x', 1000)) local t = string.rep('y', 8000000) "
                  "announce(#t)",
                  editor, small_budget)
                  .back(),
              "8000000");
}

TEST_F(ScriptLimitsTest, ARunOnAWorkerThreadStopsWhenAskedFromAnother) {
    // The second script wraps its loop in pcall inside another loop, so a stop that pcall could
    // catch would never end it. The third is busy within a single library call.
    const std::vector<std::string> busy = {
        "while true do end",
        "while true do pcall(function() while true do end end) end",
        "string.find(string.rep('a', 60), string.rep('a*', 40) .. 'b')",
    };
    for (const std::string& source : busy) {
        Editor editor;
        editor.insert_pitch("c");
        const Score before = editor.score();
        // The announcement comes first and only once, as a promise can be fulfilled only once. The
        // stop may arrive before or after the d is inserted, and the score has to be the same in
        // both cases.
        const auto script =
            write("busy.lua", "announce('started'); editor:insert_pitch('d'); " + source);
        std::promise<void> started;
        // The error is turned into text on the worker thread, so the future carries a plain string
        // in every case. The objects captured by reference live until get() has returned.
        std::future<std::string> result = std::async(std::launch::async, [&] {
            try {
                runner_.run(script, editor, [&](const std::string&) { started.set_value(); });
            } catch (const std::exception& error) {
                return script_failure_message(script, error);
            }
            return std::string("finished");
        });
        // Needed because a request made while no run is in progress has no effect on a later one,
        // as the next test shows. Without the wait the request could be lost.
        started.get_future().wait();
        runner_.request_stop();
        // Waits for the worker to finish, so the editor is read below without another thread still
        // changing it.
        EXPECT_EQ(result.get(), "busy.lua: ScriptStopped: The script was stopped.") << source;
        EXPECT_EQ(editor.score(), before) << source;
    }
}

// Covers the two kinds of early stop: a token already stopped ends the run it is passed to, while
// a request to the idle runner is forgotten.
TEST_F(ScriptLimitsTest, AStopTokenStopsTheRunEvenBeforeItStarts) {
    Editor editor;
    std::stop_source stop;
    stop.request_stop();
    // The script would loop without end, so the call returns here only because the token is
    // honoured.
    EXPECT_THROW(runner_.run(
                     write("loop.lua", "while true do end"), editor, [](const std::string&) {},
                     stop.get_token()),
                 ScriptStopped);
    // A stop asked for with no run in progress does not touch the next run.
    runner_.request_stop();
    std::vector<std::string> messages;
    runner_.run(write("ok.lua", "announce('ran')"), editor,
                [&](const std::string& message) { messages.push_back(message); });
    EXPECT_EQ(messages, (std::vector<std::string>{"ran"}));
}

}  // namespace
}  // namespace brevino
