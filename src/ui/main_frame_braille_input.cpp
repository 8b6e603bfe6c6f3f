// Braille keying in the braille view: six-key chords on the letter keys
// S D F J K L, cells typed on a braille display's keyboard, and the cells
// read as octave signs, rests and notes.
#include <wx/textctrl.h>

#include "core/braille/braille_cell_reader.h"
#include "core/braille/unicode_text.h"
#include "core/diagnostics/log_result.h"
#include "ui/main_frame.h"

namespace brevino {
namespace {

constexpr char32_t BRAILLE_BLANK = 0x2800;
constexpr char32_t LAST_SIX_DOT_CELL = 0x283F;

// The dot a key stands for, by key code: the same keys on every layout
// that types these letters, whatever the note-name setting says.
std::optional<int> dot_of_key(int code) {
    switch (code) {
        case 'F':
            return 1;
        case 'D':
            return 2;
        case 'S':
            return 3;
        case 'J':
            return 4;
        case 'K':
            return 5;
        case 'L':
            return 6;
        default:
            return std::nullopt;
    }
}

}  // namespace

bool is_braille_cell(char32_t character) {
    return character >= BRAILLE_BLANK && character <= LAST_SIX_DOT_CELL;
}

void MainFrame::_on_braille_key_down(const wxKeyEvent& event, const std::string& shortcut) {
    const auto typed = static_cast<char32_t>(event.GetUnicodeKey());
    if (is_braille_cell(typed)) {
        return _process_braille_character(typed);
    }
    if (_is_shortcut("move_left", shortcut) || _is_shortcut("move_right", shortcut)) {
        return _read_object(_is_shortcut("move_left", shortcut), "braille_read");
    }
    if (_handle_switch_shortcut(shortcut)) {
        return;
    }
    if (_is_shortcut("delete_backward", shortcut) || _is_shortcut("delete_forward", shortcut)) {
        return _delete(_is_shortcut("delete_backward", shortcut));
    }
    const std::optional<int> dot = dot_of_key(event.GetKeyCode());
    if (dot && !event.ControlDown()) {
        // A held key repeating adds nothing; the chord waits for the last
        // release.
        if (braille_keys_down_.insert(event.GetKeyCode()).second) {
            braille_chord_.insert(*dot);
        }
        return;
    }
    if (event.GetKeyCode() == WXK_SPACE) {
        announce(_inline_text("Braillská mezera.", "Braille space."));
    }
}

bool MainFrame::_on_braille_key_up(const wxKeyEvent& event) {
    if (console_mode_ != "braille" || braille_keys_down_.erase(event.GetKeyCode()) == 0) {
        return false;
    }
    if (!braille_keys_down_.empty()) {
        return true;
    }
    char32_t cell = BRAILLE_BLANK;
    for (const int dot : braille_chord_) {
        cell += char32_t{1} << (dot - 1);
    }
    braille_chord_.clear();
    _process_braille_character(cell);
    return true;
}

void MainFrame::_process_braille_character(char32_t character) {
    if (const std::optional<int> octave = octave_from_braille(character)) {
        braille_octave_ = *octave;
        announce(_inline_text("Oktáva ", "Octave ") + std::to_string(*octave) + ".");
        return;
    }
    if (const std::optional<Duration> value = rest_from_braille(character)) {
        editor_->set_duration(shortcut(*value));
        return _insert_rest();
    }
    if (const auto note = braille_cell_to_pitch(character)) {
        const int base = editor_->input().base_octave;
        const int octave = braille_octave_.value_or(base);
        braille_octave_.reset();
        editor_->set_duration(shortcut(note->second));
        return _insert_pitch(std::string(1, note->first), octave - base);
    }
    std::string cell;
    append_utf8(cell, character);
    announce(_inline_text("Braillský znak ", "Braille cell ") + cell + ".");
}

void MainFrame::_follow_braille_routing() {
    // The window's keys never move the caret in this view: a caret found
    // elsewhere was put there by a braille display's routing key (through
    // the screen reader) or a click, on the cell of the object to read.
    if (console_mode_ != "braille" || !braille_view_ || !document_loaded_) {
        return;
    }
    const long caret = console_->GetInsertionPoint();
    if (caret == braille_caret_) {
        return;
    }
    braille_caret_ = caret;
    const auto position = static_cast<std::size_t>(caret);
    for (const auto& [id, range] : braille_view_->event_ranges) {
        if (position < range.first || position >= range.second) {
            continue;
        }
        const std::optional<ScoreLocation> found = editor_->_event_location_by_id(id);
        const std::optional<Event> event = editor_->event_by_id(id);
        if (!found || !event) {
            return;
        }
        Cursor cursor = editor_->cursor();
        cursor.voice = found->voice.voice;
        cursor.measure = found->event.measure;
        cursor.insertion_index = found->event.index;
        cursor.metadata_position.reset();
        cursor.boundary_event.reset();
        cursor.after_boundary_event.reset();
        editor_->clear_selection();
        editor_->set_cursor(cursor);
        _log("braille_route", *event);
        return _announce_event(*event, {}, true);
    }
}

void MainFrame::_forget_braille_keys() {
    braille_keys_down_.clear();
    braille_chord_.clear();
}

bool MainFrame::_clear_braille_input() {
    const bool pending =
        !braille_keys_down_.empty() || !braille_chord_.empty() || braille_octave_.has_value();
    _forget_braille_keys();
    braille_octave_.reset();
    return pending;
}

}  // namespace brevino
