// Staff and voice commands: the staff context menu, the staff's name,
// notation and instrument, inserting, moving and removing staves, and
// inserting and removing voices.
#include <wx/menu.h>
#include <wx/textctrl.h>

#include "core/catalogues/instruments.h"
#include "core/catalogues/percussion.h"
#include "core/errors.h"
#include "ui/dialogs/dialog_runner.h"
#include "ui/dialogs/staff_notation_dialog.h"
#include "ui/dialogs/staff_setup_dialog.h"
#include "ui/dialogs/voice_insert_dialog.h"
#include "ui/main_frame.h"

namespace brevino {
namespace {

// Passes the length along because a string_view need not end in a zero byte.
wxString wx_text(std::string_view text) {
    return wxString::FromUTF8(text.data(), text.size());
}

// Writes the sign of a positive number, which to_string leaves out: 2 gives "+2", -3 gives "-3"
// and 0 stays "0".
std::string signed_number(int value) {
    return (value > 0 ? "+" : "") + std::to_string(value);
}

}  // namespace

// The shared ending of the structure commands, to be called only after the edit succeeded. The
// message is spoken last, when the change has been dealt with. Pass title as true when the window
// title has to be refreshed as well.
void MainFrame::_finish_structure(const std::string& message, bool title) {
    _finish_change();
    if (title) {
        _update_title();
    }
    announce(message);
}

void MainFrame::_append_instrument_items(wxMenu& menu, MenuCommand command) {
    // Check items rather than radio items: a radio group always marks one
    // entry, so every family would show a marked instrument.
    const int current = context_.document_loaded ? context_.editor->staff().midi_program : -1;
    for (const CategoryLabel& category : CATEGORY_LABELS) {
        auto* family = new wxMenu();  // owned by `menu`
        for (const Instrument& instrument : instruments_in_category(category.key)) {
            // The program number travels as text with the command, which gives each instrument a
            // menu id of its own.
            const int id = _argument_item(command, std::to_string(instrument.program));
            family->AppendCheckItem(id, wx_text(instrument.name(context_.t.language())));
            family->Check(id, instrument.program == current);
        }
        menu.AppendSubMenu(family, wx_text(category_label(category.key, context_.t.language())));
    }
}

void MainFrame::_show_staff_context_menu() {
    // Built anew each time, so the marks show the staff at the cursor.
    std::unique_ptr<wxMenu> menu(_build_menu_items(STAFF_ACTIONS));
    // The menu is destroyed when this method returns, so popup_menu must be finished with it by
    // then.
    _dialog_runner().popup_menu(console_, *menu);
}

void MainFrame::_edit_staff() {
    const Staff& staff = context_.editor->staff();
    const std::optional<std::string> name = _enter_text(
        _inline_text("Osnova…", "Staff…"), _inline_text("Název nástroje:", "Instrument name:"), staff.name);
    if (!name) {
        _focus_console();
        return;
    }
    if (_attempt([&] { context_.editor->set_staff_name(*name); })) {
        // Read from the editor again after the change, so the message gives the name as it was
        // stored and not as it was typed.
        const Staff& renamed = context_.editor->staff();
        _finish_structure(_inline_text("Osnova ", "Staff ") + std::to_string(renamed.number) +
                          _inline_text(", nástroj ", ", instrument ") + renamed.name + ".");
    }
}

void MainFrame::_staff_notation() {
    StaffNotationDialog dialog(this, context_.editor->staff(), context_.t.language());
    if (_dialog_runner().run(dialog) != wxID_OK) {
        _focus_console();
        return;
    }
    StaffNotation values;
    try {
        // Reading the values can fail on input the dialog let through. This happens before any
        // edit, so the error is spoken and the staff stays as it was.
        values = dialog.values();
    } catch (const ValueError& error) {
        announce(error.what());
        _focus_console();
        return;
    }
    const bool changed = _attempt([&] {
        // Two editor calls, grouped so that one undo takes back both transposition and notation.
        context_.editor->as_one_step([&] {
            context_.editor->set_staff_transposition(values.transposition);
            context_.editor->set_staff_notation(values.style, values.percussion, values.tuning,
                                                values.percussion_map);
        });
    });
    if (!changed) {
        return;
    }
    const std::string percussion = values.percussion ? _inline_text("bicí, ", "percussion, ") : "";
    // A style other than the two named here is announced as standard notation. With transposition
    // 2, percussion off and "tablature", the message is "Staff notation set. Transposition +2,
    // tablature."
    const std::string style =
        values.style == "tablature" ? _inline_text("tabulatura", "tablature")
        : values.style == "standard_and_tab"
            ? _inline_text("standardní notace a tabulatura", "standard notation and tablature")
            : _inline_text("standardní notace", "standard notation");
    _finish_structure(
        _inline_text("Notace osnovy nastavena. Transpozice ", "Staff notation set. Transposition ") +
        signed_number(values.transposition) + ", " + percussion + style + ".");
}

// Sets the instrument together with its default transposition as one step, then plays a sample so
// the choice can be heard. A transposition set by hand earlier is replaced.
void MainFrame::_set_staff_instrument(int program) {
    if (!_attempt([&] {
            context_.editor->as_one_step([&] {
                context_.editor->set_staff_instrument(program, context_.t.language());
                context_.editor->set_staff_transposition(default_transposition(program));
            });
        })) {
        return;
    }
    // The sample is the event right of the cursor, or the left one if there is none to the right.
    // A rest on the right is not passed over for a note on the left; it leads to the built-in note
    // below.
    std::optional<Event> sample = context_.editor->event_to_right();
    if (!sample) {
        sample = context_.editor->event_to_left();
    }
    if (!sample || !sample->is_note()) {
        // Programs 24 to 39, counted from zero, are the guitars and basses of General MIDI. With
        // no note at the cursor, program 30 sounds E4 and program 0 sounds C4, each as a quarter
        // note.
        const bool guitar_or_bass = program >= 24 && program <= 39;
        sample = Event(Note({Pitch(guitar_or_bass ? 'e' : 'c', 4)}, Duration::QUARTER));
    }
    sound_.preview(*sample, playback_active());
    _finish_structure(context_.t(
        "instrument_selected",
        {{"instrument", std::string(instrument_by_program(program).name(context_.t.language()))}}));
}

// Collects the whole setup in the dialog first, then creates and configures the staff inside one
// step. Cancelling leaves the score untouched.
void MainFrame::_insert_staff() {
    StaffSetupDialog dialog(this, context_.t.language());
    if (_dialog_runner().run(dialog) != wxID_OK) {
        return;
    }
    const StaffSetup setup = dialog.get_setup();
    // An empty name falls back to the instrument's name in the current language.
    const std::string name =
        setup.name.empty()
            ? std::string(instrument_by_program(setup.program).name(context_.t.language()))
            : setup.name;
    // Filled inside the step and read only if it succeeded. It is a copy taken when the staff is
    // added, so later settings do not show in it; the message needs only number and name.
    std::optional<Staff> staff;
    // The new staff and its settings are one step for the user.
    const bool added = _attempt([&] {
        context_.editor->as_one_step([&] {
            staff = context_.editor->add_staff(name, setup.program);
            // This call and those after it name no staff, so they depend on add_staff having made
            // the new one current.
            context_.editor->set_clef(setup.clef);
            context_.editor->set_staff_transposition(setup.transposition);
            // The default percussion map is given only to a percussion staff; other staves get an
            // empty one.
            context_.editor->set_staff_notation(
                setup.notation_style, setup.percussion, setup.tuning,
                setup.percussion ? DEFAULT_PERCUSSION_MAP : PercussionMap{});
            // Starts at 1 because the new staff already has its first voice: a setup with 3 voices
            // adds two.
            for (int voice = 1; voice < setup.voices; ++voice) {
                context_.editor->add_voice();
            }
            if (setup.voices > 1) {
                // Goes back over the voices just added, so the user starts in the first one. For 3
                // voices the move is -2.
                context_.editor->switch_voice(-(setup.voices - 1));
            }
        });
    });
    if (added) {
        _finish_structure(_inline_text("Vložena osnova ", "Inserted staff ") +
                          std::to_string(staff->number) + _inline_text(", nástroj ", ", instrument ") +
                          staff->name + ".");
    }
}

void MainFrame::_insert_voice() {
    VoiceInsertDialog dialog(this, context_.t.language());
    if (_dialog_runner().run(dialog) != wxID_OK) {
        return;
    }
    const VoiceInsertSettings settings = dialog.get_settings();
    std::optional<Voice> voice;
    // The voice is stored by the editor call, so it may be read only when the attempt succeeded.
    if (_attempt([&] {
            voice = context_.editor->add_voice(settings.position, settings.stem_direction);
        })) {
        _finish_structure(_inline_text("Vložen hlas ", "Inserted voice ") +
                          std::to_string(voice->number) + ".");
    }
}

void MainFrame::_move_staff(int amount) {
    int position = 0;
    // The editor returns the position the staff ended at, and that is announced, not the requested
    // amount.
    if (_attempt([&] { position = context_.editor->move_staff(amount); })) {
        _finish_structure(_inline_text("Osnova přesunuta na pozici ", "Staff moved to position ") +
                              std::to_string(position) + ".",
                          true);
    }
}

void MainFrame::_remove_staff() {
    std::string name;
    // The name has to come from the removal itself, as afterwards the current staff is no longer
    // the one removed.
    if (_attempt([&] { name = context_.editor->remove_staff(); })) {
        _finish_structure(_inline_text("Osnova ", "Staff ") + name + _inline_text(" odebrána.", " removed."),
                          true);
    }
}

void MainFrame::_remove_voice() {
    int number = 0;
    // Returned by the removal for the same reason as the name in _remove_staff.
    if (_attempt([&] { number = context_.editor->remove_voice(); })) {
        _finish_structure(
            _inline_text("Hlas ", "Voice ") + std::to_string(number) + _inline_text(" odebrán.", " removed."),
            true);
    }
}

}  // namespace brevino
