/*
 * Builds the HTML shown for a printed score: one section per page image, or an error message. The
 * paper size goes into the print style, each image path becomes a percent-encoded file address,
 * and both kinds of page share one document frame. Text from outside is HTML-escaped before it
 * enters the body, since the frame inserts its parts unchanged.
 */
#include "ui/print_preview_page.h"

#include <algorithm>
#include <cctype>

#include "output/html_text.h"

namespace brevino {
namespace {

// {PAGE} is replaced by the paper size and orientation before use; the other braces are plain CSS.
constexpr std::string_view STYLE = R"(<style>
html, body { margin: 0; background: #777; }
section { background: white; margin: 1rem auto; padding: 1rem; max-width: 210mm; }
h2 { font: 1rem sans-serif; }
img { display: block; width: 100%; height: auto; }
@media print {
  @page { size: {PAGE}; margin: 0; }
  html, body { background: white; }
  section { margin: 0; padding: 0; max-width: none; page-break-after: always; }
  section:last-child { page-break-after: auto; }
  h2 { display: none; }
}
</style>
)";

// The keys that switch views are the window's, also while the page has the
// focus: the browser must not act on them.
constexpr std::string_view SCRIPT = R"(<script>
document.addEventListener('keydown', function (event) {
  if (['F2', 'F3', 'F4', 'F5', 'F6'].indexOf(event.key) < 0 || !window.brevino) {
    return;
  }
  event.preventDefault();
  event.stopPropagation();
  window.brevino.postMessage(event.key);
}, true);
</script>
)";

// The character is taken as unsigned because toupper is undefined for negative values other than
// EOF.
std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Neither argument is escaped here: callers pass finished markup.
std::string document(std::string_view head, std::string_view body) {
    return "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n" + std::string(head) +
           "</head>\n<body>\n" + std::string(body) + "</body>\n</html>\n";
}

}  // namespace

std::string file_uri(const std::filesystem::path& path) {
    std::string text = path.generic_string();
    if (!text.starts_with('/')) {
        text.insert(text.begin(), '/');  // a drive letter: file:///C:/...
    }
    std::string uri = "file://";
    static constexpr char HEX[] = "0123456789ABCDEF";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 ||
            std::string_view("-._~/:").find(c) != std::string_view::npos) {
            uri += c;
        } else {
            uri += '%';
            uri += HEX[byte >> 4];
            uri += HEX[byte & 0x0F];
        }
    }
    return uri;
}

std::string print_preview_page(const std::vector<std::filesystem::path>& pages,
                               std::string_view language, const PrintSettings& settings) {
    const std::string label = language == "cs" ? "Strana" : "Page";
    std::string style(STYLE);
    const std::string size =
        upper(settings.paper_size) + (settings.landscape ? " landscape" : " portrait");
    // The 6 is the length of "{PAGE}". If the placeholder were missing from the style, replace
    // would throw. Paper size "a4" without landscape gives "A4 portrait".
    style.replace(style.find("{PAGE}"), 6, size);
    std::string body;
    for (std::size_t index = 0; index < pages.size(); ++index) {
        // Pages are numbered from one, in the order of the paths given.
        const std::string name = html_escape(label + " " + std::to_string(index + 1));
        body += "<section>\n<h2>" + name + "</h2>\n<img src=\"" +
                html_escape(file_uri(pages[index])) + "\" alt=\"" + name + "\">\n</section>\n";
    }
    body += SCRIPT;
    return document(style, body);
}

std::string print_error_page(std::string_view error) {
    // Escaping shows a "<" in the message as text, and the pre element keeps its line breaks.
    return document({}, "<h1>Chyba sazby</h1>\n<pre>" + html_escape(error) + "</pre>\n");
}

}  // namespace brevino
