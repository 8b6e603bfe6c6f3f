#include "ui/controllers/documents_controller.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/files/utf8_path.h"
#include "io/native/native_format.h"
#include "recording_feedback.h"

namespace brevino {
namespace {

struct DocumentsControllerTest : testing::Test {
    std::filesystem::path directory = std::filesystem::temp_directory_path() /
                                      ("brevino-documents-" + std::to_string(::getpid()));
    AppSettings settings;
    WindowContext context{settings, directory / "settings.json"};
    RecordingFeedback feedback;
    ExportController exports{context, feedback, {}};
    std::optional<SaveChoice> save_choice;
    std::optional<std::filesystem::path> open_choice;
    std::vector<std::string> open_wildcards;
    std::vector<std::string> questions;
    SaveChangesAnswer answer = SaveChangesAnswer::cancel;
    bool script_running = false;
    int replaced = 0;
    DocumentsController documents{context, feedback, exports, window()};

    DocumentsControllerTest() {
        std::filesystem::create_directories(directory);
        context.t = Translator("en");
    }
    ~DocumentsControllerTest() override { std::filesystem::remove_all(directory); }

    DocumentsWindow window() {
        DocumentsWindow window;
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
        window.backups_directory = directory / "backups";
        return window;
    }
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
    EXPECT_EQ(context.document_path, path);
    EXPECT_EQ(context.document_source_path, path);
    EXPECT_EQ(context.editor->score().title, "Saved piece");
    EXPECT_EQ(feedback.last(), "Opened: " + path_to_utf8(path));
    EXPECT_EQ(replaced, 1);
}

TEST_F(DocumentsControllerTest, AFileThatCannotBeReadIsAnErrorBoxThatNamesItAndChangesNothing) {
    std::ofstream(directory / "broken.brv.json") << "{ not json";
    documents.open_file(directory / "broken.brv.json");
    documents.open_file(directory / "missing.musicxml");
    ASSERT_EQ(feedback.errors.size(), 2U);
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

TEST_F(DocumentsControllerTest, AFailedSaveAsKeepsTheDocumentWhereItCameFrom) {
    const std::filesystem::path path = native_file("piece.brv.json");
    documents.open_file(path);
    context.modified = true;
    // A file where the folder should be.
    std::ofstream(directory / "missing") << "in the way";
    save_choice = SaveChoice{directory / "missing" / "copy", 0};
    documents.save_as();
    ASSERT_EQ(feedback.errors.size(), 1U);
    EXPECT_EQ(feedback.errors[0].rfind("The file copy.brv.json could not be saved. ", 0), 0U)
        << feedback.errors[0];
    EXPECT_EQ(context.document_path, path);
    EXPECT_TRUE(context.modified);

    save_choice = SaveChoice{directory / "copy", 0};
    documents.save_as();
    const std::filesystem::path copy = directory / "copy.brv.json";
    EXPECT_TRUE(std::filesystem::exists(copy));
    EXPECT_EQ(context.document_path, copy);
    EXPECT_FALSE(context.modified);
    EXPECT_EQ(feedback.last(), path_to_utf8(copy));
}

TEST_F(DocumentsControllerTest, UnsavedChangesGoOnlyWhenTheUserSaysSo) {
    documents.set_document(Score::blank());
    context.modified = true;
    struct Case {
        SaveChangesAnswer answer;
        std::optional<SaveChoice> save_as;
        bool discarded;
    };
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
    documents.set_document(Score::blank());
    context.editor->insert_pitch("c", 0);
    documents.step_history(true);
    // The edit is named as the user made it, whichever way it goes.
    EXPECT_EQ(feedback.last(), "Undone: insert note. Measure 1");
    documents.step_history(false);
    EXPECT_EQ(feedback.last(), "Redone: insert note. Measure 1");
    documents.step_history(false);
    EXPECT_EQ(feedback.last(), "Nothing to redo.");
    EXPECT_TRUE(context.modified);
}

TEST_F(DocumentsControllerTest, TheBackupIsWrittenUnlessAScriptRuns) {
    documents.write_backup();  // no document: nothing to keep
    EXPECT_FALSE(std::filesystem::exists(directory / "backups"));
    documents.set_document(Score::blank());
    script_running = true;
    documents.write_backup();
    EXPECT_FALSE(std::filesystem::exists(documents.backup_path()));
    script_running = false;
    documents.write_backup();
    EXPECT_TRUE(std::filesystem::exists(documents.backup_path()));
    EXPECT_EQ(documents.backup_path().parent_path(), directory / "backups");
}

}  // namespace
}  // namespace brevino
