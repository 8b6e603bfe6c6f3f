// Key dispatch: key events become shortcut strings, which the window's key
// hook and the console's key handler match against the shortcut table and
// the fixed keys.
#include <wx/textctrl.h>

#include <algorithm>
#include <cctype>
#include <tuple>
#include <utility>

#include "accessibility/accessibility_announcer.h"
#include "core/diagnostics/log_result.h"
#include "shortcuts/key_names.h"
#include "ui/main_frame.h"
#include "ui/menu_accelerators.h"
#include "ui/physical_keys.h"
#include "ui/playback_session.h"

namespace brevino {
namespace {

// Turns key events into shortcut text and gives each press to the first handler that claims it.
// _on_char_hook tries the window, document and score stages in that order; what it skips goes on
// to _on_console_key_down with the console's own keys, and then to _on_console_char. A handler
// that returns true has used up the key, while Skip() lets it travel on, so the order of the tests
// decides what a key means. The hook sets key_repeats_ from held_keys_ for the console handlers to
// read, and _on_key_up releases the key again.
std::optional<Key> named_key(int code) {
    switch (code) {
        case WXK_LEFT:
            return Key::Left;
        case WXK_RIGHT:
            return Key::Right;
        case WXK_UP:
            return Key::Up;
        case WXK_DOWN:
            return Key::Down;
        case WXK_DELETE:
            return Key::Delete;
        case WXK_BACK:
            return Key::Backspace;
        case WXK_SPACE:
            return Key::Space;
        case WXK_RETURN:
            return Key::Enter;
        case WXK_ESCAPE:
            return Key::Escape;
        case WXK_TAB:
            return Key::Tab;
        case WXK_HOME:
            return Key::Home;
        case WXK_END:
            return Key::End;
        case WXK_NUMPAD_DECIMAL:
            return Key::NumpadDecimal;
        default:
            break;
    }
    // The offset carries over only while Key lists F1 to F24 in a row: WXK_F3 is WXK_F1 + 2 and
    // becomes Key::F1 + 2. The keypad digits below depend on the same layout.
    if (code >= WXK_F1 && code <= WXK_F24) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - WXK_F1));
    }
    if (code >= WXK_NUMPAD0 && code <= WXK_NUMPAD9) {
        return static_cast<Key>(static_cast<int>(Key::Numpad0) + (code - WXK_NUMPAD0));
    }
    // Letters, digits and signs end here without a name; event_shortcut passes their code along as
    // well.
    return std::nullopt;
}

CursorTarget target_of(const std::optional<Event>& event) {
    return event ? CursorTarget(*event) : CursorTarget();
}

// Focus is either an event or a string. If it gained a third alternative, the std::get at the end
// would throw for it.
CursorTarget target_of(const std::optional<Focus>& focus) {
    if (!focus) {
        return {};
    }
    if (const Event* event = std::get_if<Event>(&*focus)) {
        return *event;
    }
    return std::get<std::string>(*focus);
}

bool is_modifier_key(int code) {
    return code == WXK_SHIFT || code == WXK_CONTROL || code == WXK_ALT || code == WXK_RAW_CONTROL ||
           code == WXK_WINDOWS_LEFT || code == WXK_WINDOWS_RIGHT;
}

// The character a key press types: its Unicode character when printable,
// else the key code's character when that is printable ASCII.
std::optional<wxChar> typed_character(const wxKeyEvent& event) {
    const wxChar unicode = event.GetUnicodeKey();
    // Codes below 32 and 127 are control characters, not typed text, so they fall through to the
    // key code.
    if (unicode != WXK_NONE && unicode >= 32 && unicode != 127) {
        return unicode;
    }
    const int code = event.GetKeyCode();
    if (code >= 32 && code <= 126) {
        return static_cast<wxChar>(code);
    }
    return std::nullopt;
}

}  // namespace

std::string event_shortcut(const wxKeyEvent& event) {
    const Modifiers modifiers{event.ControlDown(), event.AltDown(), event.ShiftDown()};
    const int code = event.GetKeyCode();
    return shortcut_for_key(modifiers, named_key(code), code);
}

// An empty result means the key was Shift and the event has already been skipped, so callers only
// need to return. A Shift press with the console focused can come through here twice, once from
// the hook and once from the console.
std::optional<std::string> MainFrame::_key_shortcut(wxKeyEvent& event, std::string_view action) {
    if (event.GetKeyCode() == WXK_SHIFT) {
        shift_keys_.key_down(static_cast<int>(event.GetRawKeyCode()));
        event.Skip();
        return std::nullopt;
    }
    std::string shortcut = event_shortcut(event);
    _log(action, shortcut);
    return shortcut;
}

void MainFrame::_on_char_hook(wxKeyEvent& event) {
    // The hook sees every press first, whichever control has the focus.
    result_since_input_ = false;
    if (event.GetKeyCode() == WXK_CONTROL) {
        // Ctrl alone silences speech, as in every screen reader.
        announcer_->stop();
    }
    const std::optional<std::string> key = _key_shortcut(event, "key_char_hook");
    if (!key) {
        return;
    }
    // Has to run before the handlers below and in the console, which read key_repeats_ to ignore a
    // held key.
    key_repeats_ = is_auto_repeat(event, held_keys_);
    // A running export works on its own copy of the score, so every key
    // keeps its meaning; Escape stops the export first.
    if (event.GetKeyCode() == WXK_ESCAPE && export_running()) {
        _cancel_export();
        return;
    }
    // Every path in this block returns without Skip(), so no key reaches the score while a script
    // runs. Modifiers alone stay silent, which lets Ctrl quiet the speech without setting off a
    // new message.
    if (scripts_.running()) {
        // The script owns the score until it ends; Escape stops it.
        if (event.GetKeyCode() == WXK_ESCAPE) {
            scripts_.stop();
        } else if (!is_modifier_key(event.GetKeyCode())) {
            scripts_.announce_running();
        }
        return;
    }
    const std::string& shortcut = *key;
    const int code = event.GetKeyCode();
    // Only the key code is compared, so Escape with a modifier lands here too, and the shortcut
    // table is not consulted for it.
    if (code == WXK_ESCAPE) {
        _on_escape();
        return;
    }
    // Window commands are tried before the typing test below, so they work even while the
    // typesetting source is being edited.
    if (_run_key_command(KeyStage::WINDOW, shortcut)) {
        return;
    }
    // Typing in the typesetting source edits the text (Shift+Left selects
    // its characters), whatever music command the key has elsewhere.
    if (FindFocus() == console_ && console_mode_ == ConsoleMode::LILYPOND &&
        is_typing_key(
            (event.ControlDown() ? wxACCEL_CTRL : 0) | (event.AltDown() ? wxACCEL_ALT : 0), code)) {
        event.Skip();
        return;
    }
    // The selection keys need a score, so they are tried only with a document loaded; the document
    // commands are tried either way.
    if (_run_key_command(KeyStage::DOCUMENT, shortcut) ||
        (context_.document_loaded && _handle_selection_key(shortcut))) {
        return;
    }
    // The braille keys and the source text belong to the console there.
    if (FindFocus() == console_ &&
        (console_mode_ == ConsoleMode::BRAILLE || console_mode_ == ConsoleMode::LILYPOND)) {
        event.Skip();
        return;
    }
    if (_run_key_command(KeyStage::SCORE, shortcut)) {
        return;
    }
    // Every other command's key reaches it through its menu item.
    event.Skip();
}

void MainFrame::_on_escape() {
    // Stopping the typesetting uses up the key, leaving playback and pending input as they were.
    if (_cancel_typesetting()) {
        _log("escape_cancel", true);
        return;
    }
    playback_->shortcuts.forget();
    // Read before the cancel below, which may change the mode, so that the right message can be
    // chosen afterwards.
    const bool overwrite_was_on = context_.editor->input().overwrite_mode;
    bool cancelled = context_.editor->cancel_pending_input();
    // clear() stands on the left so that it always runs. With the operands swapped, a cancel that
    // had already succeeded would skip it and leave braille keys pending.
    cancelled = braille_keying_.clear() || cancelled;
    _sync_check_marks();
    if (input_.keypad_pending()) {
        input_.forget_keypad();
    }
    if (playback_active() || playback_->waiting) {
        // Only the pause is announced; pending input is dropped silently.
        _pause_playback();
    } else if (cancelled) {
        announce(overwrite_was_on
                     ? context_.t("overwrite_off")
                     : _inline_text("Rozpracovaný vstup zrušen.", "Pending input cancelled."));
    }
    _log("escape_cancel", cancelled);
}

bool MainFrame::_handle_selection_key(const std::string& shortcut) {
    struct SelectionKey {
        const char* shortcut;
        int amount;
        bool by_measure;
        bool all_staves;
    };
    // The modifiers add up: Shift selects, Ctrl widens the step to a measure and Alt takes in all
    // staves, so Ctrl+Alt+Shift+Left moves by one measure back across the staves. The strings are
    // compared exactly and must keep the modifier order that event_shortcut produces.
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
            _render_score();
            announce(context_.t("selected_objects", {{"count", count}}));
            return true;
        }
    }
    return false;
}

bool MainFrame::_handle_navigation_shortcut(const std::string& shortcut) {
    static const std::vector<std::string> KEYS = {"Home",     "End",       "Ctrl+Home",
                                                  "Ctrl+End", "Ctrl+Left", "Ctrl+Right"};
    // Other keys leave before the selection is cleared, so a key that is not navigation keeps it.
    if (std::find(KEYS.begin(), KEYS.end(), shortcut) == KEYS.end()) {
        return false;
    }
    context_.editor->clear_selection();
    if (shortcut == "Home") {
        _announce_position(target_of(context_.editor->move_measure_start()), {});
    } else if (shortcut == "End") {
        context_.editor->move_measure_end();
        // Measures count from 0: in a voice of four, the cursor at 3 gives 3 + 1 == 4 and the end
        // of the score is announced, while at 2 it is only the end of the measure.
        const bool last = context_.editor->cursor().measure + 1 ==
                          static_cast<int>(context_.editor->voice().measures.size());
        _announce_position({}, context_.t(last ? "end_of_score" : "end_of_measure"));
    } else if (shortcut == "Ctrl+Home") {
        _announce_position(target_of(context_.editor->move_score_start()),
                           context_.t("start_of_score"));
    } else if (shortcut == "Ctrl+End") {
        context_.editor->move_score_end();
        _announce_position({}, context_.t("end_of_score"));
    } else {
        const bool back = shortcut == "Ctrl+Left";
        // An EditorError from the move is taken as having no measure further that way. The key
        // still counts as handled and the edge of the score is announced.
        try {
            _announce_position(target_of(context_.editor->move_measure(back ? -1 : 1)), {});
        } catch (const EditorError&) {
            _announce_position({}, context_.t(back ? "start_of_score" : "end_of_score"));
        }
    }
    return true;
}

bool MainFrame::_handle_keypad_accidental(const wxKeyEvent& event) {
    // The digit row chooses note values even where it types "+".
    if (console_mode_ != ConsoleMode::NOTATION || event.ControlDown() || digit_row_digit(event)) {
        return false;
    }
    const int code = event.GetKeyCode();
    const std::optional<wxChar> typed = typed_character(event);
    std::optional<KeypadAccidental> key;
    // The plus is recognised by keypad code, by typed character, or as Shift with the = key, since
    // layouts and platforms report it differently.
    if (code == WXK_NUMPAD_ADD || code == WXK_ADD || typed == wxChar('+') ||
        (code == '=' && event.ShiftDown())) {
        key = KeypadAccidental::SHARP;
    } else if (code == WXK_NUMPAD_SUBTRACT || code == WXK_SUBTRACT || typed == wxChar('-')) {
        key = KeypadAccidental::FLAT;
    } else if (code == WXK_NUMPAD_MULTIPLY || code == WXK_MULTIPLY || typed == wxChar('*')) {
        key = KeypadAccidental::NATURAL;
    }
    if (!key) {
        return false;
    }
    // A held key adds its accidental once, but the repeats still return true; otherwise they would
    // go on to the later handlers and be announced as inserting no note.
    if (!key_repeats_) {
        input_.keypad_accidental(*key);
    }
    return true;
}

bool MainFrame::_handle_overwrite_key(const wxKeyEvent& event) {
    if (console_mode_ != ConsoleMode::NOTATION || event.ControlDown() || event.AltDown()) {
        return false;
    }
    const int code = event.GetKeyCode();
    const std::optional<int> digit = digit_row_digit(event);
    // Without Num Lock the keypad's 0 is its Insert key.
    const bool keypad_zero =
        (code == WXK_NUMPAD0 || code == WXK_NUMPAD_INSERT) && !event.ShiftDown();
    // The digit on the physical key decides when there is one; the key code counts only when
    // digit_row_digit finds none.
    const bool shifted_zero = (digit ? *digit == 0 : code == '0') && event.ShiftDown();
    if (!keypad_zero && !shifted_zero) {
        return false;
    }
    // Repeats are used up without effect, or holding the key would flip the mode on and off.
    if (!key_repeats_) {
        input_.toggle_overwrite();
    }
    return true;
}

bool MainFrame::_handle_duration_digit(const wxKeyEvent& event) {
    const int code = event.GetKeyCode();
    // Layouts that type digits with Shift, or letters, still select values
    // by the digit on the key.
    std::optional<int> digit = digit_row_digit(event);
    if (!digit && event.ShiftDown() && code >= '1' && code <= '9') {
        digit = code - '0';
    }
    // Zero is turned away because no duration uses it. Shift is allowed, for layouts that need it
    // to type a digit.
    if (!digit || *digit < 1 || event.ControlDown() || event.AltDown()) {
        return false;
    }
    const std::string text = std::to_string(*digit);
    // The digit is matched against the configured shortcuts, not used as the value itself: if
    // duration_2 is bound to 4, pressing 4 selects value 2. When two values share a digit, the
    // lower one wins.
    for (int value = 1; value <= 9; ++value) {
        if (_is_shortcut("duration_" + std::to_string(value), text)) {
            input_.select_duration(value);
            return true;
        }
    }
    return false;
}

bool MainFrame::_handle_pitch_letter(const wxKeyEvent& event) {
    const int code = event.GetKeyCode();
    // The range test comes before std::isalpha, whose behaviour is undefined for values beyond an
    // unsigned char.
    if (event.ControlDown() || code > 127 || !std::isalpha(code)) {
        return false;
    }
    const char letter = static_cast<char>(std::tolower(code));
    const bool czech = context_.settings.note_naming == "czech";
    // Czech naming calls the note h that English calls b, so h is accepted here and inserted as b.
    // The letter b is not in the Czech set and inserts nothing.
    const std::string_view letters = czech ? "cdefgah" : "abcdefg";
    if (letters.find(letter) == std::string_view::npos) {
        return false;
    }
    // The event says Shift is up, so any Shift still recorded in shift_keys_ is out of date, for
    // example when its release went to another window. It is dropped before _octave_offset is
    // asked.
    if (!event.ShiftDown()) {
        shift_keys_.release_all();
    }
    _insert_pitch(std::string(1, letter == 'h' ? 'b' : letter), _octave_offset());
    return true;
}

void MainFrame::_on_console_key_down(wxKeyEvent& event) {
    const std::optional<std::string> key = _key_shortcut(event, "key_console");
    if (!key) {
        return;
    }
    const std::string& shortcut = *key;
    const int code = event.GetKeyCode();
    // A modifier alone does nothing yet; announcing on it would talk over
    // the key that follows.
    if (event.AltDown() || code == WXK_ALT || code == WXK_F10 || is_modifier_key(code)) {
        event.Skip();
        return;
    }
    if (!context_.document_loaded) {
        announce(context_.t("no_score_loaded"));
        return;
    }
    if (console_mode_ == ConsoleMode::LILYPOND) {
        event.Skip();
        return;
    }
    // The print view ignores the key without a message and without Skip(), so neither the music
    // nor the text control acts on it.
    if (console_mode_ == ConsoleMode::PRINT) {
        return;
    }
    // The first two handlers check for the notation view themselves, so in braille they decline
    // and only selection and navigation apply before the braille keys.
    if (_handle_keypad_accidental(event) || _handle_overwrite_key(event) ||
        _handle_selection_key(shortcut) || _handle_navigation_shortcut(shortcut)) {
        return;
    }
    if (console_mode_ == ConsoleMode::BRAILLE) {
        _on_braille_key_down(event, shortcut);
        return;
    }
    // Configured commands come before digits and pitch letters, so a shortcut placed on a plain
    // letter wins over entering that note.
    if (_run_key_command(KeyStage::CONSOLE, shortcut) || _handle_duration_digit(event)) {
        return;
    }
    if (_handle_pitch_letter(event)) {
        return;
    }
    // Reached only by printable keys that nothing claimed, such as x; saying so tells the user
    // that the press was heard but changed nothing. Ctrl combinations are passed on instead.
    if (!event.ControlDown() && code >= 32 && code <= 126) {
        announce(_inline_text("Tato klávesa nevkládá žádnou notu.", "This key does not insert a note."));
        return;
    }
    event.Skip();
}

void MainFrame::_read_object(bool left, std::string_view action) {
    context_.editor->clear_selection();
    // At the edge of the score the target holds neither an event nor a string, so both pointers
    // below are null and an empty result is logged.
    const CursorTarget reached =
        target_of(left ? context_.editor->move_left() : context_.editor->move_right());
    const Event* event = std::get_if<Event>(&reached);
    const std::string* token = std::get_if<std::string>(&reached);
    _log(std::string(action) + (left ? "_left" : "_right"), event != nullptr   ? LogResult(*event)
                                                            : token != nullptr ? LogResult(*token)
                                                                               : LogResult());
    _announce_event(reached, context_.t(left ? "start_of_score" : "end_of_score"), true, !left);
}

void MainFrame::_on_console_char(wxKeyEvent& event) {
    // The console shows a generated view: typing never changes it directly,
    // but for the typesetting source, which the user edits. In the braille
    // view a braille keyboard's cells are music input.
    const int code = event.GetKeyCode();
    if (console_mode_ == ConsoleMode::BRAILLE && context_.document_loaded) {
        const auto typed = static_cast<char32_t>(event.GetUnicodeKey());
        // Ordinary characters are dropped here without Skip(), so they cannot end up in the
        // generated braille text.
        if (is_braille_cell(typed)) {
            _process_braille_character(typed);
        }
        return;
    }
    // In the other views a character is swallowed simply by not being skipped; Alt and F10 still
    // go through for the menus.
    if (console_mode_ == ConsoleMode::LILYPOND || event.AltDown() || code == WXK_ALT ||
        code == WXK_F10) {
        event.Skip();
    }
}

void MainFrame::_on_key_up(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_SHIFT) {
        shift_keys_.key_up(static_cast<int>(event.GetRawKeyCode()));
    }
    // Released before the braille handler can return early; a key left in held_keys_ would make
    // its next press look like a repeat.
    held_keys_.release(physical_key(event));
    if (event.GetEventObject() == console_ && _on_braille_key_up(event)) {
        return;
    }
    event.Skip();
}

}  // namespace brevino
