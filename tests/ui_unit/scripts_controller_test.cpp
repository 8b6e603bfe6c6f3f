/*
 * Drives a ScriptsController without a window: a chooser that gives queued answers, a work queue
 * in place of the interface thread and a counter of document changes take the window's place. Work
 * the controller posts stays in the queue until the test runs it, so the test can look at the
 * state between a choice, the start of a script and its end. The scripts are real Lua files in a
 * folder of the test process, and what they did is read from the context's editor and the recorded
 * feedback.
 */
#include "ui/controllers/scripts_controller.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "recording_feedback.h"

namespace brevino {
namespace {

// The interface thread as the test drives it: work posted from any thread
// waits here until the test runs it.
class PostedWork {
  public:
    // The worker may post while the test sits in `run_next`, so the queue is touched only under
    // the lock and the waiter is woken after the push.
    void post(std::function<void()> work) {
        const std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
        posted_.notify_all();
    }
    // Runs the next posted work, waiting for it when none is there yet.
    void run_next() {
        // A `unique_lock`, because the wait has to release the mutex and the lock is given up by
        // hand further down.
        std::unique_lock lock(mutex_);
        // The predicate lets work posted earlier through at once and sends a spurious wake-up back
        // to waiting. There is no time limit, so call this only when work is due.
        posted_.wait(lock, [this] { return !queue_.empty(); });
        std::function<void()> work = std::move(queue_.front());
        queue_.pop_front();
        // The work runs unlocked, since it may post more work itself, and locking the same mutex
        // again on this thread would deadlock.
        lock.unlock();
        work();
    }
    bool empty() {
        const std::lock_guard lock(mutex_);
        return queue_.empty();
    }

  private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> queue_;
};

// The order of the members matters: `scripts` is built from the context, the feedback and
// callbacks that use the members above it, so it stands last and is destroyed first.
struct ScriptsControllerTest : testing::Test {
    // The process id keeps test programs running side by side out of each other's folder.
    std::filesystem::path directory =
        std::filesystem::temp_directory_path() / ("brevino-scripts-" + std::to_string(::getpid()));
    AppSettings settings;
    WindowContext context{settings, directory / "settings.json"};
    RecordingFeedback feedback;
    PostedWork posted;
    // One answer is taken for each question. It must be queued beforehand, because `front()` on an
    // empty vector is undefined.
    std::vector<std::optional<int>> answers;
    // Each question is kept flat: caption, prompt, then the labels offered.
    std::vector<std::vector<std::string>> asked;
    int document_changes = 0;
    ScriptsController scripts{
        context, feedback,
        ScriptsWindow{[this](const std::string& caption, const std::string& prompt,
                             const std::vector<std::string>& labels) {
                          std::vector<std::string> question{caption, prompt};
                          question.insert(question.end(), labels.begin(), labels.end());
                          asked.push_back(question);
                          const std::optional<int> answer = answers.front();
                          answers.erase(answers.begin());
                          return answer;
                      },
                      [this](std::function<void()> work) { posted.post(std::move(work)); },
                      [this] { ++document_changes; }},
        directory / "scripts"};

    ScriptsControllerTest() { context.t = Translator("en"); }
    ~ScriptsControllerTest() override {
        // The wait comes before the removal; the other way round, a script still at work could
        // lose its folder.
        scripts.wait();
        std::filesystem::remove_all(directory);
    }
    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // a script can be read from it.
    void write(const std::string& name, const std::string& source) {
        std::filesystem::create_directories(directory / "scripts");
        std::ofstream(directory / "scripts" / name) << source;
    }
};

TEST_F(ScriptsControllerTest, TheChosenScriptRunsOnTheWorkerAndFinishesOnTheInterfaceThread) {
    write("a.lua",
          "-- Title: Two notes\neditor:insert_pitch('c')\nannounce('one'); announce('two')\n");
    context.document_loaded = true;
    answers.push_back(0);
    scripts.choose_script();
    EXPECT_EQ(asked.back(),
              (std::vector<std::string>{"User scripts", "Select a script:", "Two notes"}));
    EXPECT_EQ(feedback.focus_returns, 1);
    EXPECT_FALSE(scripts.running());  // it starts once the choice is gone

    posted.run_next();
    EXPECT_TRUE(scripts.running());
    EXPECT_EQ(feedback.last(), "Script running. Press Escape to stop it.");
    posted.run_next();  // the worker's end
    EXPECT_FALSE(scripts.running());
    EXPECT_TRUE(context.modified);
    EXPECT_EQ(document_changes, 1);
    EXPECT_EQ(feedback.renders, 1);
    // Fatal on purpose: with fewer than two announcements, `end() - 2` below would point before
    // the start.
    ASSERT_GE(feedback.announcements.size(), 2U);
    const std::vector<RecordingFeedback::Announcement> last_two(feedback.announcements.end() - 2,
                                                                feedback.announcements.end());
    // The script's first message interrupts speech and the second does not, so "two" does not cut
    // off "one".
    EXPECT_EQ(last_two, (std::vector<RecordingFeedback::Announcement>{{"one", true, true},
                                                                      {"two", false, true}}));
    EXPECT_EQ(context.editor->voice().measures.front().events.size(), 1U);
}

TEST_F(ScriptsControllerTest, WithoutADocumentOrScriptsItSaysSoAndRunsNothing) {
    scripts.choose_script();
    EXPECT_EQ(feedback.last(), context.t("no_score_loaded"));
    context.document_loaded = true;
    // With a document now loaded, the refusal comes from there being no earlier script to repeat.
    scripts.repeat_script();
    EXPECT_EQ(feedback.last(), "No script has been run yet.");
    scripts.choose_script();
    EXPECT_EQ(feedback.last(), "There are no scripts in: " + (directory / "scripts").string());
    // This test wrote no file, so the folder exists only because the controller made it.
    EXPECT_TRUE(std::filesystem::is_directory(directory / "scripts"));
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(posted.empty());
}

TEST_F(ScriptsControllerTest, AFailedScriptIsAnnouncedAndLeavesTheDocumentUnchanged) {
    write("broken.lua", "editor:insert_pitch('c')\nerror('no more')\n");
    context.document_loaded = true;
    scripts.run(directory / "scripts" / "broken.lua");
    // The first run ends only when its posted work is run, so this call meets a running script
    // however quick the worker is.
    scripts.run(directory / "scripts" / "broken.lua");  // one at a time
    EXPECT_EQ(feedback.last(), "Script running. Press Escape to stop it.");
    posted.run_next();
    EXPECT_EQ(feedback.last(), "broken.lua: ScriptError: broken.lua:2: no more");
    EXPECT_FALSE(context.modified);
    EXPECT_EQ(feedback.renders, 0);
    EXPECT_TRUE(context.editor->voice().measures.front().events.empty());
}

}  // namespace
}  // namespace brevino
