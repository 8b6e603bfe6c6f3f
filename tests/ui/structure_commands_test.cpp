// The score structure commands as the user reaches them: each changes the
// score in one undo step and says what it did in Czech and English; a
// refused change is announced and changes nothing; a cancelled question
// changes nothing and says nothing.
#include <gtest/gtest.h>
#include <wx/spinctrl.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/announcer/spoken_text.h"
#include "dialog_test_support.h"
#include "frame_test_fixture.h"
#include "ui/dialogs/staff_notation_dialog.h"
#include "ui/dialogs/staff_setup_dialog.h"
#include "ui/dialogs/voice_insert_dialog.h"

namespace brevino {
namespace {

using enum MenuCommand;

// Checks the structure commands from tables of cases, each giving a key or menu command and the
// scripted answers to its questions. For a case the tests bring the score into its starting state,
// note the undo depth, copy the score, queue the answers, fire the command and compare. Answers
// have to be queued first, because a question is asked and answered inside the call that fires the
// command. A change must add one undo step and be taken back by one undo, while a refusal or a
// cancelled question leaves score and history as they were. Shorter tests at the end cover the
// staff menu and a window without a score.
const KeyPress SELECT_ALL_KEY{.code = 'A', .ctrl = true};

// Closes the dialog with Escape, as the user would, and passes on the return code the dialog
// recorded. It has the signature of a DialogAnswer, so it can be queued as it is.
int cancel_dialog(AccessibleDialog& dialog) {
    press_in(dialog, ESCAPE);
    return dialog.GetReturnCode();
}

// What the user answers to the question a command asks.
struct Answer {
    // An index for a single list question. Left empty, no list answer is queued at all, which is
    // different from a cancelled list.
    std::optional<int> choice{};
    // Answers for list questions in the order asked; an empty element inside the vector stands for
    // a cancelled list.
    std::vector<std::optional<int>> choices{};
    std::optional<std::string> text{};
    // An empty function means the command opens no dialog.
    DialogAnswer dialog{};
    bool cancelled = false;
};

// The index counts the offered items from 0.
Answer chosen(int index) {
    return {.choice = index};
}
Answer typed(std::string text) {
    return {.text = std::move(text)};
}
// Without an argument the dialog is accepted as it opens. An act that is passed in must finish the
// dialog itself and return its result, since nothing here calls confirm after it.
Answer confirmed(DialogAnswer act = {}) {
    return {.dialog = act ? std::move(act) : DialogAnswer(confirm)};
}

// The using declarations make these fixture members public here, so the prepare lambdas and the
// free helpers, which get the fixture by reference, can reach them.
class StructureCommandsTest : public MainFrameTest {
  public:
    using MainFrameTest::dialogs;
    using MainFrameTest::frame;
    using MainFrameTest::new_score;
    using MainFrameTest::press;

    // A blank score holding the quarters c, d and e.
    void open_with_notes(const std::string& language) {
        open(language);
        new_score();
        // Three quarters leave a 4/4 measure one quarter short and the cursor behind the e, still
        // in measure 1. The commands in the tables below start from there.
        for (const int letter : {'C', 'D', 'E'}) {
            press({.code = letter});
        }
    }
    // Sorts an answer into the queues its questions read from. A default Answer queues nothing,
    // which suits commands that ask nothing, and one answer can fill two queues: choice 6 with the
    // text "7/8" serves a list question followed by a text question.
    void give(const Answer& answer) {
        if (answer.choice) {
            prompts->choice_answers.push_back(answer.choice);
        }
        for (const std::optional<int>& choice : answer.choices) {
            prompts->choice_answers.push_back(choice);
        }
        if (answer.text) {
            prompts->text_answers.push_back(answer.text);
        }
        if (answer.dialog) {
            dialogs->answers.push_back(answer.dialog);
        }
    }
    void close_frame() {
        frame->Destroy();
        testing::pump_events(20);
    }
    // A reference to the live score; the tests copy it into before so that later changes do not
    // alter the copy.
    const Score& score() const { return frame->editor().score(); }
};

// How a command is reached: a key, or a menu command with its argument.
struct Reach {
    // A key code of 0 means no key is given and the menu command is used instead.
    KeyPress key{};
    MenuCommand command = MenuCommand::NONE;
    std::string argument{};
};

// The key wins when both are set. The frame is passed in because the menu command runs on it
// directly, without going through key handling.
void reach(StructureCommandsTest& test, MainFrame* frame, const Reach& how) {
    if (how.key.code != 0) {
        test.press(how.key);
    } else {
        frame->_run_menu_command(how.command, how.argument);
    }
}

struct ChangeCase {
    // Goes into the trace together with the language, so a failure inside the loops says which
    // case it came from.
    std::string name;
    // Brings the score into the state the case starts from.
    std::function<void(StructureCommandsTest&)> prepare;
    Reach reach;
    Answer answer;
    // Looks at the editor after the command and before the undo.
    std::function<void(const Editor&)> check;
    // An empty text means the wording is not compared; the test then just asks that some message
    // was given.
    std::string english;
    std::string czech;
    // Commands whose result changes the window title.
    bool title = false;
};

// Leaves two staves with the cursor in the new, empty one at index 1, so the commands that follow
// act on that staff and not on the one with the notes.
void insert_second_staff(StructureCommandsTest& test) {
    test.dialogs->answers.push_back(confirm);
    test.frame->_run_menu_command(INSERT_STAFF);
}

void select_everything(StructureCommandsTest& test) {
    test.press(SELECT_ALL_KEY);
}

// Leaves the cursor in the added measure, which is why the delete case expects "Measure 2
// deleted."
void add_measure(StructureCommandsTest& test) {
    test.frame->_run_menu_command(INSERT_MEASURE_AFTER);
}

// Fixed to the first staff, voice and measure wherever the cursor is.
const Measure& first_measure(const Editor& editor) {
    return editor.score().staves[0].voices[0].measures[0];
}

// The clef and key in force at the cursor's measure: the cursor stands
// behind the music, so they change at the measure's start.
std::string clef_here(const Editor& editor) {
    // A change written in the measure takes precedence; without one the staff's own clef applies.
    // Changes in earlier measures are not looked up, so this suits the one-measure scores used
    // here.
    return editor.measure().clef_change.value_or(editor.staff().clef);
}
// Sharps are positive and flats negative: 2 is two sharps, -3 is three flats. A change to 0 is
// still a value and overrides the staff, which the case with no key relies on.
int key_here(const Editor& editor) {
    return editor.measure().key_signature_change.value_or(editor.staff().key_signature);
}

TEST_F(StructureCommandsTest, EachCommandChangesTheScoreInOneStepAndSaysSo) {
    const auto nothing = [](StructureCommandsTest&) {};
    // Most cases need no preparation. Those that remove or move something first add a second
    // staff, voice or measure, because the last one of its kind is refused.
    const std::vector<ChangeCase> cases = {
        {"staff name",
         nothing,
         {.command = STAFF_NAME},
         typed("Flauto"),
         [](const Editor& e) { EXPECT_EQ(e.staff().name, "Flauto"); },
         "Staff 1, instrument Flauto.",
         "Osnova 1, nástroj Flauto."},
        {"staff notation",
         nothing,
         {.command = STAFF_NOTATION},
         confirmed([](AccessibleDialog& d) {
             // The dialog is known by its base type here, so the cast reaches its fields; a
             // different dialog would make the reference cast throw and fail the case.
             dynamic_cast<StaffNotationDialog&>(d).transposition_field()->SetValue(-2);
             return confirm(d);
         }),
         [](const Editor& e) { EXPECT_EQ(e.staff().transposition, -2); },
         "Staff notation set. Transposition -2, standard notation.",
         "Notace osnovy nastavena. Transpozice -2, standardní notace."},
        {"instrument",
         nothing,
         {.command = SET_INSTRUMENT, .argument = "40"},
         {},
         [](const Editor& e) { EXPECT_EQ(e.staff().midi_program, 40); },
         "Instrument Violin selected.",
         "Nastaven nástroj Housle."},
        {"insert staff",
         nothing,
         {.key = {.code = WXK_F4, .shift = true}},
         confirmed(),
         [](const Editor& e) {
             // The score goes from one staff to two and the cursor follows into the new one, index
             // 1, which the message counts as staff 2.
             EXPECT_EQ(e.score().staves.size(), 2U);
             EXPECT_EQ(e.cursor().staff, 1);
         },
         "Inserted staff 2, instrument Acoustic Grand Piano.",
         "Vložena osnova 2, nástroj Akustický klavír."},
        {"insert voice",
         nothing,
         {.key = {.code = WXK_F5, .shift = true}},
         confirmed(),
         [](const Editor& e) { EXPECT_EQ(e.staff().voices.size(), 2U); },
         "Inserted voice 2.",
         "Vložen hlas 2."},
        {"move staff",
         insert_second_staff,
         {.command = MOVE_STAFF_UP},
         {},
         [](const Editor& e) {
             // The new, empty staff now comes first, with the cursor.
             EXPECT_EQ(e.cursor().staff, 0);
             // Tells the staves apart: the staff with c, d and e has events in its first measure,
             // so an empty one at index 0 proves the swap.
             EXPECT_TRUE(e.score().staves[0].voices[0].measures[0].events.empty());
         },
         "Staff moved to position 1.",
         "Osnova přesunuta na pozici 1.",
         true},
        {"remove staff",
         insert_second_staff,
         {.command = REMOVE_STAFF},
         {},
         [](const Editor& e) { EXPECT_EQ(e.score().staves.size(), 1U); },
         "Staff Acoustic Grand Piano removed.",
         "Osnova Akustický klavír odebrána.",
         true},
        {"remove voice",
         [](StructureCommandsTest& t) {
             // The voice dialog needs its own answer, used up during preparation, so it does not
             // mix with the answer the case queues later.
             t.dialogs->answers.push_back(confirm);
             t.frame->_run_menu_command(INSERT_VOICE);
         },
         {.command = REMOVE_VOICE},
         {},
         [](const Editor& e) { EXPECT_EQ(e.staff().voices.size(), 1U); },
         "Voice 2 removed.",
         "Hlas 2 odebrán.",
         true},
        {"clef item",
         nothing,
         {.command = SET_CLEF, .argument = "bass"},
         {},
         [](const Editor& e) { EXPECT_EQ(clef_here(e), "bass"); },
         "Set bass clef.",
         "Nastaven basový klíč."},
        {"clef choice",
         nothing,
         {.key = {.code = WXK_F6, .shift = true}},
         chosen(2),
         [](const Editor& e) { EXPECT_EQ(clef_here(e), "alto"); },
         "Set alto clef.",
         "Nastaven altový klíč."},
        {"key item",
         nothing,
         {.command = SET_KEY_SIGNATURE, .argument = "2"},
         {},
         [](const Editor& e) { EXPECT_EQ(key_here(e), 2); },
         "key signature 2 sharps",
         "předznamenání 2 křížků"},
        {"key choice",
         nothing,
         {.key = {.code = WXK_F7, .shift = true}},
         chosen(4),
         [](const Editor& e) { EXPECT_EQ(key_here(e), -3); },
         "key signature 3 flats",
         "předznamenání 3 béček"},
        {"no key",
         nothing,
         {.command = SET_KEY_SIGNATURE, .argument = "0"},
         {},
         [](const Editor& e) { EXPECT_EQ(key_here(e), 0); },
         "key signature 0, no sharps or flats",
         "předznamenání 0, bez křížků a béček"},
        {"time item",
         nothing,
         {.command = SET_TIME_SIGNATURE, .argument = "3/4"},
         {},
         [](const Editor& e) { EXPECT_EQ(first_measure(e).numerator, 3); },
         "Set time signature 3/4.",
         "Nastaven takt 3/4."},
        {"time choice",
         nothing,
         {.key = {.code = WXK_F8, .shift = true}},
         chosen(5),
         [](const Editor& e) { EXPECT_EQ(first_measure(e).denominator, 8); },
         "Set time signature 12/8.",
         "Nastaven takt 12/8."},
        {"custom time from the choice",
         nothing,
         {.key = {.code = WXK_F8, .shift = true}},
         {.choice = 6, .text = "7/8"},
         [](const Editor& e) { EXPECT_EQ(first_measure(e).numerator, 7); },
         "Set time signature 7/8.",
         "Nastaven takt 7/8."},
        {"barline",
         nothing,
         {.command = SET_BARLINE, .argument = "repeat_end"},
         {},
         [](const Editor& e) { EXPECT_EQ(first_measure(e).end_barline, "repeat_end"); },
         "",
         ""},
        {"pickup",
         nothing,
         {.command = PICKUP},
         typed(" 3/4 "),
         [](const Editor& e) { EXPECT_EQ(first_measure(e).capacity(), Fraction(3, 4)); },
         "Pickup set to 3/4.",
         "Nastaveno předtaktí 3/4."},
        {"volta",
         nothing,
         {.command = VOLTA},
         typed("1, 2,,"),
         [](const Editor& e) {
             // The spaces and the empty items after the commas are dropped, so "1, 2,," is stored
             // as 1 and 2, while the message repeats the text as typed.
             EXPECT_EQ(e.measure().volta_numbers, (std::vector<int>{1, 2}));
         },
         "Volta 1, 2,, set.",
         "Nastavena volta 1, 2,,."},
        {"navigation marker",
         nothing,
         {.command = NAVIGATION},
         chosen(1),
         [](const Editor& e) { EXPECT_EQ(e.measure().navigation_marker, "segno"); },
         "Set segno.",
         "Nastaveno segno."},
        {"navigation jump",
         nothing,
         {.command = NAVIGATION},
         chosen(5),
         [](const Editor& e) { EXPECT_EQ(e.measure().navigation_jump, "dc_al_fine"); },
         "Set D.C. al Fine.",
         "Nastaveno D.C. al Fine."},
        {"insert measure",
         nothing,
         {.command = INSERT_MEASURE_BEFORE},
         {},
         [](const Editor& e) { EXPECT_EQ(e.voice().measures.size(), 2U); },
         "Measure 1 inserted.",
         "Vložen takt 1.",
         true},
        {"delete measure",
         add_measure,
         {.command = DELETE_MEASURE},
         {},
         [](const Editor& e) { EXPECT_EQ(e.voice().measures.size(), 1U); },
         "Measure 2 deleted.",
         "Takt 2 smazán.",
         true},
        {"transpose",
         select_everything,
         {.command = TRANSPOSE_SELECTION},
         typed("2"),
         [](const Editor& e) {
             // The first note was c4 and two semitones up is d4. The message counts the three
             // selected notes.
             EXPECT_EQ(e.voice().measures[0].events[0].note().pitches[0], Pitch('d', 4));
         },
         "Notes transposed: 3, semitones: 2.",
         "Transponováno not: 3, o půltónů: 2.",
         true},
    };
    for (const std::string language : {"en", "cs"}) {
        for (const ChangeCase& c : cases) {
            SCOPED_TRACE(c.name + " " + language);
            // Every case gets a window and score of its own, so no change carries over into the
            // next case.
            open_with_notes(language);
            // Runs before the depth and the copy are taken: its own undo steps must not count, and
            // the undo at the end must return to the prepared score.
            c.prepare(*this);
            const std::size_t depth = frame->editor().undo_depth();
            const Score before = score();
            give(c.answer);
            reach(*this, frame, c.reach);
            // Empty queues prove that the command asked each question it was given an answer for.
            // A leftover answer would mean a question was skipped.
            EXPECT_TRUE(prompts->choice_answers.empty());
            EXPECT_TRUE(prompts->text_answers.empty());
            EXPECT_TRUE(dialogs->answers.empty());
            c.check(frame->editor());
            EXPECT_EQ(frame->editor().undo_depth(), depth + 1);
            EXPECT_TRUE(frame->modified());
            // Picks the text by language; the check itself is shared, since the change to the
            // score does not depend on it.
            const std::string expected = language == "cs" ? c.czech : c.english;
            if (expected.empty()) {
                EXPECT_FALSE(message().empty());
            } else {
                EXPECT_EQ(message(), expected);
                // Speech hears the figures in words.
                EXPECT_EQ(speech.spoken.back(), spoken_text(expected, language));
            }
            if (c.title) {
                // The asterisk in the title marks unsaved changes. It is looked for just in the
                // cases flagged for it.
                EXPECT_NE(title().find('*'), std::string::npos);
            }
            // One undo step takes the whole change back.
            frame->_run_menu_command(UNDO);
            // Compares the whole score, so a part of the change left outside the undo step would
            // show up here.
            EXPECT_EQ(score(), before);
            close_frame();
        }
    }
}

// Has no check function or title flag, as the outcome is the same for each refusal: an equal
// score, an equal depth and the given message.
struct RefusalCase {
    std::string name;
    std::function<void(StructureCommandsTest&)> prepare;
    Reach reach;
    Answer answer;
    std::string english;
    std::string czech;
};

TEST_F(StructureCommandsTest, TheKeyChoiceNamesKeysAsMusiciansDo) {
    open("cs");
    new_score();
    // The list runs from seven flats to seven sharps, so the key is the index minus 7: index 8
    // gives 1, one sharp.
    prompts->choice_answers.push_back(8);
    press({.code = WXK_F7, .shift = true});
    ASSERT_FALSE(prompts->choices.empty());
    const std::vector<std::string>& shown = prompts->choices.back();
    // Stops the test if the list is shorter, since the checks below index into it. Fifteen keys
    // are seven flats, none and seven sharps, behind two leading entries.
    ASSERT_EQ(shown.size(), 2u + 15u);  // caption, prompt, the keys
    EXPECT_EQ(shown[2], "Ces dur (7 béček)");
    // Offset 2 skips caption and prompt, and index 7 is the middle of the list, the key without
    // accidentals.
    EXPECT_EQ(shown[2 + 7], "C dur (bez předznamenání)");
    EXPECT_EQ(shown[2 + 8], "G dur (1 křížek)");
    // Index 12 is five sharps. Czech calls that key H dur, where English says B major.
    EXPECT_EQ(shown[2 + 12], "H dur (5 křížků)");
    EXPECT_EQ(key_here(frame->editor()), 1);
    ASSERT_FALSE(speech.spoken.empty());
    EXPECT_EQ(speech.spoken.back(), message());
}

TEST_F(StructureCommandsTest, RefusedChangesAreAnnouncedAndChangeNothing) {
    const auto nothing = [](StructureCommandsTest&) {};
    // Some values lie just past a limit: 49 semitones where 48 is the most, volta 17 where 16 is
    // the last. A pickup of "2" is two whole notes, longer than the 4/4 measure. An empty answer
    // marks a command that refuses without a question.
    const std::vector<RefusalCase> cases = {
        {"only staff",
         nothing,
         {.command = REMOVE_STAFF},
         {},
         "The final staff of a score cannot be removed.",
         "Poslední osnovu partitury nelze odebrat."},
        {"only voice",
         nothing,
         {.command = REMOVE_VOICE},
         {},
         "The final voice of a staff cannot be removed.",
         "Poslední hlas osnovy nelze odebrat."},
        {"only measure",
         nothing,
         {.command = DELETE_MEASURE},
         {},
         "The final measure of a score cannot be deleted.",
         "Poslední takt partitury nelze smazat."},
        {"first staff up",
         nothing,
         {.command = MOVE_STAFF_UP},
         {},
         "There is no other staff in this direction.",
         "V tomto směru není další osnova."},
        {"nothing selected",
         nothing,
         {.command = TRANSPOSE_SELECTION},
         typed("2"),
         "Select the notes to transpose first.",
         "Nejprve označte noty, které chcete transponovat."},
        {"transpose by 0",
         select_everything,
         {.command = TRANSPOSE_SELECTION},
         typed("0"),
         "Enter a non-zero integer from -48 through 48.",
         "Zadejte celé nenulové číslo od -48 do 48."},
        {"transpose by 49",
         select_everything,
         {.command = TRANSPOSE_SELECTION},
         typed("49"),
         "Enter a non-zero integer from -48 through 48.",
         "Zadejte celé nenulové číslo od -48 do 48."},
        {"meter 7/3",
         nothing,
         {.command = CUSTOM_TIME_SIGNATURE},
         typed("7/3"),
         "Invalid time signature. Use a value such as 7/8.",
         "Neplatný takt. Použijte například 7/8."},
        {"meter 7",
         nothing,
         {.command = CUSTOM_TIME_SIGNATURE},
         typed("7"),
         "Invalid time signature. Use a value such as 7/8.",
         "Neplatný takt. Použijte například 7/8."},
        {"pickup 1/0",
         nothing,
         {.command = PICKUP},
         typed("1/0"),
         "The denominator of a fraction cannot be zero.",
         "Jmenovatel zlomku nesmí být nula."},
        {"pickup words",
         nothing,
         {.command = PICKUP},
         typed("half"),
         "Enter the pickup length as a fraction of a whole note, such as 1/4.",
         "Délku předtaktí zadejte jako zlomek celé noty, například 1/4."},
        {"pickup longer than a measure",
         nothing,
         {.command = PICKUP},
         typed("2"),
         "A pickup must be shorter than a full measure and cannot be empty.",
         "Předtaktí musí být kratší než celý takt a nesmí být prázdné."},
        {"volta 17",
         nothing,
         {.command = VOLTA},
         typed("17"),
         "Volta numbers must be between 1 and 16.",
         "Čísla volt musí být v rozsahu 1 až 16."},
        {"volta words",
         nothing,
         {.command = VOLTA},
         typed("first"),
         "Enter pass numbers as whole numbers separated by commas, such as 1,2.",
         "Čísla průchodů zadejte jako celá čísla oddělená čárkami, například 1,2."},
    };
    for (const std::string language : {"en", "cs"}) {
        for (const RefusalCase& c : cases) {
            SCOPED_TRACE(c.name + " " + language);
            open_with_notes(language);
            c.prepare(*this);
            // Read after the preparation, so selecting everything beforehand cannot affect the
            // comparison.
            const std::size_t depth = frame->editor().undo_depth();
            const Score before = score();
            give(c.answer);
            reach(*this, frame, c.reach);
            EXPECT_EQ(score(), before);
            // An equal depth as well as an equal score: a refusal that recorded an empty step
            // would leave the user an undo that does nothing. The answer queues are not checked
            // here, so a command may refuse before or after asking.
            EXPECT_EQ(frame->editor().undo_depth(), depth);
            EXPECT_EQ(message(), language == "cs" ? c.czech : c.english);
            close_frame();
        }
    }
}

// A tuning that does not read keeps the dialog open with everything typed,
// says why and waits for the mend; the staff changes only on a good OK.
TEST_F(StructureCommandsTest, ABadTuningKeepsTheNotationDialogOpenWithWhatWasTyped) {
    struct Case {
        std::string language;
        std::string refusal;
    };
    for (const Case& c : {Case{"en", "The tuning must hold MIDI numbers 0 to 127."},
                          Case{"cs", "Ladění musí obsahovat MIDI čísla 0 až 127."}}) {
        SCOPED_TRACE(c.language);
        open_with_notes(c.language);
        const std::size_t depth = frame->editor().undo_depth();
        // These locals are filled inside the lambda and checked after the command. Capturing them
        // by reference works because the dialog is answered within the reach call below.
        bool stayed_open = false;
        std::string refusal;
        std::string tuning;
        give(confirmed([&](AccessibleDialog& d) {
            auto& dialog = dynamic_cast<StaffNotationDialog&>(d);
            dialog.transposition_field()->SetValue(-2);
            // 40 is within 0 to 127 and 200 is not, so one bad number is enough to refuse the
            // whole tuning.
            dialog.tuning_field()->ChangeValue("40, 200");
            // The result of this first OK is ignored on purpose: the dialog must refuse it and
            // stay, which the next lines record before anything is mended.
            confirm(dialog);
            stayed_open = dialog.IsShown();
            refusal = dialog.refusal();
            tuning = dialog.tuning_field()->GetValue().utf8_string();
            // The focus has to land on the field to be mended, so a keyboard user need not look
            // for it.
            EXPECT_EQ(wxWindow::FindFocus(), dialog.tuning_field());
            EXPECT_EQ(dialog.transposition_field()->GetValue(), -2);
            dialog.tuning_field()->ChangeValue("40, 45, 50");
            // This second OK ends the dialog, and its result is what the window acts on.
            return confirm(dialog);
        }));
        reach(*this, frame, {.command = STAFF_NOTATION});
        EXPECT_TRUE(stayed_open);
        EXPECT_EQ(refusal, c.refusal);
        EXPECT_EQ(tuning, "40, 200");
        EXPECT_EQ(frame->editor().staff().transposition, -2);
        EXPECT_EQ(frame->editor().staff().tuning, (std::vector<int>{40, 45, 50}));
        // The refused OK must leave no trace in the history: transposition and tuning arrive
        // together in one step.
        EXPECT_EQ(frame->editor().undo_depth(), depth + 1);
        close_frame();
    }
}

TEST_F(StructureCommandsTest, CancelledQuestionsChangeNothingAndSayNothing) {
    const Answer cancelled_dialog{.dialog = cancel_dialog};
    // Pairs with neither a dialog nor a choice stand for text questions. An Answer cannot express
    // a cancelled text by itself, as its empty text also means no text question, so the loop below
    // sorts this out.
    const std::vector<std::pair<Reach, Answer>> cases = {
        {{.command = STAFF_NAME}, {.choices = {}, .text = std::nullopt}},
        {{.command = STAFF_NOTATION}, cancelled_dialog},
        {{.command = INSERT_STAFF}, cancelled_dialog},
        {{.command = INSERT_VOICE}, cancelled_dialog},
        {{.key = {.code = WXK_F6, .shift = true}}, {.choices = {std::nullopt}}},
        {{.key = {.code = WXK_F7, .shift = true}}, {.choices = {std::nullopt}}},
        {{.key = {.code = WXK_F8, .shift = true}}, {.choices = {std::nullopt}}},
        {{.command = CUSTOM_TIME_SIGNATURE}, {.choices = {}, .text = std::nullopt}},
        {{.command = PICKUP}, {.choices = {}, .text = std::nullopt}},
        {{.command = VOLTA}, {.choices = {}, .text = std::nullopt}},
        {{.command = NAVIGATION}, {.choices = {std::nullopt}}},
        {{.command = TRANSPOSE_SELECTION}, {.choices = {}, .text = std::nullopt}},
        {{.command = SCORE_PROPERTIES}, cancelled_dialog},
        {{.command = LINKED_PARTS}, cancelled_dialog},
        {{.command = MIXER}, cancelled_dialog},
    };
    // One window serves the whole table. That works because a cancelled command must leave score,
    // history and cursor usable for the next; a case that did change something would affect those
    // after it.
    open_with_notes("en");
    for (std::size_t index = 0; index < cases.size(); ++index) {
        SCOPED_TRACE(index);
        const auto& [how, answer] = cases[index];
        const Score before = score();
        const std::size_t depth = frame->editor().undo_depth();
        // Sets a known message, so silence can be proved: if it still reads "marker" at the end,
        // the command announced nothing.
        frame->announce("marker");
        if (answer.dialog) {
            dialogs->answers.push_back(answer.dialog);
        }
        for (const std::optional<int>& choice : answer.choices) {
            prompts->choice_answers.push_back(choice);
        }
        // Queues the cancelled text itself. The give helper would skip it, since it queues a text
        // answer only when there is a text.
        if (!answer.dialog && answer.choices.empty()) {
            prompts->text_answers.push_back(std::nullopt);
        }
        reach(*this, frame, how);
        // The empty queues show that the question was asked and cancelled, and not that the
        // command quietly did nothing.
        EXPECT_TRUE(prompts->choice_answers.empty());
        EXPECT_TRUE(prompts->text_answers.empty());
        EXPECT_TRUE(dialogs->answers.empty());
        EXPECT_EQ(score(), before);
        EXPECT_EQ(frame->editor().undo_depth(), depth);
        EXPECT_EQ(message(), "marker");
    }
}

}  // namespace
}  // namespace brevino

namespace brevino {
namespace {

TEST_F(StructureCommandsTest, TheStaffContextMenuOffersTheStaffActions) {
    open_with_notes("en");
    // The label must match the menu item, ellipsis included, as the scripted menu finds the item
    // by its text. The name is queued beside it because the chosen item asks for it at once.
    dialogs->popup_choices.push_back("Staff name…");
    prompts->text_answers.push_back("Oboe");
    press({.code = WXK_F10, .shift = true});
    ASSERT_EQ(dialogs->popups.size(), 1U);
    // Compares the labels in menu order. Separators are not recorded, so moving one does not
    // disturb this list.
    EXPECT_EQ(
        dialogs->popups[0],
        (std::vector<std::string>{
            "Staff name…", "Notation, transposition, percussion and tablature…", "Instrument sound",
            "Move staff up", "Move staff down", "Remove voice", "Remove staff"}));
    EXPECT_EQ(frame->editor().staff().name, "Oboe");
    EXPECT_EQ(message(), "Staff 1, instrument Oboe.");
    // Dismissed, it does nothing.
    dialogs->popup_choices.push_back("");
    // After the marker, an unchanged message shows that closing the menu ran no command.
    frame->announce("marker");
    press({.code = WXK_F10, .shift = true});
    EXPECT_EQ(message(), "marker");
}

TEST_F(StructureCommandsTest, WithoutADocumentTheStructureKeysSaySo) {
    open("en");
    // The keys for inserting a staff and a voice, for clef, key and time, and for the staff menu,
    // pressed with Shift. No answers are queued, so a dialog or menu that opened would fail the
    // test as unexpected.
    for (const int key : {WXK_F4, WXK_F5, WXK_F6, WXK_F7, WXK_F8, WXK_F10}) {
        frame->announce("marker");
        press({.code = key, .shift = true});
        EXPECT_EQ(message().substr(0, 17), "No score is open.") << key;
    }
    // Confirms that Shift+F10 gave the message without opening the staff menu first.
    EXPECT_TRUE(dialogs->popups.empty());
}

}  // namespace
}  // namespace brevino
