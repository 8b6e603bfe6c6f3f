/*
 * Shows typeset pages in a web view by writing one HTML page to disk and loading it from there,
 * while an error page is handed to the view as text. Loading ends in an event, and only then is
 * the print view told that its pages are on show. Key presses caught by the page's script come
 * back as messages and go to the key callback. The whole file compiles to nothing when the build
 * has no suitable web view.
 */
#include "ui/print/web_print_pages.h"

#include "ui/print/print_pages_control.h"

#if BREVINO_WEB_PRINT_PAGES

#include <wx/webview.h>

#include <fstream>
#include <string_view>
#include <system_error>
#include <utility>

#include "ui/print_preview_page.h"

namespace brevino {
namespace {

constexpr std::string_view PREVIEW_PAGE = "score-preview.html";

// Stream writes fail silently here, so the state is tested once at the end. Closing first flushes
// the buffer, which lets a full disk show up in that test. Failure to make the directory already
// throws filesystem_error, the type show_pages promises.
void write_page(const std::filesystem::path& path, const std::string& page) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << page;
    file.close();
    if (!file) {
        throw std::filesystem::filesystem_error("cannot write the print page", path,
                                                std::make_error_code(std::errc::io_error));
    }
}

class WebPrintPages : public PrintPages {
  public:
    WebPrintPages(wxWindow* parent, std::filesystem::path directory, PrintPagesEvents events)
        : directory_(std::move(directory)),
          events_(std::move(events)),
          view_(wxWebView::New(parent, wxID_ANY)) {
        view_->EnableContextMenu(false);
        view_->EnableAccessToDevTools(false);
        view_->AddScriptMessageHandler("brevino");
        view_->Bind(wxEVT_WEBVIEW_LOADED, &WebPrintPages::_on_loaded, this);
        view_->Bind(wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED, &WebPrintPages::_on_message, this);
        view_->Hide();
    }
    // Both handlers were bound with `this`; left bound, a later event would call into a destroyed
    // object. Unbind needs the same event, method and object as Bind to find them.
    ~WebPrintPages() override {
        // The view belongs to its parent and may outlive this object.
        view_->Unbind(wxEVT_WEBVIEW_LOADED, &WebPrintPages::_on_loaded, this);
        view_->Unbind(wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED, &WebPrintPages::_on_message, this);
    }

    std::string_view page_format() const override { return "svg"; }

    void show_pages(const std::vector<std::filesystem::path>& pages, std::string_view language,
                    const PrintSettings& settings) override {
        // The name is fixed, so each call overwrites the previous print page, and the write must
        // be complete before the view loads it.
        const std::filesystem::path page = directory_ / PREVIEW_PAGE;
        write_page(page, print_preview_page(pages, language, settings));
        view_->LoadURL(wxString::FromUTF8(file_uri(page)));
    }

    void show_error(const std::string& error) override {
        // The base address "about:blank" does not end in PREVIEW_PAGE, which is how _on_loaded
        // tells an error page from the typeset pages.
        view_->SetPage(wxString::FromUTF8(print_error_page(error)), "about:blank");
    }

    void show(bool shown) override { view_->Show(shown); }
    void print() override { view_->Print(); }
    wxWindow* control() const override { return view_; }

  private:
    // Comparing just the end of the address avoids matching the encoded directory. The file name
    // itself has only letters, "-" and ".", which file_uri leaves unencoded.
    void _on_loaded(wxWebViewEvent& event) {
        // Only the page of typeset pages counts: an error page or a blank
        // one loads too.
        if (events_.loaded && event.GetURL().EndsWith(wxString::FromUTF8(
                                  PREVIEW_PAGE.data(), PREVIEW_PAGE.size()))) {
            events_.loaded();
        }
    }

    void _on_message(wxWebViewEvent& event) {
        // The toolkit may leave the handler's name out; "brevino" is the
        // only handler there is. A message can come before the page reports
        // its load, so nothing here waits for it.
        const wxString handler = event.GetMessageHandler();
        // The callback may be empty, and calling an empty std::function would throw
        // std::bad_function_call.
        if ((!handler.empty() && handler != "brevino") || !events_.key) {
            return;
        }
        events_.key(event.GetString().utf8_string());
    }

    std::filesystem::path directory_;
    PrintPagesEvents events_;
    wxWebView* view_;
};

}  // namespace

std::unique_ptr<PrintPages> make_web_print_pages(wxWindow* parent, std::filesystem::path directory,
                                                 PrintPagesEvents events) {
    return std::make_unique<WebPrintPages>(parent, std::move(directory), std::move(events));
}

}  // namespace brevino

#endif
