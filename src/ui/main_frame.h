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
// - A new command is one entry in the command registry (`CommandRegistry`):
//   in its controller's `register_commands` (see ScriptsController), or, for
//   the families still served by the window, in `_register_commands`
//   (main_frame_commands.cpp). Give it a row in the menu tree (menu_tree.cpp)
//   and the shortcut table when it has an item or a key; the key router and
//   the menu bar then both reach it, and the command table test checks it.
// - State of a command family belongs to its controller (src/ui/controllers:
//   AttachmentsController, BrailleKeying, ClipboardController,
//   DocumentsController, ExportController, HelpController,
//   InputModesController, PreferencesController, PrintViewController,
//   ScriptsController, SoundPreview, StructureController); document state to
//   the context. A controller works on the context and finishes through
//   `Feedback`, and gets what only the window has (dialogs, the console's
//   text commands) as functions, so it is tested without a display. Its
//   dialogs are filled in from the window's `DialogHost`
//   (src/ui/dialogs/*_dialogs.h).
// - The families not yet moved to controllers keep their members in
//   main_frame_*.cpp by concern: main_frame.cpp (controls, title,
//   announcements, focus, the window list), main_frame_keys.cpp (the key router),
//   main_frame_menus.cpp (the menu bar), main_frame_commands.cpp (the
//   registry's entries), main_frame_entry.cpp (entering and deleting notes,
//   the event announcement), main_frame_attachments.cpp (the attachment
//   commands' dialogs), main_frame_views.cpp (the console views),
//   main_frame_braille_input.cpp (the braille view's keys),
//   main_frame_playback.cpp (playback and tempo) and main_frame_clipboard.cpp
//   (the system clipboard).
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
#include "ui/console_mode.h"
#include "ui/controllers/attachments_controller.h"
#include "ui/controllers/braille_keying.h"
#include "ui/controllers/clipboard_controller.h"
#include "ui/controllers/documents_controller.h"
#include "ui/controllers/editor_change.h"
#include "ui/controllers/export_controller.h"
#include "ui/controllers/help_controller.h"
#include "ui/controllers/input_modes_controller.h"
#include "ui/controllers/preferences_controller.h"
#include "ui/controllers/print_view_controller.h"
#include "ui/controllers/scripts_controller.h"
#include "ui/controllers/sound_preview.h"
#include "ui/controllers/structure_controller.h"
#include "ui/dialogs/dialog_host.h"
#include "ui/document_prompts.h"
#include "ui/feedback.h"
#include "ui/held_keys.h"
#include "ui/menu_tree.h"
#include "ui/notation_view.h"
#include "ui/playback_shortcut_memory.h"
#include "ui/print/print_pages_control.h"
#include "ui/shift_keys.h"
#include "ui/window_context.h"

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

// What a cursor move reached: nothing, an event, or the focus token of an
// object that is no event (such as "clef" or "barline:final").
using CursorTarget = std::variant<std::monostate, Event, std::string>;

// The shortcut string of a key event ("Ctrl+Shift+A", "Left", "5" for the
// keypad's 5, "." for its decimal key), or an empty text for a key without
// a name (Page Up, Insert, a modifier alone).
std::string event_shortcut(const wxKeyEvent& event);

// Whether `character` is a braille cell of six dots (U+2800 to U+283F).
bool is_braille_cell(char32_t character);

// Where the braille view's caret stands, in characters: at the start of the
// focused event when it is in the view; else, with a barline focused, at the
// barline of the cursor's measure; else at the start of the event right of
// the cursor; else at the barline of the cursor's measure. A place not in
// the view is the end of the text, and the caret never goes past it.
std::size_t braille_caret(const BrailleConsoleView& view,
                          const std::optional<std::string>& focused_event_id, const Cursor& cursor,
                          const std::optional<std::string>& right_event_id);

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

    // The menu bar (main_frame_menus.cpp). `_build_menu` builds it anew from
    // the current language, shortcut table and state, installs the
    // accelerator table and refreshes every window's Window menu.
    void _build_menu();
    void _install_menu_accelerators();
    void _update_document_menu_state();
    // Runs the registered command of a menu item, with the item's argument
    // for the commands that take one; a command that needs a document does
    // nothing while none is loaded, and none runs while a script does.
    void _run_menu_command(MenuCommand command, const std::string& argument = {});
    // The label of a menu item: the label proper of `key`, a tab and the
    // shortcut the settings hold for `action` (no tab when it has none).
    std::string _shortcut_label(std::string_view key, std::string_view action) const;
    // The wxWidgets identifier of a command's menu item.
    static int menu_id(MenuCommand command);
    // The Window menu's entries for the open windows, one identifier per
    // position in the list.
    static constexpr int FIRST_WINDOW_ITEM_ID = wxID_HIGHEST + 500;
    static constexpr int WINDOW_ITEM_COUNT = 1000;
    // Items whose command takes an argument (a dynamic, an ornament...)
    // are numbered from here as the menu bar is built.
    static constexpr int FIRST_ARGUMENT_ITEM_ID = wxID_HIGHEST + 2000;
    static constexpr int ARGUMENT_ITEM_COUNT = 1000;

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
    wxMenu* window_menu() const { return window_menu_; }
    // Every command of the window's keys and menus.
    const CommandRegistry& commands() const { return commands_; }
    const ShiftKeys& shift_keys() const { return shift_keys_; }
    // What rendering the console and the title would show now.
    std::string _window_document_name() const;

    // Commands, as the keys and (later) the menus reach them.
    void _focus_console();
    void _toggle_focus();
    void _update_title();
    void _render_score();
    // Puts the console's caret where the cursor is, so that a screen reader
    // and a braille display follow the music being read or written.
    void _place_caret();
    std::string _clef_name(std::string_view clef) const;
    void _close_document() { documents_.close(); }

    void _insert_pitch(std::string_view step, int offset);
    void _insert_rest();
    void _delete(bool back);
    void _announce_event(const CursorTarget& target, const std::string& fallback = {},
                         bool play = false, bool boundary_context = false);
    void _announce_position(const CursorTarget& target, const std::string& fallback);
    int _octave_offset() const;

    // Playback (main_frame_playback.cpp). The driver's worker reports
    // started events and the natural end; the window follows them on its
    // own thread.
    void _start_playback(std::vector<PlaybackEvent> events, const std::string& announcement);
    void _pause_playback();
    void _play_all(bool from_start);
    void _play_staff(bool from_start);
    void _play_voice(bool from_start);
    void _play_measure();
    void _play_arpeggio();
    ScoreEventsOptions _metronome_options(ScoreEventsOptions options) const;
    void _insert_tempo();
    void _playback_tempo();
    bool playback_active() const;
    // Stops the sound and forgets the playback (the document goes away).
    void _reset_playback();

    // Console views (main_frame_views.cpp), printing (PrintViewController)
    // and braille keying (main_frame_braille_input.cpp). The console shows
    // the notation view, the braille view of the cursor's staff, the
    // editable typesetting source or, in its place, the print view with the
    // typeset pages (in a web view, or as page images where there is none).
    // `_switch_console` enters a mode (with a document; the notation view
    // always) and announces it; `_switch_view` is the same but for the print
    // view, which it typesets again when already there.
    void _switch_console(ConsoleMode mode);
    void _switch_view(ConsoleMode mode) { print_.switch_view(mode); }
    ConsoleMode console_mode() const { return console_mode_; }
    // The label, accessible name and announcement of a mode.
    std::string _console_label(ConsoleMode mode) const;
    // The source to typeset: the user's edited text unless it is blank, else
    // a fresh export of the score.
    std::string _current_lilypond_source() const;
    const std::string& lilypond_source() const { return lilypond_source_; }
    bool lilypond_custom() const { return lilypond_custom_; }
    // The print view (PrintViewController): starts typesetting its pages
    // (the part to print, else the score) off the interface thread; false
    // when it failed at once.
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

    // The command registry (main_frame_commands.cpp). A new command is one
    // entry in `_register_commands`; its key and its menu item both reach
    // that entry.
    void _register_commands();
    // Runs the command whose key is `shortcut` among those of `stage`;
    // whether the key was taken (see `DocumentNeed`).
    bool _run_key_command(KeyStage stage, const std::string& shortcut);
    // Whether a playback command starts from the beginning: a key pressed
    // twice quickly restarts the commands that can; a held key gives
    // nothing (plays nothing more). From a menu, false.
    std::optional<bool> _playback_from_start(const CommandCall& call, bool restartable);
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
    // Runs an action that moves the cursor between voices or staves and
    // announces the error or what the cursor then stands on.
    void _try(const std::function<void()>& action);
    // A text chosen by interface language: Czech when it is "cs".
    std::string _inline_text(std::string_view czech, std::string_view english) const;
    bool _is_shortcut(std::string_view action, std::string_view shortcut) const;

    // Key dispatch (main_frame_keys.cpp).
    void _on_char_hook(wxKeyEvent& event);
    void _on_console_key_down(wxKeyEvent& event);
    // The key's shortcut, logged as `action`, after tracking the Shift keys;
    // nothing for a Shift press, which is passed on.
    std::optional<std::string> _key_shortcut(wxKeyEvent& event, std::string_view action);
    void _on_console_char(wxKeyEvent& event);
    void _on_key_up(wxKeyEvent& event);
    void _on_escape();
    // The fixed keys that extend the selection (Shift with the arrows).
    bool _handle_selection_key(const std::string& shortcut);
    bool _handle_navigation_shortcut(const std::string& shortcut);
    bool _handle_keypad_accidental(const wxKeyEvent& event);
    bool _handle_overwrite_key(const wxKeyEvent& event);
    // A digit-row key selecting a note value by the digit on the key.
    bool _handle_duration_digit(const wxKeyEvent& event);
    bool _handle_pitch_letter(const wxKeyEvent& event);

    // Note entry (main_frame_entry.cpp).
    void _announce_editor_error(const EditorError& error);
    void _announce_deleted(const std::string& object);

    // Runs an editor change; an EditorError is announced and gives false.
    bool _attempt(const std::function<void()>& change) {
        return attempt_change(context_, *this, change);
    }
    // Marks the score changed, re-renders and gives the console the focus.
    void _finish_change() { finish_change(context_, *this); }
    DialogRunner& _dialog_runner();
    // The attachment commands' questions: a text (nothing when cancelled)
    // and an ornament's key from the ornament dialog.
    std::optional<std::string> _ask_attachment_text(std::string_view caption,
                                                    std::string_view prompt);
    std::optional<std::string> _ask_ornament();

    // Spoken descriptions, through the object announcer.
    std::string _event_name(const Event& event) const;
    // Staff, voice and measure index of an announced event.
    struct EventPlace {
        int staff = 0;
        int voice = 0;
        int measure = 0;
        friend bool operator==(const EventPlace&, const EventPlace&) = default;
    };
    std::string _describe_event(const Event& event);
    std::optional<EventPlace> _event_place(const Event& event) const;
    std::string _describe_token(const std::string& token) const;
    std::string _describe_context(bool include_position) const;
    // Playback internals (main_frame_playback.cpp).
    bool _begin_playback(std::vector<PlaybackEvent> events, const std::string& announcement);
    void _on_playback_ready_timer();
    void _follow_playback(const PlaybackEvent& event, std::uint64_t playback);
    void _playback_finished(std::uint64_t playback);
    void _move_cursor_to_event(const PlaybackEvent& event);
    ScoreEventsOptions _from_cursor(bool from_start) const;
    void _ask_tempo(const std::string& title, const std::string& prompt);
    // Records an editing action in the diagnostic log (when it is on).
    void _log(std::string_view action, const LogResult& result);
    void _log(std::string_view action);

    // What the documents need of the window: the views, menus and title
    // that follow the document, its questions, and the other windows.
    DocumentsWindow _documents_window();
    // Menu plumbing (main_frame_menus.cpp).
    wxMenu* _build_menu_items(std::span<const MenuNode> nodes);
    std::string _node_label(const MenuNode& node) const;
    // The identifier of a new item running `command` with `argument`.
    int _argument_item(MenuCommand command, std::string_view argument);
    void _on_menu(class wxCommandEvent& event);
    void _sync_check_marks();
    void _on_window_item(class wxCommandEvent& event);
    void _show_error(const std::string& text);
    void _on_close_window(class wxCloseEvent& event);

    // Console views, printing and braille keying.
    void _show_console_mode();
    void _forget_document_views();
    void _render_braille_view();
    void _render_lilypond_view();
    void _place_braille_caret();
    void _on_braille_key_down(const wxKeyEvent& event, const std::string& shortcut);
    // A released dot key; whether the braille keying took the release.
    bool _on_braille_key_up(const wxKeyEvent& event);
    // Moves the cursor to the object whose cell the caret was routed to.
    void _follow_braille_routing();
    // Moves one object left or right and announces it, logged as
    // "{action}_left" or "{action}_right".
    void _read_object(bool left, std::string_view action);

    std::string lilypond_source_;
    bool lilypond_custom_ = false;
    // The braille text the console holds, and the staff it shows.
    std::optional<BrailleConsoleView> braille_view_;
    int braille_view_staff_ = 0;
    // Where the window last put the braille view's caret.
    long braille_caret_ = -1;
    // What the preferences need of the window: its dialogs, menus and
    // views, and every window's shared settings.
    PreferencesWindow _preferences_window();
    wxMenuItem* diagnostic_item_ = nullptr;
    // One submenu per instrument family, its items running `command` with
    // the program; the current staff's instrument is marked.
    void _append_instrument_items(wxMenu& menu, MenuCommand command);
    // The window's dialogs and prompts, for the controllers' questions.
    DialogHost _dialog_host() {
        return {this, [this]() -> DialogRunner& { return _dialog_runner(); },
                [this]() -> DocumentPrompts& { return *prompts_; },
                [this] { return context_.t.language(); }, services_.speech};
    }
    // The clipboard (main_frame_clipboard.cpp).
    // The typesetting-source view with the focus in its console, where the
    // clipboard commands act on the text.
    bool _editing_source_text() const;
    // Puts plain text on the system clipboard.
    void _offer_text(const std::string& text);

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
    PrintViewController print_;
    StructureController structure_;
    ExportController exports_;
    DocumentsController documents_;
    PreferencesController preferences_;
    HelpController help_;
    ConsoleMode console_mode_ = ConsoleMode::NOTATION;
    std::optional<std::string> braille_focus_event_id_;
    // Where the last announced event stood; its context is not repeated
    // for the next event in the same measure.
    std::optional<EventPlace> last_event_place_;
    ShiftKeys shift_keys_;
    HeldKeys held_keys_;
    // Whether the key press being handled repeats a held key.
    bool key_repeats_ = false;
    // A result was announced since the last key press or since the window
    // was last active.
    bool result_since_input_ = false;
    // The notation text the console holds, when it holds one, and whether
    // any of it is highlighted; lets a re-render touch only what changed.
    NotationRenderer renderer_;
    std::optional<std::string> rendered_notation_;
    bool rendered_highlights_ = false;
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
    // Declared after the driver (in `sound_`): destroyed first, so a late
    // callback of the driver's worker finds the window gone.
    std::unique_ptr<PlaybackSession> playback_;
    std::unique_ptr<ObjectAnnouncer> object_announcer_;
    std::unique_ptr<DiagnosticLog> diagnostic_log_;
    std::shared_ptr<DocumentPrompts> prompts_;
    wxMenu* window_menu_ = nullptr;
    wxMenuItem* chord_mode_item_ = nullptr;
    wxMenuItem* concert_pitch_item_ = nullptr;
    // The label each menu item was built with, by identifier: the toolkit
    // may drop an accelerator from the label it shows.
    std::map<int, std::string> menu_labels_;
    // The command and argument of each argument item, by identifier order.
    std::vector<std::pair<MenuCommand, std::string>> argument_items_;
    // Positions in the bar of the menus that need a document.
    std::vector<std::size_t> document_menu_positions_;
};

}  // namespace brevino
