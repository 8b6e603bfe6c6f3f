// The main document window: one top-level window per open score, or one
// empty window when no score is open.
//
// `MainFrame` builds the controls, owns the document's `WindowContext`
// (editor, paths, modified flag, settings, translator), the command
// registry and the controllers, and implements `Feedback`: every
// announcement goes to the status bar, the message field and the screen
// reader. It never edits the score itself: each command calls an `Editor`
// operation, re-renders the console and announces the result.
//
// Where things go:
// - A new command is one entry in the command registry (`CommandRegistry`),
//   added in its controller's `register_commands`; give it a row in the menu
//   tree (menu_tree.cpp) and the shortcut table when it has an item or a
//   key. The key router (KeyRouter) and the menu bar (MenuBarController)
//   then both reach it, and the command table test checks it. The families
//   not yet moved to controllers register in `_register_commands`
//   (main_frame_commands.cpp).
// - State of a command family belongs to its controller (src/ui/controllers
//   and src/ui/commands: AttachmentsController, BrailleKeying,
//   ClipboardController, EntryController, InputModesController, KeyRouter,
//   MenuBarController, PlaybackController, ScriptsController, SoundPreview,
//   ViewsController); document state to the context. A controller works on
//   the context and finishes through `Feedback`, and gets what only the
//   window has (dialogs, the console's controls) as functions, so it is
//   tested without a display.
// - This window builds the controls (main_frame.cpp), owns the controllers
//   and implements `Feedback`; the families still served by the window keep
//   their members in main_frame_*.cpp by concern: main_frame_staves.cpp,
//   main_frame_structure.cpp and main_frame_score_dialogs.cpp (staves,
//   measures and score-wide dialogs), main_frame_print.cpp (the print
//   view), main_frame_exports.cpp (exports), main_frame_documents.cpp,
//   main_frame_files.cpp and main_frame_windows.cpp (documents, files,
//   backups and the window list), main_frame_help.cpp (help and About) and
//   main_frame_preferences.cpp (the preference dialogs, language,
//   diagnostic mode, saving the settings).
#pragma once

#include <wx/frame.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "core/braille/braille_console.h"
#include "core/editor/editor.h"
#include "core/settings/app_settings.h"
#include "i18n/translator.h"
#include "ui/commands/command_registry.h"
#include "ui/commands/key_router.h"
#include "ui/console_mode.h"
#include "ui/controllers/attachments_controller.h"
#include "ui/controllers/braille_keying.h"
#include "ui/controllers/clipboard_controller.h"
#include "ui/controllers/editor_change.h"
#include "ui/controllers/entry_controller.h"
#include "ui/controllers/input_modes_controller.h"
#include "ui/controllers/menu_bar_controller.h"
#include "ui/controllers/playback_controller.h"
#include "ui/controllers/scripts_controller.h"
#include "ui/controllers/sound_preview.h"
#include "ui/controllers/views_controller.h"
#include "ui/document_prompts.h"
#include "ui/feedback.h"
#include "ui/menu_tree.h"
#include "ui/notation_view.h"
#include "ui/playback_shortcut_memory.h"
#include "ui/window_context.h"
#include "ui/wx_console_text.h"

class wxKeyEvent;
class wxMenu;
class wxMenuItem;
class wxTimer;
class wxStaticText;
class wxTextCtrl;
class wxBoxSizer;
class wxPanel;
class wxWebView;
class wxWebViewEvent;

namespace brevino {

class AccessibilityAnnouncer;
class BackgroundTypesetter;
struct TypesetOutcome;
class BackgroundExport;
class DialogRunner;
class DiagnosticLog;
class LogResult;
class MidiPreview;
class ObjectAnnouncer;
class PreferenceDialog;
class ScriptRunner;
class SpeechOutput;
struct ExportControl;
struct ExportOutcome;
struct ExportRequest;
struct PlaybackEvent;
struct PlaybackSession;
struct ScoreChanges;
struct ScoreEventsOptions;

// The program version shown in every window title.
inline constexpr std::string_view APP_VERSION = "0.8.21";

// The outside services a window talks to; empty members mean the
// platform's own. Windows opened by a window get the same services.
struct MainFrameServices {
    // Replaces the platform's speech channel; must outlive the windows.
    SpeechOutput* speech = nullptr;
    // Builds each window's synthesizer driver; without it the driver opens
    // FluidSynth as the sound settings say.
    std::function<std::unique_ptr<MidiPreview>()> midi_preview;
    // Answers the file dialogs and message boxes; without it they are
    // wxWidgets' own dialogs.
    std::shared_ptr<DocumentPrompts> prompts;
    // Shows the window's dialogs; without it they run modally.
    std::shared_ptr<DialogRunner> dialogs;
    // The monotonic clock that times double presses of the playback keys;
    // the system's when empty.
    PlaybackShortcutMemory::Now playback_clock;
    // Opens the system print dialog for the print view's page; without it
    // the web view's own.
    std::function<void(wxWebView&)> print_page;
    // Opens a file in the system's application for it (the diagnostic log);
    // whether that worked. The desktop's own launcher when empty.
    std::function<bool(const std::filesystem::path&)> open_file;
};

class MainFrame : public wxFrame, public Feedback {
  public:
    // Builds the window over the shared `settings` (which must outlive every
    // window) and the path of settings.json; the caller shows it.
    MainFrame(AppSettings& settings, std::filesystem::path settings_path,
              MainFrameServices services = {});
    ~MainFrame() override;

    // What the controllers finish their commands with.
    void render() override { _render_score(); }
    void focus_console() override { _focus_console(); }
    void log(std::string_view action, const LogResult& result) override { _log(action, result); }
    void show_error(const std::string& text) override { _show_error(text); }

    // The one announcement path of a command's result: status bar, message
    // field and speech. Without `interrupt` the speech waits for what is
    // being spoken; without `spoken` it is not spoken at all (the screen
    // reader says it already). Positions are spoken in words.
    void announce(const std::string& message, bool interrupt = true, bool spoken = true) override;
    // Opens a score file as File > Open does (in this window while it is empty).
    void open_score_file(const std::filesystem::path& path);
    // Speaks where the focus now is, leaving the message field with the last
    // result; says nothing when a result has been announced since the
    // user's last key press in this window (the command that announced it
    // gave the focus back itself), nor when a screen reader runs, which says
    // it by itself.
    void _announce_focus(const std::string& text);

    // Makes `score` this window's document with a fresh editor; announces
    // `announcement` when it is not empty. `source_path` defaults to `path`.
    void _set_document(Score score, std::optional<std::filesystem::path> path = std::nullopt,
                       std::optional<std::filesystem::path> source_path = std::nullopt,
                       const std::string& announcement = {});

    // The open windows in window-number order.
    static std::vector<MainFrame*> _live_frames();

    // The menu bar (MenuBarController).
    void _build_menu() { menu_bar_.build(); }
    void _install_menu_accelerators() { menu_bar_.install_accelerators(); }
    void _update_document_menu_state() { menu_bar_.update_document_state(); }
    void _run_menu_command(MenuCommand command, const std::string& argument = {}) {
        menu_bar_.run(command, argument);
    }
    void _change_language(const std::string& language);
    static int menu_id(MenuCommand command) { return MenuBarController::menu_id(command); }
    static constexpr int FIRST_WINDOW_ITEM_ID = MenuBarController::FIRST_WINDOW_ITEM_ID;
    static constexpr int WINDOW_ITEM_COUNT = MenuBarController::WINDOW_ITEM_COUNT;

    // Files (main_frame_files.cpp).
    void _on_open();
    void _on_save();
    void _on_save_as();
    // Writes the export `format` (a key of EXPORT_FORMATS) to `path` and
    // announces it; a PDF gets its MIDI file (".mid") beside it. Errors go
    // to an error box. The document's paths and modified state never
    // change. MP3 and PDF files are written on a worker (see
    // `_export_file`). True when written or started.
    bool _write_export(const std::filesystem::path& path, std::string_view format);

    // Backups (main_frame_documents.cpp).
    void _on_backup_timer();
    std::filesystem::path _backup_path() const;

    // User scripts (ScriptsController), from the folder "scripts" in the
    // user data directory.
    const ScriptRunner& script_runner() const { return scripts_.runner(); }
    bool script_running() const { return scripts_.running(); }

    // Help (main_frame_help.cpp): the help topics with the current
    // language, shortcuts and data folders, and the About dialog; each
    // gives the focus back to the console when closed.
    void _help_topics();
    void _on_about();

    // The set of windows (main_frame_windows.cpp).
    static void _refresh_all_window_menus();
    void _refresh_window_menu();
    void _activate_window(MainFrame* window);
    void _cycle_window(int amount);

    // Read access for the application and the tests.
    wxTextCtrl* console() const { return console_; }
    wxTextCtrl* messages() const { return messages_; }
    const Editor& editor() const { return *context_.editor; }
    const Translator& t() const { return context_.t; }
    bool document_loaded() const { return context_.document_loaded; }
    bool modified() const { return context_.modified; }
    int window_number() const { return window_number_; }
    const std::optional<std::filesystem::path>& document_path() const {
        return context_.document_path;
    }
    const std::optional<std::filesystem::path>& document_source_path() const {
        return context_.document_source_path;
    }
    wxMenu* window_menu() const { return menu_bar_.window_menu(); }
    // Every command of the window's keys and menus.
    const CommandRegistry& commands() const { return commands_; }
    const ShiftKeys& shift_keys() const { return keys_.shift_keys(); }
    // What rendering the console and the title would show now.
    std::string _window_document_name() const;

    // Focus, title and rendering.
    void _focus_console();
    void _toggle_focus();
    void _update_title();
    void _render_score() {
        if (context_.modified != title_shows_modified_) {
            _update_title();
        }
        views_.render();
    }
    std::string _clef_name(std::string_view clef) const { return views_.clef_name(clef); }
    void _on_new();
    // A new score built in the new-score dialog (main_frame_documents.cpp).
    void _on_new_wizard();
    void _on_undo();
    void _on_redo();
    void _close_document();

    // Playback and tempo (PlaybackController).
    bool playback_active() const { return playback_.active(); }
    // Stops the sound and forgets the playback (the document goes away).
    void _reset_playback() { playback_.reset(); }

    // Console views (ViewsController) and printing (main_frame_print.cpp).
    void _switch_console(ConsoleMode mode) { views_.switch_console(mode); }
    void _switch_view(ConsoleMode mode) { views_.switch_view(mode); }
    ConsoleMode console_mode() const { return views_.mode(); }
    std::string _current_lilypond_source() const { return views_.current_lilypond_source(); }
    bool lilypond_custom() const { return views_.lilypond_custom(); }
    // Starts typesetting the print view's pages (the part to print, else
    // the score) off the interface thread; false when it failed at once.
    bool _render_print_preview();
    void _print_score();
    void _print_parts();
    std::string _print_control_text(std::optional<int> page_count = std::nullopt,
                                    const std::string& error = {}) const;
    // Stops the typesetting under way; whether there was one.
    bool _cancel_typesetting();
    bool typesetting() const;
    bool pending_print() const { return pending_print_; }
    const std::optional<Score>& print_preview_score() const { return print_preview_score_; }
    wxTextCtrl* print_controls() const { return print_controls_; }
    wxWebView* print_preview() const { return print_preview_; }
    // A braille cell typed or keyed in the braille view: an octave sign
    // waits for the next note, a rest or note cell enters it.
    void _process_braille_character(char32_t character) { braille_keying_.process_cell(character); }
    // Preferences (main_frame_preferences.cpp). Each dialog edits the shared
    // settings in place; accepting it saves settings.json and applies the
    // change at once, in this window and (shortcuts) in every window;
    // cancelling changes and saves nothing. The console has the focus
    // afterwards. A settings.json that cannot be written is announced; the
    // new values still hold until the program ends.
    void _announcement_settings();
    // A newly chosen SoundFont loads in the background while the previous
    // one keeps sounding; one that fails to load is announced and the
    // previous SoundFont (and setting) stays.
    void _sound_settings();
    void _keyboard_settings();
    void _apply_keyboard_setting(const std::string& naming);
    void _shortcut_settings();
    // Saves the changed shortcut table and rebuilds the menu labels and
    // accelerator tables of every open window.
    void _apply_shortcuts();
    void _braille_settings();
    void _print_settings();
    void _metronome();
    void _toggle_diagnostic_mode();
    void _open_diagnostic_log();
    // Whether a SoundFont chosen in the sound settings is still loading.
    bool soundfont_loading() const { return pending_preview_ != nullptr; }
    const MidiPreview& midi_preview() const { return sound_.driver(); }
    // Score structure commands (main_frame_staves.cpp for staves and
    // voices, main_frame_structure.cpp for clefs, keys, meters, barlines,
    // repeats, jumps, measures and transposition, main_frame_score_dialogs.cpp
    // for the score-wide dialogs). Each asks what it needs through the
    // prompts or the dialog runner, changes the score through the editor
    // and finishes: modified, re-rendered, the console focused, the result
    // announced; an editing error is announced instead and changes nothing.
    void _show_staff_context_menu();
    void _edit_staff();
    void _staff_notation();
    void _set_staff_instrument(int program);
    void _insert_staff();
    void _insert_voice();
    void _move_staff(int amount);
    void _remove_staff();
    void _remove_voice();
    void _set_clef(const std::string& clef);
    void _choose_clef();
    void _set_key_signature(int fifths);
    void _choose_key_signature();
    void _set_time_signature(int numerator, int denominator);
    void _choose_time_signature();
    void _custom_time_signature();
    void _set_barline(const std::string& barline);
    void _set_pickup();
    void _set_volta();
    void _set_navigation();
    void _insert_measure(bool after);
    void _delete_measure();
    void _transpose_selection();
    void _score_properties();
    void _score_review();
    void _linked_parts();
    void _mixer();
    // Exports (main_frame_exports.cpp): File > Export in each format, the
    // MusicXML parts of the staves and the MIDI or MP3 parts of the staves
    // (or of the voices of one staff). Rendering and typesetting (MP3, PDF,
    // the performance parts) run on a worker over a copy of the score, so
    // the window goes on answering keys; their progress is spoken every
    // few seconds and Escape cancels them, leaving no file behind.
    void _export_file(std::string_view format);
    void _export_parts();
    void _export_performance_parts(std::string_view format, bool voices);
    bool export_running() const;
    void _cancel_export();
    void _set_export_progress_interval(std::chrono::milliseconds interval);

    // The music clipboard every window shares (ClipboardController).
    static std::vector<Event>& music_clipboard() { return ClipboardController::music(); }

  private:
    using Clock = std::chrono::steady_clock;

    // The command registry (main_frame_commands.cpp): every controller's
    // commands, and the entries of the families the window still serves.
    void _register_commands();
    CommandRegistry commands_;

    // Construction (main_frame.cpp).
    void _build_controls();
    // Labels and accessible names of the console and the message field in
    // the interface language, for the notation view.
    void _name_panes();
    void _bind_handlers();
    void _startup_announcement();
    // Leaves the list of open windows (closing, or destroyed).
    void _unregister();
    // Whether a document is open; without one, says so.
    bool _require_document();
    // A text chosen by interface language: Czech when it is "cs".
    std::string _inline_text(std::string_view czech, std::string_view english) const;

    // The key events, handed to the key router (KeyRouter).
    void _on_char_hook(wxKeyEvent& event);
    void _on_console_key_down(wxKeyEvent& event);
    void _on_console_char(wxKeyEvent& event);
    void _on_key_up(wxKeyEvent& event);

    // Runs an editor change; an EditorError is announced and gives false.
    bool _attempt(const std::function<void()>& change) {
        return attempt_change(context_, *this, change);
    }
    // Marks the score changed, re-renders and gives the console the focus.
    void _finish_change() { finish_change(context_, *this); }
    DialogRunner& _dialog_runner();

    // Spoken descriptions, through the object announcer.
    std::string _event_name(const Event& event) const { return entry_.event_name(event); }
    std::string _describe_context(bool include_position) const {
        return entry_.describe_context(include_position);
    }
    // Records an editing action in the diagnostic log (when it is on).
    void _log(std::string_view action, const LogResult& result);

    // Documents and windows (main_frame_documents.cpp).
    // Undoes (`back`) or redoes one step and says what it changed and where
    // the cursor stands.
    void _step_history(bool back);
    std::string _history_step_text(const ScoreChanges& changes, bool undone) const;
    MainFrame* _target_for_new_document();
    MainFrame* _create_sibling_window();
    bool _confirm_discard();
    // Menu plumbing (MenuBarController).
    wxMenu* _build_menu_items(std::span<const MenuNode> nodes) {
        return menu_bar_.build_items(nodes);
    }
    int _argument_item(MenuCommand command, std::string_view argument) {
        return menu_bar_.argument_item(command, argument);
    }
    void _on_menu(class wxCommandEvent& event);
    void _sync_check_marks() { menu_bar_.sync_check_marks(); }
    void _toggle_sound_setting(bool SoundSettings::*setting);
    // Writes settings.json; a failure is announced.
    void _save_settings();
    void _on_window_item(class wxCommandEvent& event);
    void _show_error(const std::string& text);
    // Writes the document to its path (which must be set); false
    // after showing the error.
    bool _save_document();
    void _on_close_window(class wxCloseEvent& event);

    // Console views, printing and braille keying.
    // Shows the controls of `mode` (see ViewsWindow::show_mode).
    void _show_controls(ConsoleMode mode);
    void _forget_document_views(std::optional<ConsoleMode> mode = std::nullopt) {
        braille_keying_.clear();
        views_.forget_document(mode);
    }
    // Shows `text()` in the print field; it is asked again when the
    // interface language changes.
    void _set_print_field(std::function<std::string()> text);
    void _ensure_print_preview();
    void _show_typeset_pages(const TypesetOutcome& outcome);
    void _show_typesetting_error(const std::string& error);
    void _start_print();
    void _on_print_page_loaded(wxWebViewEvent& event);
    void _on_print_message(wxWebViewEvent& event);

    bool pending_print_ = false;
    std::optional<Score> print_preview_score_;
    std::function<std::string()> print_field_text_;
    wxWebView* print_preview_ = nullptr;
    std::unique_ptr<BackgroundTypesetter> typesetter_;
    // Preferences (main_frame_preferences.cpp).
    // Runs `dialog`, gives the console the focus; whether it was accepted.
    bool _run_preference_dialog(PreferenceDialog& dialog);
    // Sets the preview check marks and the diagnostic mode of every open
    // window from the shared settings, which any window may have changed.
    static void _sync_shared_settings();
    void _on_soundfont_timer();
    // A driver with a newly chosen SoundFont until it has loaded, the
    // setting it replaces, and the timer that waits for it.
    std::unique_ptr<MidiPreview> pending_preview_;
    std::string replaced_soundfont_;
    std::unique_ptr<wxTimer> soundfont_timer_;
    // Score structure internals (main_frame_staves.cpp,
    // main_frame_structure.cpp, main_frame_score_dialogs.cpp).
    // One submenu per instrument family, its items running `command` with
    // the program; the current staff's instrument is marked.
    void _append_instrument_items(wxMenu& menu, MenuCommand command);
    // The finish of a structure change, with the title refreshed when asked.
    void _finish_structure(const std::string& message, bool title = false);
    // A choice or a text through the prompts; nothing when cancelled.
    std::optional<int> _choose(std::string_view caption, std::string_view prompt,
                               const std::vector<std::string>& choices);
    std::optional<std::string> _enter_text(std::string_view caption, std::string_view prompt,
                                           const std::string& value);
    // Puts the cursor on a review finding's staff, voice and measure.
    void _go_to_finding(int staff, int voice, int measure, const std::string& message);
    // Exports and files (main_frame_exports.cpp, main_frame_files.cpp).
    // Whether `path`, which Save as or Export completed from the `typed`
    // name, may be written: asks before replacing a file the dialog did not
    // ask about.
    bool _may_write(const std::filesystem::path& path, const std::filesystem::path& typed);
    ExportRequest _export_request(const std::filesystem::path& path, std::string_view format) const;
    bool _start_long_export(std::function<std::string(const ExportControl&)> work);
    void _announce_export_progress(std::optional<double> share);
    void _finish_export(const ExportOutcome& outcome);
    BackgroundExport& _background_export();
    // Made at the first long export; its destruction cancels and joins a
    // running one (which works on its own copy of the score).
    std::unique_ptr<BackgroundExport> background_export_;

    // The document and the settings, shared with the controllers.
    WindowContext context_;
    MainFrameServices services_;
    int window_number_;
    BrailleKeying braille_keying_;
    SoundPreview sound_;
    AttachmentsController attachments_;
    ClipboardController clipboard_;
    InputModesController input_;
    ScriptsController scripts_;
    // The console's text control as the views write it; set once the
    // controls are built.
    WxConsoleText console_text_{nullptr};
    ViewsController views_;
    EntryController entry_;
    // Declared after the driver (in `sound_`): destroyed first, so a late
    // callback of the driver's worker finds the window gone.
    PlaybackController playback_;
    KeyRouter keys_;
    MenuBarController menu_bar_;
    // A result was announced since the last key press or since the window
    // was last active.
    bool result_since_input_ = false;
    // Whether the title shows the score as changed.
    bool title_shows_modified_ = false;

    wxPanel* panel_ = nullptr;
    wxBoxSizer* layout_ = nullptr;
    wxStaticText* console_label_ = nullptr;
    wxTextCtrl* console_ = nullptr;
    wxTextCtrl* print_controls_ = nullptr;
    wxStaticText* message_label_ = nullptr;
    wxTextCtrl* messages_ = nullptr;
    std::unique_ptr<AccessibilityAnnouncer> announcer_;
    // Polls a synthesizer still loading for a waiting playback.
    std::unique_ptr<wxTimer> playback_ready_timer_;
    std::unique_ptr<DiagnosticLog> diagnostic_log_;
    std::shared_ptr<DocumentPrompts> prompts_;
    std::unique_ptr<wxTimer> backup_timer_;
};

}  // namespace brevino
