/*
 * Shows typeset pages as PNG images in a scrollable, zoomable control, and prints them. Setting
 * the pages loads the first one; turning to another page decodes its file, rescales it to the
 * control's width, scrolls to the top and renames the control for screen readers. Zooming and
 * resizing repeat only the scaling, from the decoded image kept in memory. An error replaces the
 * pages with a text until pages are set again. The control belongs to its parent window, while the
 * wrapper handed to the caller only forwards to it and cuts the callbacks when it is destroyed.
 */
#include "ui/print/image_print_pages.h"

#include <wx/dcbuffer.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#if wxUSE_ACCESSIBILITY
#include <wx/access.h>
#endif

#include <algorithm>
#include <array>
#include <optional>
#include <system_error>
#include <utility>

#include "core/files/utf8_path.h"
#include "ui/accessible_name.h"
#include "ui/print/page_image_printout.h"

namespace brevino {
namespace {

// Zoom steps in percent of the width that fits the control.
constexpr std::array ZOOM_STEPS = {50, 75, 100, 125, 150, 200, 300, 400};
constexpr int MARGIN = 16;
constexpr int SCROLL_STEP = 20;

// The length is passed along, so the view need not end in a null character.
wxString wx_text(std::string_view text) {
    return wxString::FromUTF8(text.data(), text.size());
}

#if wxUSE_ACCESSIBILITY
// What a Windows screen reader meets on the focused pages: a graphic named
// after the page it shows.
class PageAccessible : public wxWindowAccessible {
  public:
    using wxWindowAccessible::wxWindowAccessible;

    // Children answer "not implemented", which leaves them to the default handling. The name is
    // read from the window label at each request, so it follows whatever _name set last.
    wxAccStatus GetName(int child, wxString* name) override {
        if (child != wxACC_SELF) {
            return wxACC_NOT_IMPLEMENTED;
        }
        *name = GetWindow()->GetLabel();
        return wxACC_OK;
    }
    wxAccStatus GetRole(int child, wxAccRole* role) override {
        if (child != wxACC_SELF) {
            return wxACC_NOT_IMPLEMENTED;
        }
        *role = wxROLE_SYSTEM_GRAPHIC;
        return wxACC_OK;
    }
};
#endif

// Holds either pages or an error. An empty pages_ turns page turning and printing into no-ops, and
// painting prefers error_ to the page.
class PageCanvas : public wxScrolledCanvas {
  public:
    // wxWANTS_CHARS brings the arrows and Tab to the key handlers instead of the parent's keyboard
    // navigation. The full repaint on resize is needed because the page's scale and centring
    // depend on the control's width.
    PageCanvas(wxWindow* parent, PrintPagesEvents events)
        : wxScrolledCanvas(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxVSCROLL | wxHSCROLL | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
          events_(std::move(events)) {
        // Loading with an explicit PNG type fails unless the handler is registered; the check
        // avoids registering a second one for each control.
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) {
            wxImage::AddHandler(new wxPNGHandler);  // owned by wxImage's handler list
        }
        // wxAutoBufferedPaintDC requires this style, and _on_paint clears the whole background
        // itself.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        SetScrollRate(SCROLL_STEP, SCROLL_STEP);
        Bind(wxEVT_PAINT, &PageCanvas::_on_paint, this);
        Bind(wxEVT_SIZE, &PageCanvas::_on_size, this);
        Bind(wxEVT_KEY_DOWN, &PageCanvas::_on_key_down, this);
        Bind(wxEVT_CHAR, &PageCanvas::_on_char, this);
    }

    // Empties the callbacks. Every use tests its callback first, so a queued load report or a
    // later key press then calls nothing.
    void forget_events() { events_ = {}; }

#if wxUSE_ACCESSIBILITY
    // Owned by the window, which deletes it.
    wxAccessible* CreateAccessible() override { return new PageAccessible(this); }
#endif

    void set_pages(const std::vector<std::filesystem::path>& pages, std::string_view language,
                   const PrintSettings& settings) {
        // All files are checked before any member changes, so a missing page throws with the
        // previous pages still shown. An undecodable file passes this check and is handled in
        // _load_page.
        for (const std::filesystem::path& page : pages) {
            if (!std::filesystem::is_regular_file(page)) {
                throw std::filesystem::filesystem_error(
                    "cannot show the page", page,
                    std::make_error_code(std::errc::no_such_file_or_directory));
            }
        }
        // The language must be set before _load_page, which builds the spoken label from it. The
        // zoom is kept from the previous pages.
        pages_ = pages;
        language_ = std::string(language);
        settings_ = settings;
        error_.reset();
        page_ = 0;
        _load_page();
        // Reported after the caller has said what was typeset, as a web
        // view reports its load.
        CallAfter([this] {
            if (events_.loaded) {
                events_.loaded();
            }
        });
    }

    void set_error(const std::string& error) {
        pages_.clear();
        error_ = error;
        image_ = wxImage();
        _layout();
        _name(error_heading());
    }

    void print() {
        if (pages_.empty()) {
            return;
        }
        wxPrintDialogData data(page_print_data(settings_));
        wxPrinter printer(&data);
        PageImagePrintout printout(_label(), pages_);
        // The last argument shows the print dialog before printing.
        printer.Print(this, &printout, true);
    }

  private:
    std::string _text(std::string_view czech, std::string_view english) const {
        return std::string(language_ == "cs" ? czech : english);
    }
    std::string error_heading() const { return "Chyba sazby"; }
    // "Strana 2 z 5" / "Page 2 of 5".
    std::string _label() const {
        return _text("Strana ", "Page ") + std::to_string(page_ + 1) + _text(" z ", " of ") +
               std::to_string(pages_.size());
    }
    void _name(const std::string& name) {
        const wxString text = wx_text(name);
        SetLabel(text);
        set_accessible_name(this, text);
    }

    // Needs a non-empty pages_ with page_ inside it. Clearing image_ first keeps the previous page
    // from staying visible when decoding fails.
    void _load_page() {
        image_ = wxImage();
        {
            // A page that cannot be decoded shows as an empty page; no
            // message box.
            const wxLogNull quiet;
            image_.LoadFile(wx_text(path_to_utf8(pages_[page_])), wxBITMAP_TYPE_PNG);
        }
        _layout();
        Scroll(0, 0);
        _name(_label());
    }

    // Takes any zero-based index and clamps it: with 5 pages, Page Down on the last asks for 5 and
    // gets 4. The file is then not loaded again, but page_turned still reports 5 of 5.
    void _turn_to(int page) {
        if (pages_.empty()) {
            return;
        }
        const int last = static_cast<int>(pages_.size()) - 1;
        const std::size_t target = static_cast<std::size_t>(std::clamp(page, 0, last));
        if (target != page_) {
            page_ = target;
            _load_page();
        }
        if (events_.page_turned) {
            events_.page_turned(static_cast<int>(page_) + 1, static_cast<int>(pages_.size()));
        }
    }

    // zoom_ starts at 100 and is only assigned from ZOOM_STEPS, so the search finds it. From 100
    // (index 2) a step up gives 125; at 400 the index stays at 7 and zoomed reports 400 again.
    void _zoom(int direction) {
        const auto current = std::find(ZOOM_STEPS.begin(), ZOOM_STEPS.end(), zoom_);
        const auto index = static_cast<int>(current - ZOOM_STEPS.begin());
        const int next =
            std::clamp(index + direction, 0, static_cast<int>(ZOOM_STEPS.size()) - 1);
        zoom_ = ZOOM_STEPS[static_cast<std::size_t>(next)];
        _layout();
        if (events_.zoomed) {
            events_.zoomed(zoom_);
        }
    }

    // Scales the page to the zoomed fitting width and sizes the scrolled
    // area to it.
    void _layout() {
        scaled_ = wxBitmap();
        // For a client width of 832 the fitting width is 800; at 150 percent a 2000 by 3000 image
        // becomes 1200 by 1800 and the scrolled area 1232 by 1832. The floor of 100 keeps the
        // width positive in a very narrow control.
        const int fitting = std::max(GetClientSize().GetWidth() - 2 * MARGIN, 100);
        if (image_.IsOk()) {
            const int width = fitting * zoom_ / 100;
            // The product is taken in long long because height times width could overflow an int.
            const int height = static_cast<int>(static_cast<long long>(image_.GetHeight()) *
                                                width / std::max(image_.GetWidth(), 1));
            scaled_ = wxBitmap(image_.Scale(width, std::max(height, 1), wxIMAGE_QUALITY_HIGH));
            SetVirtualSize(width + 2 * MARGIN, height + 2 * MARGIN);
        } else {
            SetVirtualSize(GetClientSize());
        }
        Refresh();
    }

    void _on_size(wxSizeEvent& event) {
        _layout();
        // Skipping lets the scrolled window's own size handling run too.
        event.Skip();
    }

    void _on_paint(wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(this);
        // Shifts the origin by the scroll position, so the drawing below uses coordinates of the
        // whole scrolled area.
        DoPrepareDC(dc);
        dc.SetBackground(wxBrush(wxColour(0x77, 0x77, 0x77)));
        dc.Clear();
        if (error_) {
            dc.SetTextForeground(*wxWHITE);
            dc.DrawText(wx_text(error_heading()), MARGIN, MARGIN);
            dc.DrawText(wx_text(*error_), MARGIN, MARGIN + 2 * dc.GetCharHeight());
            return;
        }
        if (scaled_.IsOk()) {
            // Centres a page narrower than the control: 400 in 832 starts at 216. A wider page
            // would give a negative start, so it begins at the margin.
            const int left = std::max(MARGIN, (GetClientSize().GetWidth() - scaled_.GetWidth()) / 2);
            dc.DrawBitmap(scaled_, left, MARGIN);
        }
    }

    void _on_key_down(wxKeyEvent& event) {
        // Commands with modifiers (Ctrl+P) belong to the window.
        if (event.HasAnyModifiers() && event.GetKeyCode() != WXK_TAB) {
            return event.Skip();
        }
        // Signed, so that Page Up on the first page passes -1, which _turn_to clamps, instead of
        // wrapping around.
        const int page = static_cast<int>(page_);
        switch (event.GetKeyCode()) {
            case WXK_PAGEDOWN:
            case WXK_NUMPAD_PAGEDOWN:
                return _turn_to(page + 1);
            case WXK_PAGEUP:
            case WXK_NUMPAD_PAGEUP:
                return _turn_to(page - 1);
            case WXK_HOME:
            case WXK_NUMPAD_HOME:
                return _turn_to(0);
            case WXK_END:
            case WXK_NUMPAD_END:
                return _turn_to(static_cast<int>(pages_.size()) - 1);
            case WXK_DOWN:
            case WXK_NUMPAD_DOWN:
                return _scroll_by(0, 1);
            case WXK_UP:
            case WXK_NUMPAD_UP:
                return _scroll_by(0, -1);
            case WXK_RIGHT:
            case WXK_NUMPAD_RIGHT:
                return _scroll_by(1, 0);
            case WXK_LEFT:
            case WXK_NUMPAD_LEFT:
                return _scroll_by(-1, 0);
            // The keypad signs are consumed here without Skip, so no character event follows to
            // zoom a second time.
            case WXK_NUMPAD_ADD:
                return _zoom(1);
            case WXK_NUMPAD_SUBTRACT:
                return _zoom(-1);
            case WXK_TAB:
                // The control wants the arrows, so it moves the focus on
                // itself.
                Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward
                                           : wxNavigationKeyEvent::IsForward);
                return;
            default:
                event.Skip();
        }
    }

    void _on_char(wxKeyEvent& event) {
        const wxChar character = event.GetUnicodeKey();
        if (character == '+') {
            return _zoom(1);
        }
        if (character == '-') {
            return _zoom(-1);
        }
        event.Skip();
    }

    void _scroll_by(int columns, int rows) {
        int x = 0;
        int y = 0;
        // Both calls count in scroll units of SCROLL_STEP pixels, so one arrow press moves 20
        // pixels. At the top, Up passes -1, which Scroll takes as "leave this axis unchanged".
        GetViewStart(&x, &y);
        Scroll(x + columns, y + rows);
    }

    PrintPagesEvents events_;
    std::vector<std::filesystem::path> pages_;
    // Zero-based; the label and page_turned add one.
    std::size_t page_ = 0;
    int zoom_ = 100;
    std::string language_ = "cs";
    PrintSettings settings_;
    std::optional<std::string> error_;
    // The decoded page at full size. Each layout scales from it rather than from scaled_, so
    // repeated zooming does not add up losses.
    wxImage image_;
    wxBitmap scaled_;
};

class ImagePrintPages : public PrintPages {
  public:
    // The control starts hidden until show(true). Without a `previous` window it keeps its tab
    // position from creation order.
    ImagePrintPages(wxWindow* parent, wxWindow* previous, PrintPagesEvents events)
        : canvas_(new PageCanvas(parent, std::move(events))) {  // owned by `parent`
        canvas_->Hide();
        if (previous != nullptr) {
            canvas_->MoveAfterInTabOrder(previous);
        }
    }
    ~ImagePrintPages() override {
        // The control belongs to its parent and may outlive this object.
        canvas_->forget_events();
    }

    std::string_view page_format() const override { return "png"; }
    void show_pages(const std::vector<std::filesystem::path>& pages, std::string_view language,
                    const PrintSettings& settings) override {
        canvas_->set_pages(pages, language, settings);
    }
    void show_error(const std::string& error) override { canvas_->set_error(error); }
    void show(bool shown) override { canvas_->Show(shown); }
    void print() override { canvas_->print(); }
    wxWindow* control() const override { return canvas_; }

  private:
    PageCanvas* canvas_;
};

}  // namespace

std::unique_ptr<PrintPages> make_image_print_pages(wxWindow* parent, wxWindow* previous,
                                                   PrintPagesEvents events) {
    return std::make_unique<ImagePrintPages>(parent, previous, std::move(events));
}

}  // namespace brevino
