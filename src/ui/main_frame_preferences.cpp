// Preference commands: the dialogs that change the settings, the interface
// language, diagnostic mode and the sound previews, each saved to
// settings.json at once and applied in the window without a restart.
#include <wx/menu.h>
#include <wx/mimetype.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include "core/announcer/object_announcer.h"
#include "core/diagnostics/diagnostic_log.h"
#include "core/files/utf8_path.h"
#include "playback/midi_preview.h"
#include "playback/settings_options.h"
#include "ui/dialogs/announcement_settings_dialog.h"
#include "ui/dialogs/braille_settings_dialog.h"
#include "ui/dialogs/dialog_runner.h"
#include "ui/dialogs/keyboard_settings_dialog.h"
#include "ui/dialogs/metronome_dialog.h"
#include "ui/dialogs/print_settings_dialog.h"
#include "ui/dialogs/shortcut_settings_dialog.h"
#include "ui/dialogs/sound_settings_dialog.h"
#include "ui/main_frame.h"

namespace brevino {
namespace {

// How often the window looks whether a new SoundFont has loaded.
constexpr int SOUNDFONT_POLL_MS = 100;

bool launch_default_application(const std::filesystem::path& path) {
    return wxLaunchDefaultApplication(wxString::FromUTF8(path_to_utf8(path)));
}

}  // namespace

// --- Saving ---

void MainFrame::_save_settings() {
    if (!context_.save_settings()) {
        announce(context_.unsaved_notice());
    }
}

void MainFrame::_sync_shared_settings() {
    for (MainFrame* frame : _live_frames()) {
        const AppSettings& settings = frame->context_.settings;
        if (wxMenuBar* bar = frame->GetMenuBar()) {
            bar->Check(menu_id(MenuCommand::PLAY_ON_INSERT), settings.sound.play_on_insert);
            bar->Check(menu_id(MenuCommand::PLAY_ON_NAVIGATION), settings.sound.play_on_navigation);
        }
        if (wxMenuItem* item = frame->menu_bar_.diagnostic_item()) {
            item->Check(settings.diagnostic_mode);
        }
        if (frame->diagnostic_log_->enabled() != settings.diagnostic_mode) {
            frame->diagnostic_log_->set_enabled(settings.diagnostic_mode);
        }
    }
}

bool MainFrame::_run_preference_dialog(PreferenceDialog& dialog) {
    DialogRunner& runner = _dialog_runner();
    const bool accepted = runner.run(dialog) == wxID_OK;
    _focus_console();
    return accepted;
}

// --- The dialogs ---

void MainFrame::_announcement_settings() {
    // The object announcer reads this very record: the change applies with
    // the next description.
    AnnouncementSettingsDialog dialog(
        this, context_.settings.announcements, context_.t.language(), [this] { _save_settings(); },
        services_.dialogs.get());
    _run_preference_dialog(dialog);
}

void MainFrame::_braille_settings() {
    BrailleSettingsDialog dialog(
        this, context_.settings.braille, context_.t.language(), [this] { _save_settings(); },
        services_.dialogs.get());
    if (_run_preference_dialog(dialog)) {
        _render_score();
    }
}

void MainFrame::_print_settings() {
    PrintSettingsDialog dialog(
        this, context_.settings.printing, context_.t.language(), [this] { _save_settings(); },
        services_.dialogs.get());
    if (!_run_preference_dialog(dialog)) {
        return;
    }
    // New engraving settings make a fresh source: a hand-edited one is
    // dropped, and the pages shown are typeset again.
    views_.forget_source();
    if (console_mode() == ConsoleMode::PRINT) {
        _render_print_preview();
    } else {
        _render_score();
    }
}

void MainFrame::_metronome() {
    // Playback and audio export read the metronome settings when they start.
    MetronomeDialog dialog(
        this, context_.settings.metronome, context_.t.language(), [this] { _save_settings(); },
        services_.dialogs.get());
    _run_preference_dialog(dialog);
}

void MainFrame::_keyboard_settings() {
    std::optional<std::string> chosen;
    KeyboardSettingsDialog dialog(
        this, context_.settings.note_naming, context_.t.language(),
        [&chosen](const std::string& naming) { chosen = naming; }, services_.dialogs.get());
    if (_run_preference_dialog(dialog) && chosen) {
        _apply_keyboard_setting(*chosen);
    }
}

void MainFrame::_apply_keyboard_setting(const std::string& naming) {
    context_.settings.note_naming = naming;
    const bool saved = context_.save_settings();
    _focus_console();
    // Said in the language of the keyboard chosen, whatever the interface.
    std::string message = naming == "czech" ? "Nastavena česká klaviatura C D E F G A H."
                                            : "English note keyboard A B C D E F G selected.";
    if (!saved) {
        message += " " + context_.unsaved_notice();
    }
    announce(message);
}

void MainFrame::_shortcut_settings() {
    ShortcutSettingsDialog dialog(this, context_.settings.shortcuts, context_.t.language(), {},
                                  services_.dialogs.get());
    if (_run_preference_dialog(dialog)) {
        _apply_shortcuts();
    }
}

void MainFrame::_apply_shortcuts() {
    const bool saved = context_.save_settings();
    // Every window shares the table: each shows and answers the new keys.
    for (MainFrame* frame : _live_frames()) {
        frame->_build_menu();
    }
    announce(saved ? _inline_text("Klávesové zkratky byly uloženy.", "Keyboard shortcuts saved.")
                   : context_.unsaved_notice());
}

// --- Sound ---

void MainFrame::_sound_settings() {
    const std::string in_use =
        pending_preview_ ? replaced_soundfont_ : context_.settings.sound.soundfont;
    SoundSettingsDialog dialog(
        this, context_.settings.sound, context_.t.language(), [this] { _save_settings(); },
        services_.dialogs.get(), prompts_.get());
    if (!_run_preference_dialog(dialog)) {
        return;
    }
    _sync_shared_settings();
    // The new bank loads beside the driver in use, which keeps sounding
    // until the new one is ready.
    replaced_soundfont_ = in_use;
    pending_preview_ =
        services_.midi_preview
            ? services_.midi_preview()
            : std::make_unique<MidiPreview>(preview_options(context_.settings.sound));
    if (!soundfont_timer_) {
        soundfont_timer_ = std::make_unique<wxTimer>(this);
        Bind(
            wxEVT_TIMER, [this](wxTimerEvent&) { _on_soundfont_timer(); },
            soundfont_timer_->GetId());
    }
    soundfont_timer_->Start(SOUNDFONT_POLL_MS);
}

void MainFrame::_on_soundfont_timer() {
    if (!pending_preview_) {
        soundfont_timer_->Stop();
        return;
    }
    if (!pending_preview_->wait_until_ready(std::chrono::milliseconds(0))) {
        return;  // still loading
    }
    soundfont_timer_->Stop();
    std::unique_ptr<MidiPreview> loaded = std::move(pending_preview_);
    if (!loaded->available()) {
        // The bank in use stays, and so does its setting, so the next start
        // does not meet the broken file either.
        context_.settings.sound.soundfont = replaced_soundfont_;
        std::string message =
            _inline_text("Zvuk se nepodařilo načíst: ", "The sound could not be loaded: ") +
            loaded->error();
        if (!context_.save_settings()) {
            message += " " + context_.unsaved_notice();
        }
        loaded->close();
        announce(message, false);
        return;
    }
    _reset_playback();
    sound_.replace(std::move(loaded));
    announce(_inline_text("Zvuk byl načten: ", "Sound loaded: ") +
                 path_to_utf8(sound_.driver().soundfont_path().filename()) + ".",
             false);
}

void MainFrame::_toggle_sound_setting(bool SoundSettings::*setting) {
    context_.settings.sound.*setting = !(context_.settings.sound.*setting);
    _save_settings();
    _sync_shared_settings();
}

// --- Language and diagnostics ---

void MainFrame::_change_language(const std::string& language) {
    context_.settings.language = language;
    context_.t = Translator(language);
    entry_.language_changed();
    _name_panes();
    _render_score();
    if (print_field_text_) {
        _set_print_field(print_field_text_);
    }
    _build_menu();
    const bool saved = context_.save_settings();
    _update_title();
    announce(saved ? context_.t("language_changed")
                   : context_.t("language_changed") + " " + context_.unsaved_notice());
}

void MainFrame::_toggle_diagnostic_mode() {
    context_.settings.diagnostic_mode = !context_.settings.diagnostic_mode;
    const bool created = diagnostic_log_->set_enabled(context_.settings.diagnostic_mode);
    // The other windows log (or stop) as well: the mode is one setting.
    _sync_shared_settings();
    const std::string path = path_to_utf8(diagnostic_log_->path());
    std::string message;
    if (!created) {
        message = _inline_text("Diagnostický log nelze vytvořit: ",
                          "The diagnostic log could not be created: ") +
                  diagnostic_log_->last_error();
    } else if (context_.settings.diagnostic_mode) {
        message =
            _inline_text("Diagnostický režim zapnut. Záznam: ", "Diagnostic mode enabled. Log: ") + path;
    } else {
        message =
            _inline_text("Diagnostický režim vypnut. Záznam: ", "Diagnostic mode disabled. Log: ") +
            path;
    }
    if (!context_.save_settings()) {
        message += " " + context_.unsaved_notice();
    }
    // Said once the menu has closed, so the screen reader's report of the
    // closing menu does not cut it off.
    CallAfter([this, message] { announce(message); });
}

void MainFrame::_open_diagnostic_log() {
    if (!diagnostic_log_->ensure_created()) {
        announce(_inline_text("Diagnostický log nelze vytvořit: ",
                         "The diagnostic log could not be created: ") +
                 diagnostic_log_->last_error());
        return;
    }
    const std::filesystem::path& path = diagnostic_log_->path();
    const bool opened =
        services_.open_file ? services_.open_file(path) : launch_default_application(path);
    announce(opened ? _inline_text("Otevírám diagnostický log: ", "Opening diagnostic log: ") +
                          path_to_utf8(path)
                    : _inline_text("Diagnostický log se nepodařilo otevřít: ",
                              "The diagnostic log could not be opened: ") +
                          path_to_utf8(path));
}

}  // namespace brevino
