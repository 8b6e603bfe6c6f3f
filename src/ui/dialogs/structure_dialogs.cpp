/*
 * Fills in the callbacks through which a StructureWindow asks the user something. The two simple
 * questions go to the host's prompts; each of the others builds a dialog, hands it to the host's
 * runner and reads the answer from it. Anything but OK comes back as an empty optional, so the
 * caller can tell a cancelled dialog from an answer. No dialog is created here until a callback is
 * called.
 */
#include "ui/dialogs/structure_dialogs.h"

#include <wx/defs.h>

#include <utility>

#include "ui/dialogs/dialog_runner.h"
#include "ui/dialogs/linked_parts_dialog.h"
#include "ui/dialogs/mixer_dialog.h"
#include "ui/dialogs/review_dialog.h"
#include "ui/dialogs/score_properties_dialog.h"
#include "ui/dialogs/staff_notation_dialog.h"
#include "ui/dialogs/staff_setup_dialog.h"
#include "ui/dialogs/voice_insert_dialog.h"
#include "ui/document_prompts.h"

namespace brevino {

// The window is taken by value, changed and returned, so the caller must use the result; an object
// passed in as a copy is not altered.
StructureWindow with_structure_dialogs(StructureWindow window, DialogHost host) {
    // Each callback holds its own copy of the host and may run long after this function returns.
    // The parent window must still exist when it does.
    window.choose = [host](std::string_view caption, std::string_view prompt,
                           const std::vector<std::string>& choices) {
        return host.prompts().choose_one(host.parent, std::string(caption), std::string(prompt),
                                         choices);
    };
    window.enter_text = [host](std::string_view caption, std::string_view prompt,
                               const std::string& value) {
        return host.prompts().ask_text(host.parent, std::string(caption), std::string(prompt),
                                       value);
    };
    // The dialog lives on the stack for one question, so its values are read before it goes out of
    // scope. OK ends it only after both texts have parsed, so values() can be called here without
    // catching a ValueError.
    window.staff_notation = [host](const Staff& staff) -> std::optional<StaffNotation> {
        StaffNotationDialog dialog(host.parent, staff, host.language(), host.speech);
        if (host.runner().run(dialog) != wxID_OK) {
            return std::nullopt;
        }
        return dialog.values();
    };
    // No setup is passed, so the dialog opens on the defaults of StaffSetup: program 0, treble
    // clef and one voice.
    window.staff_setup = [host]() -> std::optional<StaffSetup> {
        StaffSetupDialog dialog(host.parent, host.language());
        if (host.runner().run(dialog) != wxID_OK) {
            return std::nullopt;
        }
        return dialog.get_setup();
    };
    // language() is called when the dialog opens, not when the callbacks are set up.
    window.voice_insert = [host]() -> std::optional<VoiceInsertSettings> {
        VoiceInsertDialog dialog(host.parent, host.language());
        if (host.runner().run(dialog) != wxID_OK) {
            return std::nullopt;
        }
        return dialog.get_settings();
    };
    window.score_properties = [host](const Score& score) -> std::optional<ScoreProperties> {
        ScorePropertiesDialog dialog(host.parent, score, host.language());
        if (host.runner().run(dialog) != wxID_OK) {
            return std::nullopt;
        }
        return dialog.values();
    };
    // This dialog is also given the host's prompts, besides the score and the language.
    window.linked_parts = [host](const Score& score) -> std::optional<std::vector<PartDefinition>> {
        PartsDialog dialog(host.parent, score, host.language(), host.prompts());
        if (host.runner().run(dialog) != wxID_OK) {
            return std::nullopt;
        }
        return dialog.parts();
    };
    window.mixer = [host](const Score& score) -> std::optional<std::vector<MixerChannel>> {
        MixerDialog dialog(host.parent, score, host.language());
        if (host.runner().run(dialog) != wxID_OK) {
            return std::nullopt;
        }
        return dialog.channels();
    };
    // The list arrives by value and is moved into the dialog, which avoids a second copy; it must
    // not be used here afterwards.
    window.review = [host](std::vector<ReviewIssue> issues) -> std::optional<ReviewIssue> {
        ScoreReviewDialog dialog(host.parent, std::move(issues), host.language(), host.speech);
        if (host.runner().run(dialog) != wxID_OK) {
            return std::nullopt;
        }
        return dialog.selected_issue();
    };
    return window;
}

}  // namespace brevino
