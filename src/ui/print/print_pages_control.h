// The pages control of this build: a web view where the toolkit has a
// backend that runs the print page's script and its message channel
// (WebKitGTK, Edge), else the page images themselves, which need no web
// engine (the Windows build has only Internet Explorer's, which cannot).
#pragma once

#include <wx/defs.h>

#include <filesystem>
#include <memory>

#include "ui/print/print_pages.h"

#if wxUSE_WEBVIEW && (wxUSE_WEBVIEW_WEBKIT2 || wxUSE_WEBVIEW_EDGE)
#define BREVINO_WEB_PRINT_PAGES 1
#else
#define BREVINO_WEB_PRINT_PAGES 0
#endif

class wxWebView;
class wxWindow;

namespace brevino {

// Makes this build's pages control, hidden, as a child of `parent` that
// follows `previous` in the tab order; the web view writes its page into
// `directory`.
std::unique_ptr<PrintPages> make_print_pages(wxWindow* parent, wxWindow* previous,
                                             std::filesystem::path directory,
                                             PrintPagesEvents events);

// The web view of `pages` when they are shown in one, else nullptr.
wxWebView* web_view_of(const PrintPages* pages);

}  // namespace brevino
