// The print view: typesetting the score (or one staff's part) into pages
// off the interface thread, showing them in the web view, the system print
// dialog once they are loaded, and the function keys pressed inside the
// page.
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/webview.h>

#include <fstream>

#include "core/settings/user_data_directory.h"
#include "output/lilypond_export.h"
#include "output/staff_part_score.h"
#include "ui/accessible_name.h"
#include "ui/background_typesetter.h"
#include "ui/dialogs/dialog_runner.h"
#include "ui/dialogs/print_part_dialog.h"
#include "ui/main_frame.h"
#include "ui/print_preview_page.h"

namespace brevino {
namespace {

constexpr std::string_view PREVIEW_PAGE = "score-preview.html";

// Holds both the typeset pages and the HTML page that shows them. The path is worked out anew on
// each call, so _render_print_preview and _show_typeset_pages agree on it without sharing a field.
std::filesystem::path preview_directory() {
    return user_data_directory() / "preview";
}

// Replaces the whole file and throws filesystem_error on failure, whether from creating the folder
// or from writing. _show_typeset_pages catches that one type to turn both into a spoken error.
void write_page(const std::filesystem::path& path, const std::string& page) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << page;
    // Closed before the check because buffered text may reach the disk only now; testing the
    // stream earlier could miss a full disk.
    file.close();
    if (!file) {
        throw std::filesystem::filesystem_error("cannot write the print page", path,
                                                std::make_error_code(std::errc::io_error));
    }
}

}  // namespace

// Builds the text of the field beside the preview. An error wins over a page count, and without
// either the pages sentence is left out. For a count of 3 the English text reads "Print view.
// Pages created: 3. F6: information panel and back. F2: interactive console."
std::string MainFrame::_print_control_text(std::optional<int> page_count,
                                           const std::string& error) const {
    if (!error.empty()) {
        return context_.t.language() == "cs"
                   ? "Pohled pro tisk. Chyba sazby: " + error + ". F6: informační panel a zpět."
                   : "Print view. Engraving error: " + error + ". F6: information panel and back.";
    }
    std::string pages;
    if (page_count) {
        pages = _inline_text(" Vytvořeno stran: ", " Pages created: ") +
                std::to_string(*page_count) + ".";
    }
    return context_.t.language() == "cs"
               ? "Pohled pro tisk." + pages +
                     " F6: informační panel a zpět. F2: interaktivní konzole."
               : "Print view." + pages +
                     " F6: information panel and back. F2: interactive console.";
}

// Runs the callable at once and also keeps it in print_field_text_, so it outlives the caller. It
// must capture by value whatever it needs beyond the frame itself, as the callers here do with the
// count and the error text.
void MainFrame::_set_print_field(std::function<std::string()> text) {
    print_field_text_ = std::move(text);
    const wxString value = wxString::FromUTF8(print_field_text_());
    // ChangeValue, unlike SetValue, sends no text event, so handlers do not take this for typing.
    print_controls_->ChangeValue(value);
    set_accessible_name(print_controls_, value, value);
}

void MainFrame::_ensure_print_preview() {
    if (print_preview_ != nullptr) {
        return;
    }
    // Made when first needed: the browser engine takes a second or two to
    // start, which a window that never prints should not pay.
    print_preview_ = wxWebView::New(panel_, wxID_ANY);
    // Set up once, before any page is loaded, so that the first page already finds the message
    // handler and both event bindings in place.
    print_preview_->EnableContextMenu(false);
    print_preview_->EnableAccessToDevTools(false);
    print_preview_->AddScriptMessageHandler("brevino");
    print_preview_->Bind(wxEVT_WEBVIEW_LOADED, &MainFrame::_on_print_page_loaded, this);
    print_preview_->Bind(wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED, &MainFrame::_on_print_message,
                         this);
    print_preview_->Hide();
    // Goes in ahead of the last two items of the layout, which must therefore hold at least two by
    // now. With 5 items the index is 3.
    layout_->Insert(layout_->GetItemCount() - 2, print_preview_, 3, wxEXPAND | wxALL, 10);
}

// Starts typesetting and returns without waiting; the pages arrive later in _show_typeset_pages.
// The source is the selected part when print_preview_score_ is set, otherwise the current score.
// False means the source could not be made, and the error has by then been shown and spoken.
bool MainFrame::_render_print_preview() {
    std::string source;
    try {
        source = print_preview_score_
                     ? export_lilypond(*print_preview_score_, context_.settings.printing)
                     : _current_lilypond_source();
    } catch (const ValueError& error) {
        _show_typesetting_error(error.what());
        return false;
    }
    _set_print_field([this] {
        return _inline_text("Pohled pro tisk. Probíhá sazba… Escape: zrušit sazbu.",
                            "Print view. Typesetting… Escape: cancel typesetting.");
    });
    // The source is built in full before this point, so the typesetter is handed finished text and
    // does not need the score, which the user may go on editing.
    typesetter_->start(std::move(source), preview_directory() / "score.svg",
                       [this](const TypesetOutcome& outcome) { _show_typeset_pages(outcome); });
    // The false lets this follow speech already under way instead of cutting it off.
    announce(_inline_text("Probíhá sazba…", "Typesetting…"), false);
    return true;
}

// Receives the result of the run started by _render_print_preview. The page has to be on disk
// before LoadURL asks for it, and the load event then carries a waiting print on to
// _on_print_page_loaded.
void MainFrame::_show_typeset_pages(const TypesetOutcome& outcome) {
    if (outcome.error) {
        return _show_typesetting_error(*outcome.error);
    }
    const std::filesystem::path page = preview_directory() / PREVIEW_PAGE;
    try {
        write_page(page, print_preview_page(outcome.pages, context_.t.language(),
                                            context_.settings.printing));
    } catch (const std::filesystem::filesystem_error& error) {
        return _show_typesetting_error(error.what());
    }
    _ensure_print_preview();
    print_preview_->LoadURL(wxString::FromUTF8(file_uri(page)));
    // Taken out as a number because the stored field text is used after this call, when the
    // outcome may be gone.
    const int count = static_cast<int>(outcome.pages.size());
    _set_print_field([this, count] { return _print_control_text(count); });
    std::string result =
        _inline_text("Vytvořeno stran: ", "Pages created: ") + std::to_string(count) + ".";
    if (pending_print_) {
        result +=
            " " + (print_preview_score_
                       ? _inline_text("Připravuji systémový dialog tisku vybraného partu.",
                                      "Preparing the system print dialog for the selected part.")
                       : _inline_text("Připravuji systémový dialog tisku.",
                                      "Preparing the system print dialog."));
    }
    announce(result);
}

// The one way out for failures in exporting, typesetting and writing the page. It drops the
// waiting print and the chosen part first; otherwise the next successful preview would open the
// print dialog unasked, or show the part instead of the score.
void MainFrame::_show_typesetting_error(const std::string& error) {
    pending_print_ = false;
    print_preview_score_.reset();
    _ensure_print_preview();
    print_preview_->SetPage(wxString::FromUTF8(print_error_page(error)), "about:blank");
    _set_print_field([this, error] { return _print_control_text(std::nullopt, error); });
    announce(error);
}

// Returns false when there was nothing to cancel and then leaves all state as it was, so the
// caller can tell whether the request was used up here. After a real cancel no print is left
// waiting and the next preview is of the whole score.
bool MainFrame::_cancel_typesetting() {
    if (!typesetter_->cancel()) {
        return false;
    }
    pending_print_ = false;
    print_preview_score_.reset();
    _set_print_field([this] {
        return _inline_text(
            "Pohled pro tisk. Sazba zrušena. F5: vysázet znovu. F2: interaktivní konzole.",
            "Print view. Typesetting cancelled. F5: typeset again. F2: interactive console.");
    });
    announce(_inline_text("Sazba zrušena.", "Typesetting cancelled."));
    return true;
}

bool MainFrame::typesetting() const {
    return typesetter_->running();
}

// Only records the wish to print; the dialog opens once the page has loaded. The flag is set
// before rendering or switching, since both the announcement of the result and the load handler
// read it. print_preview_score_ must already be set or cleared by the caller.
void MainFrame::_start_print() {
    pending_print_ = true;
    if (console_mode() == ConsoleMode::PRINT) {
        _render_print_preview();
    } else {
        _switch_console(ConsoleMode::PRINT);
    }
}

void MainFrame::_print_score() {
    if (!_require_document()) {
        return;
    }
    // Clears a part left from an earlier request, which would otherwise be printed in place of the
    // score.
    print_preview_score_.reset();
    _start_print();
}

void MainFrame::_print_parts() {
    if (!_require_document()) {
        return;
    }
    PrintPartDialog dialog(this, context_.editor->score(), context_.t.language());
    if (_dialog_runner().run(dialog) != wxID_OK) {
        _focus_console();
        return;
    }
    // A separate score made from the chosen staff, kept in the frame because it is read after this
    // method's dialog is gone.
    print_preview_score_ = staff_part_score(context_.editor->score(), dialog.staff_index());
    _start_print();
}

void MainFrame::_on_print_page_loaded(wxWebViewEvent& event) {
    // Only the page of typeset pages counts: an error page or a blank one
    // loads too.
    if (!pending_print_ ||
        !event.GetURL().EndsWith(wxString::FromUTF8(PREVIEW_PAGE.data(), PREVIEW_PAGE.size()))) {
        return;
    }
    // Cleared before the deferred call, so a second load event for the same page cannot open a
    // second dialog.
    pending_print_ = false;
    // Deferred so that the web view finishes handling its load event before a blocking dialog
    // opens.
    CallAfter([this] {
        // The part has served its purpose; the next preview typesets the whole score again.
        print_preview_score_.reset();
        // Said first: the system dialog holds the window until it closes.
        announce(_inline_text("Systémový dialog tisku otevřen.", "System print dialog opened."));
        // A supplied print_page service takes the place of the web view's own printing.
        if (services_.print_page) {
            services_.print_page(*print_preview_);
        } else {
            print_preview_->Print();
        }
    });
}

void MainFrame::_on_print_message(wxWebViewEvent& event) {
    // The toolkit may leave the handler's name out; "brevino" is the only
    // handler there is. A message can come before the page reports its
    // load, so nothing here waits for it.
    const wxString handler = event.GetMessageHandler();
    if (!handler.empty() && handler != "brevino") {
        return;
    }
    const std::string key = event.GetString().utf8_string();
    if (key == "F6") {
        _toggle_focus();
        return;
    }
    static constexpr std::pair<std::string_view, ConsoleMode> VIEWS[] = {
        {"F2", ConsoleMode::NOTATION},
        {"F3", ConsoleMode::BRAILLE},
        {"F4", ConsoleMode::LILYPOND},
        {"F5", ConsoleMode::PRINT}};
    // Keys outside this table, other than F6 above, are ignored.
    for (const auto& [name, mode] : VIEWS) {
        if (key == name) {
            return _switch_view(mode);
        }
    }
}

}  // namespace brevino
