/*
 * Prints page images through wxWidgets' print framework, which asks for the page range and then
 * for each page by number. A page is read from its PNG file only when it is drawn, so the files
 * must still exist while printing runs. Paper size and orientation are built separately from the
 * settings.
 */
#include "ui/print/page_image_printout.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/image.h>
#include <wx/log.h>

#include <utility>

#include "core/files/utf8_path.h"

namespace brevino {

wxPrintData page_print_data(const PrintSettings& settings) {
    wxPrintData data;
    data.SetPaperId(settings.paper_size == "a3"       ? wxPAPER_A3
                    : settings.paper_size == "letter" ? wxPAPER_LETTER
                                                      : wxPAPER_A4);
    data.SetOrientation(settings.landscape ? wxLANDSCAPE : wxPORTRAIT);
    return data;
}

PageImagePrintout::PageImagePrintout(const wxString& title,
                                     std::vector<std::filesystem::path> pages)
    : wxPrintout(title), pages_(std::move(pages)) {}

bool PageImagePrintout::HasPage(int page) {
    return page >= 1 && page <= page_count();
}

void PageImagePrintout::GetPageInfo(int* first, int* last, int* from, int* to) {
    *first = 1;
    *from = 1;
    *last = page_count();
    *to = page_count();
}

bool PageImagePrintout::OnPrintPage(int page) {
    if (!HasPage(page)) {
        return false;
    }
    wxImage image;
    {
        // A page that cannot be read ends the print; no message box.
        const wxLogNull quiet;
        // Printed pages count from 1 and the vector from 0, so page 1 reads pages_[0]; HasPage
        // above has ruled out 0 and numbers past the end.
        const std::string path = path_to_utf8(pages_[static_cast<std::size_t>(page - 1)]);
        if (!image.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG)) {
            return false;
        }
    }
    wxDC* dc = GetDC();
    if (dc == nullptr) {
        return false;
    }
    // This sets the scale and origin of the device context from the image's pixel size, so it must
    // come before the drawing at 0, 0.
    FitThisSizeToPaper(image.GetSize());
    dc->DrawBitmap(wxBitmap(image), 0, 0);
    return true;
}

}  // namespace brevino
