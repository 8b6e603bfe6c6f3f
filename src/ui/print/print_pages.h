// The control that shows the print view's typeset pages and prints them, as
// the print view sees it. The window makes the kind its toolkit offers (a web
// view where one works, else the page images themselves); the print view
// talks to it only through this interface, so it is tested without a
// display.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/settings_records.h"

class wxWindow;

namespace brevino {

// What the pages control reports to the print view. Every member may be
// empty.
struct PrintPagesEvents {
    // The typeset pages are on show: reported once per `show_pages`, after
    // it has returned (never for an error page).
    std::function<void()> loaded;
    // A function key ("F2" to "F6") that the control kept from the window
    // and hands on.
    std::function<void(const std::string&)> key;
    // The user turned to `page` (from 1) of `count`, or tried to turn past
    // the first or the last page.
    std::function<void(int page, int count)> page_turned;
    // The user zoomed the pages to `percent` of the fitting width.
    std::function<void(int percent)> zoomed;
};

class PrintPages {
  public:
    virtual ~PrintPages() = default;

    // The kind of page files the control shows ("svg" or "png"), which the
    // typesetter is asked for.
    virtual std::string_view page_format() const = 0;
    // Shows `pages` (page files in page order, at least one), labelled in
    // `language`, to be printed on the paper of `settings`. Throws
    // std::filesystem::filesystem_error when they cannot be shown.
    virtual void show_pages(const std::vector<std::filesystem::path>& pages,
                            std::string_view language, const PrintSettings& settings) = 0;
    // Shows a typesetting failure instead of pages.
    virtual void show_error(const std::string& error) = 0;
    virtual void show(bool shown) = 0;
    // Opens the system print dialog for the pages on show.
    virtual void print() = 0;
    // The control itself (for the focus); nullptr when there is none.
    virtual wxWindow* control() const = 0;
};

}  // namespace brevino
