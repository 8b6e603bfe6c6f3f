/*
 * Exercises export writing, the replace question and the format table through an ExportController
 * that works on a real temporary directory. The fixture gives the controller a window made of
 * callbacks: yes/no questions are recorded and answered with `replace`, and the print view's
 * source is a fixed text. RecordingFeedback keeps announcements and error boxes apart, so a test
 * can tell which of the two an export produced.
 */
#include "ui/controllers/export_controller.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/files/utf8_path.h"
#include "recording_feedback.h"
#include "ui/document_files.h"
#include "ui/export_formats.h"

namespace brevino {
namespace {

struct ExportControllerTest : testing::Test {
    // The process id keeps test processes that run side by side out of each other's files.
    std::filesystem::path directory =
        std::filesystem::temp_directory_path() / ("brevino-exports-" + std::to_string(::getpid()));
    AppSettings settings;
    WindowContext context{settings, directory / "settings.json"};
    RecordingFeedback feedback;
    std::vector<std::string> questions;
    bool replace = false;
    // Stands last because its initialiser takes `context` and `feedback` and calls window(), whose
    // callbacks use `questions` and `replace`; members are built in the order of declaration.
    ExportController exports{context, feedback, window()};

    ExportControllerTest() {
        std::filesystem::create_directories(directory);
        context.t = Translator("en");
        context.document_loaded = true;
    }
    ~ExportControllerTest() override { std::filesystem::remove_all(directory); }

    ExportWindow window() {
        ExportWindow window;
        window.ask_yes_no = [this](const std::string& question) {
            questions.push_back(question);
            return replace;
        };
        window.lilypond_source = [] { return std::string("% the print view's source"); };
        return window;
    }
};

TEST_F(ExportControllerTest, AShortExportIsWrittenAtOnceAndAnnounced) {
    const std::filesystem::path path = directory / "piece.musicxml";
    EXPECT_TRUE(exports.write(path, "musicxml"));
    EXPECT_TRUE(std::filesystem::exists(path));
    // Named without its folders, which speech would read as words.
    EXPECT_EQ(feedback.last(), "Exported: piece.musicxml");
    EXPECT_TRUE(feedback.errors.empty());
    EXPECT_FALSE(exports.running());
}

TEST_F(ExportControllerTest, AFailedExportIsAnErrorBoxAndNoAnnouncement) {
    // The folder `missing` is never created, so the file cannot be opened for writing.
    EXPECT_FALSE(exports.write(directory / "missing" / "piece.mid", "mid"));
    EXPECT_EQ(feedback.errors.size(), 1U);
    EXPECT_TRUE(feedback.announcements.empty());
}

TEST_F(ExportControllerTest, OnlyACompletedNameOfAnExistingFileIsAskedAbout) {
    const std::filesystem::path typed = directory / "piece";
    const std::filesystem::path completed = directory / "piece.ly";
    EXPECT_TRUE(exports.may_write(completed, typed));  // nothing there yet
    std::ofstream(completed) << "old";
    EXPECT_TRUE(exports.may_write(completed, completed));  // the dialog asked already
    EXPECT_TRUE(questions.empty());
    // The name typed was `piece`, so the dialog cannot have asked about piece.ly; the question
    // comes here, and `replace`, still false, is the answer returned.
    EXPECT_FALSE(exports.may_write(completed, typed));
    ASSERT_EQ(questions.size(), 1U);
    EXPECT_EQ(questions[0], "The file piece.ly already exists. Replace it?");
}

TEST_F(ExportControllerTest, TheTypesetFormatsOfTheTableGetThePrintViewsSource) {
    for (const ExportFormat& format : EXPORT_FORMATS) {
        const ExportRequest request = exports.request(directory / "piece", format.key);
        // The window's source is never empty, so an empty one in the request means it was not
        // filled in, which must hold just for formats that are not typeset.
        EXPECT_EQ(request.lilypond_source.empty(), !format.typeset) << format.key;
    }
    EXPECT_FALSE(find_export_format("ly")->long_running);
    EXPECT_TRUE(find_export_format("pdf")->typeset);
}

TEST_F(ExportControllerTest, SaveAsOffersItsFormatsFromTheTable) {
    // From 1 on, each filter must have a format key that the table knows.
    for (int index = 1; index < static_cast<int>(SAVE_AS_FILTERS.size()); ++index) {
        const ExportFormat* format = find_export_format(*save_as_format(index));
        ASSERT_NE(format, nullptr) << index;
        EXPECT_EQ(SAVE_AS_FILTERS.at(static_cast<std::size_t>(index)).patterns,
                  format->filter.patterns);
    }
}

}  // namespace
}  // namespace brevino
