// The preferences: the dialogs that change the shared settings (announcements,
// sound, keyboard, shortcuts, braille, printing, metronome), the interface
// language, the sound previews, the diagnostic mode and its log. Each dialog
// edits the settings in place; accepting it saves settings.json and applies
// the change at once, in this window and (shortcuts, previews, diagnostic
// mode) in every window; cancelling changes and saves nothing. The console
// has the focus afterwards. A settings.json that cannot be written is
// announced; the new values still hold until the program ends. Owns a newly
// chosen SoundFont's driver while it loads, the setting it replaces and the
// timer that waits for it.
//
// A new preference command is one more entry in `register_commands`; a new
// preference dialog is one more `PreferenceDialogKind`.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/diagnostics/diagnostic_log.h"
#include "playback/midi_preview.h"
#include "ui/commands/command_registry.h"
#include "ui/feedback.h"
#include "ui/interval_timer.h"
#include "ui/window_context.h"

namespace brevino {

// The preference dialogs that edit a settings record in place.
enum class PreferenceDialogKind { ANNOUNCEMENTS, SOUND, SHORTCUTS, BRAILLE, PRINT, METRONOME };

// What the preferences need of the window besides its feedback.
struct PreferencesWindow {
    // Runs the dialog of `kind` over the shared settings, `save` called when
    // it stores its values; whether it was accepted.
    std::function<bool(PreferenceDialogKind, std::function<void()>)> edit;
    // The keyboard dialog: the note naming chosen, nothing when cancelled.
    std::function<std::optional<std::string>()> choose_keyboard;
    // Every window shows the shared settings anew: the preview check marks
    // and the diagnostic mode.
    std::function<void()> show_shared_settings;
    // Every window rebuilds its menu labels and accelerators.
    std::function<void()> shortcuts_changed;
    // The braille or print settings changed what the console shows.
    std::function<void()> braille_changed;
    std::function<void()> print_changed;
    // The window's texts, panes, menus and title in the new language.
    std::function<void()> language_changed;
    // A driver for the sound settings as they are now.
    std::function<std::unique_ptr<MidiPreview>()> make_driver;
    // Puts a loaded driver in place of the one sounding (the playback
    // stops).
    std::function<void(std::unique_ptr<MidiPreview>)> use_driver;
    std::function<std::unique_ptr<IntervalTimer>()> make_timer;
    std::function<DiagnosticLog&()> diagnostic_log;
    // Opens a file in the system's application for it; whether that worked.
    std::function<bool(const std::filesystem::path&)> open_file;
    // Runs work later on the interface thread, once the menu has closed.
    std::function<void(std::function<void()>)> post;
};

class PreferencesController {
  public:
    PreferencesController(WindowContext& context, Feedback& feedback, PreferencesWindow window);

    // The Options menu and the language items.
    void register_commands(CommandRegistry& registry);

    // The object announcer reads the settings record itself: a change
    // applies with the next description.
    void announcement_settings();
    // A newly chosen SoundFont loads in the background while the previous
    // one keeps sounding; one that fails to load is announced and the
    // previous SoundFont (and setting) stays.
    void sound_settings();
    void keyboard_settings();
    // Said in the language of the keyboard chosen, whatever the interface.
    void apply_keyboard_setting(const std::string& naming);
    void shortcut_settings();
    // Saves the changed shortcut table and rebuilds every window's menus.
    void apply_shortcuts();
    void braille_settings();
    // New engraving settings make a fresh typesetting source.
    void print_settings();
    void metronome();
    void toggle_sound_setting(bool SoundSettings::*setting);
    void change_language(const std::string& language);
    void toggle_diagnostic_mode();
    void open_diagnostic_log();
    // Writes settings.json; a failure is announced.
    void save_settings();

    // Whether a SoundFont chosen in the sound settings is still loading.
    bool soundfont_loading() const { return pending_driver_ != nullptr; }
    // Looks whether the new SoundFont has loaded; the timer calls it.
    void check_soundfont();

  private:
    bool _edit(PreferenceDialogKind kind);
    std::string _text(std::string_view czech, std::string_view english) const {
        return context_.text(czech, english);
    }

    WindowContext& context_;
    Feedback& feedback_;
    PreferencesWindow window_;
    std::unique_ptr<MidiPreview> pending_driver_;
    std::string replaced_soundfont_;
    // Declared last: stopped before the driver it looks at goes.
    std::unique_ptr<IntervalTimer> soundfont_timer_;
};

}  // namespace brevino
