/*
 * Each function here builds a dialog on the stack, shows it through the given runner and turns the
 * outcome into an optional string. The dialog lives until the function returns, so its answer is
 * read after the run has ended.
 */
#include "ui/dialogs/attachment_questions.h"

#include "ui/dialogs/dialog_runner.h"
#include "ui/dialogs/ornament_choice_dialog.h"
#include "ui/dialogs/text_entry_dialog.h"

namespace brevino {

std::optional<std::string> ask_attachment_text(wxWindow* parent, DialogRunner& dialogs,
                                               std::string_view caption, std::string_view prompt,
                                               std::string_view language) {
    TextEntryDialog dialog(parent, caption, prompt, std::string(language));
    if (dialogs.run(dialog) != wxID_OK) {
        return std::nullopt;
    }
    // Text confirmed while empty is still an answer, distinct from nullopt.
    return dialog.value();
}

std::optional<std::string> ask_ornament(wxWindow* parent, DialogRunner& dialogs,
                                        std::string_view language, SpeechOutput* speech) {
    OrnamentChoiceDialog dialog(parent, std::string(language), speech);
    const bool chosen = dialogs.run(dialog) == wxID_OK;
    const std::optional<std::string_view> key = dialog.chosen_key();
    if (!chosen || !key) {
        return std::nullopt;
    }
    // Copies the key, so the caller holds no view into other storage.
    return std::string(*key);
}

}  // namespace brevino
