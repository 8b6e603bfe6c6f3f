/*
 * Runs the commands of a StructureController on the editor inside a WindowContext, with every
 * dialog replaced by a callback that returns an answer the test has prepared. A test sets the
 * answers, calls a command and then reads the outcome from the score, the cursor, the undo depth
 * and the recorded feedback. Choices and typed texts are used up one per question, while the mixer
 * and review answers stay until they are replaced. An empty answer stands for a dialog the user
 * cancelled.
 */
#include "ui/controllers/structure_controller.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "recording_feedback.h"

namespace brevino {
namespace {

// `structure` is declared last because its initializer calls `window()`, whose callbacks capture
// `this` and use the members above, and because it needs the context and the feedback.
struct StructureControllerTest : testing::Test {
    AppSettings settings;
    WindowContext context{settings, "settings.json"};
    RecordingFeedback feedback;
    // The answers the window gives, in order, and the questions it was asked.
    std::deque<std::optional<int>> choices;
    // As with `choices`, there must be an entry for each question before the command runs, since
    // `front()` on an empty deque is undefined. An entry of `std::nullopt` is a cancelled dialog.
    std::deque<std::optional<std::string>> texts;
    std::optional<std::vector<MixerChannel>> mixer_answer;
    std::optional<ReviewIssue> review_answer;
    // One entry for each choice the controller asked for, holding the labels it offered.
    std::vector<std::vector<std::string>> offered;
    int titles = 0;
    StructureController structure{context, feedback, window()};

    // The texts are compared in English, and a loaded document is needed because commands such as
    // the mixer refuse to work without one.
    StructureControllerTest() {
        context.t = Translator("en");
        context.document_loaded = true;
    }

    // Called while the fixture is still being constructed, before the constructor's body, so it
    // only stores callbacks and asks for nothing yet.
    StructureWindow window() {
        StructureWindow window;
        window.choose = [this](std::string_view, std::string_view,
                               const std::vector<std::string>& labels) {
            offered.push_back(labels);
            const std::optional<int> answer = choices.front();
            choices.pop_front();
            return answer;
        };
        window.enter_text = [this](std::string_view, std::string_view, const std::string&) {
            const std::optional<std::string> answer = texts.front();
            texts.pop_front();
            return answer;
        };
        window.mixer = [this](const Score&) { return mixer_answer; };
        window.review = [this](std::vector<ReviewIssue>) { return review_answer; };
        // Returns the clef's own identifier, which keeps translated clef names out of these tests.
        window.clef_name = [](std::string_view clef) { return std::string(clef); };
        window.update_title = [this] { ++titles; };
        return window;
    }
    const Measure& first_measure() const { return context.editor->voice().measures.front(); }
};

TEST_F(StructureControllerTest, TheKeySignatureChosenIsSetAsOneStepAndAnnounced) {
    choices = {9};  // after seven flats and none: two sharps
    structure.choose_key_signature();
    // Fatal, because the lines below index into `offered[0]`.
    ASSERT_EQ(offered.size(), 1U);
    EXPECT_EQ(offered[0].size(), 15U);
    EXPECT_EQ(offered[0][0], "C flat major (7 flats)");
    EXPECT_EQ(offered[0][7], "C major (no sharps or flats)");
    EXPECT_EQ(offered[0][8], "G major (1 sharp)");
    // The list runs from seven flats to seven sharps, so an entry's index less 7 is its key
    // signature: 0 gives -7, 7 gives 0 and the chosen 9 gives 2.
    EXPECT_EQ(context.editor->staff().key_signature, 2);
    EXPECT_EQ(feedback.last(), context.t("key_sharps", {{"count", 2}}));
    EXPECT_TRUE(context.modified);
    EXPECT_EQ(feedback.renders, 1);
    EXPECT_EQ(feedback.focus_returns, 1);
    EXPECT_EQ(context.editor->undo_depth(), 1U);
}

// The cases share one score and their order counts: the cancelled and the refused entry must leave
// the initial numerator 4, and only the last one changes it to 7.
TEST_F(StructureControllerTest, ACustomTimeSignatureIsReadOrRefused) {
    struct Case {
        std::optional<std::string> typed;
        std::string announced;
        int numerator;
    };
    const std::vector<Case> cases = {
        {std::nullopt, "", 4},
        {"7/x", "Invalid time signature. Use a value such as 7/8.", 4},
        {"7/8", "Set time signature 7/8.", 7},
    };
    for (const Case& entry : cases) {
        // Without this, `last()` would still return an older message where a cancelled entry is
        // expected to say nothing.
        feedback.announcements.clear();
        texts = {entry.typed};
        structure.custom_time_signature();
        EXPECT_EQ(feedback.last(), entry.announced) << entry.typed.value_or("cancelled");
        EXPECT_EQ(first_measure().numerator, entry.numerator) << entry.typed.value_or("cancelled");
    }
}

TEST_F(StructureControllerTest, ChoosingCustomInTheMeterChoiceAsksForTheText) {
    // The index picks the last label, which leads on to the text question, so one command uses up
    // an answer from both queues.
    choices = {6};  // after the six offered meters
    texts = {std::string("5/4")};
    structure.choose_time_signature();
    EXPECT_EQ(offered.at(0).back(), "Custom…");
    EXPECT_EQ(first_measure().numerator, 5);
    EXPECT_EQ(feedback.last(), "Set time signature 5/4.");
}

TEST_F(StructureControllerTest, MeasuresInsertedAndDeletedRefreshTheTitle) {
    structure.insert_measure(true);
    EXPECT_EQ(feedback.last(), "Measure 2 inserted.");
    EXPECT_EQ(context.editor->voice().measures.size(), 2U);
    structure.delete_measure();
    EXPECT_EQ(feedback.last(), "Measure 2 deleted.");
    // The insertion and the deletion each refresh the title once.
    EXPECT_EQ(titles, 2);
}

TEST_F(StructureControllerTest, TheMixerAppliesItsChannelsOnlyWhenAccepted) {
    // `mixer_answer` is still empty here, as when the dialog is cancelled: the focus goes back to
    // the console, but there is no message and no undo step.
    structure.mixer();
    EXPECT_TRUE(feedback.announcements.empty());
    EXPECT_EQ(feedback.focus_returns, 1);
    EXPECT_EQ(context.editor->undo_depth(), 0U);

    // One channel for the score's single staff; the fields not named keep their defaults.
    mixer_answer = std::vector<MixerChannel>{{.volume = 30, .pan = 10}};
    structure.mixer();
    EXPECT_EQ(context.editor->score().staves.at(0).volume, 30);
    EXPECT_EQ(context.editor->score().staves.at(0).pan, 10);
    EXPECT_EQ(context.editor->undo_depth(), 1U);
    EXPECT_TRUE(context.modified);
    EXPECT_EQ(feedback.last(), "Mixer settings saved.");

    // The answer still holds channels, so it is the missing document alone that stops the command.
    context.document_loaded = false;
    structure.mixer();
    EXPECT_EQ(feedback.last(), context.t("no_score_loaded"));
}

TEST_F(StructureControllerTest, AReviewFindingChosenMovesTheCursorToItsMeasure) {
    context.editor->insert_measure(true);
    context.editor->insert_measure(true);
    // Back to the start, so that arriving at measure index 2 can only be the work of the command.
    context.editor->set_cursor(Cursor{});
    // `measure_index` counts from 0, so 2 is the measure the user hears as 3.
    review_answer = ReviewIssue{.severity = "warning",
                                .message = "Measure 3 is empty.",
                                .staff_index = 0,
                                .voice_index = 0,
                                .measure_index = 2};
    structure.score_review();
    // The summary is announced first; the chosen finding follows as a later message.
    EXPECT_EQ(feedback.announcements.front().message.rfind("Review complete. Errors: ", 0), 0U);
    EXPECT_EQ(context.editor->cursor().measure, 2);
    // The finding, then where the cursor now stands.
    EXPECT_EQ(feedback.last().rfind("Measure 3 is empty. ", 0), 0U) << feedback.last();
    EXPECT_NE(feedback.last().find("easure 3"), std::string::npos) << feedback.last();
}

TEST_F(StructureControllerTest, AReviewFindingAtANoteSaysTheNoteThere) {
    context.editor->insert_pitch("e", 0);
    // The cursor returns to the start of the measure, where the inserted note stands.
    context.editor->set_cursor(Cursor{});
    review_answer = ReviewIssue{.severity = "warning",
                                .message = "Something to look at",
                                .staff_index = 0,
                                .voice_index = 0,
                                .measure_index = 0};
    structure.score_review();
    // This message has no full stop of its own and gets one before the place is added, while
    // "Measure 3 is empty." in the test above is not given a second.
    EXPECT_EQ(feedback.last().rfind("Something to look at. ", 0), 0U) << feedback.last();
    EXPECT_NE(feedback.last().find("e4"), std::string::npos) << feedback.last();
}

// The pickup counts as measure 1, so a typed number is always one more than the index: "1" leads
// to 0 and " 3 ", with its spaces ignored, to 2.
TEST_F(StructureControllerTest, GoToMeasureTakesTheNumberAsAnnouncedAndRefusesOthers) {
    // Four measures, the first a pickup; a note at the start of measure 3.
    context.editor->set_pickup(Fraction(1, 4));
    for (int i = 0; i < 3; ++i) {
        context.editor->insert_measure(true);
    }
    Cursor third;
    third.measure = 2;
    context.editor->set_cursor(third);
    // The only note in the score, so hearing "g4" shows that the announcement describes measure 3.
    context.editor->insert_pitch("g", 0);
    Cursor second;
    second.measure = 1;
    struct Case {
        std::optional<std::string> typed;
        int measure;  // the cursor's measure afterwards; it starts in the second
        std::string refusal;
    };
    const std::vector<Case> cases = {
        {" 3 ", 2, ""},
        {"1", 0, ""},
        {"4", 3, ""},
        {std::nullopt, 1, ""},
        {"0", 1, "There is no measure 0. Enter a number from 1 to 4."},
        {"5", 1, "There is no measure 5. Enter a number from 1 to 4."},
        {"x2", 1, "There is no measure x2. Enter a number from 1 to 4."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.value_or("(cancelled)"));
        // Each case starts from index 1, which none of the accepted numbers leads to, so a cursor
        // found there afterwards has not moved.
        context.editor->set_cursor(second);
        feedback.announcements.clear();
        texts = {c.typed};
        structure.go_to_measure();
        EXPECT_EQ(context.editor->cursor().measure, c.measure);
        EXPECT_EQ(context.editor->cursor().insertion_index, 0);
        // Three outcomes: a cancelled entry is silent, a refused one repeats the typed text with
        // the valid range, and an accepted one announces the new place.
        if (!c.typed) {
            EXPECT_TRUE(feedback.announcements.empty());
        } else if (!c.refusal.empty()) {
            EXPECT_EQ(feedback.last(), c.refusal);
        } else {
            // The first letter is left out so that both "Measure" and "measure" match.
            EXPECT_NE(feedback.last().find("easure " + std::to_string(c.measure + 1)),
                      std::string::npos)
                << feedback.last();
            // The note standing there is said with the place.
            EXPECT_EQ(feedback.last().find("g4") != std::string::npos, c.measure == 2)
                << feedback.last();
        }
    }
}

}  // namespace
}  // namespace brevino
