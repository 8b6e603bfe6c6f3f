/*
 * Chooses the pages control at compile time, so a build contains a call to just one of the two
 * factories. The argument that the chosen kind has no use for is discarded.
 */
#include "ui/print/print_pages_control.h"

#include <utility>

#include "ui/print/image_print_pages.h"
#if BREVINO_WEB_PRINT_PAGES
#include <wx/webview.h>

#include "ui/print/web_print_pages.h"
#endif

namespace brevino {

std::unique_ptr<PrintPages> make_print_pages(wxWindow* parent, wxWindow* previous,
                                             std::filesystem::path directory,
                                             PrintPagesEvents events) {
#if BREVINO_WEB_PRINT_PAGES
    (void)previous;
    return make_web_print_pages(parent, std::move(directory), std::move(events));
#else
    (void)directory;
    return make_image_print_pages(parent, previous, std::move(events));
#endif
}

wxWebView* web_view_of(const PrintPages* pages) {
#if BREVINO_WEB_PRINT_PAGES
    // The cast also gives nullptr when the control is missing or is not a web view.
    return pages == nullptr ? nullptr : dynamic_cast<wxWebView*>(pages->control());
#else
    (void)pages;
    return nullptr;
#endif
}

}  // namespace brevino
