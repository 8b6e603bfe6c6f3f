// The dialogs the attachment commands (AttachmentsController) ask through:
// a text for chord symbols, texts and lyrics, and the ornament choice.
#include <wx/textctrl.h>

#include "ui/dialogs/dialog_runner.h"
#include "ui/dialogs/ornament_choice_dialog.h"
#include "ui/dialogs/text_entry_dialog.h"
#include "ui/main_frame.h"

namespace brevino {

std::optional<std::string> MainFrame::_ask_attachment_text(std::string_view caption,
                                                           std::string_view prompt) {
    TextEntryDialog dialog(this, caption, prompt, context_.t.language());
    if (_dialog_runner().run(dialog) != wxID_OK) {
        return std::nullopt;
    }
    return dialog.value();
}

std::optional<std::string> MainFrame::_ask_ornament() {
    OrnamentChoiceDialog dialog(this, context_.t.language(), services_.speech);
    const bool chosen = _dialog_runner().run(dialog) == wxID_OK;
    const std::optional<std::string_view> key = dialog.chosen_key();
    if (!chosen || !key) {
        return std::nullopt;
    }
    return std::string(*key);
}

}  // namespace brevino
