/*
 * Turns key presses, characters and releases into commands and controller calls, and tells the
 * caller whether the key was used up. A press goes through the window's hook first; if that passes
 * it on and the console has the focus, the console's handler tries its fixed keys. Both run an
 * ordered chain of tests in which the first taker wins, so the order of the tests is the priority
 * of the keys. The hook also notes whether the press is a repeat, which the later handlers of the
 * same press read.
 */
#include "ui/commands/key_router.h"

#include <wx/defs.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

#include "core/diagnostics/log_result.h"

namespace brevino {
namespace {

// Lets a modifier pressed on its own stay silent where another key would be answered with an
// announcement.
bool is_modifier_key(int code) {
    return code == WXK_SHIFT || code == WXK_CONTROL || code == WXK_ALT || code == WXK_RAW_CONTROL ||
           code == WXK_WINDOWS_LEFT || code == WXK_WINDOWS_RIGHT;
}

// The character a key press types: its Unicode character when printable,
// else the key code's character when that is printable ASCII.
std::optional<char32_t> typed_character(const KeyStroke& key) {
    // Control characters and 127 (Delete) are no typed text. Enter, for instance, is 13 both as
    // character and as key code, so it fails both tests and gives no character.
    if (key.unicode != WXK_NONE && key.unicode >= 32 && key.unicode != 127) {
        return key.unicode;
    }
    if (key.code >= 32 && key.code <= 126) {
        return static_cast<char32_t>(key.code);
    }
    return std::nullopt;
}

}  // namespace

// The context, feedback, registry and controllers are held by reference and must outlive the
// router; commands added to the registry later are found too.
KeyRouter::KeyRouter(WindowContext& context, Feedback& feedback, const CommandRegistry& commands,
                     KeyControllers controllers, KeyWindow window)
    : context_(context),
      feedback_(feedback),
      commands_(commands),
      controllers_(controllers),
      window_(std::move(window)) {}

// Both Shift keys share one key code, so the raw code is what goes to the tracker. The callers
// pass a Shift press on at once, before any other handling, and it is not logged.
bool KeyRouter::_track(const KeyStroke& key, std::string_view action) {
    if (key.code == WXK_SHIFT) {
        shift_keys_.key_down(key.raw_code);
        return false;
    }
    feedback_.log(action, key.shortcut);
    return true;
}

bool KeyRouter::_is_shortcut(std::string_view action, std::string_view shortcut) const {
    return is_shortcut_of(context_.settings.shortcuts, action, shortcut);
}

bool KeyRouter::run_key_command(KeyStage stage, const std::string& shortcut) {
    const Command* command = commands_.find_key(context_.settings.shortcuts, shortcut, stage);
    if (command == nullptr) {
        return false;
    }
    if (!context_.document_loaded && command->document != DocumentNeed::NONE) {
        // A command that SAYS uses the key up, which ends the search through later stages. One
        // that NEEDS a document reports the key as not taken, so a later stage or the focused
        // control may still use it.
        if (command->document == DocumentNeed::SAYS) {
            feedback_.announce(context_.t("no_score_loaded"));
            return true;
        }
        return false;
    }
    command->run({.shortcut = shortcut, .repeated = key_repeats_});
    return true;
}

KeyOutcome KeyRouter::window_key(const KeyStroke& key) {
    if (!_track(key, "key_char_hook")) {
        return KeyOutcome::PASSED;
    }
    // Must be set before anything runs: commands get it in their call, and the console's handlers
    // read it later for the same press.
    key_repeats_ = key.repeated;
    // A running export works on its own copy of the score, so every key
    // keeps its meaning; Escape stops the export first.
    if (key.code == WXK_ESCAPE && window_.cancel_export()) {
        return KeyOutcome::TAKEN;
    }
    ScriptsController& scripts = controllers_.scripts;
    if (scripts.running()) {
        // The script owns the score until it ends; Escape stops it.
        if (key.code == WXK_ESCAPE) {
            // While a script runs no key gets further than this block, so neither commands nor the
            // console can change the score under it.
            scripts.stop();
        } else if (!is_modifier_key(key.code)) {
            scripts.announce_running();
        }
        return KeyOutcome::TAKEN;
    }
    // Comes before the command stages, so a command given plain Escape in the shortcut table is
    // not reached from here.
    if (key.code == WXK_ESCAPE) {
        escape();
        return KeyOutcome::TAKEN;
    }
    if (run_key_command(KeyStage::WINDOW, key.shortcut)) {
        return KeyOutcome::TAKEN;
    }
    const ConsoleMode mode = controllers_.views.mode();
    // Typing in the typesetting source edits the text (Shift+Left selects
    // its characters), whatever music command the key has elsewhere.
    if (mode == ConsoleMode::LILYPOND && key.typing_key && window_.console_focused()) {
        return KeyOutcome::PASSED;
    }
    // The selection keys use the editor directly, hence the test for a document before them. They
    // work here whichever control has the focus.
    if (run_key_command(KeyStage::DOCUMENT, key.shortcut) ||
        (context_.document_loaded && _selection_key(key.shortcut))) {
        return KeyOutcome::TAKEN;
    }
    // The braille keys and the source text belong to the console there.
    if ((mode == ConsoleMode::BRAILLE || mode == ConsoleMode::LILYPOND) &&
        window_.console_focused()) {
        return KeyOutcome::PASSED;
    }
    if (run_key_command(KeyStage::SCORE, key.shortcut)) {
        return KeyOutcome::TAKEN;
    }
    // Every other command's key reaches it through its menu item.
    return KeyOutcome::PASSED;
}

void KeyRouter::escape() {
    // One Escape does one thing here: when typesetting was cancelled, pending input and playback
    // are left as they are.
    if (window_.cancel_typesetting()) {
        feedback_.log("escape_cancel", true);
        return;
    }
    PlaybackController& playback = controllers_.playback;
    playback.forget_shortcuts();
    // Read before the cancel below, as the message has to tell what was on when Escape was
    // pressed.
    const bool overwrite_was_on = context_.editor->input().overwrite_mode;
    bool cancelled = context_.editor->cancel_pending_input();
    // The call stands left of the || so that it runs even when the editor has already cancelled
    // something; the other way round it would be skipped.
    cancelled = controllers_.braille.clear() || cancelled;
    window_.check_marks_changed();
    if (controllers_.input.keypad_pending()) {
        controllers_.input.forget_keypad();
    }
    if (playback.busy()) {
        // Only the pause is announced; pending input is dropped silently.
        playback.pause();
    } else if (cancelled) {
        feedback_.announce(overwrite_was_on ? context_.t("overwrite_off")
                                            : context_.text("Rozpracovaný vstup zrušen.",
                                                            "Pending input cancelled."));
    }
    feedback_.log("escape_cancel", cancelled);
}

// Looks the shortcut up in a fixed table, not in the user's settings. "Ctrl+Shift+Left", for
// example, extends by -1 measure without all staves, and adding Alt covers all staves. The count
// is announced and the key taken even when the selection did not grow.
bool KeyRouter::_selection_key(const std::string& shortcut) {
    struct SelectionKey {
        const char* shortcut;
        int amount;
        bool by_measure;
        bool all_staves;
    };
    static constexpr SelectionKey SELECTION_KEYS[] = {
        {"Shift+Left", -1, false, false},        {"Shift+Right", 1, false, false},
        {"Ctrl+Shift+Left", -1, true, false},    {"Ctrl+Shift+Right", 1, true, false},
        {"Alt+Shift+Left", -1, false, true},     {"Alt+Shift+Right", 1, false, true},
        {"Ctrl+Alt+Shift+Left", -1, true, true}, {"Ctrl+Alt+Shift+Right", 1, true, true}};
    for (const SelectionKey& key : SELECTION_KEYS) {
        if (shortcut == key.shortcut) {
            const int count =
                key.by_measure
                    ? context_.editor->extend_selection_by_measure(key.amount, key.all_staves)
                    : context_.editor->extend_selection_by_event(key.amount, key.all_staves);
            feedback_.render();
            feedback_.announce(context_.t("selected_objects", {{"count", count}}));
            return true;
        }
    }
    return false;
}

// The caller must have checked that a document is loaded. The selection is cleared only once the
// key is known to be one of these, so other keys leave it alone.
bool KeyRouter::_navigation_key(const std::string& shortcut) {
    static constexpr std::string_view KEYS[] = {"Home",     "End",       "Ctrl+Home",
                                                "Ctrl+End", "Ctrl+Left", "Ctrl+Right"};
    if (std::find(std::begin(KEYS), std::end(KEYS), shortcut) == std::end(KEYS)) {
        return false;
    }
    Editor& editor = *context_.editor;
    EntryController& entry = controllers_.entry;
    editor.clear_selection();
    if (shortcut == "Home") {
        entry.announce_position(target_of(editor.move_measure_start()), {});
    } else if (shortcut == "End") {
        editor.move_measure_end();
        // The cursor's measure counts from 0: in a voice of 8 measures the last is 7, and 7 + 1 ==
        // 8 announces the end of the score instead of the end of the measure.
        const bool last =
            editor.cursor().measure + 1 == static_cast<int>(editor.voice().measures.size());
        entry.announce_position({}, context_.t(last ? "end_of_score" : "end_of_measure"));
    } else if (shortcut == "Ctrl+Home") {
        entry.announce_position(target_of(editor.move_score_start()),
                                context_.t("start_of_score"));
    } else if (shortcut == "Ctrl+End") {
        editor.move_score_end();
        entry.announce_position({}, context_.t("end_of_score"));
    } else {
        const bool back = shortcut == "Ctrl+Left";
        // An EditorError from the move is taken as the edge of the score and becomes an
        // announcement, so it does not escape as a failed command.
        try {
            entry.announce_position(target_of(editor.move_measure(back ? -1 : 1)), {});
        } catch (const EditorError&) {
            entry.announce_position({}, context_.t(back ? "start_of_score" : "end_of_score"));
        }
    }
    return true;
}

bool KeyRouter::_keypad_accidental(const KeyStroke& key) {
    // The digit row chooses note values even where it types "+".
    if (controllers_.views.mode() != ConsoleMode::NOTATION || key.control || key.digit_row) {
        return false;
    }
    const int code = key.code;
    const std::optional<char32_t> typed = typed_character(key);
    std::optional<KeypadAccidental> accidental;
    // The typed character catches a plus wherever the layout puts it. The last test covers a
    // stroke that brings only the code of the = key together with Shift.
    if (code == WXK_NUMPAD_ADD || code == WXK_ADD || typed == U'+' || (code == '=' && key.shift)) {
        accidental = KeypadAccidental::SHARP;
    } else if (code == WXK_NUMPAD_SUBTRACT || code == WXK_SUBTRACT || typed == U'-') {
        accidental = KeypadAccidental::FLAT;
    } else if (code == WXK_NUMPAD_MULTIPLY || code == WXK_MULTIPLY || typed == U'*') {
        accidental = KeypadAccidental::NATURAL;
    }
    if (!accidental) {
        return false;
    }
    // A held key is still taken but acts once; were it refused, the console would go on to treat
    // it as an unknown key.
    if (!key_repeats_) {
        controllers_.input.keypad_accidental(*accidental);
    }
    return true;
}

bool KeyRouter::_overwrite_key(const KeyStroke& key) {
    if (controllers_.views.mode() != ConsoleMode::NOTATION || key.control || key.alt) {
        return false;
    }
    // Without Num Lock the keypad's 0 is its Insert key.
    const bool keypad_zero =
        (key.code == WXK_NUMPAD0 || key.code == WXK_NUMPAD_INSERT) && !key.shift;
    // A known digit-row position decides alone, so Shift+0 counts even where it types another
    // character; the key code is asked only when the position is unknown.
    const bool shifted_zero = (key.digit_row ? *key.digit_row == 0 : key.code == '0') && key.shift;
    if (!keypad_zero && !shifted_zero) {
        return false;
    }
    // Without this test a held key would switch the mode back and forth.
    if (!key_repeats_) {
        controllers_.input.toggle_overwrite();
    }
    return true;
}

bool KeyRouter::_duration_digit(const KeyStroke& key) {
    // Layouts that type digits with Shift, or letters, still select values
    // by the digit on the key.
    std::optional<int> digit = key.digit_row;
    if (!digit && key.shift && key.code >= '1' && key.code <= '9') {
        digit = key.code - '0';
    }
    // Zero is left out because Shift+0 belongs to the overwrite mode.
    if (!digit || *digit < 1 || key.control || key.alt) {
        return false;
    }
    const std::string text = std::to_string(*digit);
    // The digit is looked up in the shortcut table, not used as the value. If the user gave "3" to
    // duration_5, pressing 3 selects value 5. A digit that no duration uses is not taken.
    for (int value = 1; value <= 9; ++value) {
        if (_is_shortcut("duration_" + std::to_string(value), text)) {
            controllers_.input.select_duration(value);
            return true;
        }
    }
    return false;
}

bool KeyRouter::_pitch_letter(const KeyStroke& key) {
    // The toolkit's codes for special keys lie above 127, and std::isalpha is defined only for
    // unsigned char values and EOF, so large codes are refused first.
    if (key.control || key.code > 127 || !std::isalpha(key.code)) {
        return false;
    }
    const char letter = static_cast<char>(std::tolower(key.code));
    const bool czech = context_.settings.note_naming == "czech";
    // Czech naming calls the note B "h", so H is inserted as "b", while the B key is no pitch
    // there and is not taken.
    const std::string_view letters = czech ? "cdefgah" : "abcdefg";
    if (letters.find(letter) == std::string_view::npos) {
        return false;
    }
    // A Shift release can go unseen, for instance when another window had the keyboard. A press
    // without Shift therefore resets the tracker before the octave offset is read, or the note
    // could land in the wrong octave.
    if (!key.shift) {
        shift_keys_.release_all();
    }
    controllers_.entry.insert_pitch(std::string(1, letter == 'h' ? 'b' : letter),
                                    shift_keys_.octave_offset());
    return true;
}

KeyOutcome KeyRouter::console_key(const KeyStroke& key) {
    if (!_track(key, "key_console")) {
        return KeyOutcome::PASSED;
    }
    // A modifier alone does nothing yet; announcing on it would talk over
    // the key that follows.
    if (key.alt || key.code == WXK_ALT || key.code == WXK_F10 || is_modifier_key(key.code)) {
        // Alt and F10 lead to the menu bar, so they go on to the toolkit even without a document.
        return KeyOutcome::PASSED;
    }
    // The handlers below use the editor without a test of their own, so this must stay ahead of
    // them.
    if (!context_.document_loaded) {
        feedback_.announce(context_.t("no_score_loaded"));
        return KeyOutcome::TAKEN;
    }
    const ConsoleMode mode = controllers_.views.mode();
    if (mode == ConsoleMode::LILYPOND) {
        return KeyOutcome::PASSED;
    }
    if (mode == ConsoleMode::PRINT) {
        return KeyOutcome::TAKEN;
    }
    // Shared by the notation and braille views, though the accidental and overwrite handlers
    // refuse all but the notation view themselves.
    if (_keypad_accidental(key) || _overwrite_key(key) || _selection_key(key.shortcut) ||
        _navigation_key(key.shortcut)) {
        return KeyOutcome::TAKEN;
    }
    if (mode == ConsoleMode::BRAILLE) {
        _braille_key_down(key);
        return KeyOutcome::TAKEN;
    }
    // Commands come before digits and letters, so a CONSOLE command bound to a plain letter wins
    // over the pitch of that letter.
    if (run_key_command(KeyStage::CONSOLE, key.shortcut) || _duration_digit(key) ||
        _pitch_letter(key)) {
        return KeyOutcome::TAKEN;
    }
    // Only unclaimed printable keys are answered; function keys and the like go on to the toolkit.
    if (!key.control && key.code >= 32 && key.code <= 126) {
        feedback_.announce(context_.text("Tato klávesa nevkládá žádnou notu.",
                                         "This key does not insert a note."));
        return KeyOutcome::TAKEN;
    }
    return KeyOutcome::PASSED;
}

void KeyRouter::_braille_key_down(const KeyStroke& key) {
    // A braille keyboard sends whole cells as characters, so these are handled before any key is
    // read as a shortcut or a dot.
    if (is_braille_cell(key.unicode)) {
        return controllers_.braille.process_cell(key.unicode);
    }
    if (_is_shortcut("move_left", key.shortcut) || _is_shortcut("move_right", key.shortcut)) {
        return controllers_.entry.read_object(_is_shortcut("move_left", key.shortcut),
                                              "braille_read");
    }
    // The braille view moves between staves and voices and deletes as the
    // notation view does; its other keys are dots.
    for (const std::string_view action : {"staff_previous", "staff_next", "voice_previous",
                                          "voice_next", "delete_backward", "delete_forward"}) {
        if (_is_shortcut(action, key.shortcut)) {
            // The result of find is used unchecked, so every action in this list must be
            // registered. The command runs whatever its stage, and the caller has already made
            // sure of a document.
            return commands_.find(action)->run({.shortcut = key.shortcut});
        }
    }
    if (!key.control && controllers_.braille.press(key.code)) {
        return;
    }
    // Reached only when the braille keying did not take the key itself.
    if (key.code == WXK_SPACE) {
        feedback_.announce(context_.text("Braillská mezera.", "Braille space."));
    }
}

KeyOutcome KeyRouter::console_char(const KeyStroke& key) {
    // The console shows a generated view: typing never changes it directly,
    // but for the typesetting source, which the user edits.
    const ConsoleMode mode = controllers_.views.mode();
    // Returns before the test for Alt below, so with a document loaded the braille view takes
    // every character, those typed with Alt included.
    if (mode == ConsoleMode::BRAILLE && context_.document_loaded) {
        if (is_braille_cell(key.unicode)) {
            controllers_.braille.process_cell(key.unicode);
        }
        return KeyOutcome::TAKEN;
    }
    if (mode == ConsoleMode::LILYPOND || key.alt || key.code == WXK_ALT || key.code == WXK_F10) {
        return KeyOutcome::PASSED;
    }
    return KeyOutcome::TAKEN;
}

KeyOutcome KeyRouter::key_up(const KeyStroke& key, bool in_console) {
    // Recorded wherever the focus is, to match the press that the window's hook recorded.
    if (key.code == WXK_SHIFT) {
        shift_keys_.key_up(key.raw_code);
    }
    if (in_console && controllers_.views.mode() == ConsoleMode::BRAILLE &&
        controllers_.braille.release(key.code)) {
        return KeyOutcome::TAKEN;
    }
    return KeyOutcome::PASSED;
}

}  // namespace brevino
