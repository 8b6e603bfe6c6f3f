/*
 * Runs the preferences controller with its window replaced by callbacks, so a test decides whether
 * a dialog is accepted and can count what the controller asks for. Settings are written to a real
 * file in a directory of the test process, which lets tests look for the file or make writing
 * fail. Changing the SoundFont is the one path with a delay: the controller makes a new driver,
 * watches it from a timer the test ticks, and puts the old setting back when loading fails.
 */
#include "ui/controllers/preferences_controller.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "playback/synth_backend.h"
#include "recording_feedback.h"

namespace brevino {
namespace {

// A timer the test ticks by hand.
struct ManualTimer : IntervalTimer {
    // Kept after stop() as well; running alone tells whether the controller still wants ticks. The
    // interval is ignored because the test sets the pace.
    std::function<void()> tick;
    bool running = false;
    void start(std::chrono::milliseconds, std::function<void()> ticked) override {
        tick = std::move(ticked);
        running = true;
    }
    void stop() override { running = false; }
};

// The controller is declared last because window() captures this and its callbacks use the members
// above. Being destroyed first, it never outlives what those callbacks touch.
struct PreferencesControllerTest : testing::Test {
    // Carries the process id so that test programs running at once do not write or delete each
    // other's settings.
    std::filesystem::path directory =
        std::filesystem::temp_directory_path() / ("brevino-prefs-" + std::to_string(::getpid()));
    AppSettings settings;
    WindowContext context{settings, directory / "settings.json"};
    RecordingFeedback feedback;
    std::vector<PreferenceDialogKind> shown;
    bool accept = true;
    int shared_shown = 0;
    int languages = 0;
    // Only a view of the timer, which belongs to the controller; null until the controller has
    // asked for one.
    ManualTimer* timer = nullptr;
    // Filled only when the controller hands over a driver for use, so null means the sounds in use
    // were not replaced.
    std::unique_ptr<MidiPreview> used;
    PreferencesController preferences{context, feedback, window()};

    PreferencesControllerTest() {
        std::filesystem::create_directories(directory);
        context.t = Translator("en");
    }
    ~PreferencesControllerTest() override { std::filesystem::remove_all(directory); }

    PreferencesWindow window() {
        PreferencesWindow window;
        // Stands in for the dialogs. Only the sound dialog changes a setting, and it does so
        // before save runs, just as it would when a user confirms. By the time save is called the
        // old SoundFont is gone from settings, so the controller must have kept it from before the
        // dialog.
        window.edit = [this](PreferenceDialogKind kind, const std::function<void()>& save) {
            shown.push_back(kind);
            if (accept && kind == PreferenceDialogKind::SOUND) {
                settings.sound.soundfont = "broken.sf2";
            }
            // The save function may be empty, and calling an empty std::function throws.
            if (accept && save) {
                save();
            }
            return accept;
        };
        window.show_shared_settings = [this] { ++shared_shown; };
        window.language_changed = [this] { ++languages; };
        window.make_driver = [] {
            // A bank that cannot be opened: the driver ends up unavailable.
            return std::make_unique<MidiPreview>(
                []() -> std::unique_ptr<SynthBackend> { throw SynthesizerError("no such bank"); },
                "broken.sf2");
        };
        window.use_driver = [this](std::unique_ptr<MidiPreview> driver) {
            used = std::move(driver);
        };
        window.make_timer = [this] {
            auto made = std::make_unique<ManualTimer>();
            // The plain pointer is taken before ownership leaves with the return value.
            timer = made.get();
            return made;
        };
        return window;
    }
};

TEST_F(PreferencesControllerTest, AToggledPreviewIsSavedAndShownInEveryWindow) {
    const bool before = settings.sound.play_on_insert;
    // Takes a pointer to a member of SoundSettings, so one method serves the different on and off
    // settings.
    preferences.toggle_sound_setting(&SoundSettings::play_on_insert);
    EXPECT_EQ(settings.sound.play_on_insert, !before);
    EXPECT_TRUE(std::filesystem::exists(context.settings_path));
    EXPECT_EQ(shared_shown, 1);
    // A successful toggle is silent; the refreshed windows show it instead.
    EXPECT_TRUE(feedback.announcements.empty());
}

TEST_F(PreferencesControllerTest, TheKeyboardIsAnnouncedInItsOwnLanguage) {
    // The program speaks English here, yet the sentence must come in Czech: the language follows
    // the chosen keyboard, not context.t.
    preferences.apply_keyboard_setting("czech");
    EXPECT_EQ(settings.note_naming, "czech");
    EXPECT_EQ(feedback.last(), "Nastavena česká klaviatura C D E F G A H.");
    preferences.apply_keyboard_setting("english");
    EXPECT_EQ(feedback.last(), "English note keyboard A B C D E F G selected.");
    EXPECT_EQ(feedback.focus_returns, 2);
}

TEST_F(PreferencesControllerTest, ASettingsFileThatCannotBeWrittenIsAnnouncedWithTheChange) {
    // A file where the settings' folder should be.
    std::ofstream(directory / "file") << "in the way";
    // A path that leads through an ordinary file can be neither created nor opened, so saving
    // fails whatever rights the test runs with.
    context.settings_path = directory / "file" / "settings.json";
    preferences.change_language("cs");
    EXPECT_EQ(context.t.language(), "cs");
    EXPECT_EQ(languages, 1);
    // The change stays in force although it was not saved, and both facts are said in one
    // announcement. Two separate ones would leave only the notice in last(). The expected text is
    // built after the switch and is therefore Czech.
    EXPECT_EQ(feedback.last(), context.t("language_changed") + " " + context.unsaved_notice());
}

TEST_F(PreferencesControllerTest, ACancelledDialogChangesNothingButTheFocus) {
    accept = false;
    preferences.braille_settings();
    preferences.shortcut_settings();
    EXPECT_EQ(shown, (std::vector{PreferenceDialogKind::BRAILLE, PreferenceDialogKind::SHORTCUTS}));
    EXPECT_FALSE(std::filesystem::exists(context.settings_path));
    EXPECT_TRUE(feedback.announcements.empty());
    // One return of the focus for each of the two cancelled dialogs.
    EXPECT_EQ(feedback.focus_returns, 2);
}

TEST_F(PreferencesControllerTest, ASoundFontThatFailsToLoadKeepsThePreviousSetting) {
    struct Case {
        std::string language;
        std::string said;
    };
    // One language each, and the sounds in use go on.
    for (const Case& c :
         {Case{"en",
               "The SoundFont broken.sf2 could not be loaded (no such bank). The previous "
               "sounds stay in use."},
          Case{"cs", "SoundFont broken.sf2 se nepodařilo načíst. Dál se používají dosavadní "
                     "zvuky."}}) {
        SCOPED_TRACE(c.language);
        context.t = Translator(c.language);
        // Set again in each round, so the value checked at the end comes from this round's
        // restoring.
        settings.sound.soundfont = "old.sf2";
        preferences.sound_settings();
        ASSERT_NE(timer, nullptr);
        // Loading goes on after the dialog has closed; the result is known only once a tick has
        // noticed it.
        EXPECT_TRUE(preferences.soundfont_loading());
        // The driver fails on its own thread, so ticks are repeated with 10 ms between them, 500
        // at most, which bounds the wait to roughly five seconds.
        for (int tick = 0; tick < 500 && preferences.soundfont_loading(); ++tick) {
            timer->tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_FALSE(preferences.soundfont_loading());
        // Reads through the plain pointer, so the controller has to keep the timer object after
        // stopping it.
        EXPECT_FALSE(timer->running);
        EXPECT_EQ(settings.sound.soundfont, "old.sf2");
        EXPECT_EQ(used, nullptr);
        EXPECT_EQ(feedback.last(), c.said);
        // The failure arrives unasked while the user may be listening to something else, so it
        // must not cut off speech.
        EXPECT_FALSE(feedback.announcements.back().interrupt);
    }
}

}  // namespace
}  // namespace brevino
