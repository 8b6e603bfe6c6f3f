/*
 * Connects the preferences window's two dialog callbacks to the real dialogs. The edit callback
 * creates the dialog for the requested kind, runs it through the host's runner and reports whether
 * it ended with OK. The keyboard callback differs in that it hands the chosen naming back as its
 * return value. Both look up the language and the runner on the host at the time of the call.
 */
#include "ui/dialogs/preference_dialogs.h"

#include <wx/defs.h>

#include <memory>
#include <utility>

#include "ui/dialogs/announcement_settings_dialog.h"
#include "ui/dialogs/braille_settings_dialog.h"
#include "ui/dialogs/dialog_runner.h"
#include "ui/dialogs/keyboard_settings_dialog.h"
#include "ui/dialogs/metronome_dialog.h"
#include "ui/dialogs/print_settings_dialog.h"
#include "ui/dialogs/shortcut_settings_dialog.h"
#include "ui/dialogs/sound_settings_dialog.h"

namespace brevino {
namespace {

// Each case binds the dialog to its own record inside settings, so the dialog edits that record in
// place. The save callback is moved at most once, since a single case runs per call.
std::unique_ptr<PreferenceDialog> preference_dialog(PreferenceDialogKind kind,
                                                    const DialogHost& host, AppSettings& settings,
                                                    std::function<void()> save) {
    wxWindow* parent = host.parent;
    const std::string language = host.language();
    DialogRunner* runner = &host.runner();
    switch (kind) {
        case PreferenceDialogKind::ANNOUNCEMENTS:
            return std::make_unique<AnnouncementSettingsDialog>(parent, settings.announcements,
                                                                language, std::move(save), runner);
        case PreferenceDialogKind::SOUND:
            return std::make_unique<SoundSettingsDialog>(parent, settings.sound, language,
                                                         std::move(save), runner, &host.prompts());
        case PreferenceDialogKind::SHORTCUTS:
            // The table is saved once the dialog is accepted.
            return std::make_unique<ShortcutSettingsDialog>(parent, settings.shortcuts, language,
                                                            nullptr, runner);
        case PreferenceDialogKind::BRAILLE:
            return std::make_unique<BrailleSettingsDialog>(parent, settings.braille, language,
                                                           std::move(save), runner);
        case PreferenceDialogKind::PRINT:
            return std::make_unique<PrintSettingsDialog>(parent, settings.printing, language,
                                                         std::move(save), runner);
        case PreferenceDialogKind::METRONOME:
            return std::make_unique<MetronomeDialog>(parent, settings.metronome, language,
                                                     std::move(save), runner);
    }
    // The edit callback dereferences the result, so a new kind needs its own case above.
    return nullptr;
}

}  // namespace

PreferencesWindow with_preference_dialogs(PreferencesWindow window, DialogHost host,
                                          AppSettings& settings) {
    // The host is copied into the callback, but settings is captured by reference and must stay
    // alive as long as the callback can be called.
    window.edit = [host, &settings](PreferenceDialogKind kind, std::function<void()> save) {
        // Owned here and by no window: destroyed when the run ends, as a
        // modal dialog on the stack is.
        const std::unique_ptr<PreferenceDialog> dialog =
            preference_dialog(kind, host, settings, std::move(save));
        return host.runner().run(*dialog) == wxID_OK;
    };
    window.choose_keyboard = [host, &settings]() -> std::optional<std::string> {
        // Declared before the dialog because the dialog's callback writes into it by reference; it
        // therefore outlives the dialog.
        std::optional<std::string> chosen;
        KeyboardSettingsDialog dialog(
            host.parent, settings.note_naming, host.language(),
            [&chosen](const std::string& naming) { chosen = naming; }, &host.runner());
        // Any ending other than OK gives nothing, even if the callback has already stored a
        // naming.
        if (host.runner().run(dialog) != wxID_OK) {
            return std::nullopt;
        }
        return chosen;
    };
    return window;
}

}  // namespace brevino
