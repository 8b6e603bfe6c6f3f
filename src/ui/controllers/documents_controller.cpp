/*
 * Carries a score through its life in a window: created, opened, saved, stepped through its
 * history, closed and backed up on a timer. New and opened scores meet in `set_document`, which
 * swaps the editor and resets the shared context. The context's paths and its `modified` flag
 * steer the rest: Save turns to Save as when there is no path, and closing asks first when there
 * are unsaved changes. File failures are reported to the user, and the document keeps its earlier
 * state.
 */
#include "ui/controllers/documents_controller.h"

#include <chrono>
#include <ctime>
#include <utility>

#include "core/files/utf8_path.h"
#include "i18n/translator.h"
#include "io/musicxml/musicxml_reader.h"
#include "io/native/native_format.h"
#include "io/score_files/score_files.h"
#include "ui/document_files.h"
#include "ui/export_formats.h"

namespace brevino {
namespace {

// A crash loses at most this much work.
constexpr std::chrono::milliseconds BACKUP_INTERVAL{60'000};

// "2027-01-03 21:40" in local time.
std::string local_time_text(std::filesystem::file_time_type time) {
    // File times run on a clock of their own, so they are converted to system time before the
    // calendar functions can use them.
    const std::time_t seconds =
        std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(time));
    // Called on the interface thread only, so the shared result is safe.
    const std::tm* local = std::localtime(&seconds);
    char text[32] = {};
    if (local != nullptr) {
        // The text takes 16 characters and a terminator, which fits the buffer. If the conversion
        // gave null, the zeroed buffer yields an empty text.
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", local);
    }
    return text;
}

}  // namespace

DocumentsController::DocumentsController(WindowContext& context, Feedback& feedback,
                                         ExportController& exports, DocumentsWindow window)
    : context_(context), feedback_(feedback), exports_(exports), window_(std::move(window)) {}

// Adds just the commands of the given stage, so it has to be called for WINDOW, SCORE and MENU to
// register the full set. DOCUMENT and CONSOLE add nothing.
void DocumentsController::register_commands(CommandRegistry& registry, KeyStage stage) {
    using M = MenuCommand;
    // The references to the registry and the stage are used during this call alone; the stored
    // handler owns its `run`.
    const auto add = [&registry, stage](MenuCommand menu, std::string_view action,
                                        DocumentNeed document, std::function<void()> run) {
        registry.add(
            {menu, action, document, stage, [run = std::move(run)](const CommandCall&) { run(); }});
    };
    using D = DocumentNeed;
    switch (stage) {
        case KeyStage::WINDOW:
            add(M::NEW_BLANK, "new_blank", D::NONE, [this] { new_blank(); });
            add(M::NEW_WIZARD, "new_wizard", D::NONE, [this] { new_from_wizard(); });
            add(M::CLOSE, "close", D::NONE, [this] { close(); });
            break;
        case KeyStage::SCORE:
            add(M::OPEN, "open", D::NONE, [this] { open(); });
            // Needs no document according to the registry, because `save` itself announces that
            // none is loaded. Save as and close do the same.
            add(M::SAVE, "save", D::NONE, [this] { save(); });
            add(M::SAVE_AS, "save_as", D::NONE, [this] { save_as(); });
            break;
        case KeyStage::MENU:
            add(M::UNDO, "undo", D::NEEDS, [this] { step_history(true); });
            add(M::REDO, "redo", D::NEEDS, [this] { step_history(false); });
            add(M::NEXT_WINDOW, {}, D::NONE, [this] { window_.cycle_window(1); });
            add(M::PREVIOUS_WINDOW, {}, D::NONE, [this] { window_.cycle_window(-1); });
            break;
        case KeyStage::DOCUMENT:
        case KeyStage::CONSOLE:
            break;
    }
}

// --- Documents ---

void DocumentsController::set_document(Score score, std::optional<std::filesystem::path> path,
                                       std::optional<std::filesystem::path> source_path,
                                       const std::string& announcement) {
    // The music of the score being replaced stops with it.
    window_.leaving_document();
    // The old editor is destroyed here, so no reference to it or to its score may be held across
    // this call.
    context_.editor = std::make_unique<Editor>(std::move(score));
    context_.document_loaded = true;
    // Must come before the next line, which moves `path` away. An imported file has a source path
    // but no document path.
    context_.document_source_path = source_path ? source_path : path;
    context_.document_path = std::move(path);
    context_.modified = false;
    // Called once the context is complete, so the window sees the new editor, paths and flag
    // together.
    window_.document_replaced();
    feedback_.focus_console();
    if (!announcement.empty()) {
        feedback_.announce(announcement);
    }
}

void DocumentsController::new_blank() {
    // The window decides which controller receives the score. It can be another one than this,
    // hence the announcement in the target's own language.
    DocumentsController& target = window_.target();
    target.set_document(Score::blank(), std::nullopt, std::nullopt, target.context_.t("new_score"));
}

void DocumentsController::new_from_wizard() {
    std::optional<Score> score = window_.new_score_wizard();
    if (!score) {
        feedback_.focus_console();
        return;
    }
    // Asked for after the wizard has delivered, so cancelling the wizard does not involve a target
    // at all.
    DocumentsController& target = window_.target();
    target.set_document(
        std::move(*score), std::nullopt, std::nullopt,
        target._text("Partitura vytvořena průvodcem.", "Score created with the wizard."));
}

void DocumentsController::step_history(bool back) {
    const Score before = context_.editor->score();  // shares its storage: cheap
    // False means the history has no step in that direction; the score, the flag and the view then
    // stay as they are.
    if (!(back ? context_.editor->undo() : context_.editor->redo())) {
        feedback_.announce(back ? _text("Není co vrátit zpět.", "Nothing to undo.")
                                : _text("Není co provést znovu.", "Nothing to redo."));
        return;
    }
    // Set after any step, so undoing back to the saved state still counts as modified.
    context_.modified = true;
    window_.check_marks();
    feedback_.render();
    // The two scores are compared to find out what the step did, so `before` had to be taken ahead
    // of it.
    const Score& after = context_.editor->score();
    feedback_.announce(
        _history_step_text(score_changes(before, after), changed_aspects(before, after), back));
}

std::string DocumentsController::_history_step_text(const ScoreChanges& changes,
                                                    const std::vector<ScoreAspect>& aspects,
                                                    bool undone) const {
    // Undoing an insertion removes the events it added; redoing it adds
    // them again. Either way the user hears the edit by its own name.
    const std::vector<Event>& inserted = undone ? changes.removed : changes.added;
    // The roles swap with the direction. Undoing the entry of two notes shows both as removed, and
    // they are still spoken as "insert".
    const std::vector<Event>& deleted = undone ? changes.added : changes.removed;
    const auto names = [this](const std::vector<Event>& events) {
        // Up to three events are named one by one; four are spoken as "4 objects".
        constexpr std::size_t NAMED = 3;
        if (events.size() > NAMED) {
            return std::to_string(events.size()) + _text(" objektů", " objects");
        }
        std::string text;
        for (const Event& event : events) {
            text += (text.empty() ? "" : " ") + window_.event_name(event);
        }
        return text;
    };
    std::string edit;
    // Joins the parts with commas, so a step that both inserted and deleted is heard as "insert
    // ..., delete ...".
    const auto add = [&edit](const std::string& part) {
        edit += (edit.empty() ? "" : ", ") + part;
    };
    if (!inserted.empty()) {
        add(_text("vložení ", "insert ") + names(inserted));
    }
    if (!deleted.empty()) {
        add(_text("smazání ", "delete ") + names(deleted));
    }
    if (!changes.changed.empty()) {
        add(_text("úprava ", "change of ") + names(changes.changed));
    }
    // The aspects are used only when no event was added, removed or changed; otherwise they are
    // left unspoken.
    if (edit.empty()) {
        // Nothing played changed: say what did, so that undoing a tempo is
        // heard as the tempo.
        for (const ScoreAspect aspect : aspects) {
            add(_aspect_change(aspect));
        }
    }
    // Last resort when neither events nor aspects tell a difference, so the announcement never
    // lacks its middle part.
    if (edit.empty()) {
        edit = _text("změna partitury", "score change");
    }
    const std::string head =
        undone ? _text("Vráceno zpět: ", "Undone: ") : _text("Znovu provedeno: ", "Redone: ");
    std::string context = window_.describe_context();
    // Only plain a to z is raised. An accented first letter takes several bytes in UTF-8, none of
    // them in this range, and stays as it is.
    if (!context.empty() && context[0] >= 'a' && context[0] <= 'z') {
        context[0] = static_cast<char>(context[0] - 'a' + 'A');  // a new sentence
    }
    return head + edit + ". " + context;
}

std::string DocumentsController::_aspect_change(ScoreAspect aspect) const {
    using A = ScoreAspect;
    // There is no default branch, so a compiler can point out an aspect added later; the return
    // below the switch covers values outside the list.
    switch (aspect) {
        case A::TEMPO:
            return _text("změna tempa", "tempo change");
        case A::PROPERTIES:
            return _text("změna názvu a autorů", "title and authors change");
        case A::STAVES:
            return _text("změna osnov", "staff change");
        case A::VOICES:
            return _text("změna hlasů", "voice change");
        case A::MEASURES:
            return _text("změna počtu taktů", "measure count change");
        case A::CLEF:
            return _text("změna klíče", "clef change");
        case A::KEY_SIGNATURE:
            return _text("změna předznamenání", "key signature change");
        case A::TIME_SIGNATURE:
            return _text("změna taktového označení", "time signature change");
        case A::PICKUP:
            return _text("změna předtaktí", "pickup change");
        case A::BARLINE:
            return _text("změna taktové čáry", "barline change");
        case A::VOLTA:
            return _text("změna volty", "volta change");
        case A::NAVIGATION:
            return _text("změna navigačních značek", "navigation mark change");
        case A::PARTS:
            return _text("změna partů", "parts change");
        case A::CONCERT_PITCH:
            return _text("změna koncertní výšky", "concert pitch change");
    }
    return _text("změna partitury", "score change");
}

// True means the caller may drop the document: it was unmodified, has been saved, or the user gave
// it up.
bool DocumentsController::confirm_discard() {
    if (!context_.modified) {
        return true;
    }
    const std::string question =
        fill_placeholders(_text("Uložit změny v partituře {name}?", "Save the changes to {name}?"),
                          {{"name", window_.document_name()}});
    switch (window_.ask_save_changes(question)) {
        case SaveChangesAnswer::save:
            // Saving may be cancelled in the file dialog or fail: then
            // nothing is discarded.
            save();
            // `save` returns nothing, so the flag tells the result: `_save_document` clears it
            // once the file is written.
            return !context_.modified;
        case SaveChangesAnswer::dont_save:
            return true;
        case SaveChangesAnswer::cancel:
            return false;
    }
    // An answer outside the three counts as a cancel, which keeps the document.
    return false;
}

void DocumentsController::close() {
    if (!context_.document_loaded) {
        feedback_.announce(context_.t("no_score_loaded"));
        return;
    }
    // Nothing has been changed up to here, so a cancelled question leaves the window as it was.
    if (!confirm_discard()) {
        return;
    }
    window_.leaving_document();
    // An empty editor takes the old one's place, so the pointer stays valid; `document_loaded` is
    // what says that no score is open.
    context_.editor = std::make_unique<Editor>();
    context_.document_loaded = false;
    context_.document_path.reset();
    context_.document_source_path.reset();
    context_.modified = false;
    window_.document_closed();
    feedback_.focus_console();
    feedback_.announce(context_.t("score_closed"));
}

// --- Files ---

void DocumentsController::open() {
    const std::optional<std::filesystem::path> chosen =
        window_.open_path(plain_menu_label(context_.t("open")),
                          file_dialog_wildcard(OPEN_FILTERS.data(), OPEN_FILTERS.size()));
    if (chosen) {
        open_file(*chosen);
    }
}

void DocumentsController::open_file(const std::filesystem::path& chosen) {
    try {
        // Loading comes before the target is asked for: a file that cannot be read throws here,
        // and the open documents stay untouched.
        LoadedScore loaded = load_score_file_reporting(chosen);
        DocumentsController& target = window_.target();
        std::string announcement = target._text("Načteno: ", "Opened: ") + path_to_utf8(chosen);
        // What the reader approximated is said with the opening, so that a
        // changed note value does not go unnoticed.
        for (const ImportMessage& warning : loaded.warnings) {
            // Warnings are appended to the one announcement, since separate ones could cut each
            // other off.
            announcement += " " + warning.text(target.context_.t);
        }
        // Only a native file becomes the place Save writes to. Other formats leave it empty, so
        // the first Save asks for a name, while the source path still records where the music came
        // from.
        target.set_document(std::move(loaded.score),
                            is_native_score_file(chosen)
                                ? std::optional<std::filesystem::path>(chosen)
                                : std::nullopt,
                            chosen, announcement);
    } catch (const std::system_error& error) {
        // Covers filesystem errors too, which derive from this type. The three handlers do the
        // same; exceptions of other types pass through to the caller.
        _show_file_failure(FileAction::OPEN, chosen, error);
    } catch (const ValueError& error) {
        _show_file_failure(FileAction::OPEN, chosen, error);
    } catch (const TypeError& error) {
        _show_file_failure(FileAction::OPEN, chosen, error);
    }
}

void DocumentsController::_show_file_failure(FileAction action, const std::filesystem::path& path,
                                             const std::exception& error) {
    // The file's name and the reason, in the interface language.
    feedback_.show_error(file_failure_text(action, path, error, context_.t));
}

void DocumentsController::save() {
    if (!context_.document_loaded) {
        feedback_.announce(context_.t("no_score_loaded"));
        return;
    }
    // A new or imported score has no file of its own yet, so the user is asked for one.
    if (!context_.document_path) {
        save_as();
        return;
    }
    _save_document();
}

// Writes to `document_path`, which the caller must have set. Returns whether the file was written,
// which lets `save_as` restore its paths.
bool DocumentsController::_save_document() {
    // An unmodified score keeps its braille source.
    if (context_.modified) {
        // An edited score no longer matches the braille text it came from,
        // so braille exports must transcribe it afresh.
        context_.editor->forget_braille_source();
    }
    try {
        save_score(context_.editor->score(), *context_.document_path);
    } catch (const std::system_error& error) {
        _show_file_failure(FileAction::SAVE, *context_.document_path, error);
        return false;
    } catch (const ValueError& error) {
        // Text that cannot be stored fails before any file is touched.
        _show_file_failure(FileAction::SAVE, *context_.document_path, error);
        return false;
    }
    // Reached only after a successful write. After a failure the score still counts as modified,
    // and closing will ask about it again.
    context_.modified = false;
    window_.update_title();
    // The name alone: a whole path read out is a long string of words.
    feedback_.announce(path_to_utf8(context_.document_path->filename()));
    return true;
}

void DocumentsController::save_as() {
    if (!context_.document_loaded) {
        feedback_.announce(context_.t("no_score_loaded"));
        return;
    }
    const std::optional<SaveChoice> choice =
        window_.save_path(plain_menu_label(context_.t("save_as")),
                          file_dialog_wildcard(SAVE_AS_FILTERS.data(), SAVE_AS_FILTERS.size()));
    // Cancelling the dialog leaves the paths and the flag alone, which `confirm_discard` relies
    // on.
    if (!choice) {
        return;
    }
    // A name typed with the extension of a format Save as offers is that
    // format, whatever filter the dialog was left on; the filter decides
    // only for other names.
    const ExportFormat* named = save_as_export_named(choice->path);
    // The typed name wins over the filter. If neither leads to an export format, the pointer is
    // null and the native format is written.
    const ExportFormat* exported =
        named != nullptr ? named
                         : find_export_format(save_as_format(choice->filter_index).value_or(""));
    // The path can differ from the typed one, because the extension of the format may be added.
    const std::filesystem::path path =
        exported == nullptr ? native_save_path(choice->path)
                            : with_export_extension(choice->path, exported->extension);
    // Gets both the final path and the typed one, as the file about to be written may not be the
    // one the dialog showed. A refusal ends the command with nothing written.
    if (!exports_.may_write(path, choice->path)) {
        return;
    }
    // An export returns before the paths below change, so this method does not make the exported
    // file the document's own.
    if (exported != nullptr) {
        exports_.write(path, exported->key);
        return;
    }
    // Both are copied first: `_save_document` reads the path from the context, so the new one has
    // to be in place before it is known whether the save works.
    const std::optional<std::filesystem::path> previous_path = context_.document_path;
    const std::optional<std::filesystem::path> previous_source = context_.document_source_path;
    context_.document_path = path;
    context_.document_source_path = path;
    if (!_save_document()) {
        // The save failed: the document still belongs where it came from.
        context_.document_path = previous_path;
        context_.document_source_path = previous_source;
    }
}

// --- Backups ---

void DocumentsController::start_backups() {
    // The timer is made on the first start and used again afterwards. Its callback keeps `this`,
    // so it must not fire once the controller is gone.
    if (!backup_timer_) {
        backup_timer_ = window_.make_timer();
    }
    backup_timer_->start(BACKUP_INTERVAL, [this] { write_backup(); });
}

void DocumentsController::stop_backups() {
    // Stopping before the first start does nothing.
    if (backup_timer_) {
        backup_timer_->stop();
    }
}

// Worked out anew for each backup from the document's path, title and id, so it can change when
// the score is saved under another name or retitled.
std::filesystem::path DocumentsController::backup_path() const {
    return backup_file(context_.document_path, context_.editor->score().title, context_.backup_id,
                       context_.t.language(), window_.backups_directory);
}

void DocumentsController::write_backup() {
    // A tick that falls into a running script is skipped, not postponed; the next one comes an
    // interval later.
    if (!context_.document_loaded || window_.script_running()) {
        return;
    }
    // Written on every tick, changed or not; like Save, through a temporary
    // file renamed over the backup, so a failure keeps the previous backup.
    try {
        const std::filesystem::path path = backup_path();
        // Creates missing folders and does nothing when they exist.
        std::filesystem::create_directories(path.parent_path());
        // A backup is no save: the document's path and the `modified` flag stay as they are, so
        // closing still asks.
        save_score(context_.editor->score(), path);
    } catch (const std::filesystem::filesystem_error& error) {
        // Spoken instead of shown as an error dialog, so a failing backup does not interrupt the
        // work on each tick.
        feedback_.announce(context_.t("backup_failed", {{"error", error.what()}}));
    } catch (const ValueError& error) {
        feedback_.announce(context_.t("backup_failed", {{"error", error.what()}}));
    }
}

// Goes through the backups one at a time, each with its own question, and settles one before
// asking about the next.
void DocumentsController::offer_backups(const std::vector<BackupOffer>& backups) {
    for (const BackupOffer& backup : backups) {
        const std::string question = fill_placeholders(
            _text("Nalezena záloha dokumentu {name} z {time}. Otevřít ji, nebo zahodit?",
                  "Found a backup of {name} from {time}. Open it or discard it?"),
            {{"name", backup.name}, {"time", local_time_text(backup.written)}});
        feedback_.announce(question);
        const std::optional<int> chosen =
            window_.choose(_text("Záloha", "Backup"), question,
                           {_text("Otevřít", "Open"), _text("Zahodit", "Discard")});
        // The numbers are positions in the list of choices above. Closing the question without
        // choosing matches neither, and the backup stays on disk.
        if (chosen == 0) {
            open_file(backup.path);
        } else if (chosen == 1) {
            std::error_code error;
            // The form with an error code does not throw, so a failure is announced and the next
            // backup is still offered. A file that is already gone is no error and counts as
            // discarded.
            std::filesystem::remove(backup.path, error);
            feedback_.announce(
                error ? _text("Zálohu se nepodařilo smazat.", "The backup could not be deleted.")
                      : _text("Záloha zahozena.", "Backup discarded."));
        }
    }
    // Runs after the last question, and at once when there are no backups.
    feedback_.focus_console();
}

}  // namespace brevino
