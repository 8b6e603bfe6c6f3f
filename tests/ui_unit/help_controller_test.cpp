/*
 * Runs the help commands as the menu would and checks that each opens its dialog, then gives the
 * focus back without an announcement.
 */
#include "ui/controllers/help_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_feedback.h"

namespace brevino {
namespace {

TEST(HelpControllerTest, TheMenuAndTheKeyReachTheDialogsAndTheFocusComesBack) {
    RecordingFeedback feedback;
    std::vector<std::string> shown;
    HelpController help(feedback, {[&shown] { shown.push_back("topics"); },
                                   [&shown] { shown.push_back("about"); }});
    CommandRegistry registry;
    help.register_commands(registry);
    ASSERT_NE(registry.find("help_topics"), nullptr);
    // Both lookups must yield the same Command object, so that key and menu cannot drift apart.
    EXPECT_EQ(registry.find("help_topics"), registry.find(MenuCommand::HELP_TOPICS));
    registry.find(MenuCommand::HELP_TOPICS)->run({});
    registry.find(MenuCommand::ABOUT)->run({});
    EXPECT_EQ(shown, (std::vector<std::string>{"topics", "about"}));
    // One return for each of the two commands run.
    EXPECT_EQ(feedback.focus_returns, 2);
    EXPECT_TRUE(feedback.announcements.empty());
}

}  // namespace
}  // namespace brevino
