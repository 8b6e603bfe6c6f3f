// The console's views: which one the console shows (the notation view, the
// braille view of the cursor's staff, the editable typesetting source, or
// the print view in its place), writing the score into it anew after every
// change, and the caret that tells a screen reader and a braille display
// where the music being read or written stands. Owns the mode, the
// typesetting source the user edits, the text each view last wrote (so a
// re-render touches only what changed) and the braille view's caret.
//
// A new view is a `ConsoleMode`, a branch in `render` and a command in
// `register_commands`; the print view's pages stay the window's (it is told
// through `ViewsWindow` when they are needed or given up).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/braille/braille_console.h"
#include "core/editor/editor.h"
#include "ui/commands/command_registry.h"
#include "ui/console_mode.h"
#include "ui/console_text.h"
#include "ui/feedback.h"
#include "ui/notation_view.h"
#include "ui/window_context.h"

namespace brevino {

// Where the braille view's caret stands, in characters: at the start of the
// focused event when it is in the view; else, with a barline focused, at the
// barline of the cursor's measure; else at the start of the event right of
// the cursor; else at the barline of the cursor's measure. A place not in
// the view is the end of the text, and the caret never goes past it.
std::size_t braille_caret(const BrailleConsoleView& view,
                          const std::optional<std::string>& focused_event_id, const Cursor& cursor,
                          const std::optional<std::string>& right_event_id);

// What the views need of the window besides its feedback.
struct ViewsWindow {
    // An event's name in the notation view.
    std::function<std::string(const Event&)> event_name{};
    // Shows the controls of a mode: the panes named after it, the console
    // editable in the braille and source views, the print view's field and
    // page in the console's place.
    std::function<void(ConsoleMode)> show_mode{};
    // Gives up the print view's pages being typeset and a print waiting for
    // them.
    std::function<void()> leave_print{};
    // Typesets the print view's pages.
    std::function<void()> render_print{};
    // The mode changed (the menu accelerators follow it).
    std::function<void()> mode_changed{};
    // Says what the cursor was routed to.
    std::function<void(const Event&)> announce_event{};
};

class ViewsController {
  public:
    // Writes into `console`, which must outlive the controller.
    ViewsController(WindowContext& context, Feedback& feedback, ConsoleText& console,
                    ViewsWindow window);

    // The four views; their keys act before the source view takes its
    // typing keys.
    void register_commands(CommandRegistry& registry);

    // Enters `mode` (with a document; the notation view always) and
    // announces it; without a document announces "no score loaded".
    void switch_console(ConsoleMode mode);
    // The same, but the print view, when already shown, is typeset again.
    void switch_view(ConsoleMode mode);
    ConsoleMode mode() const { return mode_; }
    // The label, accessible name and announcement of a mode.
    std::string label(ConsoleMode mode) const;
    // Shows the current mode's controls.
    void show_mode() { window_.show_mode(mode_); }
    // The document goes: the print view's pages, the source and the braille
    // text go with it; the mode stays unless `mode` says another.
    void forget_document(std::optional<ConsoleMode> mode = std::nullopt);

    // Writes the score into the console in the current view (the print
    // view's pages change only when typeset again), or "no score loaded".
    void render();
    // Puts the console's caret where the cursor is.
    void place_caret();
    // The event the braille view's caret stands on; none when the cursor
    // reached something that is no event.
    void focus_event(std::optional<std::string> id) { focused_event_id_ = std::move(id); }
    // The user changed the console's text (a paste, typing in the source):
    // the next render starts over; in the source view the text is the
    // user's source from now on.
    void console_edited();
    // A caret found elsewhere than the window put it in the braille view was
    // moved by a braille display's routing key or a click: the cursor goes
    // to the object whose cell it is on, which is announced.
    void follow_braille_routing();

    // The source to typeset: the user's edited text unless it is blank, else
    // a fresh export of the score.
    std::string current_lilypond_source() const;
    const std::string& lilypond_source() const { return lilypond_source_; }
    bool lilypond_custom() const { return lilypond_custom_; }
    // Drops the user's source (new engraving settings make a fresh one).
    void forget_source();
    // A clef token's word ("treble" is "houslový" in Czech).
    std::string clef_name(std::string_view clef) const;

  private:
    void _render_braille();
    void _render_lilypond();
    void _render_notation();
    void _place_braille_caret();
    // Rewrites the console with `after`, touching only what changed when
    // the console holds `before`.
    void _show_text(const std::string* before, const std::string& after);

    WindowContext& context_;
    Feedback& feedback_;
    ConsoleText& console_;
    ViewsWindow window_;
    ConsoleMode mode_ = ConsoleMode::NOTATION;
    std::string lilypond_source_;
    bool lilypond_custom_ = false;
    // The notation text the console holds, when it holds one, and whether
    // any of it is highlighted; lets a re-render touch only what changed.
    NotationRenderer renderer_;
    std::optional<std::string> rendered_notation_;
    bool rendered_highlights_ = false;
    // The braille text the console holds, and the staff it shows.
    std::optional<BrailleConsoleView> braille_view_;
    int braille_view_staff_ = 0;
    std::optional<std::string> focused_event_id_;
    // Where the views last put the braille view's caret.
    long braille_caret_ = -1;
};

}  // namespace brevino
