// The pages of the print view: the HTML page that shows the typeset pages
// and prints them, and the page that shows a typesetting failure.
//
// Nothing here touches the window toolkit, so the pages can be built and
// tested on their own.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/settings_records.h"

namespace brevino {

// The "file:" address of an absolute path, with every byte outside the
// unreserved characters and "/" percent-encoded.
std::string file_uri(const std::filesystem::path& path);

// The print page: one section per page file with a heading and the page's
// image, both named "{label} {n}" ("Strana" in Czech, else "Page"); a style
// sheet for the screen and for printing on the paper of `settings`; and a
// script that hands the keys F2 to F6 to the window through
// `window.brevino` instead of the browser.
std::string print_preview_page(const std::vector<std::filesystem::path>& pages,
                               std::string_view language, const PrintSettings& settings);

// The page shown when typesetting failed: a heading and the error text,
// escaped, in a preformatted block.
std::string print_error_page(std::string_view error);

}  // namespace brevino
