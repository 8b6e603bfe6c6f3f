/*
 * Leads the print view controller from a print command to the opened dialog with no typesetter,
 * pages control or event loop behind it. The tests play those parts: finish() reports a run's
 * outcome, the events in FakePages act as the pages control, and run_posted() does the deferred
 * work. A print request travels through switching the view, typesetting, showing the pages, their
 * loaded event and a posted call, and it stays pending until the pages have loaded. Spoken text,
 * the text of the field and the counters show how far it came.
 */
#include "ui/controllers/print_view_controller.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "output/lilypond_export.h"
#include "output/staff_part_score.h"
#include "recording_feedback.h"

namespace brevino {
namespace {

// A typesetter whose runs end when the test says so.
struct FakeTypesetter : PageTypesetter {
    // Keeps the completion callback together with the input, so a test can end a run at a moment
    // of its choosing and see the state in between.
    struct Run {
        std::string source;
        std::filesystem::path path;
        Done done;
    };
    // Refers to the fixture's vector, because the controller owns the typesetter and tests need
    // the runs from outside. The vector must therefore outlive the controller.
    std::vector<Run>& runs;
    bool running_ = false;

    explicit FakeTypesetter(std::vector<Run>& runs) : runs(runs) {}
    void start(std::string source, std::filesystem::path path, Done done) override {
        runs.push_back({std::move(source), std::move(path), std::move(done)});
        running_ = true;
    }
    // Clears the flag and returns its former value, so the result says whether there was a run to
    // stop. The stored callback is not called.
    bool cancel() override { return std::exchange(running_, false); }
    bool running() const override { return running_; }
};

// A pages control that records what it was asked to show.
struct FakePages : PrintPages {
    // The controller's own callbacks. Tests call them to imitate a key press, a turned page, a
    // changed zoom or the end of loading.
    PrintPagesEvents events;
    std::vector<std::vector<std::filesystem::path>> shown_pages;
    std::vector<std::string> errors;
    std::string language;
    bool shown = false;

    explicit FakePages(PrintPagesEvents events) : events(std::move(events)) {}
    // Becomes the extension of the file the typesetter is asked for, as in preview/score.png.
    std::string_view page_format() const override { return "png"; }
    void show_pages(const std::vector<std::filesystem::path>& pages, std::string_view language,
                    const PrintSettings&) override {
        shown_pages.push_back(pages);
        this->language = std::string(language);
    }
    void show_error(const std::string& error) override { errors.push_back(error); }
    void show(bool shown) override { this->shown = shown; }
    void print() override {}
    wxWindow* control() const override { return nullptr; }
};

// The controller comes last because make() hands it references to context, feedback and runs and
// callbacks that use the other members; it is also the first to be destroyed.
struct PrintViewControllerTest : testing::Test {
    AppSettings settings;
    WindowContext context{settings, "settings.json"};
    RecordingFeedback feedback;
    std::vector<FakeTypesetter::Run> runs;
    // Null until the controller asks for its pages control, and owned by the controller after
    // that.
    FakePages* pages = nullptr;
    // One answer for each time a part is asked for, taken from the front. A std::nullopt in the
    // queue is a cancelled choice; an empty queue must not be reached.
    std::deque<std::optional<int>> part_answers;
    std::vector<std::string> fields;
    std::vector<ConsoleMode> switched;
    // Work put off until run_posted(), which lets a test look at the state before and after it.
    std::deque<std::function<void()>> posted;
    ConsoleMode mode = ConsoleMode::NOTATION;
    int printed = 0;
    int focus_toggles = 0;
    std::unique_ptr<PrintViewController> print = make();

    std::unique_ptr<PrintViewController> make() {
        PrintViewWindow window{
            .source = [] { return std::string("{ c'4 }"); },
            .choose_part =
                [this] {
                    // front() on an empty deque is undefined, so a test must queue an answer
                    // before a call that gets as far as the choice.
                    const std::optional<int> answer = part_answers.front();
                    part_answers.pop_front();
                    return answer;
                },
            .show_field = [this](const std::string& text) { fields.push_back(text); },
            .make_pages =
                [this](PrintPagesEvents events) {
                    auto made = std::make_unique<FakePages>(std::move(events));
                    pages = made.get();
                    return made;
                },
            .print = [this](PrintPages&) { ++printed; },
            .mode = [this] { return mode; },
            // Entering the print view as the window does: shown, then typeset.
            .switch_console =
                [this](ConsoleMode entered) {
                    // The mode is changed before show() and render(), so the controller already
                    // sees the print view when it asks for the mode. These calls go back into the
                    // controller while its own print command is still running. They use print,
                    // which is set only once make() has returned, so no switch may happen during
                    // construction.
                    switched.push_back(entered);
                    mode = entered;
                    print->show(entered == ConsoleMode::PRINT);
                    if (entered == ConsoleMode::PRINT) {
                        print->render();
                    }
                },
            .label = [](ConsoleMode) { return std::string("Print view"); },
            .toggle_focus = [this] { ++focus_toggles; },
            .post = [this](std::function<void()> work) { posted.push_back(std::move(work)); }};
        return std::make_unique<PrintViewController>(
            context, feedback, std::move(window), std::make_unique<FakeTypesetter>(runs),
            "preview");
    }

    PrintViewControllerTest() {
        context.t = Translator("en");
        context.document_loaded = true;
    }
    // Reports to the most recent run; at least one must have been started.
    void finish(TypesetOutcome outcome) { runs.back().done(outcome); }
    // Each piece of work is taken off the queue before it runs, so it may post more without
    // disturbing the loop, and what it posts is run as well.
    void run_posted() {
        while (!posted.empty()) {
            auto work = std::move(posted.front());
            posted.pop_front();
            work();
        }
    }
};

// The page count appears only when there is one. An error takes the place of the count and also
// shortens the hints: F2 is left out and F6, where the details are, remains.
TEST_F(PrintViewControllerTest, FieldTextsInBothLanguages) {
    struct Case {
        std::string language;
        std::optional<int> count;
        std::string error;
        std::string expected;
    };
    for (const Case& c :
         {Case{"en", std::nullopt, "",
               "Print view. F6: information panel and back. F2: interactive console."},
          Case{"en", 3, "",
               "Print view. Pages created: 3. F6: information panel and back. F2: interactive "
               "console."},
          Case{"en", std::nullopt, "boom",
               "Print view. Engraving error: boom. F6: information panel and back."},
          Case{"cs", std::nullopt, "",
               "Pohled pro tisk. F6: informační panel a zpět. F2: interaktivní konzole."},
          Case{"cs", 2, "",
               "Pohled pro tisk. Vytvořeno stran: 2. F6: informační panel a zpět. F2: "
               "interaktivní konzole."},
          Case{"cs", std::nullopt, "boom",
               "Pohled pro tisk. Chyba sazby: boom. F6: informační panel a zpět."}}) {
        context.t = Translator(c.language);
        // Called directly with a count and an error, so no typesetting run is needed to reach
        // these texts.
        EXPECT_EQ(print->control_text(c.count, c.error), c.expected) << c.language;
    }
}

TEST_F(PrintViewControllerTest, PrintingTypesetsThenOpensTheDialogOnceThePagesAreOnShow) {
    CommandRegistry registry;
    print->register_commands(registry);
    registry.find(MenuCommand::PRINT_SCORE)->run({});
    // The fixture starts in the notation view, so printing has to enter the print view first; that
    // switch starts the one run.
    EXPECT_EQ(switched, std::vector<ConsoleMode>{ConsoleMode::PRINT});
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].source, "{ c'4 }");
    // The pages control names the kind of page files it shows.
    EXPECT_EQ(runs[0].path, std::filesystem::path("preview") / "score.png");
    EXPECT_TRUE(print->typesetting());
    EXPECT_EQ(fields.back(), "Print view. Typesetting… Escape: cancel typesetting.");
    EXPECT_EQ(feedback.announcements.back(), (RecordingFeedback::Announcement{"Typesetting…", false}));

    // Two files make the count 2 in the field and in the speech. The print request survives this
    // step, because finished files are not yet pages on show.
    finish({.pages = {"score-1.png", "score-2.png"}, .error = std::nullopt});
    ASSERT_EQ(pages->shown_pages.size(), 1u);
    EXPECT_EQ(pages->shown_pages[0].size(), 2u);
    EXPECT_EQ(pages->language, "en");
    EXPECT_EQ(fields.back(), print->control_text(2));
    EXPECT_EQ(feedback.last(), "Pages created: 2. Preparing the system print dialog.");
    EXPECT_TRUE(print->pending_print());

    // Clears the request at once but only posts the opening of the dialog, so it does not open
    // from inside the control's own event.
    pages->events.loaded();
    EXPECT_FALSE(print->pending_print());
    EXPECT_EQ(printed, 0);  // not before the load event has been handled
    run_posted();
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(feedback.last(), "System print dialog opened.");
    // A later load (typeset again without printing) opens nothing.
    pages->events.loaded();
    run_posted();
    EXPECT_EQ(printed, 1);
}

TEST_F(PrintViewControllerTest, APartIsTypesetAloneAndAFailurePrintsNothing) {
    Score score = Score::blank();
    // The second staff is a copy of the first, so the name set next is what tells the two apart.
    score.staves.push_back(score.staves[0]);
    score.staves[1].name = "Cello";
    context.editor = std::make_unique<Editor>(score);
    // Already in the print view, so print_parts() can typeset without a switch.
    mode = ConsoleMode::PRINT;
    print->show(true);

    // Answers count from zero: 1 is the second staff, Cello.
    part_answers.push_back(1);
    print->print_parts();
    ASSERT_TRUE(print->part_score().has_value());
    EXPECT_EQ(print->part_score()->staves.size(), 1u);
    EXPECT_EQ(print->part_score()->staves[0].name, "Cello");
    ASSERT_EQ(runs.size(), 1u);
    // The source is exported from the part alone with the printing settings; the window's source
    // callback, which would give "{ c'4 }", is not used for a part.
    EXPECT_EQ(runs[0].source, export_lilypond(staff_part_score(score, 1), settings.printing));

    finish({.pages = {}, .error = "LilyPond failed"});
    // A failure must drop both the request and the part. A request left over would open the dialog
    // at the next loaded event, and a part left over would stand in for the whole score.
    EXPECT_FALSE(print->pending_print());
    EXPECT_FALSE(print->part_score().has_value());
    EXPECT_EQ(pages->errors, std::vector<std::string>{"LilyPond failed"});
    EXPECT_EQ(fields.back(), print->control_text(std::nullopt, "LilyPond failed"));
    // One sentence is spoken; the message field keeps the log after it.
    ASSERT_GE(feedback.announcements.size(), 2u);
    const std::string sentence = "Typesetting failed: LilyPond failed. Details: F6.";
    // Second from the end: the spoken sentence comes before the longer entry with the log.
    EXPECT_EQ(feedback.announcements.end()[-2],
              (RecordingFeedback::Announcement{sentence, true, true}));
    EXPECT_EQ(feedback.announcements.back(),
              (RecordingFeedback::Announcement{sentence + "\nLilyPond failed", false, false}));
    run_posted();
    EXPECT_EQ(printed, 0);

    // A cancelled choice typesets nothing and gives the console the focus.
    part_answers.push_back(std::nullopt);
    print->print_parts();
    // Still the single run from before, so the cancelled choice started none.
    EXPECT_EQ(runs.size(), 1u);
    EXPECT_EQ(feedback.focus_returns, 1);
    EXPECT_FALSE(print->pending_print());
}

TEST_F(PrintViewControllerTest, WithoutADocumentNothingIsTypeset) {
    context.document_loaded = false;
    print->print_score();
    // No answer is queued, so this also shows that a missing document is refused before the choice
    // of a part.
    print->print_parts();
    EXPECT_TRUE(runs.empty());
    EXPECT_TRUE(switched.empty());
    EXPECT_EQ(feedback.announcements.size(), 2u);
    EXPECT_EQ(feedback.last(), context.t("no_score_loaded"));
}

TEST_F(PrintViewControllerTest, CancellingStopsTheRunAndTheLateReportShowsNothing) {
    // With no run under way the result is false and nothing is said, so a caller can tell that
    // there was nothing to cancel.
    EXPECT_FALSE(print->cancel_typesetting());
    EXPECT_TRUE(feedback.announcements.empty());

    print->print_score();
    EXPECT_TRUE(print->cancel_typesetting());
    EXPECT_FALSE(print->typesetting());
    EXPECT_FALSE(print->pending_print());
    EXPECT_EQ(feedback.last(), "Typesetting cancelled.");
    // The field has its own text for a cancelled run, which offers F5 to start again.
    EXPECT_EQ(fields.back(),
              "Print view. Typesetting cancelled. F5: typeset again. F2: interactive console.");

    // Leaving the view gives a run up silently.
    print->print_score();
    // Taken after print_score() has spoken, so only announcements made by leave() could change the
    // count.
    const std::size_t said = feedback.announcements.size();
    print->leave();
    EXPECT_FALSE(print->typesetting());
    EXPECT_FALSE(print->pending_print());
    EXPECT_EQ(feedback.announcements.size(), said);
}

TEST_F(PrintViewControllerTest, KeysFromThePagesSwitchViewsOrTypesetAgain) {
    mode = ConsoleMode::PRINT;
    print->show(true);
    struct Case {
        std::string key;
        std::vector<ConsoleMode> switched;
        std::size_t runs;
        int focus_toggles;
    };
    // The numbers add up over the rows, as all keys go to the same controller. F7 does nothing, F6
    // moves the focus once, F5 starts one run without a switch since the print view is already
    // there, and F3 enters the braille view while run and focus counts stay at 1.
    for (const Case& c : {Case{"F7", {}, 0, 0}, Case{"F6", {}, 0, 1},
                          Case{"F5", {}, 1, 1},  // already there: typeset again
                          Case{"F3", {ConsoleMode::BRAILLE}, 1, 1}}) {
        pages->events.key(c.key);
        EXPECT_EQ(switched, c.switched) << c.key;
        EXPECT_EQ(runs.size(), c.runs) << c.key;
        EXPECT_EQ(focus_toggles, c.focus_toggles) << c.key;
    }
}

TEST_F(PrintViewControllerTest, TurningAndZoomingAreSpokenAndTheFieldFollowsTheLanguage) {
    print->show(true);
    // The pages control exists by now, so show() is enough to have it made; no typesetting is
    // needed.
    EXPECT_TRUE(pages->shown);
    pages->events.page_turned(2, 5);
    EXPECT_EQ(feedback.last(), "Page 2 of 5.");
    pages->events.zoomed(150);
    EXPECT_EQ(feedback.last(), "Zoom 150%.");

    // Only the translator is replaced. The next events must speak Czech at once, so the controller
    // may not keep sentences or a language from earlier.
    context.t = Translator("cs");
    pages->events.page_turned(1, 3);
    EXPECT_EQ(feedback.last(), "Strana 1 z 3.");
    pages->events.zoomed(75);
    EXPECT_EQ(feedback.last(), "Zvětšení 75 %.");
    // The field keeps its old text until it is written again, so a change of language needs this
    // call. Nothing was typeset, hence no page count in the result.
    print->refresh_field();
    EXPECT_EQ(fields.back(),
              "Pohled pro tisk. F6: informační panel a zpět. F2: interaktivní konzole.");
    print->show(false);
    EXPECT_FALSE(pages->shown);
}

}  // namespace
}  // namespace brevino
