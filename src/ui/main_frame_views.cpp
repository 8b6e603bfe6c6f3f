// The console's notation view: the score written as text, with the selected
// events highlighted.
#include <wx/textctrl.h>

#include <algorithm>

#include "ui/main_frame.h"
#include "ui/quiet_text_change.h"

namespace brevino {
namespace {

bool continuation_byte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

long code_points(std::string_view text) {
    return static_cast<long>(std::count_if(text.begin(), text.end(),
                                           [](char byte) { return !continuation_byte(byte); }));
}

// Rewrites only the stretch of `control` where `after` differs from `before`
// (its current value): a keystroke changes one line, and handing the whole
// text of a large score to the control each time is what costs.
void replace_changed_stretch(wxTextCtrl* control, std::string_view before, std::string_view after) {
    const std::size_t limit = std::min(before.size(), after.size());
    std::size_t prefix = static_cast<std::size_t>(
        std::mismatch(before.begin(), before.begin() + limit, after.begin()).first -
        before.begin());
    while (prefix > 0 && prefix < limit && continuation_byte(after[prefix])) {
        --prefix;
    }
    std::size_t suffix = 0;
    while (suffix < limit - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
        ++suffix;
    }
    while (suffix > 0 && continuation_byte(after[after.size() - suffix])) {
        --suffix;
    }
    const long from = code_points(before.substr(0, prefix));
    const long to = from + code_points(before.substr(prefix, before.size() - suffix - prefix));
    const std::string_view middle = after.substr(prefix, after.size() - suffix - prefix);
    // The console's value changes without a text-changed event, as with
    // ChangeValue.
    wxEventBlocker blocker(control, wxEVT_TEXT);
    control->Replace(from, to, wxString::FromUTF8(middle.data(), middle.size()));
}

}  // namespace

void MainFrame::_render_score() {
    if (modified_ != title_shows_modified_) {
        _update_title();
    }
    if (!document_loaded_) {
        {
            const QuietTextChange quiet(console_);
            console_->ChangeValue(wxString::FromUTF8(t_("no_score_loaded")));
        }
        rendered_notation_.reset();
        console_->SetInsertionPoint(0);
        return;
    }
    // The braille, typesetting-source and print views come with their own
    // commands; until then every mode shows the notation view.
    // Event names follow the language and the note-name setting.
    const std::string names_key = settings_.announcements.verbose_note_names ? "verbose" : "short";
    NotationView view = renderer_.render(
        editor_->score(), editor_->selection(), t_,
        [this](const Event& event) { return _event_name(event); },
        [this](std::string_view clef) { return _clef_name(clef); }, names_key);
    // Highlights are styles on the text: whenever there are any, before or
    // now, the whole text is set afresh so no stale style survives.
    {
        const QuietTextChange quiet(console_);
        if (rendered_notation_ && !rendered_highlights_ && view.highlights.empty()) {
            if (*rendered_notation_ != view.text) {
                replace_changed_stretch(console_, *rendered_notation_, view.text);
            }
        } else {
            console_->ChangeValue(wxString::FromUTF8(view.text));
            const wxTextAttr selected(*wxWHITE, wxColour(0, 90, 180));
            for (const TextRange& range : view.highlights) {
                console_->SetStyle(static_cast<long>(range.start), static_cast<long>(range.end),
                                   selected);
            }
        }
    }
    rendered_highlights_ = !view.highlights.empty();
    rendered_notation_ = std::move(view.text);
    _place_caret();
}

void MainFrame::_place_caret() {
    if (!document_loaded_ || !rendered_notation_ || console_mode_ != "notation") {
        return;
    }
    // Set even where it already stands: the screen reader's record of the
    // caret may lag behind a quiet rewrite of the text.
    console_->SetInsertionPoint(
        static_cast<long>(renderer_.caret(editor_->cursor(), *rendered_notation_)));
}

}  // namespace brevino
