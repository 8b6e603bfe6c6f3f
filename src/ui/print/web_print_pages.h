// The print view's pages in a web view: the print page (see
// print_preview_page.h) written beside the page files and loaded, printed
// through the web view's own print dialog. The page hands the keys F2 to F6
// to the window through its script message channel "brevino", since the
// browser would take them. Built only where the toolkit has a web view
// backend that can do that (BREVINO_WEB_PRINT_PAGES).
#pragma once

#include <filesystem>
#include <memory>

#include "ui/print/print_pages.h"

class wxWindow;

namespace brevino {

// Makes the web view, hidden, as a child of `parent`; the print page is
// written into `directory`.
std::unique_ptr<PrintPages> make_web_print_pages(wxWindow* parent, std::filesystem::path directory,
                                                 PrintPagesEvents events);

}  // namespace brevino
