/*
 * Runs the documents controller on real files in a temporary folder, with the window's dialogs
 * replaced by lambdas that return prepared answers and record what was asked. A test first sets
 * save_choice, open_choice, answer or choices and then calls the controller, because the lambdas
 * read them at the moment of the call. The outcome is judged by the shared window context, by what
 * was announced or shown as an error, and by the files on disk.
 */
#include "ui/controllers/documents_controller.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "core/files/utf8_path.h"
#include "io/native/native_format.h"
#include "recording_feedback.h"

namespace brevino {
namespace {

// The process id in the folder's name keeps test processes that run side by side apart. The folder
// is removed after each test, so no file carries over to the next one.
struct DocumentsControllerTest : testing::Test {
    std::filesystem::path directory = std::filesystem::temp_directory_path() /
                                      ("brevino-documents-" + std::to_string(::getpid()));
    AppSettings settings;
    WindowContext context{settings, directory / "settings.json"};
    RecordingFeedback feedback;
    ExportController exports{context, feedback, {}};
    // What the save dialog returns; nullopt stands for a dialog that was cancelled.
    std::optional<SaveChoice> save_choice;
    std::optional<std::filesystem::path> open_choice;
    std::vector<std::string> open_wildcards;
    std::vector<std::string> questions;
    SaveChangesAnswer answer = SaveChangesAnswer::cancel;
    bool script_running = false;
    // Answers for choose, used up from the front. Queue one for each expected question, since
    // front() on an empty deque is undefined. A nullopt inside is a question closed without a
    // choice.
    std::deque<std::optional<int>> choices;
    std::vector<std::vector<std::string>> offered;
    int replaced = 0;
    // Declared last because its initializer runs window(), which reads directory, and because the
    // lambdas refer to the members above.
    DocumentsController documents{context, feedback, exports, window()};

    DocumentsControllerTest() {
        std::filesystem::create_directories(directory);
        context.t = Translator("en");
    }
    ~DocumentsControllerTest() override { std::filesystem::remove_all(directory); }

    DocumentsWindow window() {
        DocumentsWindow window;
        // The controller is not yet built when window() runs, so the reference is handed out only
        // when the lambda is called.
        window.target = [this]() -> DocumentsController& { return documents; };
        window.leaving_document = [] {};
        window.document_replaced = [this] { ++replaced; };
        window.document_closed = [] {};
        window.check_marks = [] {};
        window.update_title = [] {};
        window.document_name = [] { return std::string("piece"); };
        window.event_name = [](const Event& event) {
            return event.is_note() ? std::string("note") : std::string("rest");
        };
        window.describe_context = [] { return std::string("measure 1"); };
        window.open_path = [this](const std::string&, const std::string& wildcard) {
            open_wildcards.push_back(wildcard);
            return open_choice;
        };
        window.save_path = [this](const std::string&, const std::string&) { return save_choice; };
        window.ask_save_changes = [this](const std::string& question) {
            questions.push_back(question);
            return answer;
        };
        window.script_running = [this] { return script_running; };
        window.choose = [this](const std::string&, const std::string&,
                               const std::vector<std::string>& labels) {
            offered.push_back(labels);
            const std::optional<int> answer = choices.front();
            choices.pop_front();
            return answer;
        };
        // Only named here, not created, which lets the backup test tell from the folder's absence
        // that nothing was written.
        window.backups_directory = directory / "backups";
        return window;
    }
    // Saves a readable native score under any name, so a .bak file made with it can be opened like
    // a real backup.
    std::filesystem::path native_file(const std::string& name) {
        const std::filesystem::path path = directory / name;
        Score score = Score::blank();
        score.title = "Saved piece";
        save_score(score, path);
        return path;
    }
};

TEST_F(DocumentsControllerTest, AnOpenedNativeFileIsTheDocumentAndItsSavePath) {
    const std::filesystem::path path = native_file("piece.brv.json");
    documents.open_file(path);
    EXPECT_TRUE(context.document_loaded);
    // document_path is where a save would go and document_source_path where the score was read
    // from. They agree for a native file; a backup sets only the second.
    EXPECT_EQ(context.document_path, path);
    EXPECT_EQ(context.document_source_path, path);
    EXPECT_EQ(context.editor->score().title, "Saved piece");
    EXPECT_EQ(feedback.last(), "Opened: " + path_to_utf8(path));
    EXPECT_EQ(replaced, 1);
}

TEST_F(DocumentsControllerTest, AFileThatCannotBeReadIsAnErrorBoxThatNamesItAndChangesNothing) {
    // Two different failures: this file exists but cannot be parsed, the next one does not exist.
    std::ofstream(directory / "broken.brv.json") << "{ not json";
    documents.open_file(directory / "broken.brv.json");
    documents.open_file(directory / "missing.musicxml");
    ASSERT_EQ(feedback.errors.size(), 2U);
    // rfind with position 0 tests for a prefix. The reason that follows depends on the parser, so
    // it is not compared.
    EXPECT_EQ(feedback.errors[0].rfind("The file broken.brv.json could not be opened. ", 0), 0U)
        << feedback.errors[0];
    EXPECT_EQ(feedback.errors[1],
              "The file missing.musicxml could not be opened. " + context.t("failure_missing"));
    EXPECT_FALSE(context.document_loaded);
    EXPECT_EQ(replaced, 0);
}

TEST_F(DocumentsControllerTest, ABackupIsOfferedByTheOpenDialogAndOpensWithoutASavePath) {
    const std::filesystem::path backup = native_file("song.brv.json.bak");
    open_choice = backup;
    documents.open();
    ASSERT_EQ(open_wildcards.size(), 1U);
    EXPECT_NE(open_wildcards[0].find("Brevino (*.brv.json;*.bak)|*.brv.json;*.bak"),
              std::string::npos)
        << open_wildcards[0];
    EXPECT_TRUE(context.document_loaded);
    EXPECT_EQ(context.document_path, std::nullopt);
    EXPECT_EQ(context.document_source_path, backup);
}

TEST_F(DocumentsControllerTest, ATypedExtensionOfASaveAsFormatChoosesThatFormat) {
    struct Case {
        int filter;
        std::string typed;
        std::string written;
    };
    // A typed extension that names a format wins over the filter: x.musicxml with filter 0 is
    // exported as MusicXML. An unknown one leaves the choice to the filter, so v.txt with filter 4
    // becomes v.musicxml, while w.mid with filter 0 gets the native ending added.
    const std::filesystem::path path = native_file("piece.brv.json");
    documents.open_file(path);
    // The native file last: it moves the document.
    for (const Case& c : {Case{0, "x.musicxml", "x.musicxml"}, Case{0, "y.MXL", "y.MXL"},
                          Case{4, "z.brf", "z.brf"}, Case{4, "v.txt", "v.musicxml"},
                          Case{0, "w.mid", "w.mid.brv.json"}}) {
        SCOPED_TRACE(c.typed);
        save_choice = SaveChoice{directory / c.typed, c.filter};
        documents.save_as();
        EXPECT_TRUE(std::filesystem::exists(directory / c.written));
        const bool native = c.written.ends_with(".brv.json");
        // The file's name is spoken, not its folders.
        EXPECT_EQ(feedback.last(), native ? c.written : "Exported: " + c.written);
        EXPECT_EQ(context.document_path, native ? directory / c.written : path);
    }
    // Filter 0 alone would have led to this name, so its absence shows that the typed extension
    // was followed instead.
    EXPECT_FALSE(std::filesystem::exists(directory / "x.musicxml.brv.json"));
}

TEST_F(DocumentsControllerTest, AFailedSaveAsKeepsTheDocumentWhereItCameFrom) {
    const std::filesystem::path path = native_file("piece.brv.json");
    documents.open_file(path);
    context.modified = true;
    // A file where the folder should be.
    std::ofstream(directory / "missing") << "in the way";
    // The parent of the target is a regular file, so the write fails whatever rights the test runs
    // with.
    save_choice = SaveChoice{directory / "missing" / "copy", 0};
    documents.save_as();
    ASSERT_EQ(feedback.errors.size(), 1U);
    EXPECT_EQ(feedback.errors[0].rfind("The file copy.brv.json could not be saved. ", 0), 0U)
        << feedback.errors[0];
    // A failed save must leave both the path and the modified mark alone; otherwise the unsaved
    // work would pass for saved.
    EXPECT_EQ(context.document_path, path);
    EXPECT_TRUE(context.modified);

    // The same request with a reachable folder: now the path moves to the copy and the modified
    // mark is cleared.
    save_choice = SaveChoice{directory / "copy", 0};
    documents.save_as();
    const std::filesystem::path copy = directory / "copy.brv.json";
    EXPECT_TRUE(std::filesystem::exists(copy));
    EXPECT_EQ(context.document_path, copy);
    EXPECT_FALSE(context.modified);
    EXPECT_EQ(feedback.last(), "copy.brv.json");
}

TEST_F(DocumentsControllerTest, UnsavedChangesGoOnlyWhenTheUserSaysSo) {
    documents.set_document(Score::blank());
    context.modified = true;
    struct Case {
        SaveChangesAnswer answer;
        std::optional<SaveChoice> save_as;
        bool discarded;
    };
    // The case that really saves stands last. A successful save clears context.modified, as the
    // test above shows, so a case after it would no longer start with unsaved changes.
    const std::vector<Case> cases = {
        {SaveChangesAnswer::cancel, std::nullopt, false},
        {SaveChangesAnswer::save, std::nullopt, false},  // the save dialog cancelled
        {SaveChangesAnswer::dont_save, std::nullopt, true},
        {SaveChangesAnswer::save, SaveChoice{directory / "kept", 0}, true},
    };
    for (const Case& entry : cases) {
        answer = entry.answer;
        save_choice = entry.save_as;
        EXPECT_EQ(documents.confirm_discard(), entry.discarded) << static_cast<int>(entry.answer);
    }
    EXPECT_EQ(questions.front(), "Save the changes to piece?");
    EXPECT_TRUE(std::filesystem::exists(directory / "kept.brv.json"));
}

TEST_F(DocumentsControllerTest, UndoAndRedoSayWhatTheStepChangedAndWhere) {
    // The window describes the place as "measure 1"; the announcement capitalises it because it
    // follows a full stop.
    documents.set_document(Score::blank());
    context.editor->insert_pitch("c", 0);
    // True steps back (undo), false steps forward (redo).
    documents.step_history(true);
    // The edit is named as the user made it, whichever way it goes.
    EXPECT_EQ(feedback.last(), "Undone: insert note. Measure 1");
    documents.step_history(false);
    EXPECT_EQ(feedback.last(), "Redone: insert note. Measure 1");
    documents.step_history(false);
    EXPECT_EQ(feedback.last(), "Nothing to redo.");
    EXPECT_TRUE(context.modified);
}

TEST_F(DocumentsControllerTest, AStepThatChangedNoNoteIsNamedByWhatItChanged) {
    struct Case {
        std::string language;
        std::function<void(Editor&)> change;
        std::string undone;
    };
    const std::vector<Case> cases = {
        {"en", [](Editor& editor) { editor.set_tempo(90); }, "Undone: tempo change. Measure 1"},
        {"cs", [](Editor& editor) { editor.set_tempo(90); }, "Vráceno zpět: změna tempa. Measure 1"},
        {"en", [](Editor& editor) { editor.set_key_signature(2); },
         "Undone: key signature change. Measure 1"},
        {"cs", [](Editor& editor) { editor.set_clef("bass"); },
         "Vráceno zpět: změna klíče. Measure 1"},
    };
    // The place after the full stop is the window's (here always "measure 1").
    for (const Case& c : cases) {
        SCOPED_TRACE(c.undone);
        context.t = Translator(c.language);
        // A fresh document for each case, so the step undone is the change made just below.
        documents.set_document(Score::blank());
        c.change(*context.editor);
        documents.step_history(true);
        EXPECT_EQ(feedback.last(), c.undone);
    }
}

TEST_F(DocumentsControllerTest, TheBackupIsWrittenUnlessAScriptRuns) {
    documents.write_backup();  // no document: nothing to keep
    EXPECT_FALSE(std::filesystem::exists(directory / "backups"));
    documents.set_document(Score::blank());
    script_running = true;
    documents.write_backup();
    // backup_path() gives the name before any file is written, so it can be used to check that the
    // running script held the backup back.
    EXPECT_FALSE(std::filesystem::exists(documents.backup_path()));
    script_running = false;
    documents.write_backup();
    EXPECT_TRUE(std::filesystem::exists(documents.backup_path()));
    EXPECT_EQ(documents.backup_path().parent_path(), directory / "backups");
}

TEST_F(DocumentsControllerTest, OnlyBackupsNewerThanTheirDocumentsAreOfferedNewestFirst) {
    using namespace std::chrono_literals;
    const std::filesystem::path backups = directory / "backups";
    std::filesystem::create_directories(backups);
    const auto now = std::filesystem::file_time_type::clock::now();
    const auto write = [](const std::filesystem::path& path, auto time) {
        std::ofstream(path) << "{}";
        // The temporary stream is closed at the end of the statement above, so its last write
        // cannot overwrite the time set here.
        std::filesystem::last_write_time(path, time);
    };
    write(backups / "nova-partitura-0123456789.brv.json.bak", now - 2h);
    write(backups / "notes.txt", now);
    // Saved after its backup was written: the work is in the document.
    write(directory / "saved.brv.json", now);
    write(directory / "saved.brv.json.bak", now - 1h);
    write(directory / "crashed.brv.json", now - 3h);
    write(directory / "crashed.brv.json.bak", now - 1h);
    write(directory / "gone.brv.json.bak", now - 5h);

    // Expected for each path: saved is left out, its document being newer than the backup (now
    // against 1h ago); crashed is offered, its backup being 1h old and its document 3h; gone is
    // offered because no document is there to be newer; no-backup has nothing to offer. In the
    // folder, notes.txt is skipped as it is no backup.
    const std::vector<BackupOffer> offers =
        backups_to_offer(backups, {directory / "saved.brv.json", directory / "crashed.brv.json",
                                   directory / "gone.brv.json", directory / "no-backup.brv.json"});
    std::vector<std::string> names;
    for (const BackupOffer& offer : offers) {
        names.push_back(offer.name);
    }
    // Ordered by backup time: 1h, 2h and 5h ago. A backup beside a document goes by the document's
    // name, one from the backup folder by its stem without the digits.
    EXPECT_EQ(names,
              (std::vector<std::string>{"crashed.brv.json", "nova-partitura", "gone.brv.json"}));
    // A folder that does not exist gives an empty list, not an exception.
    EXPECT_TRUE(backups_to_offer(directory / "nowhere", {}).empty());
}

TEST_F(DocumentsControllerTest, AnOfferedBackupIsSpokenAndOpenedOrDiscarded) {
    const std::filesystem::path kept = native_file("kept.brv.json.bak");
    const std::filesystem::path discarded = native_file("discarded.brv.json.bak");
    const std::filesystem::path later = native_file("later.brv.json.bak");
    const auto written = std::filesystem::last_write_time(kept);
    // One answer for each backup: 0 picks "Open", 1 picks "Discard", and nullopt decides nothing,
    // so that backup must stay on disk.
    choices = {0, 1, std::nullopt};
    documents.offer_backups({{kept, "kept.brv.json", written},
                             {discarded, "discarded.brv.json", written},
                             {later, "later.brv.json", written}});
    ASSERT_EQ(offered.size(), 3U);
    EXPECT_EQ(offered[0], (std::vector<std::string>{"Open", "Discard"}));
    const std::string& question = feedback.announcements.at(0).message;
    // The text between these two parts holds the file's real write time, so only the beginning, up
    // to the century, and the end are compared.
    EXPECT_EQ(question.rfind("Found a backup of kept.brv.json from 20", 0), 0U) << question;
    EXPECT_TRUE(question.ends_with(". Open it or discard it?")) << question;
    EXPECT_TRUE(context.document_loaded);
    // As with a backup picked in the open dialog, the source is known but there is no path to save
    // to.
    EXPECT_EQ(context.document_source_path, kept);
    EXPECT_EQ(context.document_path, std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(discarded));
    EXPECT_TRUE(std::filesystem::exists(later));
    EXPECT_EQ(feedback.announcements.at(3).message, "Backup discarded.");
}

}  // namespace
}  // namespace brevino
