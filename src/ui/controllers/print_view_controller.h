// The print view: typesetting the score (or one staff's part) into pages off
// the interface thread, showing them in the pages control, the system print
// dialog once they are on show, and the function keys the pages hand on.
// Owns the pending print, the part to print, the print field's text, the
// typesetter and the pages control (made when the view first shows).
//
// A new print command is one more `registry.add` in `register_commands`.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/score.h"
#include "ui/commands/command_registry.h"
#include "ui/console_mode.h"
#include "ui/feedback.h"
#include "ui/print/page_typesetter.h"
#include "ui/print/print_pages.h"
#include "ui/window_context.h"

namespace brevino {

// What the print view needs of the window besides its feedback.
struct PrintViewWindow {
    // The typesetting source of the score: the user's edited text unless it
    // is blank, else a fresh export. Throws ValueError when the score cannot
    // be exported.
    std::function<std::string()> source;
    // Asks which staff's part to print; nothing when cancelled.
    std::function<std::optional<int>()> choose_part;
    // Shows a text in the print field, as its value and accessible name.
    std::function<void(const std::string&)> show_field;
    // Makes the pages control, hidden, reporting to `events`.
    std::function<std::unique_ptr<PrintPages>(PrintPagesEvents events)> make_pages;
    // Opens the system print dialog for the pages.
    std::function<void(PrintPages&)> print;
    // The console's mode, entering another, and a mode's label.
    std::function<ConsoleMode()> mode;
    std::function<void(ConsoleMode)> switch_console;
    std::function<std::string(ConsoleMode)> label;
    // Moves the focus between the current view and the message field.
    std::function<void()> toggle_focus;
    // Runs work after the current interface event has been handled.
    std::function<void(std::function<void()>)> post;
};

class PrintViewController {
  public:
    // Typesets with `typesetter` into the folder `directory`.
    PrintViewController(WindowContext& context, Feedback& feedback, PrintViewWindow window,
                        std::unique_ptr<PageTypesetter> typesetter,
                        std::filesystem::path directory);
    // Stops a run and waits for it; its report is dropped.
    ~PrintViewController();
    PrintViewController(const PrintViewController&) = delete;
    PrintViewController& operator=(const PrintViewController&) = delete;

    // Print score and print parts, from their menu items (and their keys
    // through the menu bar).
    void register_commands(CommandRegistry& registry);

    // Starts typesetting the pages (the part to print, else the score);
    // false when it failed at once, which is shown as a typesetting
    // failure.
    bool render();
    // Without a document, says so. Otherwise typesets the score (the part
    // the user chooses) in the print view, entering it when elsewhere, and
    // opens the system print dialog once the pages are on show.
    void print_score();
    void print_parts();
    // The text of the print field: with a page count, or the error form.
    std::string control_text(std::optional<int> page_count = std::nullopt,
                             const std::string& error = {}) const;
    // Stops the typesetting under way and says so; whether there was one.
    bool cancel_typesetting();
    bool typesetting() const { return typesetter_->running(); }

    // Shows or hides the view (the field says what it is, without a page
    // count); the pages control is made when first shown.
    void show(bool shown);
    // The view or the document is left: unfinished pages are given up, and
    // the print with them. Says nothing.
    void leave();
    // Shows the field's text anew (the interface language changed).
    void refresh_field();
    // Enters `mode` as the views' keys do; the print view, when already
    // there, is typeset again.
    void switch_view(ConsoleMode mode);

    bool pending_print() const { return pending_print_; }
    const std::optional<Score>& part_score() const { return part_score_; }
    // The pages control, or nullptr before the view was first shown.
    PrintPages* pages() const { return pages_.get(); }

  private:
    void _ensure_pages();
    void _set_field(std::function<std::string()> text);
    void _start_print();
    void _show_pages(const TypesetOutcome& outcome);
    void _show_error(const std::string& error);
    void _pages_loaded();
    void _page_key(const std::string& key);
    bool _require_document();
    std::string _text(std::string_view czech, std::string_view english) const {
        return context_.text(czech, english);
    }

    WindowContext& context_;
    Feedback& feedback_;
    PrintViewWindow window_;
    std::filesystem::path directory_;
    bool pending_print_ = false;
    // A one-staff score to typeset instead of the score: cleared when the
    // print dialog opens or typesetting fails.
    std::optional<Score> part_score_;
    // Asked again when the interface language changes.
    std::function<std::string()> field_text_;
    std::unique_ptr<PrintPages> pages_;
    // Last: stopped first when the controller goes, before what it reports to.
    std::unique_ptr<PageTypesetter> typesetter_;
};

}  // namespace brevino
