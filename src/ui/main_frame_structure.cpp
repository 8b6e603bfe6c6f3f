// Measure-level structure commands: clefs, key and time signatures,
// barlines, the pickup measure, voltas, navigation marks and jumps,
// inserting and deleting measures, and transposing the selection.
#include <array>
#include <stdexcept>

#include "core/announcer/object_announcer.h"
#include "core/errors.h"
#include "ui/main_frame.h"
#include "ui/dialogs/new_score_settings.h"
#include "ui/structure_input.h"

namespace brevino {
namespace {

// The order is that of the choice list: _choose_clef uses the chosen index directly on this array.
constexpr std::array<std::string_view, 4> CLEFS = {"treble", "bass", "alto", "tenor"};

// The time signatures offered in the choice, before "Custom…".
constexpr std::array<std::string_view, 6> TIME_SIGNATURES = {"2/4", "3/4", "4/4",
                                                             "6/8", "9/8", "12/8"};

// One entry of the navigation list. Apart from the first entry, which clears, exactly one of
// marker and jump is filled, and that decides which editor call _set_navigation makes.
struct NavigationChoice {
    // Both listed and spoken after the change. The first entry leaves it empty, and its translated
    // text is put in when the list is built.
    std::string_view label;
    // Name passed to set_navigation_marker; empty for jumps.
    std::string_view marker;
    // Name passed to set_navigation_jump; looked at only when marker is empty.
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

// Writes the numbers in the form the volta prompt asks for: 1 and 2 give "1,2", and an empty list
// gives empty text.
std::string joined(const std::vector<int>& numbers) {
    std::string text;
    for (const int number : numbers) {
        text += (text.empty() ? "" : ",") + std::to_string(number);
    }
    return text;
}

}  // namespace

// The message is built only after the editor accepted the clef, a pattern shared by the setters
// below: attempt, then _finish_structure.
void MainFrame::_set_clef(const std::string& clef) {
    if (_attempt([&] { context_.editor->set_clef(clef); })) {
        _finish_structure(_inline_text("Nastaven ", "Set ") + _clef_name(clef) +
                          _inline_text(" klíč.", " clef."));
    }
}

void MainFrame::_choose_clef() {
    std::vector<std::string> words;
    for (const std::string_view clef : CLEFS) {
        words.push_back(_clef_name(clef));
    }
    const std::optional<int> chosen =
        _choose(_inline_text("Klíč", "Clef"), _inline_text("Vyberte klíč:", "Select a clef:"), words);
    if (chosen) {
        _set_clef(std::string(CLEFS.at(static_cast<std::size_t>(*chosen))));
    }
}

// The sign carries the kind and the size the count: 3 is announced as three sharps, -3 as three
// flats, and 0 uses a text without a number.
void MainFrame::_set_key_signature(int fifths) {
    if (!_attempt([&] { context_.editor->set_key_signature(fifths); })) {
        return;
    }
    _finish_structure(fifths == 0  ? context_.t("key_none")
                      : fifths > 0 ? context_.t("key_sharps", {{"count", fifths}})
                                   : context_.t("key_flats", {{"count", -fifths}}));
}

void MainFrame::_choose_key_signature() {
    std::vector<std::string> labels;
    // Builds 15 labels from seven flats to seven sharps, so the entry without sharps or flats is
    // at index 7.
    for (int fifths = -7; fifths <= 7; ++fifths) {
        const std::string count = std::to_string(fifths < 0 ? -fifths : fifths);
        labels.push_back(fifths < 0    ? count + _inline_text(" béček", " flats")
                         : fifths == 0 ? _inline_text("Bez předznamenání", "No sharps or flats")
                                       : count + _inline_text(" křížků", " sharps"));
    }
    const std::optional<int> chosen =
        _choose(_inline_text("Předznamenání", "Key signature"),
                _inline_text("Vyberte předznamenání:", "Select a key signature:"), labels);
    if (chosen) {
        // Turns the index back into fifths and must match the loop's starting value: index 4 gives
        // -3, three flats, and index 10 gives 3, three sharps.
        _set_key_signature(*chosen - 7);
    }
}

void MainFrame::_set_time_signature(int numerator, int denominator) {
    if (_attempt([&] { context_.editor->set_time_signature(numerator, denominator); })) {
        _finish_structure(_inline_text("Nastaven takt ", "Set time signature ") +
                          std::to_string(numerator) + "/" + std::to_string(denominator) + ".");
    }
}

// Offers the ready-made signatures with "Custom…" after them. The label shown is also the text
// parsed, so no second table of numbers is needed.
void MainFrame::_choose_time_signature() {
    std::vector<std::string> labels(TIME_SIGNATURES.begin(), TIME_SIGNATURES.end());
    labels.push_back(_inline_text("Vlastní…", "Custom…"));
    const std::optional<int> chosen =
        _choose(_inline_text("Takt", "Time signature"),
                _inline_text("Vyberte takt:", "Select a time signature:"), labels);
    if (!chosen) {
        return;
    }
    // The custom entry follows the 6 ready-made ones, so it has index 6. Signatures added to the
    // table move this limit along.
    if (*chosen >= static_cast<int>(TIME_SIGNATURES.size())) {
        return _custom_time_signature();
    }
    // The result is used below without a check, so each table entry must be text that
    // parse_time_signature accepts. Index 3 is "6/8" and gives 6 and 8.
    const auto meter = parse_time_signature(labels.at(static_cast<std::size_t>(*chosen)));
    _set_time_signature(meter->numerator, meter->denominator);
}

void MainFrame::_custom_time_signature() {
    const std::optional<std::string> text = _enter_text(
        _inline_text("Takt", "Time signature"),
        _inline_text("Zadejte takt, například 7/8:", "Enter a time signature, such as 7/8:"), "4/4");
    if (!text) {
        return;
    }
    // Made once because two failures share it: text that does not parse, and numbers that parse
    // but are refused as std::invalid_argument.
    const std::string invalid = _inline_text("Neplatný takt. Použijte například 7/8.",
                                        "Invalid time signature. Use a value such as 7/8.");
    const auto meter = parse_time_signature(*text);
    if (!meter) {
        return announce(invalid);
    }
    try {
        _set_time_signature(meter->numerator, meter->denominator);
    } catch (const std::invalid_argument&) {
        announce(invalid);
    }
}

void MainFrame::_set_barline(const std::string& barline) {
    if (_attempt([&] { context_.editor->set_barline(barline); })) {
        // The wording comes from the announcer that note entry uses, so a barline is not described
        // in two ways.
        _finish_structure(entry_.announcer().barline(*context_.editor, barline));
    }
}

// Edits the pickup as text, with the present value filled in. Cancelling changes nothing, while
// confirming an empty field clears the pickup.
void MainFrame::_set_pickup() {
    const Measure& first = context_.editor->voice().measures.front();
    // A numerator of 0 means no pickup is set, which the prompt shows as an empty field. Otherwise
    // 1 and 4 appear as "1/4".
    const std::string current = first.capacity_override_numerator == 0
                                    ? std::string()
                                    : std::to_string(first.capacity_override_numerator) + "/" +
                                          std::to_string(first.capacity_override_denominator);
    const std::optional<std::string> text =
        _enter_text(_inline_text("Předtaktí…", "Pickup measure…"),
                    _inline_text("Zadejte délku předtaktí jako zlomek celé noty, například 1/4. "
                            "Prázdná hodnota předtaktí zruší:",
                            "Enter pickup length as a fraction of a whole note, such as 1/4. "
                            "Leave empty to clear:"),
                    current);
    if (!text) {
        return;
    }
    // The trimmed text is both parsed and repeated in the message, so the user hears the fraction
    // as typed, without stray spaces.
    const std::string typed = trim_text(*text);
    std::optional<Fraction> length;
    try {
        length = parse_pickup(typed);
    } catch (const ValueError& error) {
        // The error's text is a translation key here, so it goes through the translator before it
        // is spoken.
        return announce(context_.t(error.what()));
    }
    if (_attempt([&] { context_.editor->set_pickup(length); })) {
        // No length after a successful parse means the field was empty, so the message reports
        // clearing.
        _finish_structure(length ? _inline_text("Nastaveno předtaktí ", "Pickup set to ") + typed + "."
                                 : _inline_text("Předtaktí zrušeno.", "Pickup cleared."));
    }
}

// Works on the measure at the cursor, whose numbers fill the field through joined. As with the
// pickup, cancelling keeps the volta and an empty answer removes it.
void MainFrame::_set_volta() {
    const std::optional<std::string> text = _enter_text(
        _inline_text("Volta…", "Volta ending…"),
        _inline_text("Čísla průchodů pro tento takt, například 1 nebo 1,2. Prázdná hodnota voltu "
                "odstraní:",
                "Pass numbers for this measure, such as 1 or 1,2. Leave empty to remove:"),
        joined(context_.editor->measure().volta_numbers));
    if (!text) {
        return;
    }
    const std::string typed = trim_text(*text);
    std::vector<int> numbers;
    try {
        numbers = parse_volta(typed);
    } catch (const ValueError& error) {
        // As in _set_pickup, the error carries a translation key and not a finished sentence.
        return announce(context_.t(error.what()));
    }
    if (_attempt([&] { context_.editor->set_volta_numbers(numbers); })) {
        // Repeats the typed text instead of joining the numbers again: "1,2" is announced as
        // "Volta 1,2 set."
        _finish_structure(numbers.empty() ? _inline_text("Volta odstraněna.", "Volta removed.")
                                          : _inline_text("Nastavena volta ", "Volta ") + typed +
                                                _inline_text(".", " set."));
    }
}

void MainFrame::_set_navigation() {
    std::vector<std::string> labels;
    for (const NavigationChoice& choice : NAVIGATION_CHOICES) {
        labels.emplace_back(choice.label);
    }
    // The clearing entry has no label in the table because its text depends on the language.
    labels.front() = _inline_text("Odstranit navigační značku", "none");
    const std::optional<int> chosen =
        _choose(_inline_text("D.C., D.S., Coda a Fine…", "D.C., D.S., Coda and Fine…"),
                _inline_text("Vyberte značku nebo skok:", "Select a marker or jump:"), labels);
    if (!chosen) {
        return;
    }
    // Labels and table have the same order and length, so the chosen index fits both.
    const NavigationChoice& choice = NAVIGATION_CHOICES.at(static_cast<std::size_t>(*chosen));
    const bool cleared = *chosen == 0;
    const bool changed = _attempt([&] {
        if (cleared) {
            // Clearing does not ask which kind is present but empties both, grouped so that a
            // single undo brings them back.
            context_.editor->as_one_step([&] {
                context_.editor->set_navigation_marker("");
                context_.editor->set_navigation_jump("");
            });
        } else if (!choice.marker.empty()) {
            // Choosing a marker calls only this setter, and choosing a jump only the one below;
            // neither branch asks for the other kind to be emptied.
            context_.editor->set_navigation_marker(std::string(choice.marker));
        } else {
            context_.editor->set_navigation_jump(std::string(choice.jump));
        }
    });
    if (changed) {
        _finish_structure(cleared
                              ? _inline_text("Navigační značka odstraněna.", "Navigation removed.")
                              : _inline_text("Nastaveno ", "Set ") + std::string(choice.label) + ".");
    }
}

void MainFrame::_insert_measure(bool after) {
    int number = 0;
    // The number comes from the editor, so the message names the right measure whether it went
    // before or after the current one. The starting 0 is never spoken, as the message needs a
    // successful attempt.
    if (_attempt([&] { number = context_.editor->insert_measure(after); })) {
        _finish_structure(_inline_text("Vložen takt ", "Measure ") + std::to_string(number) +
                              _inline_text(".", " inserted."),
                          true);
    }
}

void MainFrame::_delete_measure() {
    int number = 0;
    // The number is that of the deleted measure's place, returned by the call because the cursor
    // can no longer be asked for it.
    if (_attempt([&] { number = context_.editor->delete_measure(); })) {
        _finish_structure(_inline_text("Takt ", "Measure ") + std::to_string(number) +
                              _inline_text(" smazán.", " deleted."),
                          true);
    }
}

// Asks for the interval as text and checks it before the editor is called, so a bad number leaves
// the selection as it was.
void MainFrame::_transpose_selection() {
    const std::optional<std::string> text =
        _enter_text(_inline_text("Transponovat výběr", "Transpose selection"),
                    _inline_text("Počet půltónů, záporné číslo transponuje dolů:",
                            "Semitones; a negative number transposes down:"),
                    "0");
    if (!text) {
        return;
    }
    const std::optional<int> semitones = parse_semitones(*text);
    // One message covers all refused input, whether it is not a number, is zero or is out of
    // range.
    if (!semitones) {
        return announce(_inline_text("Zadejte celé nenulové číslo od -48 do 48.",
                                "Enter a non-zero integer from -48 through 48."));
    }
    int count = 0;
    // The editor returns how many notes it moved. Five notes raised by 2 are announced as "Notes
    // transposed: 5, semitones: 2."
    if (_attempt([&] { count = context_.editor->transpose_selection(*semitones); })) {
        _finish_structure(_inline_text("Transponováno not: ", "Notes transposed: ") +
                              std::to_string(count) + _inline_text(", o půltónů: ", ", semitones: ") +
                              std::to_string(*semitones) + ".",
                          true);
    }
}

}  // namespace brevino
