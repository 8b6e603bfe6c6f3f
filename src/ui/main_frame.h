// The main document window: one top-level window per open score, or one
// empty window when no score is open. It builds the controls, owns the
// document's `WindowContext`, the command registry and the controllers, and
// implements `Feedback` (status bar, message field and screen reader). It
// never edits the score itself.
//
// A new command is one `CommandRegistry` entry, added in its controller's
// `register_commands`, with a row in the menu tree (menu_tree.cpp) and the
// shortcut table when it has an item or a key; the key router and the menu
// bar then both reach it, and the command table test checks it. Only the
// window's own commands (switching panes, exit) register in
// `_register_commands`.
//
// Each command family keeps its state in its controller (src/ui/controllers):
// Documents (the document, files, undo, backups), Entry (note entry and
// reading), InputModes (what shapes the next note), Structure (staves, voices,
// measure signs), Attachments, Clipboard, Views (what the console shows),
// PrintView, Playback, SoundPreview (the synthesizer), Export, Preferences,
// Scripts, Help, MenuBar, BrailleKeying; the KeyRouter (src/ui/commands)
// hands keys to the registry. Document state lives in the context. A
// controller finishes through `Feedback` and gets what only the window has
// (dialogs, controls) as functions, so it is tested without a display.
#pragma once

#include <wx/frame.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/commands/command_registry.h"
#include "ui/commands/key_router.h"
#include "ui/controllers/attachments_controller.h"
#include "ui/controllers/braille_keying.h"
#include "ui/controllers/clipboard_controller.h"
#include "ui/controllers/documents_controller.h"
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
#include "ui/feedback.h"
#include "ui/playback_shortcut_memory.h"
#include "ui/window_context.h"
#include "ui/wx_console_text.h"

class wxBoxSizer;
class wxCloseEvent;
class wxCommandEvent;
class wxKeyEvent;
class wxMenu;
class wxPanel;
class wxStaticText;
class wxTextCtrl;
class wxTimer;
class wxWebView;
class wxWindow;

namespace brevino {

class AccessibilityAnnouncer;
class DialogRunner;
class DiagnosticLog;
class DocumentPrompts;
class LogResult;
class MidiPreview;
class SpeechOutput;
struct DialogHost;

// The program version shown in every window title.
inline constexpr std::string_view APP_VERSION = "0.8.21";

// The outside services a window talks to, for the tests and the benchmarks;
// an empty member means the platform's own. Windows opened by a window get
// the same services.
struct MainFrameServices {
    SpeechOutput* speech = nullptr;  // must outlive the windows
    // Each window's synthesizer driver (else FluidSynth, as the settings say).
    std::function<std::unique_ptr<MidiPreview>()> midi_preview;
    // The file dialogs and message boxes, and the window's other dialogs.
    std::shared_ptr<DocumentPrompts> prompts;
    std::shared_ptr<DialogRunner> dialogs;
    // The monotonic clock that times double presses of the playback keys.
    PlaybackShortcutMemory::Now playback_clock;
    // The system print dialog for the print view's pages.
    std::function<void(PrintPages&)> print_page;
    // Makes the print view's pages control as `make_print_pages` does: a
    // child of the parent following the given control in the tab order.
    std::function<std::unique_ptr<PrintPages>(wxWindow*, wxWindow*, PrintPagesEvents)>
        print_pages;
    // Opens a file (the diagnostic log) in the desktop's application for
    // it; whether that worked.
    std::function<bool(const std::filesystem::path&)> open_file;
};

class MainFrame : public wxFrame, public Feedback {
  public:
    // Builds the window over the shared `settings` (which must outlive every
    // window) and the path of settings.json; the caller shows it.
    MainFrame(AppSettings& settings, std::filesystem::path settings_path,
              MainFrameServices services = {});
    ~MainFrame() override;

    // Feedback: what the controllers finish their commands with. Without
    // `interrupt` the speech waits for what is being spoken; without
    // `spoken` it is not spoken at all (the screen reader says it already).
    void render() override;
    void focus_console() override { _focus_console(); }
    void log(std::string_view action, const LogResult& result) override;
    void show_error(const std::string& text) override;
    void announce(const std::string& message, bool interrupt = true, bool spoken = true) override;

    // Opens a score file as File > Open does (in this window while it is empty).
    void open_score_file(const std::filesystem::path& path) { documents_.open_file(path); }
    // At the start of the program, once the window shows: offers the backups
    // that hold work their documents (these among them) do not.
    void offer_backups(const std::vector<std::filesystem::path>& documents);

    // The open windows in window-number order.
    static std::vector<MainFrame*> _live_frames();
    void _activate_window(MainFrame* window);
    void _cycle_window(int amount);

    // What the application, the fault recovery and the tests drive and read.
    void _set_document(Score score, std::optional<std::filesystem::path> path = std::nullopt,
                       std::optional<std::filesystem::path> source_path = std::nullopt,
                       const std::string& announcement = {}) {
        documents_.set_document(std::move(score), std::move(path), std::move(source_path),
                                announcement);
    }
    void _close_document() { documents_.close(); }
    void _build_menu() { menu_bar_.build(); }
    void _run_menu_command(MenuCommand command, const std::string& argument = {}) {
        menu_bar_.run(command, argument);
    }
    static int menu_id(MenuCommand command) { return MenuBarController::menu_id(command); }
    static constexpr int FIRST_WINDOW_ITEM_ID = MenuBarController::FIRST_WINDOW_ITEM_ID;
    void _on_backup_timer() { documents_.write_backup(); }
    std::filesystem::path _backup_path() const { return documents_.backup_path(); }
    void _focus_console();
    void _update_title();
    void _switch_console(ConsoleMode mode) { views_.switch_console(mode); }
    void _process_braille_character(char32_t character) { braille_keying_.process_cell(character); }
    std::string _current_lilypond_source() const { return views_.current_lilypond_source(); }
    void _print_parts() { print_.print_parts(); }
    void _set_export_progress_interval(std::chrono::milliseconds interval) {
        exports_.set_progress_interval(interval);
    }

    wxTextCtrl* console() const { return console_; }
    wxTextCtrl* messages() const { return messages_; }
    wxTextCtrl* print_controls() const { return print_controls_; }
    wxMenu* window_menu() const { return menu_bar_.window_menu(); }
    const Editor& editor() const { return *context_.editor; }
    const Translator& t() const { return context_.t; }
    bool document_loaded() const { return context_.document_loaded; }
    bool modified() const { return context_.modified; }
    const std::optional<std::filesystem::path>& document_path() const {
        return context_.document_path;
    }
    int window_number() const { return window_number_; }
    const CommandRegistry& commands() const { return commands_; }
    const ShiftKeys& shift_keys() const { return keys_.shift_keys(); }
    ConsoleMode console_mode() const { return views_.mode(); }
    bool lilypond_custom() const { return views_.lilypond_custom(); }
    bool script_running() const { return scripts_.running(); }
    bool playback_active() const { return playback_.active(); }
    bool export_running() const { return exports_.running(); }
    bool soundfont_loading() const { return preferences_.soundfont_loading(); }
    const MidiPreview& midi_preview() const { return sound_.driver(); }
    bool typesetting() const { return print_.typesetting(); }
    bool pending_print() const { return print_.pending_print(); }
    const std::optional<Score>& print_preview_score() const { return print_.part_score(); }
    // The print view's pages control, and its web view when it is one
    // (nullptr before the view first shows).
    const PrintPages* print_pages() const { return print_.pages(); }
    wxWebView* print_preview() const;
    // The music clipboard every window shares.
    static std::vector<Event>& music_clipboard() { return ClipboardController::music(); }

  private:
    // The window's own commands and every controller's, in the order the
    // key router tries them.
    void _register_commands();
    void _build_controls();
    // Labels and accessible names of the console and the message field in
    // the interface language.
    void _name_panes();
    void _bind_handlers();
    void _startup_announcement();
    void _toggle_focus();
    // Speaks where the focus now is, unless a result has been announced
    // since the user's last key press (the command gave the focus back
    // itself) or a screen reader runs, which says it by itself.
    void _announce_focus(const std::string& text);
    // Shows the controls of `mode` (see ViewsWindow::show_mode).
    void _show_controls(ConsoleMode mode);
    static void _refresh_all_window_menus();
    void _refresh_window_menu();

    void _on_char_hook(wxKeyEvent& event);
    void _on_console_key_down(wxKeyEvent& event);
    void _on_console_char(wxKeyEvent& event);
    void _on_key_up(wxKeyEvent& event);
    void _on_menu(wxCommandEvent& event);
    void _on_window_item(wxCommandEvent& event);
    void _on_close_window(wxCloseEvent& event);

    // What only the window has, handed to the controllers.
    DialogRunner& _dialog_runner();
    DialogHost _dialog_host();
    DocumentsWindow _documents_window();
    PreferencesWindow _preferences_window();

    CommandRegistry commands_;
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
