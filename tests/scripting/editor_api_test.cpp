// Every editor method reached from a real script. Each case is a small
// script that checks its own results with assert() on a blank score.
#include "script_fixture.h"

namespace brevino {
namespace {

using testing::ScriptTest;

// One row of the table below, run as one test. The script carries its own checks, so a new case
// needs only a new row and no C++ code. Both fields point at string literals, which live as long
// as the program, so copying a case is cheap and needs no ownership.
struct ApiCase {
    // Turned into the last part of the test name, with characters other than letters and digits
    // replaced by underscores. Names must therefore still differ after that replacement: 'a b' and
    // 'a-b' would both become 'a_b', and GoogleTest refuses duplicate names.
    const char* name;
    // Lua text that starts from a default-constructed editor. A failed assert() raises an error
    // and ends the run, so the remaining lines of that case are not reached; the first failure is
    // the one reported.
    const char* source;
};

// The lines of a case build on each other, so their order is part of the test. Lua lists count
// from 1, while cursor fields and measure arguments count from 0. In 'positions and history', one
// note entered after set_duration(4) moves the position to '1/8', display_position still gives
// measure 1, and position_in_measure(0) gives '0'. That single edit allows one undo and one redo,
// and a second of either returns false. Moving past the last measure raises the key
// 'no_more_measures', whereas event_by_id returns nil for an unknown id.
const ApiCase CASES[] = {
    {"input state", R"(
        editor:set_duration(6)
        editor:toggle_dot()
        editor:set_accidental(-1)
        editor:set_tuplet(3, 2)
        editor:shift_base_octave(1)
        local input = editor:input()
        assert(input.duration == 'HALF' and input.dotted == true and input.accidental == -1)
        assert(input.tuplet_actual == 3 and input.tuplet_normal == 2 and input.base_octave == 5)
        assert(input.chord_mode == false and input.overwrite_mode == false)
        assert(editor:set_chord_mode() == true and editor:input().chord_mode)
        assert(editor:set_chord_mode(false) == false)
        assert(editor:toggle_overwrite_mode() == true)
        assert(editor:cancel_pending_input() == true)
        assert(editor:cancel_pending_input() == false)
        editor:set_tuplet()
        assert(editor:input().tuplet_actual == 1)
    )"},
    {"entry", R"(
        editor:set_duration(5)
        local note = editor:insert_pitch('c')
        assert(note.type == 'note' and note.duration == 'QUARTER' and note.dotted == false)
        assert(#note.pitches == 1 and note.pitches[1].step == 'c' and note.pitches[1].accidental == 0)
        assert(type(note.id) == 'string' and #note.id == 32)
        assert(note.tuplet_actual == 1 and note.tuplet_normal == 1)
        assert(note.lyric == nil and note.chord_symbol == nil and #note.articulations == 0)
        local higher = editor:insert_pitch('c', 1)
        assert(higher.pitches[1].octave == note.pitches[1].octave + 1)
        local rest = editor:insert_rest()
        assert(rest.type == 'rest' and rest.pitches == nil and rest.duration == 'QUARTER')
        assert(editor:event_to_left().id == rest.id and editor:event_to_right() == nil)
    )"},
    {"positions and history", R"(
        assert(editor:position_in_measure() == '0')
        editor:set_duration(4)
        editor:insert_pitch('d')
        assert(editor:position_in_measure() == '1/8')
        assert(editor:position_in_measure(0) == '0')
        local number, offset = editor:display_position()
        assert(number == 1 and offset == '1/8')
        assert(editor:undo_depth() == 1 and editor:redo_depth() == 0)
        assert(editor:undo() == true and editor:redo_depth() == 1)
        assert(editor:undo() == false)
        assert(editor:redo() == true and editor:redo() == false)
    )"},
    {"state tables", R"(
        local score = editor:score()
        assert(score.format == 'brevino' and score.version == 1 and #score.staves == 1)
        assert(score.staves[1].voices[1].measures[1].numerator == 4)
        assert(editor:staff().clef == score.staves[1].clef)
        assert(editor:voice().number == 1 and editor:measure().denominator == 4)
        local cursor = editor:cursor()
        assert(cursor.staff == 0 and cursor.voice == 0 and cursor.measure == 0)
        assert(cursor.insertion_index == 0 and cursor.boundary_event == nil)
        assert(cursor.auto_advanced_after_insert == false)
        editor:insert_rest()
        editor:set_cursor({measure = 0, insertion_index = 0})
        assert(editor:cursor().insertion_index == 0)
        assert(editor:active_clef() == 'treble' and editor:active_clef(0) == 'treble')
        assert(editor:active_key_signature() == 0 and editor:active_key_signature(5) == 0)
        local selection = editor:selection()
        assert(#selection.selected_event_ids == 0 and selection.unit == nil)
    )"},
    {"measure settings", R"(
        editor:set_time_signature(3, 4)
        assert(editor:measure().numerator == 3)
        editor:set_pickup('1/4')
        assert(editor:measure().capacity_override_numerator == 1)
        assert(editor:measure().capacity_override_denominator == 4)
        editor:set_pickup(nil)
        assert(editor:measure().capacity_override_numerator == 0)
        editor:set_key_signature(-2)
        assert(editor:active_key_signature() == -2)
        editor:set_clef('bass')
        assert(editor:active_clef() == 'bass')
        editor:insert_rest()
        editor:set_volta_numbers({1, 2})
        assert(table.concat(editor:measure().volta_numbers, ',') == '1,2')
        editor:set_navigation_marker('segno')
        assert(editor:measure().navigation_marker == 'segno')
        editor:set_navigation_jump('dc')
        assert(editor:measure().navigation_jump == 'dc')
        editor:set_barline('double')
        assert(editor:measure().end_barline == 'double')
    )"},
    {"staves, voices and measures", R"(
        local staff = editor:add_staff('Flute')
        assert(staff.name == 'Flute' and #editor:score().staves == 2)
        assert(editor:cursor().staff == 1)
        assert(editor:add_staff('Bass', 32).midi_program == 32)
        assert(editor:move_staff(-1) == 2)
        assert(editor:remove_staff() == 'Bass')
        local voice = editor:add_voice()
        assert(voice.stem_direction == 'auto' and #editor:staff().voices == 2)
        assert(editor:add_voice('above', 'up').stem_direction == 'up')
        assert(type(editor:remove_voice()) == 'number')
        editor:set_staff_name('  Piccolo ')
        assert(editor:staff().name == 'Piccolo')
        editor:set_staff_instrument(40, 'en')
        assert(editor:staff().midi_program == 40)
        editor:set_staff_transposition(-2)
        assert(editor:staff().transposition == -2)
        editor:set_staff_notation('tablature', nil, {64, 59, 55})
        assert(editor:staff().notation_style == 'tablature' and #editor:staff().tuning == 3)
        editor:set_staff_notation(nil, true, nil, {c4 = 36, d4 = 38})
        assert(editor:staff().percussion == true and editor:staff().percussion_map.d4 == 38)
        assert(editor:insert_measure() == 2)
        assert(editor:insert_measure(false) == 2)
        assert(editor:delete_measure() == 2)
    )"},
    {"navigation", R"(
        local first = editor:insert_pitch('c')
        editor:insert_pitch('e')
        assert(editor:move_score_start().id == first.id)
        local focus = editor:move_right()
        assert(type(focus) == 'table' and focus.pitches[1].step == 'e')
        editor:move_score_start()
        local left = editor:move_left()
        assert(left == nil or type(left) == 'string')
        editor:move_measure_end()
        assert(editor:cursor().insertion_index == 2)
        assert(editor:move_measure_start().id == first.id)
        editor:move_score_end()
        assert(editor:event_by_id(first.id).id == first.id and editor:event_by_id('x') == nil)
        local ok, key = pcall(editor.move_measure, editor, 5)
        assert(not ok and key == 'no_more_measures', key)
        ok, key = pcall(editor.switch_voice, editor, 1)
        assert(not ok and key == 'no_more_voices', key)
        ok, key = pcall(editor.switch_staff, editor, -1)
        assert(not ok and key == 'no_more_staves', key)
        editor:add_voice()
        editor:switch_voice(-1)
        assert(editor:cursor().voice == 0)
    )"},
    {"attachments", R"(
        editor:insert_pitch('c')
        editor:insert_pitch('c')
        editor:move_score_start()
        editor:move_right()
        assert(editor:toggle_tie().tie_start == true)
        local note, state = editor:toggle_slur()
        assert(note.type == 'note' and state == 'slur_start', state)
        editor:move_score_start()
        assert(editor:add_dynamic('p').dynamics[1] == 'p')
        assert(editor:toggle_articulation('staccato').articulations[1] == 'staccato')
        assert(editor:set_chord_symbol(' C7 ').chord_symbol == 'C7')
        assert(editor:set_text('dolce').text == 'dolce')
        assert(editor:set_text('  ').text == nil)
        local lyrics = editor:set_lyric('la')
        assert(#lyrics == 1 and lyrics[1].lyric == 'la')
        local ornament_ok, message = pcall(editor.toggle_ornament, editor, 'nonsense')
        assert(not ornament_ok and message:find('Unsupported melodic ornament'), message)
        editor:move_score_end()
        local continued = editor:insert_tied_continuation()
        assert(continued.tie_stop == true)
        assert(editor:delete_focused_object() == nil)
    )"},
    {"selection and transposition", R"(
        editor:insert_pitch('c')
        editor:insert_pitch('d')
        editor:move_score_start()
        assert(editor:extend_selection_by_event(1) == 1)
        assert(editor:extend_selection_by_event(1, false) == 2)
        assert(editor:transpose_selection(2) == 2)
        local events = editor:selected_events()
        assert(#events == 2 and events[1].pitches[1].step == 'd' and events[2].pitches[1].step == 'e')
        local notes, state = editor:toggle_slur_on_selection()
        assert(#notes == 2 and state == 'slur_selection_added', state)
        editor:clear_selection()
        assert(#editor:selected_events() == 0)
        assert(editor:extend_selection_by_measure(1) == 2)
        assert(editor:select_voice() == 2 and editor:select_staff() == 2 and editor:select_all() == 2)
        local deleted = editor:delete_selected()
        assert(#deleted == 2 and #editor:measure().events == 0)
    )"},
    {"paste and deletion", R"(
        local c = editor:insert_pitch('c')
        local rest = editor:insert_rest()
        assert(editor:delete_back().id == rest.id)
        editor:move_score_start()
        assert(editor:delete_forward().id == c.id)
        local ok, key = pcall(editor.delete_back, editor)
        assert(not ok and key == 'nothing_to_delete', key)
        -- Events built by hand need no identifier; pasted ones get new ones.
        local pasted = editor:paste_events({
            {type = 'note', duration = 'EIGHTH', dotted = true,
             pitches = {{step = 'g', octave = 4, accidental = 1}}, lyric = 'sol'},
            {type = 'rest', duration = 'SIXTEENTH'},
            c,
        })
        assert(pasted == 3)
        local events = editor:measure().events
        assert(#events == 3 and events[1].lyric == 'sol' and events[1].pitches[1].accidental == 1)
        assert(events[3].id ~= c.id and events[3].pitches[1].step == 'c')
        local bad, message = pcall(editor.paste_events, editor, {{type = 'note', duration = 'LONG'}})
        assert(not bad and message:find('Unknown duration'), message)
    )"},
};

// Joins the scratch folder and run() of ScriptTest with GetParam(), which hands the test its
// ApiCase. GoogleTest builds a new fixture object for each case, so the cases share neither the
// folder nor the ScriptRunner and can run in any order.
class EditorApi : public ScriptTest, public ::testing::WithParamInterface<ApiCase> {};

// There is no expectation on the C++ side: a case passes when run() returns without throwing.
// Since an assert() that fails in Lua comes back as a C++ exception, the catch block is what turns
// it into a readable test failure.
TEST_P(EditorApi, WorksFromAScript) {
    Editor editor;
    try {
        // Uses the default settings and ignores the returned messages, so an announce() in a case
        // would have no effect on the result. A value worth checking has to go through assert(),
        // where a second argument such as `state` or `key` becomes the error text and shows what
        // was found.
        run(GetParam().source, editor);
    } catch (const std::exception& error) {
        // The name matches the file that run() writes the script to, so the failure text names the
        // script that really ran. Without this handler GoogleTest would still fail the test, but
        // would print only the bare exception text.
        FAIL() << script_failure_message("test.lua", error);
    }
}

// ValuesIn creates one test for each entry of CASES, and the lambda supplies its name. The case
// 'input state' becomes 'Methods/EditorApi.WorksFromAScript/input_state', which can be given to
// --gtest_filter to run that case alone. Without the lambda the cases would be numbered by
// position, and inserting one would rename those after it.
INSTANTIATE_TEST_SUITE_P(Methods, EditorApi, ::testing::ValuesIn(CASES), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name) {
        // The cast is needed because isalnum is undefined for negative values other than EOF, and
        // a plain char can be negative for bytes outside ASCII.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            // Characters are replaced one for one and not merged, so 'staves, voices and measures'
            // becomes 'staves__voices_and_measures', with two underscores for the comma and the
            // space.
            c = '_';
        }
    }
    return name;
});

// Every public operation of the editor is a method of `editor`.
TEST_F(ScriptTest, EditorHasEveryPublicOperation) {
    // The check runs both ways. Listed names that are not functions on `editor` are announced by
    // name, and the number of entries found by pairs() minus the length of the list is announced
    // as a count. With nothing missing, a method added without extending the list gives '1'
    // instead of '0', so a new editor method has to be entered here too. A name must be listed
    // only once, because a repeat lowers the difference and could hide an unlisted method.
    Editor editor;
    // Joining an empty list gives the empty string, so on failure the first message shows exactly
    // which names are missing.
    EXPECT_EQ(run(R"(
        local names = {
            'score', 'cursor', 'set_cursor', 'input', 'selection', 'clear_selection', 'staff',
            'voice', 'measure', 'event_to_right', 'event_to_left', 'set_duration', 'toggle_dot',
            'set_accidental', 'set_tuplet', 'shift_base_octave', 'set_chord_mode',
            'toggle_overwrite_mode', 'cancel_pending_input', 'position_in_measure',
            'display_position', 'undo', 'redo', 'undo_depth', 'redo_depth', 'active_clef',
            'active_key_signature', 'insert_pitch', 'insert_rest', 'set_time_signature',
            'set_pickup', 'set_barline', 'set_navigation_marker', 'set_navigation_jump',
            'set_volta_numbers', 'set_clef', 'set_key_signature', 'add_staff', 'move_staff',
            'remove_staff', 'add_voice', 'remove_voice', 'set_staff_name', 'set_staff_instrument',
            'set_staff_transposition', 'set_staff_notation', 'insert_measure', 'delete_measure',
            'move_left', 'move_right', 'move_measure_start', 'move_measure_end',
            'move_score_start', 'move_score_end', 'move_measure', 'switch_voice', 'switch_staff',
            'event_by_id', 'toggle_tie', 'insert_tied_continuation', 'toggle_slur',
            'toggle_slur_on_selection', 'add_dynamic', 'toggle_articulation', 'toggle_ornament',
            'set_chord_symbol', 'set_text', 'set_lyric', 'delete_focused_object',
            'transpose_selection', 'extend_selection_by_event', 'extend_selection_by_measure',
            'select_all', 'select_voice', 'select_staff', 'selected_events', 'paste_events',
            'delete_selected', 'delete_back', 'delete_forward',
        }
        local missing = {}
        for _, name in ipairs(names) do
            if type(editor[name]) ~= 'function' then missing[#missing + 1] = name end
        end
        announce(table.concat(missing, ' '))
        local count = 0
        for _ in pairs(editor) do count = count + 1 end
        announce(tostring(count - #names))
    )",
                  editor),
              (std::vector<std::string>{"", "0"}));
}

// Scripts can compare the caught value directly with a key such as 'note_required'. The exact
// matches also hold the rule that these errors carry no 'test.lua:1:' position in front, which
// Lua's own error() would add to a string by default.
TEST_F(ScriptTest, EditorErrorsReachTheScriptAsTheirKey) {
    Editor editor;
    // The tie fails because a blank score has no note to tie. '5/4' is a well-formed fraction but
    // longer than the 4/4 measure of a blank score, so it gives the key 'invalid_pickup'. '1/0'
    // already fails as a fraction and gives a full sentence instead of a key. The first call
    // passes `editor` by hand because pcall takes the bare function, while the other two wrap a
    // normal method call in a closure.
    EXPECT_EQ(run(R"(
        local ok, key = pcall(editor.toggle_tie, editor)
        announce(tostring(ok) .. ' ' .. key)
        ok, key = pcall(function() editor:set_pickup('5/4') end)
        announce(key)
        ok, key = pcall(function() editor:set_pickup('1/0') end)
        announce(key)
    )",
                  editor),
              (std::vector<std::string>{"false note_required", "invalid_pickup",
                                        "Invalid fraction: 1/0"}));
}

}  // namespace
}  // namespace brevino
