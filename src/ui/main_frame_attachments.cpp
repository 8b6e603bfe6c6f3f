// Attachment commands: ties, slurs, dynamics, articulations and other
// special symbols, melodic ornaments, chord symbols, free texts and lyrics.
// The editor sets each one; the window asks for the value, then names the
// changed note in its announcement so the user hears the result in context.
#include <wx/textctrl.h>

#include <algorithm>

#include "core/catalogues/ornaments.h"
#include "ui/dialogs/dialog_runner.h"
#include "ui/dialogs/ornament_choice_dialog.h"
#include "ui/dialogs/text_entry_dialog.h"
#include "ui/main_frame.h"

namespace brevino {
namespace {

// Attaches marks, texts and lyrics to notes through the editor and announces the result. Key
// presses and menu commands arrive at two dispatchers that share the same insert methods, and
// those that need a value run a dialog first. Each edit goes through _attempt, which turns an
// EditorError into an announcement and a false result. Only after a successful edit does a
// finishing method set modified_, redraw the score, return the focus to the console and announce
// the change, in that order.
bool has_articulation(const Note& note, std::string_view token) {
    return std::find(note.articulations.begin(), note.articulations.end(), token) !=
           note.articulations.end();
}

}  // namespace

// True means the key was recognised, not that the edit succeeded: a refused edit or a cancelled
// dialog still uses up the key. False leaves the shortcut to the caller.
bool MainFrame::_handle_attachment_shortcut(const std::string& shortcut) {
    // The = key ties whatever the tie's configured shortcut is.
    if (shortcut == "=" || _is_shortcut("insert_tie", shortcut)) {
        _insert_tie();
    } else if (_is_shortcut("insert_slur", shortcut)) {
        _insert_slur();
    } else if (_is_shortcut("insert_ornament", shortcut)) {
        _choose_ornament();
    } else if (_is_shortcut("insert_guitar_chord", shortcut)) {
        _insert_guitar_chord();
    } else {
        return false;
    }
    return true;
}

// The argument matters only to dynamics, symbols and ornaments, which pass it on as their token or
// key; the other commands ignore it. A command that does not belong to this group falls to the
// default and does nothing.
void MainFrame::_run_attachment_command(MenuCommand command, const std::string& argument) {
    switch (command) {
        case MenuCommand::INSERT_TIE:
            return _insert_tie();
        case MenuCommand::INSERT_SLUR:
            return _insert_slur();
        case MenuCommand::INSERT_DYNAMIC:
            return _insert_dynamic(argument);
        case MenuCommand::INSERT_SYMBOL:
            return _insert_symbol(argument);
        case MenuCommand::INSERT_ORNAMENT:
            return _insert_ornament(argument);
        case MenuCommand::CHOOSE_ORNAMENT:
            return _choose_ornament();
        case MenuCommand::INSERT_GUITAR_CHORD:
            return _insert_guitar_chord();
        case MenuCommand::INSERT_TEXT:
            return _insert_text();
        case MenuCommand::INSERT_LYRICS:
            return _insert_lyrics();
        default:
            return;
    }
}

// The change hands its result back through a captured variable, so callers may read that variable
// only after true. Exceptions other than EditorError pass through to the caller.
bool MainFrame::_attempt(const std::function<void()>& change) {
    try {
        change();
    } catch (const EditorError& error) {
        _announce_editor_error(error);
        return false;
    }
    return true;
}

void MainFrame::_finish_change() {
    modified_ = true;
    _render_score();
    _focus_console();
}

// The note serves only for its identifier; the description comes from a fresh lookup after the
// redraw. For the dynamic p the user hears "Dynamics p, " and then the description, or the message
// alone if the identifier is no longer found.
void MainFrame::_finish_note_attachment(const Note& note, const std::string& message) {
    _finish_change();
    // The description is of the record now in the score.
    const std::optional<Event> changed = editor_->event_by_id(note.id);
    announce(changed ? message + ", " + _describe_event(*changed) : message);
}

// Used when one command changes several notes: it gives their number instead of describing each.
// The count and a full stop are appended directly, so both texts must end with a colon and a
// space, as in "Lyrics set on notes: 4."
void MainFrame::_finish_notes_attachment(std::string_view czech, std::string_view english,
                                         std::size_t count) {
    _finish_change();
    announce(_inline_text(czech, english) + std::to_string(count) + ".");
}

void MainFrame::_insert_tie() {
    std::optional<Note> note;
    if (_attempt([&] { note = editor_->insert_tied_continuation(); })) {
        _finish_note_attachment(*note, _inline_text("Ligatura vložena.", "Tie inserted."));
    }
}

// A selection takes precedence: the slur is then toggled over the selected notes in one step.
// Without one, the slur is built in two calls, one at the starting note and one at the ending
// note.
void MainFrame::_insert_slur() {
    if (!editor_->selection().selected_event_ids.empty()) {
        SelectionSlurResult result;
        if (_attempt([&] { result = editor_->toggle_slur_on_selection(); })) {
            // Any state other than this one is announced as a removal, so a new state in the
            // editor needs its own case here.
            const bool added = result.state == "slur_selection_added";
            _finish_notes_attachment(added ? "Legato vloženo přes vybrané noty: "
                                           : "Legato odstraněno z vybraných not: ",
                                     added ? "Slur inserted over selected notes: "
                                           : "Slur removed from selected notes: ",
                                     result.notes.size());
        }
        // Returns even when the attempt failed, so that an error on the selection does not go on
        // to toggle a slur at the cursor.
        return;
    }
    std::optional<SlurResult> result;
    if (!_attempt([&] { result = editor_->toggle_slur(); })) {
        return;
    }
    // The texts name Ctrl+L whatever the configured shortcut.
    const std::string message =
        result->state == "slur_start"
            ? _inline_text("Začátek legata vložen; přejděte na koncovou notu a stiskněte Ctrl+L.",
                           "Slur start inserted; move to the ending note and press Ctrl+L.")
        : result->state == "slur_end" ? _inline_text("Legato uzavřeno.", "Slur completed.")
                                      : _inline_text("Legato odstraněno.", "Slur removed.");
    _finish_note_attachment(result->note, message);
}

void MainFrame::_insert_dynamic(const std::string& token) {
    std::optional<Note> note;
    if (_attempt([&] { note = editor_->add_dynamic(token); })) {
        _finish_note_attachment(*note, _inline_text("Dynamika ", "Dynamics ") + token);
    }
}

// Only the fermata has sentences of its own; any other token is spoken as it stands, followed by
// the note's description.
void MainFrame::_insert_symbol(const std::string& token) {
    std::optional<Note> note;
    if (!_attempt([&] { note = editor_->toggle_articulation(token); })) {
        return;
    }
    if (token != "fermata") {
        _finish_note_attachment(*note, token);
        return;
    }
    // The toggle does not say which way it went, so this is read from the returned note: if the
    // token is among its articulations, it has just been added.
    _finish_note_attachment(*note, has_articulation(*note, token)
                                       ? _inline_text("Koruna vložena.", "Fermata inserted.")
                                       : _inline_text("Koruna odstraněna.", "Fermata removed."));
}

// An ornament's key is looked up in the same articulations list as the symbols, which tells an
// insertion from a removal. The user hears the catalogue's name in the current language, not the
// key.
void MainFrame::_insert_ornament(const std::string& key) {
    std::optional<Note> note;
    if (!_attempt([&] { note = editor_->toggle_ornament(key); })) {
        return;
    }
    const std::string name = ornament_name(key, t_.language());
    _finish_note_attachment(*note, has_articulation(*note, key)
                                       ? name + _inline_text(" vložena.", " inserted.")
                                       : name + _inline_text(" odstraněna.", " removed."));
}

// A runner supplied with the services replaces the wxWidgets one, so dialogs in these commands
// should be run through this method and not shown directly.
DialogRunner& MainFrame::_dialog_runner() {
    return services_.dialogs ? *services_.dialogs : wx_dialog_runner();
}

void MainFrame::_choose_ornament() {
    OrnamentChoiceDialog dialog(this, t_.language(), services_.speech);
    const bool chosen = _dialog_runner().run(dialog) == wxID_OK;
    const std::optional<std::string_view> key = dialog.chosen_key();
    // Confirming with no ornament chosen counts as cancelling. The focus is returned here because
    // no finishing method will run to do it.
    if (!chosen || !key) {
        _focus_console();
        return;
    }
    _insert_ornament(std::string(*key));
}

// An empty optional means the dialog was cancelled, and the focus is then already back in the
// console. Confirmed text is returned unchecked, so judging it is left to the editor.
std::optional<std::string> MainFrame::_ask_text(std::string_view caption, std::string_view prompt) {
    TextEntryDialog dialog(this, caption, prompt, t_.language());
    if (_dialog_runner().run(dialog) != wxID_OK) {
        _focus_console();
        return std::nullopt;
    }
    return dialog.value();
}

void MainFrame::_insert_guitar_chord() {
    const std::optional<std::string> text =
        _ask_text(_inline_text("Kytarový akord", "Guitar chord"),
                  _inline_text("Zadejte značku akordu:", "Enter a chord symbol:"));
    std::optional<Note> note;
    // The order of the conditions matters: a cancelled dialog must not reach the editor, and the
    // note is set only once the attempt has succeeded.
    if (text && _attempt([&] { note = editor_->set_chord_symbol(*text); })) {
        _finish_note_attachment(*note, _inline_text("Akord ", "Chord ") + *text);
    }
}

void MainFrame::_insert_text() {
    const std::optional<std::string> text = _ask_text(_inline_text("Prostý text", "Plain text"),
                                                      _inline_text("Zadejte text:", "Enter text:"));
    std::optional<Note> note;
    if (text && _attempt([&] { note = editor_->set_text(*text); })) {
        _finish_note_attachment(*note, *text);
    }
}

// One syllable may be set on more than one note, so the editor returns a list and the announcement
// gives its size instead of a description.
void MainFrame::_insert_lyrics() {
    const std::optional<std::string> text =
        _ask_text(_inline_text("Text písně", "Lyrics"),
                  _inline_text("Zadejte slabiku textu písně:", "Enter a lyric syllable:"));
    std::vector<Note> notes;
    if (text && _attempt([&] { notes = editor_->set_lyric(*text); })) {
        _finish_notes_attachment(
            "Text písně nastaven na notách: ", "Lyrics set on notes: ", notes.size());
    }
}

}  // namespace brevino
