// Playback from the window: the playback keys with their double presses,
// the cursor that follows the music through repeats and voltas, pausing and
// resuming, the tempo commands and previews through the mixer's settings.
#include <wx/menu.h>

#include <condition_variable>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "frame_test_fixture.h"
#include "ui/menu_tree.h"

namespace brevino {
namespace {

using namespace std::chrono_literals;

const KeyPress CTRL_F9{.code = WXK_F9, .ctrl = true};
const KeyPress SHIFT_F9{.code = WXK_F9, .shift = true};
const KeyPress ESCAPE{.code = WXK_ESCAPE};
const KeyPress CTRL_RIGHT{.code = WXK_RIGHT, .ctrl = true};

// A measure of one whole note of `step` in octave 4.
Measure whole_note_measure(int number, char step) {
    Measure measure;
    measure.number = number;
    measure.events = {Note(NoteFields{.pitches = {Pitch(step, 4)}, .duration = Duration::WHOLE})};
    return measure;
}

// Measures 1 to 4 with c, d, e, f: measure 2 ends a repeat under volta 1,
// measure 3 is volta 2, so they are heard 1, 2, 1, 3, 4.
Score repeat_score(int tempo) {
    std::vector<Measure> measures{whole_note_measure(1, 'c'), whole_note_measure(2, 'd'),
                                  whole_note_measure(3, 'e'), whole_note_measure(4, 'f')};
    measures[1].end_barline = "repeat_end";
    measures[1].volta_numbers = {1};
    measures[2].volta_numbers = {2};
    Score score;
    score.tempo_bpm = tempo;
    score.staves = {Staff(StaffFields{.voices = {Voice(1, CowVector<Measure>(measures))}})};
    return score;
}

// Lets note-ons through one at a time, so that the test, not the clock,
// decides how far the music has come. Opened fully when the test ends.
struct NoteGate {
    std::mutex mutex;
    std::condition_variable changed;
    int allowed = 0;
    int passed = 0;

    void allow(int count) {
        {
            const std::lock_guard lock(mutex);
            allowed = count;
        }
        changed.notify_all();
    }
    void wait_turn() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return passed < allowed; });
        ++passed;
    }
    int passed_count() {
        const std::lock_guard lock(mutex);
        return passed;
    }
};

struct GatedSynth : RecordingSynth {
    GatedSynth(KeysStruck& struck, std::shared_ptr<NoteGate> gate)
        : RecordingSynth(struck), gate(std::move(gate)) {}
    void note_on(int channel, int key, int velocity) override {
        gate->wait_turn();
        RecordingSynth::note_on(channel, key, velocity);
    }
    std::shared_ptr<NoteGate> gate;
};

class PlaybackControlTest : public MainFrameTest {
  protected:
    // Opens a window on `score` with the synthesizer ready.
    // Moving the cursor is silent, so that only playback strikes keys.
    void open_score(Score score, std::string language = "en") {
        settings.sound.play_on_navigation = false;
        open(std::move(language));
        frame->_set_document(std::move(score));
        testing::pump_events(20);
    }
    // Pumps until `done` holds, at most about five seconds.
    template <typename Condition>
    bool pump_until(Condition done) {
        for (int wait = 0; wait < 500 && !done(); ++wait) {
            testing::pump_events(10);
        }
        return done();
    }
    void run_menu(MenuCommand command) {
        wxCommandEvent event(wxEVT_MENU, MainFrame::menu_id(command));
        frame->GetEventHandler()->ProcessEvent(event);
    }
    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
};

TEST_F(PlaybackControlTest, SecondPressWithinTheWindowRestartsFromTheBeginning) {
    // Keys struck by two presses with the cursor in measure 2 (d4 = 62):
    // a quick second press plays from the start of the score (c4 = 60),
    // a later one is an ordinary press and plays from the cursor again.
    struct Case {
        KeyPress key;
        std::chrono::milliseconds gap;
        std::vector<int> keys;
    };
    for (const Case& c : {Case{CTRL_F9, 200ms, {62, 60}}, Case{CTRL_F9, 500ms, {62, 62}},
                          Case{SHIFT_F9, 440ms, {62, 60}}, Case{SHIFT_F9, 460ms, {62, 62}}}) {
        playback_clock = [this] { return now; };
        struck.keys.clear();
        open_score(repeat_score(20));  // a whole note lasts 12 s: one key per start
        press(CTRL_RIGHT);
        press(c.key);
        ASSERT_TRUE(pump_until([&] { return struck.taken().size() == 1; }))
            << message() << " " << frame->editor().cursor().measure;
        now += c.gap;
        press(c.key);
        ASSERT_TRUE(pump_until([&] { return struck.taken().size() == 2; }));
        EXPECT_EQ(struck.taken(), c.keys) << c.gap.count();
        frame->Destroy();
        testing::pump_events(20);
    }
}

TEST_F(PlaybackControlTest, CursorFollowsTheMeasuresInPerformanceOrderUntilTheEnd) {
    auto gate = std::make_shared<NoteGate>();
    synth_opener = [this, gate] { return std::make_unique<GatedSynth>(struck, gate); };
    open_score(repeat_score(400));
    press(CTRL_F9);
    EXPECT_EQ(message(), "Playing the complete score.");
    EXPECT_TRUE(frame->playback_active());
    std::vector<int> followed;
    for (int note = 1; note <= 5; ++note) {
        gate->allow(note);
        ASSERT_TRUE(pump_until([&] { return gate->passed_count() == note; }));
        const int previous = followed.empty() ? -1 : followed.back();
        pump_until([&] { return frame->editor().cursor().measure != previous; });
        followed.push_back(frame->editor().cursor().measure);
        EXPECT_EQ(frame->editor().cursor().insertion_index, 0);
    }
    EXPECT_EQ(followed, (std::vector<int>{0, 1, 0, 2, 3}));
    EXPECT_EQ(struck.taken(), (std::vector<int>{60, 62, 60, 64, 65}));
    // The natural end: no longer playing, and nothing to pause.
    EXPECT_TRUE(pump_until([&] { return !frame->playback_active(); }));
    run_menu(MenuCommand::PAUSE_PLAYBACK);
    EXPECT_EQ(message(), "Playback is not running.");
}

TEST_F(PlaybackControlTest, PauseResumeAndAFreshStartAfterTheCursorMoved) {
    playback_clock = [this] { return now; };
    open_score(repeat_score(20));  // 12 s per measure: nothing moves on by itself
    press(CTRL_RIGHT);             // measure 2, heard before the repeat goes back
    press(CTRL_F9);
    ASSERT_TRUE(pump_until([&] { return struck.taken().size() == 1; }));
    EXPECT_EQ(struck.taken(), std::vector<int>{62}) << message();
    // Keys keep working while the music plays.
    press({.code = WXK_RIGHT});
    EXPECT_NE(message(), "Playing the complete score.");
    EXPECT_EQ(frame->editor().cursor().insertion_index, 1);

    now += 1s;
    press(ESCAPE);
    EXPECT_FALSE(frame->playback_active());
    EXPECT_EQ(frame->editor().cursor().measure, 1);
    EXPECT_EQ(frame->editor().cursor().insertion_index, 0);
    EXPECT_TRUE(message().starts_with("Playback paused. ")) << message();
    EXPECT_TRUE(message().ends_with(". Press Ctrl+F9 to continue.")) << message();

    // Same place: the paused note sounds again for what was left of it.
    now += 1s;
    press(CTRL_F9);
    EXPECT_EQ(message(), "Playback resumed from the paused position.");
    ASSERT_TRUE(pump_until([&] { return struck.taken().size() == 2; }));
    EXPECT_EQ(struck.taken().back(), 62);

    // Moved: a fresh start from the new place.
    now += 1s;
    press(ESCAPE);
    press(CTRL_RIGHT);
    now += 1s;
    press(CTRL_F9);
    EXPECT_EQ(message(), "Playing the complete score.");
    ASSERT_TRUE(pump_until([&] { return struck.taken().size() == 3; }));
    EXPECT_EQ(struck.taken().back(), 64);

    // Closing the score ends its playback.
    press({.code = 'W', .ctrl = true});
    EXPECT_FALSE(frame->playback_active());
    EXPECT_FALSE(frame->document_loaded());
}

TEST_F(PlaybackControlTest, CommandsSayWhatTheyPlayInBothLanguages) {
    struct Case {
        std::string language;
        MenuCommand command;
        std::string said;
    };
    for (const Case& c :
         {Case{"en", MenuCommand::PLAY_STAFF, "Playing staff 1, instrument unnamed1."},
          Case{"cs", MenuCommand::PLAY_STAFF, "Přehrávání osnovy 1, nástroj unnamed1."},
          Case{"en", MenuCommand::PLAY_VOICE, "Playing voice 1, staff 1."},
          Case{"en", MenuCommand::PLAY_MEASURE, "Playing measure 1."},
          Case{"cs", MenuCommand::PLAY_MEASURE, "Přehrávání taktu 1."},
          Case{"en", MenuCommand::PLAY_ARPEGGIO, "Playing the position as an arpeggio."},
          Case{"en", MenuCommand::PAUSE_PLAYBACK, "Playback is not running."},
          Case{"cs", MenuCommand::PAUSE_PLAYBACK, "Přehrávání právě neprobíhá."}}) {
        open_score(repeat_score(20), c.language);
        run_menu(c.command);
        EXPECT_EQ(message(), c.said);
        frame->Destroy();
        testing::pump_events(20);
    }
}

TEST_F(PlaybackControlTest, ArpeggioAfterTheLastEventPlaysThatChordAndEmptyRangesSaySo) {
    open_score(repeat_score(20));
    press({.code = WXK_END});  // after the whole note of measure 1
    run_menu(MenuCommand::PLAY_ARPEGGIO);
    EXPECT_EQ(message(), "Playing the position as an arpeggio.");
    ASSERT_TRUE(pump_until([&] { return !struck.taken().empty(); }));
    EXPECT_EQ(struck.taken().front(), 60);

    open_score(Score::blank(), "cs");
    run_menu(MenuCommand::PLAY_ARPEGGIO);
    EXPECT_EQ(message(), "Na této pozici nejsou žádné tóny.");
    run_menu(MenuCommand::PLAY_ALL);
    EXPECT_EQ(message(), "Ve zvoleném rozsahu nejsou žádné tóny.");
}

TEST_F(PlaybackControlTest, TempoCommandsCheckTheAnswerAndUndoInOneStep) {
    struct Case {
        std::string language;
        MenuCommand command;
        std::optional<std::string> answer;
        int tempo;
        std::string said;
    };
    const std::string refused_en = "Tempo must be between 20 and 400 BPM.";
    for (const Case& c : {
             Case{"en", MenuCommand::PLAYBACK_TEMPO, " 120 ", 120, "Tempo 120 BPM."},
             Case{"en", MenuCommand::INSERT_TEMPO, "400", 400, "Tempo 400 BPM."},
             Case{"cs", MenuCommand::PLAYBACK_TEMPO, "20", 20, "Tempo 20 BPM."},
             Case{"en", MenuCommand::PLAYBACK_TEMPO, "19", 90, refused_en},
             Case{"en", MenuCommand::PLAYBACK_TEMPO, "abc", 90, refused_en},
             Case{"en", MenuCommand::PLAYBACK_TEMPO, "12.5", 90, refused_en},
             Case{"cs", MenuCommand::INSERT_TEMPO, "401", 90, "Tempo musí být mezi 20 a 400 BPM."},
             Case{"en", MenuCommand::PLAYBACK_TEMPO, std::nullopt, 90, ""},
         }) {
        open_score(repeat_score(90), c.language);
        frame->announce("");
        prompts->text_answers.push_back(c.answer);
        run_menu(c.command);
        EXPECT_EQ(frame->editor().score().tempo_bpm, c.tempo) << c.answer.value_or("cancel");
        EXPECT_EQ(message(), c.said);
        EXPECT_EQ(frame->modified(), c.tempo != 90);
        EXPECT_EQ(prompts->text_entries.back().back(), "90");
        if (c.tempo != 90) {
            press({.code = 'Z', .ctrl = true});
            EXPECT_EQ(frame->editor().score().tempo_bpm, 90);
        }
        frame->Destroy();
        testing::pump_events(20);
    }
    // The two commands differ only in their texts.
    const std::vector<std::string> playback_texts{"Playback tempo…",
                                                  "Enter playback tempo in BPM (20 to 400):", "90"};
    EXPECT_EQ(prompts->text_entries[0], playback_texts);
    EXPECT_EQ(prompts->text_entries[1],
              (std::vector<std::string>{"Tempo marking", "Tempo in BPM:", "90"}));
    EXPECT_EQ(prompts->text_entries[2],
              (std::vector<std::string>{"Tempo přehrávání…",
                                        "Zadejte tempo přehrávání v BPM (20 až 400):", "90"}));
}

TEST_F(PlaybackControlTest, CtrlTOpensThePlaybackTempoAndOneUndoRestoresIt) {
    open_score(repeat_score(90));
    prompts->text_answers.push_back("150");
    press({.code = 'T', .ctrl = true});
    EXPECT_EQ(frame->editor().score().tempo_bpm, 150);
    EXPECT_EQ(message(), "Tempo 150 BPM.");
    press({.code = 'Z', .ctrl = true});
    EXPECT_EQ(frame->editor().score().tempo_bpm, 90);
}

TEST_F(PlaybackControlTest, StartWaitsForTheSoundFontAndFailuresSayWhy) {
    // A synthesizer that takes its time to load: the command returns at
    // once and the music starts when it is ready.
    auto loaded = std::make_shared<std::promise<void>>();
    std::shared_future<void> ready = loaded->get_future().share();
    synth_opener = [this, ready] {
        ready.wait();
        return std::make_unique<RecordingSynth>(struck);
    };
    open_score(repeat_score(20));
    press(CTRL_F9);
    EXPECT_EQ(message(), "Playback is not ready yet; it starts as soon as the sounds are loaded.");
    EXPECT_TRUE(struck.taken().empty());
    loaded->set_value();
    ASSERT_TRUE(pump_until([&] { return !struck.taken().empty(); }));
    EXPECT_EQ(message(), "Playing the complete score.");
    press(ESCAPE);
    frame->Destroy();
    testing::pump_events(20);

    synth_opener = []() -> std::unique_ptr<SynthBackend> {
        throw SynthesizerError("Audio output could not be opened", SynthFailure::no_audio_output);
    };
    for (const auto& [language, said] :
         {std::pair<std::string, std::string>{
              "en", "Playback could not start: Audio output could not be opened"},
          {"cs", "Přehrávání nelze spustit: nepodařilo se otevřít žádný zvukový výstup"}}) {
        open_score(repeat_score(20), language);
        press(CTRL_F9);
        // Said at once, or as soon as the failure is known.
        EXPECT_TRUE(pump_until([&, &said = said] { return message() == said; })) << message();
        EXPECT_FALSE(frame->playback_active());
        frame->Destroy();
        testing::pump_events(20);
    }
}

TEST_F(PlaybackControlTest, PreviewsHonourMuteSoloTranspositionAndTheMixer) {
    // Keys heard when c4 is entered on the first of two staves.
    struct Case {
        StaffFields first;
        bool second_solo;
        std::vector<int> keys;
    };
    for (const Case& c : {
             Case{{}, false, {60}},
             Case{{.muted = true}, false, {}},
             Case{{}, true, {}},
             Case{{.solo = true}, true, {60}},
             Case{{.transposition = -2}, false, {58}},
             Case{{.transposition = -2, .volume = 80}, false, {58}},
             Case{{.percussion = true}, false, {36}},
         }) {
        struck.keys.clear();
        Score score = Score::blank();
        StaffFields first = c.first;
        first.voices = score.staves[0].voices;
        StaffFields second{.number = 2, .voices = score.staves[0].voices, .solo = c.second_solo};
        score.staves = {Staff(first), Staff(second)};
        open_score(std::move(score));
        press({.code = 'C'});
        pump_until([&] { return !struck.taken().empty(); });
        testing::pump_events(50);
        EXPECT_EQ(struck.taken(), c.keys);
        frame->Destroy();
        testing::pump_events(20);
    }
}

}  // namespace
}  // namespace brevino
