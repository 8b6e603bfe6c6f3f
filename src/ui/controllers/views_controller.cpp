/*
 * Shows the score in the console as notation, braille, LilyPond source or print pages, and in the
 * first two keeps the caret in step with the editor's cursor. `render` branches on the current
 * mode, and the notation and braille branches remember the text they wrote so that the next pass
 * can replace only what differs. That memory has to match what the console really holds, so it is
 * dropped when the text is edited or another kind of text takes its place. A flag tells whether
 * the LilyPond source is the user's own or generated. In the braille view control also runs
 * backwards: a caret moved from outside moves the cursor.
 */
#include "ui/controllers/views_controller.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "core/diagnostics/log_result.h"
#include "output/lilypond_export.h"
#include "ui/braille_settings.h"

namespace brevino {
namespace {

// In UTF-8 the second and later bytes of a character have the form 10xxxxxx, so this tells whether
// an offset falls inside a character.
bool continuation_byte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Turns a byte length into a character count by skipping continuation bytes: "č4" is three bytes
// but counts as 2. Console positions are characters while string offsets are bytes, so the two
// must not be mixed.
long code_points(std::string_view text) {
    return static_cast<long>(std::count_if(text.begin(), text.end(),
                                           [](char byte) { return !continuation_byte(byte); }));
}

// Rewrites only the stretch of `console` where `after` differs from `before`
// (its current value): a keystroke changes one line, and handing the whole
// text of a large score to the control each time is what costs.
void replace_changed_stretch(ConsoleText& console, std::string_view before,
                             std::string_view after) {
    const std::size_t limit = std::min(before.size(), after.size());
    std::size_t prefix = static_cast<std::size_t>(
        std::mismatch(before.begin(), before.begin() + limit, after.begin()).first -
        before.begin());
    // Two characters can share their first byte: "é" (C3 A9) and "è" (C3 A8) give a common prefix
    // of one byte. Stepping back to the character's start keeps the replacement whole. The `prefix
    // < limit` test keeps `after[prefix]` in range.
    while (prefix > 0 && prefix < limit && continuation_byte(after[prefix])) {
        --prefix;
    }
    std::size_t suffix = 0;
    // The bound stops the suffix from overlapping the prefix in the shorter text. From "aa" to
    // "aaa" the prefix takes both bytes, the suffix stays 0, and a single "a" is inserted at 2.
    while (suffix < limit - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
        ++suffix;
    }
    // The same care at the other end: a suffix that begins inside a character is shortened until
    // it begins with a whole one.
    while (suffix > 0 && continuation_byte(after[after.size() - suffix])) {
        --suffix;
    }
    // Both ends are positions in the old text. From "č4 d4" to "č4 e4" the prefix is 4 bytes but 3
    // characters and the suffix 1 byte, so the call is replace(3, 4, "e").
    const long from = code_points(before.substr(0, prefix));
    const long to = from + code_points(before.substr(prefix, before.size() - suffix - prefix));
    console.replace(from, to, std::string(after.substr(prefix, after.size() - suffix - prefix)));
}

bool is_blank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos;
}

}  // namespace

std::size_t braille_caret(const BrailleConsoleView& view,
                          const std::optional<std::string>& focused_event_id, const Cursor& cursor,
                          const std::optional<std::string>& right_event_id) {
    // A missing id and an id the view does not contain both give nothing, so the caller falls
    // through to its next choice.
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
    // Tested before the event to the right, since that event would otherwise win and the caret
    // would miss the barline the cursor is on.
    if (!position && cursor.boundary_event && cursor.boundary_event->starts_with("barline:")) {
        position = barline();
    }
    if (!position && right_event_id) {
        position = start_of(right_event_id);
    }
    if (!position) {
        position = barline();
    }
    // Counted in characters like the positions it limits. With a length of 10, a barline at 12
    // gives 10, and so does no position at all.
    const auto length = static_cast<std::size_t>(code_points(view.text));
    return std::min(position.value_or(length), length);
}

ViewsController::ViewsController(WindowContext& context, Feedback& feedback,
                                 ConsoleText& console, ViewsWindow window)
    : context_(context), feedback_(feedback), console_(console), window_(std::move(window)) {}

void ViewsController::register_commands(CommandRegistry& registry) {
    for (const auto& [menu, action, mode] :
         {std::tuple{MenuCommand::FOCUS_CONSOLE, "focus_console", ConsoleMode::NOTATION},
          std::tuple{MenuCommand::BRAILLE_VIEW, "braille_view", ConsoleMode::BRAILLE},
          std::tuple{MenuCommand::LILYPOND_VIEW, "lilypond_view", ConsoleMode::LILYPOND},
          std::tuple{MenuCommand::PRINT_VIEW, "print_view", ConsoleMode::PRINT}}) {
        // No document is demanded here because `switch_console` checks for one itself and lets the
        // notation view through. The mode is copied into the handler, which runs after the loop
        // has ended; `this` is captured too, so the handlers must not run once the controller is
        // gone.
        registry.add({menu, action, DocumentNeed::NONE, KeyStage::WINDOW,
                      [this, mode = mode](const CommandCall&) { switch_view(mode); }});
    }
}

std::string ViewsController::label(ConsoleMode mode) const {
    switch (mode) {
        case ConsoleMode::BRAILLE:
            return context_.text("Braillská konzole", "Music Braille console");
        case ConsoleMode::LILYPOND:
            return context_.text("Konzole LilyPond", "LilyPond console");
        case ConsoleMode::PRINT:
            return context_.text("Pohled pro tisk", "Print view");
        case ConsoleMode::NOTATION:
            break;
    }
    return context_.t("notation_console");
}

void ViewsController::switch_console(ConsoleMode mode) {
    if (mode != ConsoleMode::NOTATION && !context_.document_loaded) {
        feedback_.announce(context_.t("no_score_loaded"));
        return;
    }
    // The console still holds the source at this point; taken any later, the text could already be
    // that of the next view.
    if (mode_ == ConsoleMode::LILYPOND) {
        lilypond_source_ = console_.value();
    }
    if (mode_ == ConsoleMode::PRINT && mode != ConsoleMode::PRINT) {
        // Leaving the pages unfinished gives them up, and the print with them.
        window_.leave_print();
    }
    // Set before the calls below, since `show_mode` passes on `mode_` and `render` branches on it.
    mode_ = mode;
    window_.mode_changed();
    show_mode();
    // A source the user emptied completely no longer counts as theirs, so coming back to the view
    // exports the score again. One holding only spaces is not empty and stays.
    if (mode == ConsoleMode::LILYPOND && lilypond_source_.empty()) {
        lilypond_custom_ = false;
    }
    const std::string announcement = label(mode) + ".";
    // `render` does nothing in print mode, so the pages are asked for directly, after the view has
    // been announced.
    if (mode == ConsoleMode::PRINT) {
        feedback_.focus_console();
        feedback_.announce(announcement);
        window_.render_print();
        return;
    }
    feedback_.render();
    feedback_.focus_console();
    feedback_.announce(announcement);
}

void ViewsController::switch_view(ConsoleMode mode) {
    if (mode == ConsoleMode::PRINT && mode_ == ConsoleMode::PRINT) {
        // Typesets again.
        feedback_.announce(label(mode) + ".");
        window_.render_print();
        return;
    }
    switch_console(mode);
}

// Leaves the console's text alone, so a `render` has to follow. `rendered_notation_` is kept
// because it still describes that text.
void ViewsController::forget_document(std::optional<ConsoleMode> mode) {
    if (mode) {
        mode_ = *mode;
    }
    window_.leave_print();
    lilypond_source_.clear();
    lilypond_custom_ = false;
    braille_view_.reset();
    focused_event_id_.reset();
    show_mode();
}

void ViewsController::forget_source() {
    lilypond_custom_ = false;
    lilypond_source_.clear();
}

// A ValueError from the export, which `_render_lilypond` shows in the console, goes through to the
// caller here.
std::string ViewsController::current_lilypond_source() const {
    if (lilypond_custom_ && !is_blank(lilypond_source_)) {
        return lilypond_source_;
    }
    return export_lilypond(context_.editor->score(), context_.settings.printing);
}

// A null `before` means the console's text is unknown or of another kind, so everything is
// written. Otherwise `before` must be exactly what the console holds, or the replaced positions
// would be wrong.
void ViewsController::_show_text(const std::string* before, const std::string& after) {
    if (before == nullptr) {
        console_.set_value(after);
    } else if (*before != after) {
        replace_changed_stretch(console_, *before, after);
    }
}

void ViewsController::render() {
    if (!context_.document_loaded) {
        console_.set_value(context_.t("no_score_loaded"));
        // The console now holds a message and no view's text; forgetting both records makes the
        // next render write everything.
        rendered_notation_.reset();
        braille_view_.reset();
        console_.set_insertion_point(0);
        return;
    }
    switch (mode_) {
        case ConsoleMode::BRAILLE:
            return _render_braille();
        case ConsoleMode::LILYPOND:
            return _render_lilypond();
        case ConsoleMode::PRINT:
            // The pages change only when typeset again.
            return;
        case ConsoleMode::NOTATION:
            break;
    }
    _render_notation();
}

void ViewsController::_render_notation() {
    braille_view_.reset();
    // Event names follow the language and the note-name setting.
    const std::string names_key =
        context_.settings.announcements.verbose_note_names ? "verbose" : "short";
    NotationView view = renderer_.render(
        context_.editor->score(), context_.editor->selection(), context_.t, window_.event_name,
        [this](std::string_view clef) { return clef_name(clef); }, names_key);
    // Highlights are styles on the text: whenever there are any, before or
    // now, the whole text is set afresh so no stale style survives.
    if (rendered_notation_ && !rendered_highlights_ && view.highlights.empty()) {
        if (*rendered_notation_ != view.text) {
            replace_changed_stretch(console_, *rendered_notation_, view.text);
        }
    } else {
        console_.set_value(view.text);
        for (const TextRange& range : view.highlights) {
            console_.highlight(static_cast<long>(range.start), static_cast<long>(range.end));
        }
    }
    // Kept for the next render: when the last highlight has gone, this is still true once, which
    // forces the whole rewrite that removes its style.
    rendered_highlights_ = !view.highlights.empty();
    // Must be stored before `place_caret`, which measures the caret in this text and does nothing
    // without it.
    rendered_notation_ = std::move(view.text);
    place_caret();
}

void ViewsController::_render_braille() {
    rendered_notation_.reset();
    const int staff = context_.editor->cursor().staff;
    BrailleConsoleView view = staff_to_braille_console(
        context_.editor->score(),
        braille_options(context_.settings.braille, context_.settings.language),
        static_cast<std::size_t>(staff));
    // Has to come before the move below, because the pointer refers to the old view's text.
    _show_text(braille_view_ ? &braille_view_->text : nullptr, view.text);
    braille_view_ = std::move(view);
    // Must be set before `place_caret`: with the old staff still recorded, `_place_braille_caret`
    // would render again, and so on without end.
    braille_view_staff_ = staff;
    place_caret();
}

void ViewsController::_render_lilypond() {
    rendered_notation_.reset();
    braille_view_.reset();
    if (lilypond_custom_) {
        // The user's text stays as written; it is already in the console
        // unless the view was just entered.
        if (console_.value() != lilypond_source_) {
            _show_text(nullptr, lilypond_source_);
        }
        return;
    }
    try {
        lilypond_source_ = export_lilypond(context_.editor->score(), context_.settings.printing);
    } catch (const ValueError& error) {
        // Drops the previous export so it is not taken for the current score's source. The flag
        // stays false, so the next render tries the export again.
        lilypond_source_.clear();
        _show_text(nullptr, error.what());
        return;
    }
    _show_text(nullptr, lilypond_source_);
    console_.set_insertion_point_end();
}

void ViewsController::place_caret() {
    if (context_.document_loaded && mode_ == ConsoleMode::BRAILLE) {
        return _place_braille_caret();
    }
    // The source view's caret belongs to the user. In the notation view nothing is placed after an
    // edit until a render has recorded the text again.
    if (!context_.document_loaded || !rendered_notation_ || mode_ != ConsoleMode::NOTATION) {
        return;
    }
    // Set even where it already stands: the screen reader's record of the
    // caret may lag behind a quiet rewrite of the text.
    console_.set_insertion_point(
        static_cast<long>(renderer_.caret(context_.editor->cursor(), *rendered_notation_)));
}

void ViewsController::_place_braille_caret() {
    // A staff switch announces the new staff before anything re-renders.
    if (!braille_view_ || braille_view_staff_ != context_.editor->cursor().staff) {
        return _render_braille();
    }
    const std::optional<Event> right = context_.editor->event_to_right();
    // Remembered so that `follow_braille_routing` can tell a caret moved from outside from one
    // placed here.
    braille_caret_ = static_cast<long>(
        braille_caret(*braille_view_, focused_event_id_, context_.editor->cursor(),
                      right ? std::optional<std::string>(right->id()) : std::nullopt));
    console_.set_insertion_point(braille_caret_);
}

// Dropping both records prevents a partial rewrite based on text the console no longer holds.
void ViewsController::console_edited() {
    rendered_notation_.reset();
    braille_view_.reset();
    if (mode_ == ConsoleMode::LILYPOND) {
        lilypond_source_ = console_.value();
        lilypond_custom_ = true;
    }
}

void ViewsController::follow_braille_routing() {
    // The window's keys never move the caret in this view: a caret found
    // elsewhere was put there by a braille display's routing key (through
    // the screen reader) or a click, on the cell of the object to read.
    if (mode_ != ConsoleMode::BRAILLE || !braille_view_ || !context_.document_loaded) {
        return;
    }
    const long caret = console_.insertion_point();
    if (caret == braille_caret_) {
        return;
    }
    // Recorded even when no event lies there, so the same spot is not handled again on the next
    // call.
    braille_caret_ = caret;
    const auto position = static_cast<std::size_t>(caret);
    for (const auto& [id, range] : braille_view_->event_ranges) {
        // The end is exclusive: a range of 4 to 7 takes carets 4, 5 and 6. A caret outside every
        // range leaves the cursor where it was.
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
        // Leftovers here would still mark the cursor as standing on a sign or barline, and
        // `braille_caret` reads `boundary_event` when choosing its place.
        cursor.metadata_position.reset();
        cursor.boundary_event.reset();
        cursor.after_boundary_event.reset();
        context_.editor->clear_selection();
        context_.editor->set_cursor(cursor);
        feedback_.log("braille_route", *event);
        return window_.announce_event(*event);
    }
}

std::string ViewsController::clef_name(std::string_view clef) const {
    struct ClefWord {
        std::string_view token, czech, english;
    };
    static constexpr ClefWord WORDS[] = {{"treble", "houslový", "treble"},
                                         {"bass", "basový", "bass"},
                                         {"alto", "altový", "alto"},
                                         {"tenor", "tenorový", "tenor"}};
    for (const ClefWord& word : WORDS) {
        if (word.token == clef) {
            return context_.text(word.czech, word.english);
        }
    }
    // A token not in the table is returned as it is, so a clef without a translation still has a
    // name.
    return std::string(clef);
}

}  // namespace brevino
