/*
 * Checks the state a window starts with and how it reports a failed save of its settings. The
 * first test works in a temporary folder of its own and saves twice with one context, first to an
 * impossible path and then to a good one. The second only inspects freshly built contexts.
 */
#include "ui/window_context.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace brevino {
namespace {

TEST(WindowContextTest, SavingTheSettingsSaysWhyItFailedInTheWindowsLanguage) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::filesystem::path directory =
        std::filesystem::temp_directory_path() / ("brevino-context-" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory);
    // A file where the settings' folder should be: nothing can be written.
    std::ofstream(directory / "blocked") << "";
    AppSettings settings;
    WindowContext context(settings, directory / "blocked" / "settings.json");
    context.t = Translator("en");
    EXPECT_FALSE(context.save_settings());
    EXPECT_FALSE(context.settings_error.empty());
    EXPECT_EQ(context.unsaved_notice(),
              "The settings could not be saved; the change holds until the program ends: " +
                  context.settings_error);

    context.settings_path = directory / "settings.json";
    // The same context is used again to show that a successful save also clears the error left by
    // the failed one.
    EXPECT_TRUE(context.save_settings());
    EXPECT_TRUE(context.settings_error.empty());
    EXPECT_TRUE(std::filesystem::exists(context.settings_path));
    std::filesystem::remove_all(directory);
}

TEST(WindowContextTest, ANewContextHoldsABlankScoreAndNoDocument) {
    AppSettings settings;
    settings.language = "cs";
    const WindowContext first(settings, "settings.json");
    const WindowContext second(settings, "settings.json");
    EXPECT_FALSE(first.document_loaded);
    EXPECT_FALSE(first.modified);
    EXPECT_FALSE(first.document_path);
    EXPECT_EQ(first.editor->undo_depth(), 0U);
    EXPECT_EQ(first.text("česky", "English"), "česky");
    EXPECT_EQ(first.backup_id.size(), 10U);
    // Both contexts have equal settings and the same path, so the ids must differ for some other
    // reason than their input.
    EXPECT_NE(first.backup_id, second.backup_id);
}

}  // namespace
}  // namespace brevino
