// Printing page images: one image file per printed page, each fitted to the
// paper (the typesetter's pages carry their own margins), on the paper size
// and orientation of the print settings.
#pragma once

#include <wx/cmndata.h>
#include <wx/print.h>

#include <filesystem>
#include <vector>

#include "core/settings/settings_records.h"

namespace brevino {

// The printer setup of `settings`: A4, A3 or Letter (A4 for any other
// name), portrait or landscape.
wxPrintData page_print_data(const PrintSettings& settings);

class PageImagePrintout : public wxPrintout {
  public:
    PageImagePrintout(const wxString& title, std::vector<std::filesystem::path> pages);

    bool HasPage(int page) override;
    void GetPageInfo(int* first, int* last, int* from, int* to) override;
    // False, which ends the print, when a page image cannot be read.
    bool OnPrintPage(int page) override;

    int page_count() const { return static_cast<int>(pages_.size()); }

  private:
    std::vector<std::filesystem::path> pages_;
};

}  // namespace brevino
