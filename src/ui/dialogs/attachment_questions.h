// The questions the attachment commands ask (see AttachmentsController): a
// text for chord symbols, texts and lyrics, and an ornament from the
// ornament choice.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class wxWindow;

namespace brevino {

class DialogRunner;
class SpeechOutput;

// The text entered in a text-entry dialog over `parent`; nothing when
// cancelled.
std::optional<std::string> ask_attachment_text(wxWindow* parent, DialogRunner& dialogs,
                                               std::string_view caption, std::string_view prompt,
                                               std::string_view language);
// The key of the ornament chosen; nothing when cancelled or none chosen.
// The dialog speaks through `speech` when given.
std::optional<std::string> ask_ornament(wxWindow* parent, DialogRunner& dialogs,
                                        std::string_view language, SpeechOutput* speech);

}  // namespace brevino
