/*
 * Turns the attachment commands into edits of the focused note or of the selection and speaks the
 * outcome. A command runs its editor call inside `_attempt`, with the lambda storing the changed
 * note or notes in a local variable. When that succeeds, `_finish_note` or `_finish_notes`
 * completes the change and then announces it. Commands that ask for a value do so before touching
 * the editor: a cancelled dialog returns the focus to the console and leaves the score as it was.
 */
#include "ui/controllers/attachments_controller.h"

#include <algorithm>
#include <utility>

#include "core/catalogues/ornaments.h"
#include "ui/controllers/editor_change.h"

namespace brevino {
namespace {

// Looks in the one list that holds articulation tokens and ornament keys alike. Asked after a
// toggle, a hit means the mark was just added and a miss that it was just removed.
bool has_articulation(const Note& note, std::string_view token) {
    return std::find(note.articulations.begin(), note.articulations.end(), token) !=
           note.articulations.end();
}

}  // namespace

AttachmentsController::AttachmentsController(WindowContext& context, Feedback& feedback,
                                             AttachmentsWindow window)
    : context_(context), feedback_(feedback), window_(std::move(window)) {}

void AttachmentsController::register_commands(CommandRegistry& registry) {
    using M = MenuCommand;
    using D = DocumentNeed;
    using K = KeyStage;
    // Wraps a method without parameters as a command handler. The handler keeps `this`, so the
    // controller must outlive the registry's use of it.
    const auto plain = [this](void (AttachmentsController::*member)()) {
        return [this, member](const CommandCall&) { (this->*member)(); };
    };
    // The same for methods that take the call's argument, so that one command can serve several
    // menu items, told apart by their token.
    const auto with_argument = [this](void (AttachmentsController::*member)(const std::string&)) {
        return [this, member](const CommandCall& call) { (this->*member)(call.argument); };
    };
    // The = key ties whatever the tie's configured shortcut is.
    registry.add({M::INSERT_TIE, "insert_tie", D::SAYS, K::SCORE,
                  plain(&AttachmentsController::insert_tie), "="});
    registry.add({M::INSERT_SLUR, "insert_slur", D::SAYS, K::SCORE,
                  plain(&AttachmentsController::insert_slur)});
    registry.add({M::CHOOSE_ORNAMENT, "insert_ornament", D::SAYS, K::SCORE,
                  plain(&AttachmentsController::choose_ornament)});
    registry.add({M::INSERT_GUITAR_CHORD, "insert_guitar_chord", D::SAYS, K::SCORE,
                  plain(&AttachmentsController::insert_guitar_chord)});
    registry.add({M::INSERT_DYNAMIC,
                  {},
                  D::NEEDS,
                  K::MENU,
                  with_argument(&AttachmentsController::insert_dynamic)});
    registry.add({M::INSERT_SYMBOL,
                  {},
                  D::NEEDS,
                  K::MENU,
                  with_argument(&AttachmentsController::insert_symbol)});
    // Takes the ornament's key from the call. The action name "insert_ornament" belongs to
    // CHOOSE_ORNAMENT above, which asks for the key first and then ends in the same method.
    registry.add({M::INSERT_ORNAMENT,
                  {},
                  D::NEEDS,
                  K::MENU,
                  with_argument(&AttachmentsController::insert_ornament)});
    registry.add(
        {M::INSERT_TEXT, {}, D::NEEDS, K::MENU, plain(&AttachmentsController::insert_text)});
    registry.add({M::INSERT_LYRICS, "insert_lyrics", D::NEEDS, K::MENU,
                  plain(&AttachmentsController::insert_lyrics)});
}

// True means the change went through. Callers read what their lambda stored after that answer and
// not before.
bool AttachmentsController::_attempt(const std::function<void()>& change) {
    return attempt_change(context_, feedback_, change);
}

void AttachmentsController::_finish_note(const Note& note, const std::string& message) {
    // The finish comes before the lookup and the announcement, so the result is spoken last.
    finish_change(context_, feedback_);
    // The description is of the record now in the score.
    const std::optional<Event> changed = context_.editor->event_by_id(note.id);
    // If no event has the note's id any more, the message goes out alone. With the token "p" the
    // text is "Dynamics p, " and then the description.
    feedback_.announce(changed ? message + ", " + window_.describe(*changed) : message);
}

// Both texts must end in a space, because the number is appended directly: "Lyrics set on notes: "
// with 3 gives "Lyrics set on notes: 3."
void AttachmentsController::_finish_notes(std::string_view czech, std::string_view english,
                                          std::size_t count) {
    finish_change(context_, feedback_);
    feedback_.announce(_text(czech, english) + std::to_string(count) + ".");
}

void AttachmentsController::insert_tie() {
    std::optional<Note> note;
    // The optional is empty until the lambda runs, so it is dereferenced inside the success
    // branch. The other commands follow the same pattern.
    if (_attempt([&] { note = context_.editor->insert_tied_continuation(); })) {
        _finish_note(*note, _text("Ligatura vložena.", "Tie inserted."));
    }
}

void AttachmentsController::insert_slur() {
    Editor& editor = *context_.editor;
    // A selection takes the whole command: one call slurs or unslurs it, and the start-and-end
    // steps further down are not reached.
    if (!editor.selection().selected_event_ids.empty()) {
        SelectionSlurResult result;
        if (_attempt([&] { result = editor.toggle_slur_on_selection(); })) {
            // Two outcomes are told apart here; a state other than SELECTION_ADDED is spoken as a
            // removal.
            const bool added = result.state == SlurState::SELECTION_ADDED;
            _finish_notes(added ? "Legato vloženo přes vybrané noty: "
                                : "Legato odstraněno z vybraných not: ",
                          added ? "Slur inserted over selected notes: "
                                : "Slur removed from selected notes: ",
                          result.notes.size());
        }
        return;
    }
    std::optional<SlurResult> result;
    // Without a selection a slur takes two commands: the first reports START, the one on the
    // ending note reports END, and a remaining state means a slur was taken away.
    if (!_attempt([&] { result = editor.toggle_slur(); })) {
        return;
    }
    // The texts name Ctrl+L whatever the configured shortcut.
    const std::string message =
        result->state == SlurState::START
            ? _text("Začátek legata vložen; přejděte na koncovou notu a stiskněte Ctrl+L.",
                    "Slur start inserted; move to the ending note and press Ctrl+L.")
        : result->state == SlurState::END ? _text("Legato uzavřeno.", "Slur completed.")
                                          : _text("Legato odstraněno.", "Slur removed.");
    _finish_note(result->note, message);
}

void AttachmentsController::insert_dynamic(const std::string& token) {
    std::optional<Note> note;
    if (_attempt([&] { note = context_.editor->add_dynamic(token); })) {
        _finish_note(*note, _text("Dynamika ", "Dynamics ") + token);
    }
}

void AttachmentsController::insert_symbol(const std::string& token) {
    std::optional<Note> note;
    if (!_attempt([&] { note = context_.editor->toggle_articulation(token); })) {
        return;
    }
    // The fermata alone has messages that tell insertion from removal. Other tokens are spoken as
    // they stand, and the description that follows tells how the note is now.
    if (token != "fermata") {
        _finish_note(*note, token);
        return;
    }
    // Asks the note as the editor returned it, thus after the toggle.
    _finish_note(*note, has_articulation(*note, token)
                            ? _text("Koruna vložena.", "Fermata inserted.")
                            : _text("Koruna odstraněna.", "Fermata removed."));
}

void AttachmentsController::insert_ornament(const std::string& key) {
    std::optional<Note> note;
    if (!_attempt([&] { note = context_.editor->toggle_ornament(key); })) {
        return;
    }
    // The key is what the note stores; the catalogue's name in the interface language is what the
    // user hears.
    const std::string name = ornament_name(key, context_.t.language());
    _finish_note(*note, has_articulation(*note, key) ? name + _text(" vložena.", " inserted.")
                                                     : name + _text(" odstraněna.", " removed."));
}

void AttachmentsController::choose_ornament() {
    const std::optional<std::string> key = window_.choose_ornament();
    if (!key) {
        feedback_.focus_console();
        return;
    }
    // Goes through the same toggle as the menu items, so choosing an ornament the note already has
    // removes it.
    insert_ornament(*key);
}

std::optional<std::string> AttachmentsController::_ask_text(std::string_view caption,
                                                            std::string_view prompt) {
    // Cancelling and confirming an empty field differ: the first gives no value and ends the
    // command, the second gives an empty string that is passed on to the editor.
    std::optional<std::string> text = window_.ask_text(caption, prompt);
    if (!text) {
        feedback_.focus_console();
    }
    return text;
}

void AttachmentsController::insert_guitar_chord() {
    const std::optional<std::string> text =
        _ask_text(_text("Kytarový akord", "Guitar chord"),
                  _text("Zadejte značku akordu:", "Enter a chord symbol:"));
    std::optional<Note> note;
    // The text is tested first, so a cancelled dialog never starts an edit.
    if (text && _attempt([&] { note = context_.editor->set_chord_symbol(*text); })) {
        _finish_note(*note, _text("Akord ", "Chord ") + *text);
    }
}

void AttachmentsController::insert_text() {
    const std::optional<std::string> text =
        _ask_text(_text("Prostý text", "Plain text"), _text("Zadejte text:", "Enter text:"));
    std::optional<Note> note;
    if (text && _attempt([&] { note = context_.editor->set_text(*text); })) {
        _finish_note(*note, *text);
    }
}

void AttachmentsController::insert_lyrics() {
    const std::optional<std::string> text =
        _ask_text(_text("Text písně", "Lyrics"),
                  _text("Zadejte slabiku textu písně:", "Enter a lyric syllable:"));
    std::vector<Note> notes;
    // One syllable can reach several notes, so the number of changed notes is spoken instead of a
    // description.
    if (text && _attempt([&] { notes = context_.editor->set_lyric(*text); })) {
        _finish_notes("Text písně nastaven na notách: ", "Lyrics set on notes: ", notes.size());
    }
}

}  // namespace brevino
