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
//   then both reach it, and the command table test checks it. The window's
//   own commands (switching panes, exit) register in `_register_commands`
//   (main_frame.cpp).
// - State of a command family belongs to its controller (src/ui/controllers
//   and src/ui/commands: AttachmentsController, BrailleKeying,
//   ClipboardController, DocumentsController, EntryController,
//   ExportController, HelpController, InputModesController, KeyRouter,
//   MenuBarController, PlaybackController, PreferencesController,
//   PrintViewController, ScriptsController, SoundPreview,
//   StructureController, ViewsController); document state to the context.
//   A controller works on the context and finishes through `Feedback`, and
//   gets what only the window has (dialogs, the console's controls) as
//   functions, so it is tested without a display. Its dialogs are filled in
//   from the window's `DialogHost` (src/ui/dialogs/*_dialogs.h).
// - This window builds the controls (main_frame.cpp), owns the controllers
//   and implements `Feedback`.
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
#include "ui/controllers/documents_controller.h"
#include "ui/controllers/editor_change.h"
#include "ui/controllers/entry_controller.h"
#include "ui/controllers/export_controller.h"
#include "ui/controllers/help_controller.h"
#include "ui/controllers/input_modes_controller.h"
#include "ui/controllers/menu_bar_controller.h"
#include "ui/controllers/playback_controller.h"
#include "ui/controllers/preferences_controller.h"
#include "ui/controllers/print_view_controller.h"
#include "ui/controllers/scripts_controller.h"
#include "ui/controllers/sound_preview.h"
#include "ui/controllers/structure_controller.h"
#include "ui/controllers/views_controller.h"
#include "ui/dialogs/dialog_host.h"
#include "ui/document_prompts.h"
#include "ui/feedback.h"
#include "ui/menu_tree.h"
#include "ui/notation_view.h"
#include "ui/playback_shortcut_memory.h"
#include "ui/print/print_pages_control.h"
#include "ui/window_context.h"
#include "ui/wx_console_text.h"

class wxKeyEvent;
class wxMenu;
class wxMenuItem;
class wxStaticText;
class wxTextCtrl;
class wxBoxSizer;
class wxPanel;
class wxWebView;
class wxWindow;

namespace brevino {

class AccessibilityAnnouncer;
class DialogRunner;
class DiagnosticLog;
class LogResult;
class MidiPreview;
class ObjectAnnouncer;
class ScriptRunner;
class SpeechOutput;
struct PlaybackEvent;
struct PlaybackSession;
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
    // Opens the system print dialog for the print view's pages; without it
    // the pages control's own.
    std::function<void(PrintPages&)> print_page;
    // Makes the print view's pages control (as `make_print_pages` does,
    // which it replaces: a child of the parent following the given control
    // in the tab order); without it the kind this build shows.
    std::function<std::unique_ptr<PrintPages>(wxWindow*, wxWindow*, PrintPagesEvents)>
        print_pages;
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
    void open_score_file(const std::filesystem::path& path) { documents_.open_file(path); }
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
                       const std::string& announcement = {}) {
        documents_.set_document(std::move(score), std::move(path), std::move(source_path),
                                announcement);
    }

    // The open windows in window-number order.
    static std::vector<MainFrame*> _live_frames();

    // The menu bar (MenuBarController).
    void _build_menu() { menu_bar_.build(); }
    void _install_menu_accelerators() { menu_bar_.install_accelerators(); }
    void _update_document_menu_state() { menu_bar_.update_document_state(); }
    void _run_menu_command(MenuCommand command, const std::string& argument = {}) {
        menu_bar_.run(command, argument);
    }
    static int menu_id(MenuCommand command) { return MenuBarController::menu_id(command); }
    static constexpr int FIRST_WINDOW_ITEM_ID = MenuBarController::FIRST_WINDOW_ITEM_ID;
    static constexpr int WINDOW_ITEM_COUNT = MenuBarController::WINDOW_ITEM_COUNT;

    // Backups (DocumentsController).
    void _on_backup_timer() { documents_.write_backup(); }
    std::filesystem::path _backup_path() const { return documents_.backup_path(); }
    // At the start of the program, once the window shows: offers the backups
    // that hold work their documents (these among them) do not.
    void offer_backups(const std::vector<std::filesystem::path>& documents);

    // User scripts (ScriptsController), from the folder "scripts" in the
    // user data directory.
    const ScriptRunner& script_runner() const { return scripts_.runner(); }
    bool script_running() const { return scripts_.running(); }

    // The set of windows (main_frame.cpp).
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
    void _close_document() { documents_.close(); }

    // Playback and tempo (PlaybackController).
    bool playback_active() const { return playback_.active(); }
    // Stops the sound and forgets the playback (the document goes away).
    void _reset_playback() { playback_.reset(); }

    // Console views (ViewsController) and printing (PrintViewController).
    void _switch_console(ConsoleMode mode) { views_.switch_console(mode); }
    void _switch_view(ConsoleMode mode) { views_.switch_view(mode); }
    ConsoleMode console_mode() const { return views_.mode(); }
    std::string _current_lilypond_source() const { return views_.current_lilypond_source(); }
    bool lilypond_custom() const { return views_.lilypond_custom(); }
    // Starts typesetting the print view's pages (the part to print, else
    // the score) off the interface thread; false when it failed at once.
    bool _render_print_preview() { return print_.render(); }
    void _print_score() { print_.print_score(); }
    void _print_parts() { print_.print_parts(); }
    std::string _print_control_text(std::optional<int> page_count = std::nullopt,
                                    const std::string& error = {}) const {
        return print_.control_text(page_count, error);
    }
    // Stops the typesetting under way; whether there was one.
    bool _cancel_typesetting() { return print_.cancel_typesetting(); }
    bool typesetting() const { return print_.typesetting(); }
    bool pending_print() const { return print_.pending_print(); }
    const std::optional<Score>& print_preview_score() const { return print_.part_score(); }
    wxTextCtrl* print_controls() const { return print_controls_; }
    // The print view's pages control, and its web view when it is one
    // (nullptr before the view first shows).
    const PrintPages* print_pages() const { return print_.pages(); }
    wxWebView* print_preview() const { return web_view_of(print_.pages()); }
    // A braille cell typed or keyed in the braille view: an octave sign
    // waits for the next note, a rest or note cell enters it.
    void _process_braille_character(char32_t character) { braille_keying_.process_cell(character); }
    // Preferences (PreferencesController).
    // Whether a SoundFont chosen in the sound settings is still loading.
    bool soundfont_loading() const { return preferences_.soundfont_loading(); }
    const MidiPreview& midi_preview() const { return sound_.driver(); }
    // Exports (ExportController).
    bool export_running() const { return exports_.running(); }
    void _cancel_export() { exports_.cancel(); }
    void _set_export_progress_interval(std::chrono::milliseconds interval) {
        exports_.set_progress_interval(interval);
    }

    // The music clipboard every window shares (ClipboardController).
    static std::vector<Event>& music_clipboard() { return ClipboardController::music(); }

  private:
    using Clock = std::chrono::steady_clock;

    // The command registry: every controller's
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

    // What the documents need of the window: the views, menus and title
    // that follow the document, its questions, and the other windows.
    DocumentsWindow _documents_window();
    // Menu plumbing (MenuBarController).
    wxMenu* _build_menu_items(std::span<const MenuNode> nodes) {
        return menu_bar_.build_items(nodes);
    }
    int _argument_item(MenuCommand command, std::string_view argument) {
        return menu_bar_.argument_item(command, argument);
    }
    void _on_menu(class wxCommandEvent& event);
    void _sync_check_marks() { menu_bar_.sync_check_marks(); }
    void _on_window_item(class wxCommandEvent& event);
    void _show_error(const std::string& text);
    void _on_close_window(class wxCloseEvent& event);

    // Console views, printing and braille keying.
    // Shows the controls of `mode` (see ViewsWindow::show_mode).
    void _show_controls(ConsoleMode mode);
    void _forget_document_views(std::optional<ConsoleMode> mode = std::nullopt) {
        braille_keying_.clear();
        views_.forget_document(mode);
    }
    // What the preferences need of the window: its dialogs, menus and
    // views, and every window's shared settings.
    PreferencesWindow _preferences_window();
    // One submenu per instrument family, its items running `command` with
    // the program; the current staff's instrument is marked.
    void _append_instrument_items(wxMenu& menu, MenuCommand command);
    // The window's dialogs and prompts, for the controllers' questions.
    DialogHost _dialog_host() {
        return {this, [this]() -> DialogRunner& { return _dialog_runner(); },
                [this]() -> DocumentPrompts& { return *prompts_; },
                [this] { return context_.t.language(); }};
    }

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
    PrintViewController print_;
    StructureController structure_;
    ExportController exports_;
    DocumentsController documents_;
    PreferencesController preferences_;
    HelpController help_;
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
};

}  // namespace brevino
