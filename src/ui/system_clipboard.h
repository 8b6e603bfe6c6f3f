// The system clipboard, where other programs find what the window copies.
#pragma once

#include <string>

namespace brevino {

// Puts plain UTF-8 text on the system clipboard; nothing happens when the
// clipboard cannot be opened.
void offer_clipboard_text(const std::string& text);

}  // namespace brevino
