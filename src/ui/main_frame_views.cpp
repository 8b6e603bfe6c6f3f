// The console's views: switching between the notation, braille,
// typesetting-source and print views, the notation view (the score written
// as text, with the selected events highlighted), the braille view of the
// cursor's staff with its caret on the object being read, and the editable
// typesetting source.
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <stdexcept>

#include "core/braille/braille_console.h"
#include "output/lilypond_export.h"
#include "ui/accessible_name.h"
#include "ui/braille_settings.h"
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

// Rewrites the console with `after`, touching only what changed when the
// console holds `before`.
void show_text(wxTextCtrl* control, const std::string* before, const std::string& after) {
    const QuietTextChange quiet(control);
    if (before == nullptr) {
        control->ChangeValue(wxString::FromUTF8(after));
    } else if (*before != after) {
        replace_changed_stretch(control, *before, after);
    }
}

bool is_blank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos;
}

}  // namespace

std::size_t braille_caret(const BrailleConsoleView& view,
                          const std::optional<std::string>& focused_event_id, const Cursor& cursor,
                          const std::optional<std::string>& right_event_id) {
    const auto start_of = [&view](const std::optional<std::string>& id) {
        const auto found = id ? view.event_ranges.find(*id) : view.event_ranges.end();
        return found == view.event_ranges.end() ? std::nullopt
                                                : std::optional<std::size_t>(found->second.first);
    };
    const auto barline = [&view, &cursor]() -> std::optional<std::size_t> {
        const auto found = view.barline_positions.find(cursor.measure);
        return found == view.barline_positions.end() ? std::nullopt
                                                     : std::optional<std::size_t>(found->second);
    };
    std::optional<std::size_t> position = start_of(focused_event_id);
    if (!position && cursor.boundary_event && cursor.boundary_event->starts_with("barline:")) {
        position = barline();
    }
    if (!position && right_event_id) {
        position = start_of(right_event_id);
    }
    if (!position) {
        position = barline();
    }
    const auto length = static_cast<std::size_t>(code_points(view.text));
    return std::min(position.value_or(length), length);
}

std::string MainFrame::_console_label(ConsoleMode mode) const {
    if (mode == ConsoleMode::BRAILLE) {
        return _inline_text("Braillská konzole", "Music Braille console");
    }
    if (mode == ConsoleMode::LILYPOND) {
        return _inline_text("Konzole LilyPond", "LilyPond console");
    }
    if (mode == ConsoleMode::PRINT) {
        return _inline_text("Pohled pro tisk", "Print view");
    }
    return context_.t("notation_console");
}

void MainFrame::_switch_console(ConsoleMode mode) {
    if (mode != ConsoleMode::NOTATION && !context_.document_loaded) {
        announce(context_.t("no_score_loaded"));
        return;
    }
    if (console_mode_ == ConsoleMode::LILYPOND) {
        lilypond_source_ = console_->GetValue().utf8_string();
    }
    if (console_mode_ == ConsoleMode::PRINT && mode != ConsoleMode::PRINT) {
        // Leaving the pages unfinished gives them up, and the print with them.
        print_.leave();
    }
    console_mode_ = mode;
    _install_menu_accelerators();
    _show_console_mode();
    if (mode == ConsoleMode::LILYPOND && lilypond_source_.empty()) {
        lilypond_custom_ = false;
    }
    const std::string announcement = _console_label(mode) + ".";
    if (mode == ConsoleMode::PRINT) {
        print_controls_->SetFocus();
        announce(announcement);
        _render_print_preview();
        return;
    }
    _render_score();
    console_->SetFocus();
    announce(announcement);
}

void MainFrame::_show_console_mode() {
    const bool print = console_mode_ == ConsoleMode::PRINT;
    _name_panes();
    console_->SetEditable(console_mode_ == ConsoleMode::BRAILLE ||
                          console_mode_ == ConsoleMode::LILYPOND);
    print_.show(print);
    console_->Show(!print);
    print_controls_->Show(print);
    layout_->Layout();
}

void MainFrame::_forget_document_views() {
    print_.leave();
    lilypond_source_.clear();
    lilypond_custom_ = false;
    braille_view_.reset();
    braille_keying_.clear();
    _show_console_mode();
}

std::string MainFrame::_current_lilypond_source() const {
    if (lilypond_custom_ && !is_blank(lilypond_source_)) {
        return lilypond_source_;
    }
    return export_lilypond(context_.editor->score(), context_.settings.printing);
}

void MainFrame::_render_braille_view() {
    rendered_notation_.reset();
    const int staff = context_.editor->cursor().staff;
    BrailleConsoleView view = staff_to_braille_console(context_.editor->score(),
                                                       braille_options(context_.settings.braille,
                                                                       context_.settings.language),
                                                       static_cast<std::size_t>(staff));
    show_text(console_, braille_view_ ? &braille_view_->text : nullptr, view.text);
    braille_view_ = std::move(view);
    braille_view_staff_ = staff;
    _place_caret();
}

void MainFrame::_render_lilypond_view() {
    rendered_notation_.reset();
    braille_view_.reset();
    if (lilypond_custom_) {
        // The user's text stays as written; it is already in the console
        // unless the view was just entered.
        if (console_->GetValue().utf8_string() != lilypond_source_) {
            show_text(console_, nullptr, lilypond_source_);
        }
        return;
    }
    try {
        lilypond_source_ = export_lilypond(context_.editor->score(), context_.settings.printing);
    } catch (const ValueError& error) {
        lilypond_source_.clear();
        show_text(console_, nullptr, error.what());
        return;
    }
    show_text(console_, nullptr, lilypond_source_);
    console_->SetInsertionPointEnd();
}

void MainFrame::_render_score() {
    if (context_.modified != title_shows_modified_) {
        _update_title();
    }
    if (!context_.document_loaded) {
        {
            const QuietTextChange quiet(console_);
            console_->ChangeValue(wxString::FromUTF8(context_.t("no_score_loaded")));
        }
        rendered_notation_.reset();
        braille_view_.reset();
        console_->SetInsertionPoint(0);
        return;
    }
    if (console_mode_ == ConsoleMode::BRAILLE) {
        return _render_braille_view();
    }
    if (console_mode_ == ConsoleMode::LILYPOND) {
        return _render_lilypond_view();
    }
    if (console_mode_ == ConsoleMode::PRINT) {
        // The pages change only when typeset again.
        return;
    }
    braille_view_.reset();
    // Event names follow the language and the note-name setting.
    const std::string names_key =
        context_.settings.announcements.verbose_note_names ? "verbose" : "short";
    NotationView view = renderer_.render(
        context_.editor->score(), context_.editor->selection(), context_.t,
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
    if (context_.document_loaded && console_mode_ == ConsoleMode::BRAILLE) {
        return _place_braille_caret();
    }
    if (!context_.document_loaded || !rendered_notation_ ||
        console_mode_ != ConsoleMode::NOTATION) {
        return;
    }
    // Set even where it already stands: the screen reader's record of the
    // caret may lag behind a quiet rewrite of the text.
    console_->SetInsertionPoint(
        static_cast<long>(renderer_.caret(context_.editor->cursor(), *rendered_notation_)));
}

void MainFrame::_place_braille_caret() {
    // A staff switch announces the new staff before anything re-renders.
    if (!braille_view_ || braille_view_staff_ != context_.editor->cursor().staff) {
        return _render_braille_view();
    }
    const std::optional<Event> right = context_.editor->event_to_right();
    braille_caret_ = static_cast<long>(
        braille_caret(*braille_view_, braille_focus_event_id_, context_.editor->cursor(),
                      right ? std::optional<std::string>(right->id()) : std::nullopt));
    console_->SetInsertionPoint(braille_caret_);
}

}  // namespace brevino
