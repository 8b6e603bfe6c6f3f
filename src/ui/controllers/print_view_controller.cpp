/*
 * Turns the score, or one staff's part, into typeset pages and can lead on to the system print
 * dialog. `render` hands the source to the typesetter, whose outcome comes back through
 * `_show_pages`; the pages control then reports that it has loaded, and only `_pages_loaded` opens
 * the dialog. `pending_print_` carries the wish to print across these steps, and `part_score_`
 * says what is typeset. Failing, cancelling or leaving clears both, so that a later run starts
 * with the whole score and no print.
 */
#include "ui/controllers/print_view_controller.h"

#include <utility>

#include "core/errors.h"
#include "output/lilypond_export.h"
#include "output/staff_part_score.h"
#include "ui/print/typesetting_failure.h"

namespace brevino {

// Context and feedback are held by reference and must outlive the controller, which owns the
// typesetter.
PrintViewController::PrintViewController(WindowContext& context, Feedback& feedback,
                                         PrintViewWindow window,
                                         std::unique_ptr<PageTypesetter> typesetter,
                                         std::filesystem::path directory)
    : context_(context),
      feedback_(feedback),
      window_(std::move(window)),
      directory_(std::move(directory)),
      typesetter_(std::move(typesetter)) {}

PrintViewController::~PrintViewController() {
    // The typesetter's callback uses the pages, the field and the window, so it goes while these
    // still exist.
    typesetter_.reset();
}

void PrintViewController::register_commands(CommandRegistry& registry) {
    // Registered as needing no document, because the handlers check for one themselves and say
    // when it is absent.
    registry.add({MenuCommand::PRINT_SCORE, "print_score", DocumentNeed::NONE, KeyStage::MENU,
                  [this](const CommandCall&) { print_score(); }});
    registry.add({MenuCommand::PRINT_PARTS, "print_parts", DocumentNeed::NONE, KeyStage::MENU,
                  [this](const CommandCall&) { print_parts(); }});
}

std::string PrintViewController::control_text(std::optional<int> page_count,
                                              const std::string& error) const {
    // An error takes precedence: a page count passed along with it is ignored.
    if (!error.empty()) {
        return context_.t.language() == "cs"
                   ? "Pohled pro tisk. Chyba sazby: " + error + ". F6: informační panel a zpět."
                   : "Print view. Engraving error: " + error + ". F6: information panel and back.";
    }
    std::string pages;
    // The piece begins with a space so that the sentences join: a count of 3 gives "Print view.
    // Pages created: 3. F6: …", and no count leaves no gap.
    if (page_count) {
        pages = _text(" Vytvořeno stran: ", " Pages created: ") + std::to_string(*page_count) + ".";
    }
    return context_.t.language() == "cs"
               ? "Pohled pro tisk." + pages +
                     " F6: informační panel a zpět. F2: interaktivní konzole."
               : "Print view." + pages +
                     " F6: information panel and back. F2: interactive console.";
}

// Keeps the function and not its result, so `refresh_field` can produce the same message in
// another language. What the function captures must therefore stay valid after the caller returns,
// which is why counts and errors are captured by value.
void PrintViewController::_set_field(std::function<std::string()> text) {
    field_text_ = std::move(text);
    window_.show_field(field_text_());
}

void PrintViewController::refresh_field() {
    // Before the first text is set the function is empty, and calling it would throw.
    if (field_text_) {
        window_.show_field(field_text_());
    }
}

void PrintViewController::_ensure_pages() {
    // Makes the control at most once, so callers can ask for it freely before using `pages_`.
    if (pages_ != nullptr) {
        return;
    }
    // Made when first needed: a web view's browser engine takes a second or
    // two to start, which a window that never prints should not pay.
    pages_ = window_.make_pages({.loaded = [this] { _pages_loaded(); },
                                 .key = [this](const std::string& key) { _page_key(key); },
                                 .page_turned =
                                     [this](int page, int count) {
                                         feedback_.announce(
                                             _text("Strana ", "Page ") + std::to_string(page) +
                                             _text(" z ", " of ") + std::to_string(count) + ".");
                                     },
                                 .zoomed =
                                     [this](int percent) {
                                         feedback_.announce(_text("Zvětšení ", "Zoom ") +
                                                            std::to_string(percent) +
                                                            _text(" %.", "%."));
                                     }});
}

void PrintViewController::show(bool shown) {
    // The field falls back to its plain text on hiding as well as on showing, dropping an earlier
    // page count or error.
    _set_field([this] { return control_text(); });
    if (shown) {
        _ensure_pages();
    }
    // Hiding a view that was never shown finds no control and does not create one.
    if (pages_ != nullptr) {
        pages_->show(shown);
    }
}

// The silent counterpart of `cancel_typesetting`: it clears the same state whether or not a run
// was under way, and leaves the field alone.
void PrintViewController::leave() {
    typesetter_->cancel();
    pending_print_ = false;
    part_score_.reset();
}

// True means only that typesetting has started; later failures arrive through `_show_pages`. The
// control is made first because its page format decides the output name.
bool PrintViewController::render() {
    _ensure_pages();
    std::string source;
    try {
        // A part takes precedence over the score, and is exported afresh without asking the window
        // for its source.
        source = part_score_ ? export_lilypond(*part_score_, context_.settings.printing)
                             : window_.source();
    } catch (const ValueError& error) {
        _show_error(error.what());
        return false;
    }
    _set_field([this] {
        return _text("Pohled pro tisk. Probíhá sazba… Escape: zrušit sazbu.",
                     "Print view. Typesetting… Escape: cancel typesetting.");
    });
    // The extension follows the control: a format of "pdf" would give "score.pdf" in `directory_`.
    const std::string name = "score." + std::string(pages_->page_format());
    typesetter_->start(std::move(source), directory_ / name,
                       [this](const TypesetOutcome& outcome) { _show_pages(outcome); });
    feedback_.announce(_text("Probíhá sazba…", "Typesetting…"), false);
    return true;
}

void PrintViewController::_show_pages(const TypesetOutcome& outcome) {
    // A failed run and a file error while showing the pages both end in `_show_error`, so neither
    // leaves a print pending.
    if (outcome.error) {
        return _show_error(*outcome.error);
    }
    try {
        pages_->show_pages(outcome.pages, context_.t.language(), context_.settings.printing);
    } catch (const std::filesystem::filesystem_error& error) {
        return _show_error(error.what());
    }
    const int count = static_cast<int>(outcome.pages.size());
    // Captures the number rather than `outcome`, a reference that need not be valid when the text
    // is asked for again.
    _set_field([this, count] { return control_text(count); });
    std::string result = _text("Vytvořeno stran: ", "Pages created: ") + std::to_string(count) + ".";
    // The flag is only read here; `_pages_loaded` clears it once the pages are really there to
    // print.
    if (pending_print_) {
        result += " " + (part_score_
                             ? _text("Připravuji systémový dialog tisku vybraného partu.",
                                     "Preparing the system print dialog for the selected part.")
                             : _text("Připravuji systémový dialog tisku.",
                                     "Preparing the system print dialog."));
    }
    feedback_.announce(result);
}

void PrintViewController::_show_error(const std::string& error) {
    // Cleared before anything is shown, so pages loading later cannot open a print dialog for the
    // failed run.
    pending_print_ = false;
    part_score_.reset();
    _ensure_pages();
    pages_->show_error(error);
    _set_field([this, error] { return control_text(std::nullopt, error); });
    // One sentence is heard; the log, with its temporary paths and repeated
    // lines, stays on the page, in the field and in the message field (F6).
    const std::string sentence = typesetting_failure_sentence(error, context_.t.language());
    feedback_.announce(sentence);
    feedback_.announce(sentence + "\n" + error, false, false);
}

bool PrintViewController::cancel_typesetting() {
    // With nothing running, state, field and speech are left untouched and the caller learns so
    // from the result.
    if (!typesetter_->cancel()) {
        return false;
    }
    pending_print_ = false;
    // Typesetting again after this gives the whole score, even if a part was being made.
    part_score_.reset();
    _set_field([this] {
        return _text(
            "Pohled pro tisk. Sazba zrušena. F5: vysázet znovu. F2: interaktivní konzole.",
            "Print view. Typesetting cancelled. F5: typeset again. F2: interactive console.");
    });
    feedback_.announce(_text("Sazba zrušena.", "Typesetting cancelled."));
    return true;
}

bool PrintViewController::_require_document() {
    if (!context_.document_loaded) {
        feedback_.announce(context_.t("no_score_loaded"));
    }
    return context_.document_loaded;
}

void PrintViewController::_start_print() {
    // Set before typesetting starts, because the later steps consult it. If `render` fails at
    // once, `_show_error` takes it back.
    pending_print_ = true;
    // Already in the print view there is no mode to enter, so the run is started directly.
    if (window_.mode() == ConsoleMode::PRINT) {
        render();
    } else {
        window_.switch_console(ConsoleMode::PRINT);
    }
}

void PrintViewController::print_score() {
    if (!_require_document()) {
        return;
    }
    // A part left from an earlier command would otherwise be typeset in place of the score.
    part_score_.reset();
    _start_print();
}

void PrintViewController::print_parts() {
    if (!_require_document()) {
        return;
    }
    const std::optional<int> staff = window_.choose_part();
    // Tests whether there is a choice, not its number, so staff 0 counts as chosen. Cancelling
    // leaves the current part and pending print as they were.
    if (!staff) {
        feedback_.focus_console();
        return;
    }
    // The editor is reached only after `_require_document` has confirmed a loaded document.
    part_score_ = staff_part_score(context_.editor->score(), *staff);
    _start_print();
}

void PrintViewController::_pages_loaded() {
    // Pages also load when the user is merely viewing them; without a pending print that ends
    // here.
    if (!pending_print_) {
        return;
    }
    // Cleared before the work is posted, so a second load event cannot open a second dialog.
    pending_print_ = false;
    // Posted so that the control's own event finishes before the system dialog takes over. The
    // part is dropped there, as the pages to print already exist.
    window_.post([this] {
        part_score_.reset();
        // Said first: the system dialog holds the window until it closes.
        feedback_.announce(_text("Systémový dialog tisku otevřen.", "System print dialog opened."));
        window_.print(*pages_);
    });
}

void PrintViewController::_page_key(const std::string& key) {
    // Handles keys the pages control passes on while it has the focus; F6 moves the focus, and
    // keys outside the table below do nothing.
    if (key == "F6") {
        return window_.toggle_focus();
    }
    static constexpr std::pair<std::string_view, ConsoleMode> VIEWS[] = {
        {"F2", ConsoleMode::NOTATION},
        {"F3", ConsoleMode::BRAILLE},
        {"F4", ConsoleMode::LILYPOND},
        {"F5", ConsoleMode::PRINT}};
    for (const auto& [name, mode] : VIEWS) {
        if (key == name) {
            return switch_view(mode);
        }
    }
}

void PrintViewController::switch_view(ConsoleMode mode) {
    // Only the print view reacts to being chosen twice: F5 pressed there announces the label and
    // typesets again, whereas F2 in the notation view simply goes through `switch_console`.
    if (mode == ConsoleMode::PRINT && window_.mode() == ConsoleMode::PRINT) {
        // Typesets again.
        feedback_.announce(window_.label(mode) + ".");
        // The result can be ignored, since a failure at the start has already been shown and
        // announced.
        render();
        return;
    }
    window_.switch_console(mode);
}

}  // namespace brevino
