// The print view's pages as images (LilyPond's PNG pages), for builds whose
// toolkit has no usable web view: one page at a time in a scrolled control
// that takes the keyboard focus and names the page it shows ("Strana 2 z 5"
// / "Page 2 of 5"). Page Down and Page Up turn the page, Home and End go to
// the first and the last, the arrows scroll within the page, plus and minus
// zoom; the other keys (F2 to F6, Ctrl+P) go on to the window. Printed
// through the system print dialog, one image per sheet.
#pragma once

#include <memory>

#include "ui/print/print_pages.h"

class wxWindow;

namespace brevino {

// Makes the control, hidden, as a child of `parent` that follows `previous`
// (when given) in the tab order.
std::unique_ptr<PrintPages> make_image_print_pages(wxWindow* parent, wxWindow* previous,
                                                   PrintPagesEvents events);

}  // namespace brevino
