/*
 * Turns input commands into changes of the editor's input state and speaks the result. Handlers
 * are registered stage by stage; those registered without a document need check for one
 * themselves. Most methods follow one path: change the editor, refresh menu marks or focus where
 * the command touches them, then announce. The keypad's accidental keys share `set_accidental`
 * with the menu but also keep a memory of the last press, which makes the order of calls there
 * matter.
 */
#include "ui/controllers/input_modes_controller.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "core/announcer/announcer_texts.h"
#include "core/diagnostics/log_result.h"

namespace brevino {
namespace {

// An alteration in semitones with its spoken name in both languages.
struct AccidentalName {
    int value;
    std::string_view czech, english;
};

// Covers -2 to 2 without gaps; `set_accidental` looks its value up here and relies on finding it.
constexpr AccidentalName ACCIDENTAL_NAMES[] = {{-2, "dvojité béčko", "double flat"},
                                               {-1, "béčko", "flat"},
                                               {0, "odrážka", "natural"},
                                               {1, "křížek", "sharp"},
                                               {2, "dvojitý křížek", "double sharp"}};

// Indexed by digit minus one, so digit 1 finds "duration_1" at index 0. The names are literals
// that live as long as the program, so views of them stay valid in the registry.
constexpr std::array<std::string_view, 9> DURATION_ACTIONS = {
    "duration_1", "duration_2", "duration_3", "duration_4", "duration_5",
    "duration_6", "duration_7", "duration_8", "duration_9"};

}  // namespace

InputModesController::InputModesController(WindowContext& context, Feedback& feedback,
                                           std::function<void()> check_marks_changed)
    : context_(context),
      feedback_(feedback),
      check_marks_changed_(std::move(check_marks_changed)) {}

// Adds only the commands of the given stage, so a full set needs one call for each stage.
void InputModesController::register_commands(CommandRegistry& registry, KeyStage stage) {
    using M = MenuCommand;
    using D = DocumentNeed;
    using K = KeyStage;
    switch (stage) {
        case K::SCORE:
            registry.add({M::CHORD_MODE, "chord_mode", D::NEEDS, K::SCORE,
                          [this](const CommandCall&) { toggle_chord_mode(); }});
            return;
        case K::CONSOLE:
            registry.add({M::OCTAVE_DOWN, "octave_down", D::NONE, K::CONSOLE,
                          [this](const CommandCall&) { change_octave(-1); }});
            registry.add({M::OCTAVE_UP, "octave_up", D::NONE, K::CONSOLE,
                          [this](const CommandCall&) { change_octave(1); }});
            for (int digit = 1; digit <= 9; ++digit) {
                // The handler copies `digit`; by reference it would read a loop variable that no
                // longer exists when the key is pressed.
                registry.add({M::NONE, DURATION_ACTIONS.at(static_cast<std::size_t>(digit - 1)),
                              D::NEEDS, K::CONSOLE,
                              [this, digit](const CommandCall&) { select_duration(digit); }});
            }
            registry.add({M::NONE, "dot", D::NEEDS, K::CONSOLE,
                          [this](const CommandCall&) { toggle_dot(); }});
            return;
        case K::MENU:
            // The menu stage alone leaves the switch and reaches the registrations below; the
            // other cases return.
            break;
        case K::WINDOW:
        case K::DOCUMENT:
            return;
    }
    for (const auto& [menu, action] :
         {std::pair{M::ACCIDENTAL_DOUBLE_FLAT, "accidental_double_flat"},
          std::pair{M::ACCIDENTAL_FLAT, "accidental_flat"},
          std::pair{M::ACCIDENTAL_NATURAL, "accidental_natural"},
          std::pair{M::ACCIDENTAL_SHARP, "accidental_sharp"},
          std::pair{M::ACCIDENTAL_DOUBLE_SHARP, "accidental_double_sharp"}}) {
        // The value is the distance from the natural entry in the enum: the flat just before it
        // gives -1, the double sharp two after it gives 2. This holds only while the five entries
        // stay consecutive and in this order.
        const int value = static_cast<int>(menu) - static_cast<int>(M::ACCIDENTAL_NATURAL);
        registry.add({menu, action, D::NEEDS, K::MENU,
                      [this, value](const CommandCall&) { set_accidental(value); }});
    }
    // Each row is a ratio of notes played to notes they replace, so 3 and 2 put three in the time
    // of two. The ratio 1 to 1 stands for no tuplet.
    for (const auto& [menu, action, actual, normal] :
         {std::tuple{M::TUPLET_OFF, "tuplet_off", 1, 1},
          std::tuple{M::TUPLET_TRIPLET, "tuplet_triplet", 3, 2},
          std::tuple{M::TUPLET_QUINTUPLET, "tuplet_quintuplet", 5, 4},
          std::tuple{M::TUPLET_SEPTUPLET, "tuplet_septuplet", 7, 4}}) {
        registry.add({menu, action, D::NEEDS, K::MENU,
                      [this, actual = actual, normal = normal](const CommandCall&) {
                          set_tuplet(actual, normal);
                      }});
    }
    registry.add({M::CONCERT_PITCH, "concert_pitch", D::NONE, K::MENU,
                  [this](const CommandCall&) { toggle_concert_pitch(); }});
}

// For commands registered without a document need: says that no score is loaded and returns false,
// so the caller can simply stop.
bool InputModesController::_require_document() {
    if (!context_.document_loaded) {
        feedback_.announce(context_.t("no_score_loaded"));
    }
    return context_.document_loaded;
}

void InputModesController::change_octave(int amount) {
    if (!_require_document()) {
        return;
    }
    Editor& editor = *context_.editor;
    editor.shift_base_octave(amount);
    // Reads the octave back from the editor after the shift, so the one spoken is the one in
    // force.
    feedback_.announce(context_.t("octave_selected", {{"octave", editor.input().base_octave}}));
}

void InputModesController::toggle_chord_mode() {
    // Called without an argument, this switches the mode and returns the new state, which the log
    // and the announcement then use.
    const bool on = context_.editor->set_chord_mode();
    check_marks_changed_();
    feedback_.log("chord_mode", on);
    feedback_.announce(context_.t(on ? "chord_on" : "chord_off"));
    feedback_.focus_console();
}

void InputModesController::toggle_concert_pitch() {
    if (!_require_document()) {
        check_marks_changed_();  // a menu click checked the item already
        return;
    }
    const bool concert_pitch = context_.editor->toggle_concert_pitch();
    // Concert pitch belongs to the score, unlike the other input modes here, so the document
    // counts as changed. An export then no longer prefers the braille source it was read from.
    context_.modified = true;
    check_marks_changed_();
    feedback_.render();
    feedback_.focus_console();
    feedback_.announce(concert_pitch
                           ? context_.text("Koncertní ladění zapnuto.", "Concert pitch enabled.")
                           : context_.text("Psané ladění zapnuto.", "Written pitch enabled."));
}

void InputModesController::keypad_accidental(KeypadAccidental key) {
    const KeypadAccidentals::Clock::time_point now = KeypadAccidentals::Clock::now();
    // The order of these three steps matters. The value is worked out first, while the keypad
    // still remembers the previous press. `set_accidental` then clears that memory, so this press
    // is recorded last; recorded earlier, it would be wiped and the next press could not build on
    // it. One time reading serves both keypad calls.
    set_accidental(keypad_.value(key, now));
    keypad_.pressed(key, now);
}

void InputModesController::set_accidental(int value) {
    context_.editor->set_accidental(value);
    // An accidental chosen from the menu also ends a keypad sequence, so the next keypad press
    // starts afresh.
    keypad_.forget();
    feedback_.focus_console();
    // The result is used without a check for the end of the table, so `value` must be from -2 to
    // 2.
    const auto* name = std::find_if(std::begin(ACCIDENTAL_NAMES), std::end(ACCIDENTAL_NAMES),
                                    [value](const AccidentalName& n) { return n.value == value; });
    if (context_.t.language() == "cs") {
        feedback_.announce("Vybrána posuvka " + std::string(name->czech) +
                           " pro následující notu.");
    } else {
        std::string english(name->english);
        // The name opens the English sentence, so "sharp" becomes "Sharp selected for the next
        // note." The cast is there because `toupper` is undefined for negative characters.
        english[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(english[0])));
        feedback_.announce(english + " selected for the next note.");
    }
}

void InputModesController::set_tuplet(int actual, int normal) {
    context_.editor->set_tuplet(actual, normal);
    feedback_.focus_console();
    // The ratio 1 to 1 goes to the editor like any other, but is announced as the end of the
    // tuplet instead of "1 in the time of 1".
    if (actual == 1 && normal == 1) {
        feedback_.announce(context_.text("Tuplet ukončen. Běžné rytmické hodnoty.",
                                         "Tuplet ended. Normal rhythmic values."));
        return;
    }
    const std::string a = std::to_string(actual);
    const std::string n = std::to_string(normal);
    feedback_.announce(context_.text("Pro zadávání nastaven tuplet " + a + " ku " + n + ".",
                                     "Input tuplet set to " + a + " in the time of " + n + "."));
}

void InputModesController::toggle_dot() {
    context_.editor->toggle_dot();
    // The toggle's result is read from the input state afterwards, so the words match what the
    // next note will get.
    feedback_.announce(context_.t(context_.editor->input().dotted ? "dot_on" : "dot_off"));
}

void InputModesController::select_duration(int digit) {
    context_.editor->set_duration(digit);
    // The digit is first turned into a note value, then named in Czech or English; the translated
    // sentence only receives the finished name.
    const std::string_view name =
        duration_spoken_name(from_shortcut(digit), context_.t.language() == "cs");
    feedback_.announce(context_.t("duration_selected", {{"duration", std::string(name)}}));
}

void InputModesController::toggle_overwrite() {
    const bool on = context_.editor->toggle_overwrite_mode();
    // Switching overwrite on ends chord mode: its menu check mark follows.
    check_marks_changed_();
    feedback_.log("overwrite_mode", on);
    feedback_.announce(context_.t(on ? "overwrite_on" : "overwrite_off"));
}

}  // namespace brevino
