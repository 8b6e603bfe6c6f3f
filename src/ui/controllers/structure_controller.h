// The score's structure: staves and voices (name, notation, instrument,
// inserting, moving, removing), the measure-level signs (clefs, key and time
// signatures, barlines, pickup, voltas, navigation marks and jumps),
// inserting and deleting measures, transposing the selection, and the
// score-wide dialogs (properties, review, linked parts, mixer). Each command
// asks what it needs through the window, changes the score through the
// editor and finishes: modified, re-rendered, the console focused, the
// result announced; an editing error is announced instead and changes
// nothing. Holds no state of its own.
//
// A new structure command is one more entry in `register_commands`, in the
// block of the key stage it answers at; a question it asks that only the
// window can show is one more member of `StructureWindow`.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/events.h"
#include "core/model/score.h"
#include "core/review/review.h"
#include "ui/commands/command_registry.h"
#include "ui/dialogs/mixer_dialog.h"
#include "ui/dialogs/score_properties_dialog.h"
#include "ui/dialogs/staff_notation.h"
#include "ui/dialogs/staff_setup.h"
#include "ui/dialogs/voice_insert_dialog.h"
#include "ui/feedback.h"
#include "ui/window_context.h"

namespace brevino {

// What the structure commands need of the window besides its feedback. The
// dialogs' answers are plain values; nothing means cancelled.
struct StructureWindow {
    // One of `choices` (caption, prompt, choices).
    std::function<std::optional<int>(std::string_view, std::string_view,
                                     const std::vector<std::string>&)>
        choose;
    // A text (caption, prompt, the value offered).
    std::function<std::optional<std::string>(std::string_view, std::string_view,
                                             const std::string&)>
        enter_text;
    // The staff notation dialog over the cursor's staff; throws ValueError
    // for values it cannot take.
    std::function<std::optional<StaffNotation>(const Staff&)> staff_notation;
    std::function<std::optional<StaffSetup>()> staff_setup;
    std::function<std::optional<VoiceInsertSettings>()> voice_insert;
    std::function<std::optional<ScoreProperties>(const Score&)> score_properties;
    std::function<std::optional<std::vector<PartDefinition>>(const Score&)> linked_parts;
    std::function<std::optional<std::vector<MixerChannel>>(const Score&)> mixer;
    // Shows the findings; the one chosen with OK.
    std::function<std::optional<ReviewIssue>(std::vector<ReviewIssue>)> review;
    // Pops up the staff's context menu at the console.
    std::function<void()> staff_menu;
    // Sounds a sample of the staff's new instrument.
    std::function<void(const Event&)> preview;
    // The spoken name of a clef and of a barline at the cursor.
    std::function<std::string(std::string_view)> clef_name;
    std::function<std::string(const std::string&)> barline_name;
    // The window's title anew (staves and measures counted there).
    std::function<void()> update_title;
};

class StructureController {
  public:
    StructureController(WindowContext& context, Feedback& feedback, StructureWindow window);

    // The commands that answer keys at `stage` (SCORE: the staff menu, new
    // staves and voices, the sign choosers; MENU: the rest).
    void register_commands(CommandRegistry& registry, KeyStage stage);

    // Staves and voices.
    void show_staff_menu();
    void edit_staff();
    void staff_notation();
    void set_staff_instrument(int program);
    void insert_staff();
    void insert_voice();
    void move_staff(int amount);
    void remove_staff();
    void remove_voice();

    // Measure-level signs and measures.
    void set_clef(const std::string& clef);
    void choose_clef();
    void set_key_signature(int fifths);
    void choose_key_signature();
    void set_time_signature(int numerator, int denominator);
    void choose_time_signature();
    void custom_time_signature();
    void set_barline(const std::string& barline);
    void set_pickup();
    void set_volta();
    void set_navigation();
    void insert_measure(bool after);
    void delete_measure();
    void transpose_selection();

    // The score-wide dialogs; without a document each says so.
    void score_properties();
    void score_review();
    void linked_parts();
    void mixer();
    // Puts the cursor on a review finding's staff, voice and measure and
    // says the finding, then what stands there.
    void go_to_finding(int staff, int voice, int measure, const std::string& message);
    // Asks for a measure number, as measures are announced (the first
    // measure, a pickup or not, is 1), and puts the cursor at the start of
    // that measure of its voice, saying what stands there. A number outside
    // the score, or no number, is said and moves nothing.
    void go_to_measure();

  private:
    bool _attempt(const std::function<void()>& change);
    // The change's finish, with the title refreshed when asked, then
    // `message`.
    void _finish(const std::string& message, bool title = false);
    bool _require_document();
    // What stands at the cursor after a jump: the note or rest to its right
    // with where it is, or the place alone before an empty stretch.
    std::string _describe_cursor() const;
    // The cursor at the start of `measure` of its voice, shown and focused.
    void _place_cursor(Cursor cursor, int measure);
    std::string _text(std::string_view czech, std::string_view english) const {
        return context_.text(czech, english);
    }

    WindowContext& context_;
    Feedback& feedback_;
    StructureWindow window_;
};

}  // namespace brevino
