// Typesetting LilyPond source into a PDF file or SVG or PNG pages with the
// `lilypond` program, and finding the pages it produced.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "output/export_control.h"

namespace brevino {

// Typesetting failed: LilyPond could not be started, reported an error or
// ran out of time. The text carries LilyPond's log.
class LilyPondError : public ValueError {
  public:
    using ValueError::ValueError;
    const char* kind() const noexcept override { return "LilyPondError"; }
};

// The dots per inch of PNG pages.
inline constexpr int PNG_RESOLUTION = 200;

// Typesets `source` into `path` ("pdf": the PDF file at path; "svg" or "png":
// one image file per page, "name.svg" for a single page or "name-1.svg",
// "name-2.svg"... beside it, as `lilypond_pages` lists them; PNG pages at
// PNG_RESOLUTION). Creates the directory of path
// and first removes page files left there by an earlier run for the same
// name. LilyPond runs without a shell in a temporary directory that is
// removed afterwards, and is stopped after `timeout`.
//
// Throws std::invalid_argument for another format, LilyPondError when
// LilyPond cannot be started, fails, times out or writes no PDF, and a
// file-system error when the files cannot be written or moved. When
// `control` asks to stop, LilyPond is ended and ExportCancelled thrown
// before anything is written at `path`.
void render_lilypond(std::string_view source, const std::filesystem::path& path,
                     std::string_view output_format,
                     std::chrono::seconds timeout = std::chrono::seconds(300),
                     const ExportControl& control = {});

// The page files typeset for `path`, in page order, as absolute paths: the
// PDF itself when it exists, or for an SVG (PNG) path the files "name.svg"
// and "name-N.svg" ("name.png", "name-N.png") in its directory ordered by N.
// Empty when nothing was typeset.
std::vector<std::filesystem::path> lilypond_pages(const std::filesystem::path& path);

}  // namespace brevino
