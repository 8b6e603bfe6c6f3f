// The window's document: making a score the document (new, from the wizard,
// opened from a file), undo and redo with what each step changed, saving it
// natively or through Save as in an export format, asking before unsaved
// changes are discarded, closing it, the automatic backup every minute, and
// the commands that go from window to window. A new score or file goes to
// this window while it is empty, else to a new window. Owns the backup
// timer; the document itself is the context's.
//
// A new document command is one more entry in `register_commands`, in the
// block of the key stage it answers at.
#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/score.h"
#include "core/model/score_aspects.h"
#include "core/model/score_changes.h"
#include "io/file_failure.h"
#include "ui/commands/command_registry.h"
#include "ui/controllers/export_controller.h"
#include "ui/document_files.h"
#include "ui/document_prompts.h"
#include "ui/feedback.h"
#include "ui/interval_timer.h"
#include "ui/window_context.h"

namespace brevino {

class DocumentsController;

// What the documents need of the window besides its feedback.
struct DocumentsWindow {
    // Where a new document goes: this window's controller while it holds
    // none, else a new window's.
    std::function<DocumentsController&()> target;
    // The document is about to go: its music stops.
    std::function<void()> leaving_document;
    // A new document, or none, is in place: the views, menus, title and
    // console follow it.
    std::function<void()> document_replaced;
    std::function<void()> document_closed;
    // An undo or redo changed the score: the menu's check marks follow.
    std::function<void()> check_marks;
    std::function<void()> update_title;
    // The name the title and the Window menu give the document.
    std::function<std::string()> document_name;
    // Spoken descriptions of an event and of where the cursor stands.
    std::function<std::string(const Event&)> event_name;
    std::function<std::string()> describe_context;
    // The new-score wizard's score; nothing when cancelled.
    std::function<std::optional<Score>()> new_score_wizard;
    // The file dialogs (title, wildcard); nothing when cancelled.
    std::function<std::optional<std::filesystem::path>(const std::string&, const std::string&)>
        open_path;
    std::function<std::optional<SaveChoice>(const std::string&, const std::string&)> save_path;
    std::function<SaveChangesAnswer(const std::string&)> ask_save_changes;
    // One of `choices` (caption, prompt, choices); nothing when cancelled.
    std::function<std::optional<int>(const std::string&, const std::string&,
                                     const std::vector<std::string>&)>
        choose;
    std::function<bool()> script_running;
    std::function<std::unique_ptr<IntervalTimer>()> make_timer;
    // Activates the window `amount` places on in the window list.
    std::function<void(int)> cycle_window;
    // Where backups without a document file are written.
    std::filesystem::path backups_directory;
};

class DocumentsController {
  public:
    DocumentsController(WindowContext& context, Feedback& feedback, ExportController& exports,
                        DocumentsWindow window);

    // New, close and the window list before the source view takes its typing
    // keys (WINDOW), the files (SCORE), undo and redo (MENU).
    void register_commands(CommandRegistry& registry, KeyStage stage);

    // Makes `score` the document with a fresh editor; announces
    // `announcement` when it is not empty. `source_path` defaults to `path`.
    void set_document(Score score, std::optional<std::filesystem::path> path = std::nullopt,
                      std::optional<std::filesystem::path> source_path = std::nullopt,
                      const std::string& announcement = {});
    void new_blank();
    void new_from_wizard();
    void open();
    // Opens `path` as File > Open does; a file that cannot be read is an
    // error box and changes nothing.
    void open_file(const std::filesystem::path& path);
    void save();
    void save_as();
    // Undoes (`back`) or redoes one step and says what it changed and where
    // the cursor stands.
    void step_history(bool back);
    // Whether the changes may go: unchanged, saved, or not to be saved.
    bool confirm_discard();
    void close();

    // Starts writing the backup every minute; `stop_backups` ends it.
    void start_backups();
    void stop_backups();
    void write_backup();
    std::filesystem::path backup_path() const;
    // Says each backup (the document's name and when it was written) and
    // asks whether to open it or discard it; a cancelled question keeps it
    // for the next start.
    void offer_backups(const std::vector<BackupOffer>& backups);

  private:
    // Writes the document to its path (which must be set); false after
    // showing the error.
    bool _save_document();
    void _show_file_failure(FileAction action, const std::filesystem::path& path,
                            const std::exception& error);
    // "Undone: insert 4c4. Measure 1": the events the step changed, or,
    // when it changed none, the `aspects` it changed ("tempo change").
    std::string _history_step_text(const ScoreChanges& changes,
                                   const std::vector<ScoreAspect>& aspects, bool undone) const;
    // The name of a change of `aspect`: "změna tempa" / "tempo change".
    std::string _aspect_change(ScoreAspect aspect) const;
    std::string _text(std::string_view czech, std::string_view english) const {
        return context_.text(czech, english);
    }

    WindowContext& context_;
    Feedback& feedback_;
    ExportController& exports_;
    DocumentsWindow window_;
    std::unique_ptr<IntervalTimer> backup_timer_;
};

}  // namespace brevino
