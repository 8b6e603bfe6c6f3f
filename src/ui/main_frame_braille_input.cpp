// The braille view's keys: six-key chords (see BrailleKeying), cells typed
// on a braille display's keyboard, reading and routing.
#include <wx/textctrl.h>

#include "core/diagnostics/log_result.h"
#include "ui/main_frame.h"

namespace brevino {
namespace {

constexpr char32_t BRAILLE_BLANK = 0x2800;
constexpr char32_t LAST_SIX_DOT_CELL = 0x283F;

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
    // The braille view moves between staves and voices and deletes as the
    // notation view does; its other keys are dots.
    for (const std::string_view action : {"staff_previous", "staff_next", "voice_previous",
                                          "voice_next", "delete_backward", "delete_forward"}) {
        if (_is_shortcut(action, shortcut)) {
            return commands_.find(action)->run({.shortcut = shortcut});
        }
    }
    if (!event.ControlDown() && braille_keying_.press(event.GetKeyCode())) {
        return;
    }
    if (event.GetKeyCode() == WXK_SPACE) {
        announce(_inline_text("Braillská mezera.", "Braille space."));
    }
}

bool MainFrame::_on_braille_key_up(const wxKeyEvent& event) {
    return console_mode_ == ConsoleMode::BRAILLE && braille_keying_.release(event.GetKeyCode());
}

void MainFrame::_follow_braille_routing() {
    // The window's keys never move the caret in this view: a caret found
    // elsewhere was put there by a braille display's routing key (through
    // the screen reader) or a click, on the cell of the object to read.
    if (console_mode_ != ConsoleMode::BRAILLE || !braille_view_ || !context_.document_loaded) {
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
        const std::optional<ScoreLocation> found = context_.editor->_event_location_by_id(id);
        const std::optional<Event> event = context_.editor->event_by_id(id);
        if (!found || !event) {
            return;
        }
        Cursor cursor = context_.editor->cursor();
        cursor.voice = found->voice.voice;
        cursor.measure = found->event.measure;
        cursor.insertion_index = found->event.index;
        cursor.metadata_position.reset();
        cursor.boundary_event.reset();
        cursor.after_boundary_event.reset();
        context_.editor->clear_selection();
        context_.editor->set_cursor(cursor);
        _log("braille_route", *event);
        return _announce_event(*event, {}, true);
    }
}

}  // namespace brevino
