/*
 * Carries out the commands that change or inspect the structure of a score: staves, voices, clefs,
 * keys, meters, measures, repeats and the score-wide dialogs. A typical command asks the user
 * through window_, turns the answer into values, makes the change on context_.editor inside
 * _attempt, and on success passes a sentence to _finish, which completes the change and announces
 * it. The score-wide dialogs use change_score instead of _attempt, and the jumps to a measure or a
 * finding move the cursor through _place_cursor. Commands that open a choice end in the same
 * setters that the menu calls with an argument.
 */
#include "ui/controllers/structure_controller.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>
#include <utility>

#include "core/catalogues/instruments.h"
#include "core/catalogues/percussion.h"
#include "core/announcer/object_announcer.h"
#include "core/errors.h"
#include "ui/controllers/editor_change.h"
#include "ui/dialogs/key_signature_names.h"
#include "ui/dialogs/new_score_settings.h"
#include "ui/structure_input.h"

namespace brevino {
namespace {

// The order matters: choose_clef builds its rows from this array and uses the chosen row as an
// index back into it.
constexpr std::array<std::string_view, 4> CLEFS = {"treble", "bass", "alto", "tenor"};

// The time signatures offered in the choice, before "Custom…".
constexpr std::array<std::string_view, 6> TIME_SIGNATURES = {"2/4", "3/4", "4/4",
                                                             "6/8", "9/8", "12/8"};

// One row of the navigation choice. Apart from the first row, exactly one of marker and jump is
// filled; set_navigation tests the marker first, so a row with both would lose its jump. The label
// is both shown in the list and spoken after the change.
struct NavigationChoice {
    std::string_view label;
    std::string_view marker;
    std::string_view jump;
};

// After the first entry ("none"), the markers, then the jumps.
constexpr std::array<NavigationChoice, 11> NAVIGATION_CHOICES = {{
    {"", "", ""},
    {"segno", "segno", ""},
    {"coda", "coda", ""},
    {"fine", "fine", ""},
    {"D.C.", "", "dc"},
    {"D.C. al Fine", "", "dc_al_fine"},
    {"D.C. al Coda", "", "dc_al_coda"},
    {"D.S.", "", "ds"},
    {"D.S. al Fine", "", "ds_al_fine"},
    {"D.S. al Coda", "", "ds_al_coda"},
    {"To Coda", "", "to_coda"},
}};

// Writes numbers in the form the volta prompt asks for: 1 and 2 become "1,2", and an empty list
// becomes an empty text, which in that prompt means no volta.
std::string joined(const std::vector<int>& numbers) {
    std::string text;
    for (const int number : numbers) {
        text += (text.empty() ? "" : ",") + std::to_string(number);
    }
    return text;
}

// A plus is added for positive values, while the minus comes from to_string: 2 gives "+2", -3
// gives "-3" and 0 gives "0".
std::string signed_number(int value) {
    return (value > 0 ? "+" : "") + std::to_string(value);
}

// Two sentences in one announcement; the first keeps or gets its full stop.
std::string join_sentences(const std::string& first, const std::string& second) {
    if (second.empty()) {
        return first;
    }
    // Besides avoiding a stray full stop, this keeps back() below from being called on an empty
    // string. With both texts present, "A." and "B" give "A. B", and so do "A" and "B".
    if (first.empty()) {
        return second;
    }
    return first + (first.back() == '.' ? " " : ". ") + second;
}

// Reads the number at the start of a command's argument: "-3" gives -3 and "12x" gives 12. When no
// number can be read, or it does not fit an int, from_chars leaves value untouched and the result
// is 0.
int number_argument(const std::string& argument) {
    int value = 0;
    std::from_chars(argument.data(), argument.data() + argument.size(), value);
    return value;
}

}  // namespace

StructureController::StructureController(WindowContext& context, Feedback& feedback,
                                         StructureWindow window)
    : context_(context), feedback_(feedback), window_(std::move(window)) {}

// Registers the commands that belong to one key stage, so it has to be called once for SCORE and
// once for MENU to have them all. Any other stage adds nothing.
void StructureController::register_commands(CommandRegistry& registry, KeyStage stage) {
    using M = MenuCommand;
    using D = DocumentNeed;
    // For commands that are a plain member function without parameters. The member pointer is kept
    // in the closure and called on this controller, so the controller must outlive the registry's
    // use of it.
    const auto add = [this, &registry, stage](MenuCommand menu, std::string_view action,
                                              DocumentNeed document,
                                              void (StructureController::*member)()) {
        registry.add({menu, action, document, stage,
                      [this, member](const CommandCall&) { (this->*member)(); }});
    };
    // For commands that read the call's argument or fix a parameter of the method, such as a
    // direction. They are registered with DocumentNeed::NEEDS throughout.
    const auto add_call = [&registry, stage](MenuCommand menu, std::string_view action,
                                             std::function<void(const CommandCall&)> run) {
        registry.add({menu, action, DocumentNeed::NEEDS, stage, std::move(run)});
    };
    using S = StructureController;
    if (stage == KeyStage::SCORE) {
        add(M::NONE, "staff_properties", D::SAYS, &S::show_staff_menu);
        add(M::INSERT_STAFF, "insert_staff", D::SAYS, &S::insert_staff);
        add(M::INSERT_VOICE, "insert_voice", D::SAYS, &S::insert_voice);
        add(M::NONE, "insert_clef", D::SAYS, &S::choose_clef);
        add(M::NONE, "insert_key_signature", D::SAYS, &S::choose_key_signature);
        add(M::NONE, "insert_time_signature", D::SAYS, &S::choose_time_signature);
        // Leaving here keeps the menu commands below from being registered under the score stage
        // too.
        return;
    }
    if (stage != KeyStage::MENU) {
        return;
    }
    // These three are registered without a document need and call _require_document themselves, so
    // they can say that no score is loaded.
    add(M::SCORE_PROPERTIES, "score_properties", D::NONE, &S::score_properties);
    add(M::SCORE_REVIEW, "score_review", D::NONE, &S::score_review);
    add(M::LINKED_PARTS, "linked_parts", D::NONE, &S::linked_parts);
    add(M::MIXER, "mixer", D::NEEDS, &S::mixer);
    add(M::TRANSPOSE_SELECTION, "transpose_selection", D::NEEDS, &S::transpose_selection);
    add_call(M::INSERT_MEASURE_BEFORE, "insert_measure_before",
             [this](const CommandCall&) { insert_measure(false); });
    add_call(M::INSERT_MEASURE_AFTER, "insert_measure_after",
             [this](const CommandCall&) { insert_measure(true); });
    add(M::DELETE_MEASURE, "delete_measure", D::NEEDS, &S::delete_measure);
    add(M::STAFF_NAME, {}, D::NEEDS, &S::edit_staff);
    add(M::STAFF_NOTATION, "staff_notation", D::NEEDS, &S::staff_notation);
    // The argument carries the program number as decimal text, which number_argument turns into an
    // int.
    add_call(M::SET_INSTRUMENT, {}, [this](const CommandCall& call) {
        set_staff_instrument(number_argument(call.argument));
    });
    // The amount is a step in the order of staves: -1 moves the staff up and 1 moves it down.
    add_call(M::MOVE_STAFF_UP, "move_staff_up", [this](const CommandCall&) { move_staff(-1); });
    add_call(M::MOVE_STAFF_DOWN, "move_staff_down", [this](const CommandCall&) { move_staff(1); });
    add(M::REMOVE_VOICE, "remove_voice", D::NEEDS, &S::remove_voice);
    add(M::REMOVE_STAFF, "remove_staff", D::NEEDS, &S::remove_staff);
    add_call(M::SET_CLEF, {}, [this](const CommandCall& call) { set_clef(call.argument); });
    add_call(M::SET_KEY_SIGNATURE, {}, [this](const CommandCall& call) {
        set_key_signature(number_argument(call.argument));
    });
    add_call(M::SET_TIME_SIGNATURE, {}, [this](const CommandCall& call) {
        const auto meter = parse_time_signature(call.argument);
        set_time_signature(meter->numerator, meter->denominator);
    });
    add(M::CUSTOM_TIME_SIGNATURE, {}, D::NEEDS, &S::custom_time_signature);
    add_call(M::SET_BARLINE, {}, [this](const CommandCall& call) { set_barline(call.argument); });
    add(M::PICKUP, "pickup", D::NEEDS, &S::set_pickup);
    add(M::VOLTA, "volta", D::NEEDS, &S::set_volta);
    add(M::NAVIGATION, "navigation", D::NEEDS, &S::set_navigation);
    add(M::GO_TO_MEASURE, "go_to_measure", D::NEEDS, &S::go_to_measure);
}

// Runs a change to the score and tells whether it took place. Callers announce success only after
// true; after false they leave quietly, so reporting a refused change is the business of
// attempt_change, not theirs.
bool StructureController::_attempt(const std::function<void()>& change) {
    return attempt_change(context_, feedback_, change);
}

// The closing step after a successful change. The announcement comes last, after the shared
// completion and the optional title update, so that the user hears the result once the window has
// caught up. Pass true for title when the change should also refresh the window's title.
void StructureController::_finish(const std::string& message, bool title) {
    finish_change(context_, feedback_);
    if (title) {
        window_.update_title();
    }
    feedback_.announce(message);
}

// Announces the missing score itself, so a caller that gets false has nothing left to do but
// return.
bool StructureController::_require_document() {
    if (!context_.document_loaded) {
        feedback_.announce(context_.t("no_score_loaded"));
    }
    return context_.document_loaded;
}

// --- Staves and voices ---

void StructureController::show_staff_menu() {
    window_.staff_menu();
}

void StructureController::edit_staff() {
    const Staff& staff = context_.editor->staff();
    const std::optional<std::string> name = window_.enter_text(
        _text("Osnova…", "Staff…"), _text("Název nástroje:", "Instrument name:"), staff.name);
    // No value means the prompt was cancelled, which differs from an empty name: an empty text
    // still goes on to the editor.
    if (!name) {
        feedback_.focus_console();
        return;
    }
    if (_attempt([&] { context_.editor->set_staff_name(*name); })) {
        // The staff is read again after the change, so the announcement speaks the name and number
        // the editor now holds, not the text as typed.
        const Staff& renamed = context_.editor->staff();
        _finish(_text("Osnova ", "Staff ") + std::to_string(renamed.number) +
                _text(", nástroj ", ", instrument ") + renamed.name + ".");
    }
}

void StructureController::staff_notation() {
    std::optional<StaffNotation> values;
    // The dialog can refuse its input with a ValueError. Its text is spoken as it stands, and the
    // score has not been touched at that point.
    try {
        values = window_.staff_notation(context_.editor->staff());
    } catch (const ValueError& error) {
        feedback_.announce(error.what());
        feedback_.focus_console();
        return;
    }
    if (!values) {
        feedback_.focus_console();
        return;
    }
    const bool changed = _attempt([&] {
        // Transposition and notation are two editor calls but one choice in the dialog, so they
        // are grouped into a single step.
        context_.editor->as_one_step([&] {
            context_.editor->set_staff_transposition(values->transposition);
            context_.editor->set_staff_notation(values->style, values->percussion, values->tuning,
                                                values->percussion_map);
        });
    });
    if (!changed) {
        return;
    }
    const std::string percussion = values->percussion ? _text("bicí, ", "percussion, ") : "";
    // Any style other than the two tablature ones is spoken as standard notation, so a new style
    // needs a branch of its own here to be announced by its name.
    const std::string style =
        values->style == "tablature" ? _text("tabulatura", "tablature")
        : values->style == "standard_and_tab"
            ? _text("standardní notace a tabulatura", "standard notation and tablature")
            : _text("standardní notace", "standard notation");
    _finish(_text("Notace osnovy nastavena. Transpozice ", "Staff notation set. Transposition ") +
            signed_number(values->transposition) + ", " + percussion + style + ".");
}

// Changes the instrument and also resets the staff's transposition to the default for that
// program, replacing whatever transposition was set before. A sample is then sounded so that the
// user hears the new instrument before its name is announced.
void StructureController::set_staff_instrument(int program) {
    if (!_attempt([&] {
            context_.editor->as_one_step([&] {
                context_.editor->set_staff_instrument(program, context_.t.language());
                context_.editor->set_staff_transposition(default_transposition(program));
            });
        })) {
        return;
    }
    // The sample is taken from the music around the cursor, first to the right and then to the
    // left, so the instrument is heard on the user's own notes where there are some.
    std::optional<Event> sample = context_.editor->event_to_right();
    if (!sample) {
        sample = context_.editor->event_to_left();
    }
    if (!sample || !sample->is_note()) {
        // With no note beside the cursor, or with something there that is not a note, a quarter
        // note is made up. Programs 24 to 39 are the guitars and basses of General MIDI, counted
        // from zero: program 30 sounds an E in octave 4, program 40 a C in octave 4.
        const bool guitar_or_bass = program >= 24 && program <= 39;
        sample = Event(Note({Pitch(guitar_or_bass ? 'e' : 'c', 4)}, Duration::QUARTER));
    }
    window_.preview(*sample);
    _finish(context_.t(
        "instrument_selected",
        {{"instrument", std::string(instrument_by_program(program).name(context_.t.language()))}}));
}

void StructureController::insert_staff() {
    const std::optional<StaffSetup> setup = window_.staff_setup();
    if (!setup) {
        return;
    }
    // A name left empty in the dialog is replaced by the instrument's name in the interface
    // language, so the staff is announced with a name either way.
    const std::string name =
        setup->name.empty()
            ? std::string(instrument_by_program(setup->program).name(context_.t.language()))
            : setup->name;
    // Declared outside the lambda because the announcement after the change needs the staff's
    // number and name. It is read only when the change succeeded, and so has been filled.
    std::optional<Staff> staff;
    // The new staff and its settings are one step for the user.
    const bool added = _attempt([&] {
        context_.editor->as_one_step([&] {
            staff = context_.editor->add_staff(name, setup->program);
            // This call and those after it name no staff. They depend on add_staff having made the
            // new staff the current one, so add_staff has to stay first.
            context_.editor->set_clef(setup->clef);
            context_.editor->set_staff_transposition(setup->transposition);
            context_.editor->set_staff_notation(
                setup->notation_style, setup->percussion, setup->tuning,
                setup->percussion ? DEFAULT_PERCUSSION_MAP : PercussionMap{});
            // Counting starts at 1 because the new staff already has its first voice: a setup with
            // three voices adds two.
            for (int voice = 1; voice < setup->voices; ++voice) {
                context_.editor->add_voice();
            }
            if (setup->voices > 1) {
                // Goes back to the first voice after the others were added. With three voices the
                // step is -2, from the third to the first; with one voice there is nothing to go
                // back over.
                context_.editor->switch_voice(-(setup->voices - 1));
            }
        });
    });
    if (added) {
        _finish(_text("Vložena osnova ", "Inserted staff ") + std::to_string(staff->number) +
                _text(", nástroj ", ", instrument ") + staff->name + ".");
    }
}

void StructureController::insert_voice() {
    const std::optional<VoiceInsertSettings> settings = window_.voice_insert();
    if (!settings) {
        return;
    }
    // Kept outside the lambda so that the number given to the voice can be announced after the
    // change.
    std::optional<Voice> voice;
    if (_attempt([&] {
            voice = context_.editor->add_voice(settings->position, settings->stem_direction);
        })) {
        _finish(_text("Vložen hlas ", "Inserted voice ") + std::to_string(voice->number) + ".");
    }
}

void StructureController::move_staff(int amount) {
    int position = 0;
    // The position spoken is the one the editor returns, not one worked out here from the amount.
    if (_attempt([&] { position = context_.editor->move_staff(amount); })) {
        _finish(_text("Osnova přesunuta na pozici ", "Staff moved to position ") +
                    std::to_string(position) + ".",
                true);
    }
}

void StructureController::remove_staff() {
    std::string name;
    // The editor hands back the name of the removed staff, since after the call the current staff
    // is a different one and could not supply it.
    if (_attempt([&] { name = context_.editor->remove_staff(); })) {
        _finish(_text("Osnova ", "Staff ") + name + _text(" odebrána.", " removed."), true);
    }
}

void StructureController::remove_voice() {
    int number = 0;
    // As with a staff, the number comes from the removal itself, because the voice can no longer
    // be asked for it.
    if (_attempt([&] { number = context_.editor->remove_voice(); })) {
        _finish(_text("Hlas ", "Voice ") + std::to_string(number) + _text(" odebrán.", " removed."),
                true);
    }
}

// --- Measure-level signs and measures ---

void StructureController::set_clef(const std::string& clef) {
    if (_attempt([&] { context_.editor->set_clef(clef); })) {
        _finish(_text("Nastaven ", "Set ") + window_.clef_name(clef) + _text(" klíč.", " clef."));
    }
}

void StructureController::choose_clef() {
    std::vector<std::string> words;
    for (const std::string_view clef : CLEFS) {
        words.push_back(window_.clef_name(clef));
    }
    const std::optional<int> chosen =
        window_.choose(_text("Klíč", "Clef"), _text("Vyberte klíč:", "Select a clef:"), words);
    if (chosen) {
        // The row number is also the index into CLEFS, as the rows were built from it in order.
        // Row 1 is therefore "bass".
        set_clef(std::string(CLEFS.at(static_cast<std::size_t>(*chosen))));
    }
}

// The key is a count on the circle of fifths: positive for sharps, negative for flats, 0 for
// neither.
void StructureController::set_key_signature(int fifths) {
    if (!_attempt([&] { context_.editor->set_key_signature(fifths); })) {
        return;
    }
    // The sign picks the sentence and the count is spoken without it: 2 announces two sharps, -3
    // announces three flats.
    _finish(fifths == 0  ? context_.t("key_none")
            : fifths > 0 ? context_.t("key_sharps", {{"count", fifths}})
                         : context_.t("key_flats", {{"count", -fifths}}));
}

void StructureController::choose_key_signature() {
    // Named as musicians name keys, with the count that tells them apart.
    std::vector<std::string> labels;
    // Fifteen rows from seven flats to seven sharps. Row 0 is -7, row 7 is the key without signs
    // and row 14 is 7.
    for (int fifths = -7; fifths <= 7; ++fifths) {
        labels.push_back(key_signature_name(fifths, context_.t.language()));
    }
    const std::optional<int> chosen =
        window_.choose(_text("Předznamenání", "Key signature"),
                       _text("Vyberte předznamenání:", "Select a key signature:"), labels);
    if (chosen) {
        // Undoes the offset of the loop above: row 9 means 2, a key with two sharps. The two must
        // change together if the range ever does.
        set_key_signature(*chosen - 7);
    }
}

void StructureController::set_time_signature(int numerator, int denominator) {
    if (_attempt([&] { context_.editor->set_time_signature(numerator, denominator); })) {
        _finish(_text("Nastaven takt ", "Set time signature ") + std::to_string(numerator) + "/" +
                std::to_string(denominator) + ".");
    }
}

void StructureController::choose_time_signature() {
    std::vector<std::string> labels(TIME_SIGNATURES.begin(), TIME_SIGNATURES.end());
    // The custom entry has to stay last, because it is recognised by its row number lying past the
    // end of TIME_SIGNATURES.
    labels.push_back(_text("Vlastní…", "Custom…"));
    const std::optional<int> chosen =
        window_.choose(_text("Takt", "Time signature"),
                       _text("Vyberte takt:", "Select a time signature:"), labels);
    if (!chosen) {
        return;
    }
    // With six fixed signatures, rows 0 to 5 are read from their labels and row 6 opens the
    // prompt.
    if (*chosen >= static_cast<int>(TIME_SIGNATURES.size())) {
        return custom_time_signature();
    }
    // The label doubles as the value: row 3 is "6/8", which is parsed into 6 and 8. The fixed
    // labels must therefore remain in a form the parser reads.
    const auto meter = parse_time_signature(labels.at(static_cast<std::size_t>(*chosen)));
    set_time_signature(meter->numerator, meter->denominator);
}

void StructureController::custom_time_signature() {
    const std::optional<std::string> text = window_.enter_text(
        _text("Takt", "Time signature"),
        _text("Zadejte takt, například 7/8:", "Enter a time signature, such as 7/8:"), "4/4");
    if (!text) {
        return;
    }
    const std::string invalid = _text("Neplatný takt. Použijte například 7/8.",
                                      "Invalid time signature. Use a value such as 7/8.");
    const auto meter = parse_time_signature(*text);
    // Text that cannot be read as a time signature at all ends here, before the editor is called.
    if (!meter) {
        return feedback_.announce(invalid);
    }
    // A text can be well formed and still be no usable meter. An invalid_argument thrown while
    // setting it gets the same message as unreadable text.
    try {
        set_time_signature(meter->numerator, meter->denominator);
    } catch (const std::invalid_argument&) {
        feedback_.announce(invalid);
    }
}

void StructureController::set_barline(const std::string& barline) {
    if (_attempt([&] { context_.editor->set_barline(barline); })) {
        _finish(window_.barline_name(barline));
    }
}

void StructureController::set_pickup() {
    // The pickup is read from the first measure of the current voice, wherever the cursor stands.
    // A numerator of 0 means that no length is set, and the prompt then starts empty; otherwise it
    // starts with the stored fraction, such as "1/4".
    const Measure& first = context_.editor->voice().measures.front();
    const std::string current = first.capacity_override_numerator == 0
                                    ? std::string()
                                    : std::to_string(first.capacity_override_numerator) + "/" +
                                          std::to_string(first.capacity_override_denominator);
    const std::optional<std::string> text =
        window_.enter_text(_text("Předtaktí…", "Pickup measure…"),
                           _text("Zadejte délku předtaktí jako zlomek celé noty, například 1/4. "
                                 "Prázdná hodnota předtaktí zruší:",
                                 "Enter pickup length as a fraction of a whole note, such as 1/4. "
                                 "Leave empty to clear:"),
                           current);
    // Cancelling leaves the pickup as it is, while confirming an empty text goes on and clears it.
    if (!text) {
        return;
    }
    const std::string typed = trim_text(*text);
    // No value stands for clearing the pickup, and it is passed to the editor in that form.
    std::optional<Fraction> length;
    try {
        length = parse_pickup(typed);
    } catch (const ValueError& error) {
        // The error's text is a key for the translations rather than a sentence, so it is looked
        // up before it is spoken.
        return feedback_.announce(context_.t(error.what()));
    }
    if (_attempt([&] { context_.editor->set_pickup(length); })) {
        _finish(length ? _text("Nastaveno předtaktí ", "Pickup set to ") + typed + "."
                       : _text("Předtaktí zrušeno.", "Pickup cleared."));
    }
}

void StructureController::set_volta() {
    const std::optional<std::string> text = window_.enter_text(
        _text("Volta…", "Volta ending…"),
        _text("Čísla průchodů pro tento takt, například 1 nebo 1,2. Prázdná hodnota voltu "
              "odstraní:",
              "Pass numbers for this measure, such as 1 or 1,2. Leave empty to remove:"),
        joined(context_.editor->measure().volta_numbers));
    if (!text) {
        return;
    }
    const std::string typed = trim_text(*text);
    std::vector<int> numbers;
    try {
        // An empty list is a valid result and means that the volta is removed. Unreadable input
        // throws instead, and again carries a translation key.
        numbers = parse_volta(typed);
    } catch (const ValueError& error) {
        return feedback_.announce(context_.t(error.what()));
    }
    if (_attempt([&] { context_.editor->set_volta_numbers(numbers); })) {
        _finish(numbers.empty()
                    ? _text("Volta odstraněna.", "Volta removed.")
                    : _text("Nastavena volta ", "Volta ") + typed + _text(".", " set."));
    }
}

void StructureController::set_navigation() {
    std::vector<std::string> labels;
    for (const NavigationChoice& choice : NAVIGATION_CHOICES) {
        labels.emplace_back(choice.label);
    }
    // The first row of the table has no label of its own, because its wording depends on the
    // interface language. It is filled in here, so that row must stay first.
    labels.front() = _text("Odstranit navigační značku", "none");
    const std::optional<int> chosen =
        window_.choose(_text("D.C., D.S., Coda a Fine…", "D.C., D.S., Coda and Fine…"),
                       _text("Vyberte značku nebo skok:", "Select a marker or jump:"), labels);
    if (!chosen) {
        return;
    }
    const NavigationChoice& choice = NAVIGATION_CHOICES.at(static_cast<std::size_t>(*chosen));
    // Row 0 is the entry that removes the sign. It is told by its position, since its marker and
    // jump are both empty.
    const bool cleared = *chosen == 0;
    const bool changed = _attempt([&] {
        if (cleared) {
            // A measure can hold a marker and a jump, and the choice does not ask which to remove,
            // so both are emptied, together as one step.
            context_.editor->as_one_step([&] {
                context_.editor->set_navigation_marker("");
                context_.editor->set_navigation_jump("");
            });
        } else if (!choice.marker.empty()) {
            // Setting a marker makes no call for the jump, and the branch below makes none for the
            // marker.
            context_.editor->set_navigation_marker(std::string(choice.marker));
        } else {
            context_.editor->set_navigation_jump(std::string(choice.jump));
        }
    });
    if (changed) {
        _finish(cleared ? _text("Navigační značka odstraněna.", "Navigation removed.")
                        : _text("Nastaveno ", "Set ") + std::string(choice.label) + ".");
    }
}

void StructureController::insert_measure(bool after) {
    int number = 0;
    // False inserts before the current measure and true after it. The number announced is the one
    // the editor returns for the new measure.
    if (_attempt([&] { number = context_.editor->insert_measure(after); })) {
        _finish(
            _text("Vložen takt ", "Measure ") + std::to_string(number) + _text(".", " inserted."),
            true);
    }
}

void StructureController::delete_measure() {
    int number = 0;
    // The editor returns the number of the deleted measure, which is spoken because the cursor's
    // measure is another one by then.
    if (_attempt([&] { number = context_.editor->delete_measure(); })) {
        _finish(
            _text("Takt ", "Measure ") + std::to_string(number) + _text(" smazán.", " deleted."),
            true);
    }
}

void StructureController::transpose_selection() {
    const std::optional<std::string> text =
        window_.enter_text(_text("Transponovat výběr", "Transpose selection"),
                           _text("Počet půltónů, záporné číslo transponuje dolů:",
                                 "Semitones; a negative number transposes down:"),
                           "0");
    if (!text) {
        return;
    }
    const std::optional<int> semitones = parse_semitones(*text);
    // Unreadable text and numbers the parser does not accept both arrive as no value, so a single
    // message covers them by stating the permitted range.
    if (!semitones) {
        return feedback_.announce(_text("Zadejte celé nenulové číslo od -48 do 48.",
                                        "Enter a non-zero integer from -48 through 48."));
    }
    // The editor returns how many notes it moved, which tells the user how far the selection
    // reached.
    int count = 0;
    if (_attempt([&] { count = context_.editor->transpose_selection(*semitones); })) {
        _finish(_text("Transponováno not: ", "Notes transposed: ") + std::to_string(count) +
                    _text(", o půltónů: ", ", semitones: ") + std::to_string(*semitones) + ".",
                true);
    }
}

// --- The score-wide dialogs ---

void StructureController::score_properties() {
    if (!_require_document()) {
        return;
    }
    const std::optional<ScoreProperties> values =
        window_.score_properties(context_.editor->score());
    if (!values) {
        return feedback_.focus_console();
    }
    // The values from the dialog are written into the score inside change_score rather than
    // directly, because the controller sees the score only through the editor.
    context_.editor->change_score(
        [&values](Score& score) { apply_score_properties(*values, score); });
    _finish(_text("Vlastnosti partitury byly uloženy.", "Score properties were saved."), true);
}

void StructureController::linked_parts() {
    if (!_require_document()) {
        return;
    }
    const std::optional<std::vector<PartDefinition>> parts =
        window_.linked_parts(context_.editor->score());
    if (!parts) {
        return feedback_.focus_console();
    }
    // The dialog returns the complete list of parts, which replaces the old one. A part missing
    // from the result is thereby removed, and an empty list clears them.
    context_.editor->change_score([&parts](Score& score) { score.parts = *parts; });
    // This path does not go through _finish, so it marks the document as modified and returns the
    // focus itself, before the announcement.
    context_.modified = true;
    feedback_.focus_console();
    feedback_.announce(
        _text("Propojené party uloženy. Počet partů: ", "Linked parts saved. Parts: ") +
        std::to_string(context_.editor->score().parts.size()) + ".");
}

void StructureController::mixer() {
    if (!_require_document()) {
        return;
    }
    const std::optional<std::vector<MixerChannel>> channels =
        window_.mixer(context_.editor->score());
    if (!channels) {
        return feedback_.focus_console();
    }
    // The channels are applied by apply_mixer_channels as one change of the score; as with the
    // linked parts, the modified mark and the focus follow by hand.
    context_.editor->change_score(
        [&channels](Score& score) { apply_mixer_channels(*channels, score); });
    context_.modified = true;
    feedback_.focus_console();
    feedback_.announce(_text("Nastavení směšovače uloženo.", "Mixer settings saved."));
}

void StructureController::score_review() {
    if (!_require_document()) {
        return;
    }
    std::vector<ReviewIssue> issues = review_score(context_.editor->score(), context_.t.language());
    // Findings of any other severity appear in the total alone: one error, two warnings and one
    // other finding are announced as 1, 2 and 4.
    const auto count = [&](std::string_view severity) {
        return std::count_if(issues.begin(), issues.end(),
                             [&](const ReviewIssue& issue) { return issue.severity == severity; });
    };
    feedback_.announce(_text("Kontrola dokončena. Chyby: ", "Review complete. Errors: ") +
                       std::to_string(count("error")) + _text(", varování: ", ", warnings: ") +
                       std::to_string(count("warning")) +
                       _text(", celkem zjištění: ", ", total findings: ") +
                       std::to_string(issues.size()) + ".");
    // The list is moved into the dialog, so the counts and the total have to be taken before this
    // line.
    const std::optional<ReviewIssue> issue = window_.review(std::move(issues));
    // A finding need not have a place in the score. Without one, or when the dialog is closed
    // without a choice, the focus simply returns to the console.
    if (issue && issue->location()) {
        const auto [staff, voice, measure] = *issue->location();
        return go_to_finding(staff, voice, measure, issue->message);
    }
    feedback_.focus_console();
}

// Moves to the place of a finding as far as that place exists. The three positions count from
// zero. The score is checked again here, so an unknown staff leaves the cursor alone, and an
// unknown voice moves it to the staff without speaking the message.
void StructureController::go_to_finding(int staff, int voice, int measure,
                                        const std::string& message) {
    const Score& score = context_.editor->score();
    if (staff < 0 || staff >= static_cast<int>(score.staves.size())) {
        return feedback_.focus_console();
    }
    // A copy is changed, and the editor sees nothing of it until set_cursor is called.
    Cursor cursor = context_.editor->cursor();
    cursor.staff = staff;
    const Staff& target = score.staves[static_cast<std::size_t>(staff)];
    if (voice < 0 || voice >= static_cast<int>(target.voices.size())) {
        // The staff alone is reached; the finding's place is not.
        context_.editor->set_cursor(cursor);
        feedback_.render();
        return feedback_.focus_console();
    }
    cursor.voice = voice;
    // The cursor has to be placed before the announcement is built, since _describe_cursor reads
    // the editor's current position.
    _place_cursor(cursor, measure);
    // The finding first: it is why the user came; then what is there.
    feedback_.announce(join_sentences(message, _describe_cursor()));
}

void StructureController::go_to_measure() {
    // The limit comes from the current voice, so the prompt, the check of the input and the error
    // message all speak of the same count.
    const int count = static_cast<int>(context_.editor->voice().measures.size());
    const std::string current =
        std::to_string(context_.editor->display_position().measure_number);
    const std::optional<std::string> text = window_.enter_text(
        _text("Přejít na takt", "Go to measure"),
        fill_placeholders(_text("Číslo taktu (1 až {count}):", "Measure number (1 to {count}):"),
                          {{"count", std::to_string(count)}}),
        current);
    if (!text) {
        return feedback_.focus_console();
    }
    // Measures are typed from 1 while the cursor counts from 0: with 20 measures, an input of 5
    // leads to index 4 below.
    const std::optional<int> number = parse_measure_number(*text, count);
    if (!number) {
        return feedback_.announce(fill_placeholders(
            _text("Takt {typed} v partituře není. Zadejte číslo od 1 do {count}.",
                  "There is no measure {typed}. Enter a number from 1 to {count}."),
            {{"typed", trim_text(*text)}, {"count", std::to_string(count)}}));
    }
    _place_cursor(context_.editor->cursor(), *number - 1);
    feedback_.announce(_describe_cursor());
}

// Puts the cursor at the start of a measure and shows it. The staff and voice in the cursor must
// already be valid, as they are used as indexes without a check; go_to_finding checks them first,
// and go_to_measure passes the editor's own cursor.
void StructureController::_place_cursor(Cursor cursor, int measure) {
    const Staff& staff = context_.editor->score().staves[static_cast<std::size_t>(cursor.staff)];
    const int last =
        static_cast<int>(staff.voices[static_cast<std::size_t>(cursor.voice)].measures.size()) - 1;
    // A measure beyond either end lands on the nearest one: in a voice of 12 measures, 40 becomes
    // 11 and -1 becomes 0. The voice needs at least one measure, or the upper bound would lie
    // below the lower.
    cursor.measure = std::clamp(measure, 0, last);
    // The insertion index and the two optional positions describe the place the cursor came from.
    // They are reset so that none of them is carried into a measure where it has no meaning.
    cursor.insertion_index = 0;
    cursor.metadata_position.reset();
    cursor.boundary_event.reset();
    context_.editor->set_cursor(cursor);
    feedback_.render();
    feedback_.focus_console();
}

// Gives the words for what lies at the cursor without speaking them, so that callers can put other
// text in front, as go_to_finding does with its message.
std::string StructureController::_describe_cursor() const {
    const Editor& editor = *context_.editor;
    // Built for the moment: it keeps no state beyond the language and the
    // settings it reads, both the window's.
    const ObjectAnnouncer announcer(context_.t.language(), &context_.settings.announcements);
    const std::vector<Event>& events = editor.measure().events;
    const auto index = static_cast<std::size_t>(editor.cursor().insertion_index);
    // The insertion index may equal the number of events, which is the place after the last one.
    // There, and in an empty measure, no event can be read, so the surroundings are described
    // instead.
    if (index < events.size()) {
        return announcer.note_announcement(editor, events[index], AnnouncementPurpose::NAVIGATION,
                                           PlaceChange::NEW_PLACE);
    }
    return announcer.context(editor, true);
}

}  // namespace brevino
