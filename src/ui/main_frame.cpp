// Construction, the command registry, controls and layout, the title, the
// announcement path, focus handling, the key and menu events handed to their
// controllers, and the registry of open windows.
#include "ui/main_frame.h"

#include <wx/menu.h>
#include <wx/mimetype.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <algorithm>

#include "accessibility/accessibility_announcer.h"
#include "accessibility/speech_output.h"
#include "core/announcer/object_announcer.h"
#include "core/announcer/spoken_fractions.h"
#include "core/catalogues/instruments.h"
#include "core/diagnostics/diagnostic_log.h"
#include "core/files/utf8_path.h"
#include "core/settings/user_data_directory.h"
#include "playback/midi_preview.h"
#include "playback/settings_options.h"
#include "scripting/script_runner.h"
#include "ui/accessible_name.h"
#include "ui/background_export.h"
#include "ui/background_typesetter.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/attachment_questions.h"
#include "ui/dialogs/dialog_host.h"
#include "ui/dialogs/dialog_runner.h"
#include "ui/dialogs/export_dialogs.h"
#include "ui/dialogs/help_dialog.h"
#include "ui/dialogs/new_score_dialog.h"
#include "ui/dialogs/preference_dialogs.h"
#include "ui/dialogs/print_part_dialog.h"
#include "ui/dialogs/structure_dialogs.h"
#include "ui/interval_timer.h"
#include "ui/native_popup.h"
#include "ui/physical_keys.h"
#include "ui/print/print_pages_control.h"
#include "ui/system_clipboard.h"
#include "ui/thread_poster.h"
#include "ui/window_list.h"
#include "ui/wx_key_stroke.h"

namespace brevino {
namespace {

// Open windows in creation order; a window removes itself when destroyed.
std::vector<MainFrame*>& registry() {
    // A function-local static is built on first use, so no window can meet it before it exists.
    // The pointers do not own the windows.
    static std::vector<MainFrame*> frames;
    return frames;
}

// Taken by the constructor and then raised, so no two windows get the same number and a later
// window has a higher one; _live_frames sorts by it.
int next_window_number = 1;

// The length is passed on, so `text` need not end in a null character.
wxString wx_text(std::string_view text) {
    return wxString::FromUTF8(text.data(), text.size());
}

// A text chosen by interface language: Czech when it is "cs".
std::string inline_text(const Translator& t, std::string_view czech, std::string_view english) {
    // Every language other than "cs" gets the English text.
    return std::string(t.language() == "cs" ? czech : english);
}

// Leaves the list of open windows (closing, or destroyed).
void forget_window(MainFrame* frame) {
    // Erasing a window that is no longer listed changes nothing, so both _on_close_window and the
    // destructor may call this.
    std::erase(registry(), frame);
}

// The document as the title and the Window menu name it.
std::string window_document_name(const WindowContext& context) {
    // A document with a path goes by its file name, extension included, whatever title the score
    // has.
    if (context.document_source_path) {
        return path_to_utf8(context.document_source_path->filename());
    }
    // The title is trimmed of white space at both ends; one that is empty or nothing but white
    // space counts as no title and gives "New score".
    if (context.document_loaded) {
        const std::string& title = context.editor->score().title;
        const auto first = title.find_first_not_of(" \t\r\n\f\v");
        if (first == std::string::npos) {
            return inline_text(context.t, "Nová partitura", "New score");
        }
        const auto last = title.find_last_not_of(" \t\r\n\f\v");
        // Both positions are inclusive, hence the + 1: in "  Ab " the first is 2 and the last 3,
        // which gives a length of 2.
        return title.substr(first, last - first + 1);
    }
    return inline_text(context.t, "Bez partitury", "No score");
}

// One submenu per instrument family, its items running `command` with the
// program; the current staff's instrument is marked.
void append_instrument_items(wxMenu& menu, MenuCommand command, MenuBarController& menu_bar,
                             const WindowContext& context) {
    // Check items rather than radio items: a radio group always marks one
    // entry, so every family would show a marked instrument.
    const int current = context.document_loaded ? context.editor->staff().midi_program : -1;
    // With no document loaded `current` is -1, which no instrument's program equals, so nothing is
    // marked.
    for (const CategoryLabel& category : CATEGORY_LABELS) {
        auto* family = new wxMenu();  // owned by `menu`
        for (const Instrument& instrument : instruments_in_category(category.key)) {
            // The program travels as the item's text argument: menu_bar_ hands out an id for the
            // pair of command and program, and _on_menu passes that id back to it.
            const int id = menu_bar.argument_item(command, std::to_string(instrument.program));
            family->AppendCheckItem(id, wx_text(instrument.name(context.t.language())));
            // Check looks the item up by its id, so it has to follow the append.
            family->Check(id, instrument.program == current);
        }
        menu.AppendSubMenu(family, wx_text(category_label(category.key, context.t.language())));
    }
}

}  // namespace

// The controllers are wired together with lambdas that capture `this`. Many of them reach members
// or controls that do not exist yet at that point, such as console_, which _build_controls makes
// in the body. They may therefore be stored here but not called; a controller that called one from
// its own constructor would touch an unbuilt member.
MainFrame::MainFrame(AppSettings& settings, std::filesystem::path settings_path,
                     MainFrameServices services)
    : wxFrame(nullptr, wxID_ANY, wxString(), wxDefaultPosition, wxSize(960, 700)),
      context_(settings, std::move(settings_path)),
      services_(std::move(services)),
      window_number_(next_window_number++),
      braille_keying_(context_, *this,
                      {[this] { entry_.insert_rest(); },
                       [this](std::string_view step, int offset) {
                           entry_.insert_pitch(step, offset);
                       }}),
      sound_(context_, services_.midi_preview ? services_.midi_preview()
                                              : std::make_unique<MidiPreview>(
                                                    preview_options(context_.settings.sound))),
      attachments_(context_, *this,
                   {[this](std::string_view caption, std::string_view prompt) {
                        return ask_attachment_text(this, _dialog_runner(), caption, prompt,
                                                   context_.t.language());
                    },
                    [this] {
                        return ask_ornament(this, _dialog_runner(), context_.t.language(),
                                            services_.speech);
                    },
                    [this](const Event& event) { return entry_.describe_event(event); }}),
      clipboard_(context_, *this,
                 {[this] {
                      // Both conditions are needed: the console's own copy, paste and select all
                      // apply only while it holds the typesetting source and has the focus.
                      return views_.mode() == ConsoleMode::LILYPOND && FindFocus() == console_;
                  },
                  [this] { console_->Copy(); }, [this] { console_->Paste(); },
                  [this] { console_->SelectAll(); }, offer_clipboard_text,
                  [this](const Event& event) { return entry_.event_name(event); }}),
      input_(context_, *this, [this] { menu_bar_.sync_check_marks(); }),
      scripts_(context_, *this,
               {[this](const std::string& caption, const std::string& prompt,
                       const std::vector<std::string>& labels) {
                    return prompts_->choose_one(this, caption, prompt, labels);
                },
                [this](std::function<void()> work) { CallAfter(std::move(work)); },
                [this] {
                    menu_bar_.sync_check_marks();
                    _update_title();
                }},
               user_data_directory() / "scripts"),
      views_(context_, *this, console_text_,
             {[this](const Event& event) { return entry_.event_name(event); },
              [this](ConsoleMode mode) { _show_controls(mode); },
              [this] { print_.leave(); },
              [this] { print_.render(); }, [this] { menu_bar_.install_accelerators(); },
              [this](const Event& event) { entry_.announce_event(event, {}, true); }}),
      entry_(context_, *this, sound_, input_,
             {[this] { return playback_active(); },
              [this](std::function<void()> work) { CallAfter(std::move(work)); },
              [this](std::optional<std::string> id) { views_.focus_event(std::move(id)); }}),
      playback_(context_, *this, sound_,
                {std::make_shared<ThreadPoster>(this),
                 [this](int milliseconds) { playback_ready_timer_->Start(milliseconds); },
                 [this] { playback_ready_timer_->Stop(); },
                 [this](const std::string& caption, const std::string& prompt,
                        const std::string& value) {
                     return prompts_->ask_text(this, caption, prompt, value);
                 },
                 [this] { views_.place_caret(); },
                 [this] { return entry_.describe_context(true); }},
                services_.playback_clock),
      keys_(context_, *this, commands_, {scripts_, views_, entry_, input_, playback_, braille_keying_},
            {.console_focused = [this] { return FindFocus() == console_; },
             .cancel_export =
                 [this] {
                     // False tells the caller that no export was there to cancel, so the key has
                     // not been used up by this.
                     if (!export_running()) {
                         return false;
                     }
                     exports_.cancel();
                     return true;
                 },
             .cancel_typesetting = [this] { return print_.cancel_typesetting(); },
             .check_marks_changed = [this] { menu_bar_.sync_check_marks(); }}),
      menu_bar_(*this, context_, commands_, scripts_,
                {.append_instrument_items =
                     [this](wxMenu& menu, MenuCommand command) {
                         append_instrument_items(menu, command, menu_bar_, context_);
                     },
                 .refresh_window_menus = [] { _refresh_all_window_menus(); },
                 .source_view = [this] { return views_.mode() == ConsoleMode::LILYPOND; }}),
      print_(context_, *this,
             {.source = [this] { return _current_lilypond_source(); },
              .choose_part = [this]() -> std::optional<int> {
                  // Any answer but OK gives no part at all, which differs from a chosen staff
                  // index of 0.
                  PrintPartDialog dialog(this, context_.editor->score(), context_.t.language());
                  if (_dialog_runner().run(dialog) != wxID_OK) {
                      return std::nullopt;
                  }
                  return dialog.staff_index();
              },
              .show_field =
                  [this](const std::string& text) {
                      // ChangeValue, unlike SetValue, raises no text event, so filling the field
                      // does not look like an edit.
                      const wxString value = wx_text(text);
                      print_controls_->ChangeValue(value);
                      set_accessible_name(print_controls_, value, value);
                  },
              .make_pages =
                  [this](PrintPagesEvents events) {
                      std::unique_ptr<PrintPages> pages =
                          services_.print_pages
                              ? services_.print_pages(panel_, print_controls_, std::move(events))
                              : make_print_pages(panel_, print_controls_,
                                                 user_data_directory() / "preview",
                                                 std::move(events));
                      // The last two items of the sizer are the message label and the message
                      // field, so the pages go in just above them. With the five items
                      // _build_controls adds, the index is 5 - 2 = 3, right below print_controls_.
                      // The proportion of 3 equals that of the console, whose place the pages
                      // take.
                      layout_->Insert(layout_->GetItemCount() - 2, pages->control(), 3,
                                      wxEXPAND | wxALL, 10);
                      return pages;
                  },
              .print =
                  [this](PrintPages& pages) {
                      // A print_page service takes the place of the pages' own printing.
                      if (services_.print_page) {
                          services_.print_page(pages);
                      } else {
                          pages.print();
                      }
                  },
              .mode = [this] { return console_mode(); },
              .switch_console = [this](ConsoleMode mode) { _switch_console(mode); },
              .label = [this](ConsoleMode mode) { return views_.label(mode); },
              .toggle_focus = [this] { _toggle_focus(); },
              .post = [this](std::function<void()> work) { CallAfter(std::move(work)); }},
             std::make_unique<BackgroundTypesetter>(this), user_data_directory() / "preview"),
      structure_(
          context_, *this,
          with_structure_dialogs(
              {.staff_menu =
                   [this] {
                       // Built anew each time, so the marks show the
                       // staff at the cursor.
                       std::unique_ptr<wxMenu> menu(menu_bar_.build_items(STAFF_ACTIONS));
                       _dialog_runner().popup_menu(console_, *menu);
                   },
               .preview =
                   [this](const Event& sample) { sound_.preview(sample, playback_active()); },
               .clef_name = [this](std::string_view clef) { return views_.clef_name(clef); },
               .barline_name =
                   [this](const std::string& barline) {
                       return entry_.announcer().barline(*context_.editor, barline);
                   },
               .update_title = [this] { _update_title(); }},
              _dialog_host())),
      exports_(context_, *this,
               with_export_dialogs(
                   {.lilypond_source = [this] { return _current_lilypond_source(); },
                    .make_background = [this] { return std::make_unique<BackgroundExport>(this); }},
                   _dialog_host())),
      documents_(context_, *this, exports_, _documents_window()),
      preferences_(context_, *this, _preferences_window()),
      help_(*this, {[this] {
                        DialogRunner& runner = _dialog_runner();
                        // Built at each opening, so the topics name the
                        // shortcuts as they are now.
                        HelpDialog dialog(this, context_.t.language(), context_.settings.shortcuts,
                                          context_.settings_path);
                        runner.run(dialog);
                    },
                    [this] {
                        DialogRunner& runner = _dialog_runner();
                        AboutDialog dialog(this, APP_VERSION, context_.t.language());
                        runner.run(dialog);
                    }}),
      prompts_(services_.prompts
                   ? services_.prompts
                   : std::make_shared<WxDocumentPrompts>(context_.settings.language)) {
    // A first title without a document name; _update_title below replaces it once the rest of the
    // window stands.
    SetTitle(wx_text(context_.t("app_name") + " " + std::string(APP_VERSION)));
    // Listed before _update_title runs, because the refresh of the Window menus goes through this
    // list and has to find the new window too.
    registry().push_back(this);
    // Created enabled, the log makes its file at once.
    diagnostic_log_ = std::make_unique<DiagnosticLog>(
        context_.settings_path.parent_path() / DiagnosticLog::FILE_NAME,
        context_.settings.diagnostic_mode);
    // The controls come before the announcer, which is given messages_, and before _bind_handlers,
    // which binds to console_ and messages_.
    _build_controls();
    announcer_ = services_.speech == nullptr
                     ? std::make_unique<AccessibilityAnnouncer>(messages_)
                     : std::make_unique<AccessibilityAnnouncer>(messages_, *services_.speech);
    // The driver opens its synthesizer in the background: the window never
    // waits for the SoundFont.
    playback_ready_timer_ = std::make_unique<wxTimer>(this);
    // The timer is owned by this frame, so its events arrive here; the id keeps those of any other
    // timer out of this handler. playback_ starts and stops it through the callbacks given above.
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { playback_.poll_ready(); },
        playback_ready_timer_->GetId());
    CreateStatusBar(1);
    SetStatusText(wx_text(context_.t("ready")));
    _bind_handlers();
    _register_commands();
    _build_menu();
    documents_.start_backups();
    render();
    _update_title();
    Centre();
    // Queued for the event loop, so it runs after the constructor and after what the creator does
    // next in the same handler, such as Show().
    CallAfter(&MainFrame::_startup_announcement);
}

MainFrame::~MainFrame() {
    // A script works on this window's editor, so it has to end before any member is torn down.
    scripts_.wait();
    // Stopped before anything else goes: its worker reports to this window.
    print_.leave();
    // Covers a window destroyed without a close event; after _on_close_window it finds nothing
    // left to remove.
    forget_window(this);
}

// Every command of the menus and the keys, one entry each, in the order the
// key router tries them.
void MainFrame::_register_commands() {
    using M = MenuCommand;
    using D = DocumentNeed;
    using K = KeyStage;
    // Adapts a member function without arguments to the signature of a command; the CommandCall is
    // dropped.
    const auto plain = [this](void (MainFrame::*member)()) {
        return [this, member](const CommandCall&) { (this->*member)(); };
    };
    // Shorthand for the commands the window runs itself; the controllers add theirs straight to
    // commands_.
    const auto add = [this](MenuCommand menu, std::string_view action, DocumentNeed document,
                            KeyStage stage, std::function<void(const CommandCall&)> run) {
        commands_.add({menu, action, document, stage, std::move(run)});
    };

    // Documents and windows, and the views: before the source view takes
    // its typing keys.
    documents_.register_commands(commands_, K::WINDOW);
    // Stands between the documents' and the views' commands on purpose: moving a registration
    // changes which command gets to try a key first.
    add(M::TOGGLE_PANES, "toggle_panes", D::NONE, K::WINDOW, plain(&MainFrame::_toggle_focus));
    views_.register_commands(commands_);

    // Playback and the clipboard: before the braille and source views take
    // their keys.
    playback_.register_commands(commands_);
    // Several controllers are called more than once, each time with another stage, so that their
    // commands can take different places in the order.
    clipboard_.register_commands(commands_);

    // Files, then the score's structure and attachments.
    documents_.register_commands(commands_, K::SCORE);
    structure_.register_commands(commands_, K::SCORE);
    input_.register_commands(commands_, K::SCORE);
    attachments_.register_commands(commands_);

    // Note entry and reading in the console's notation view.
    entry_.register_commands(commands_);
    // Second of three calls for input_, after note entry, so entry_ is tried first within the
    // console's keys.
    input_.register_commands(commands_, K::CONSOLE);

    // Commands whose keys reach them through the menu bar's accelerators.
    add(M::EXIT, {}, D::NONE, K::MENU, [this](const CommandCall&) { Close(); });
    documents_.register_commands(commands_, K::MENU);
    input_.register_commands(commands_, K::MENU);
    print_.register_commands(commands_);
    preferences_.register_commands(commands_);
    scripts_.register_commands(commands_);
    help_.register_commands(commands_);

    structure_.register_commands(commands_, K::MENU);

    exports_.register_commands(commands_);
}

void MainFrame::_build_controls() {
    // Every control is created here once and then only shown or hidden. The order of the calls to
    // layout_->Add, not the order of creation, decides where each one stands, and make_pages
    // counts on the last two being the message label and field.
    panel_ = new wxPanel(this);  // owned by the frame, like every control below
    layout_ = new wxBoxSizer(wxVERTICAL);
    console_label_ = new wxStaticText(panel_, wxID_ANY, wxString());
    console_ = new wxTextCtrl(panel_, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                              wxTE_MULTILINE | wxTE_RICH2);
    // The print view's controls and page take their places here when the
    // print view exists; both start hidden.
    print_controls_ = new wxTextCtrl(panel_, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                     wxTE_READONLY);
    // Hidden until _show_controls switches to the print view; a hidden item takes no room in the
    // sizer.
    print_controls_->Hide();
    message_label_ = new wxStaticText(panel_, wxID_ANY, wxString());
    messages_ = new wxTextCtrl(panel_, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                               wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2);
    // The control exists only from here on; views_ was handed console_text_ in the constructor,
    // when there was nothing yet to wrap.
    console_text_ = WxConsoleText(console_);
    suppress_native_popup(console_);
    suppress_native_popup(messages_);

    layout_->Add(console_label_, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    // The proportions share out the height left after the fixed rows: 3 for the console and 1 for
    // the messages, so 400 spare pixels become 300 and 100, borders aside.
    layout_->Add(console_, 3, wxEXPAND | wxALL, 10);
    layout_->Add(print_controls_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    layout_->Add(message_label_, 0, wxLEFT | wxRIGHT, 10);
    layout_->Add(messages_, 1, wxEXPAND | wxALL, 10);
    // From here on the panel owns the sizer and deletes it.
    panel_->SetSizer(layout_);
    _name_panes();
}

// Sets the visible labels and the accessible names from the same strings, so what is seen and what
// is read out agree. It has to run again after a change of view or language, as _show_controls and
// language_changed do.
void MainFrame::_name_panes() {
    const wxString console_name = wx_text(views_.label(views_.mode()));
    const wxString messages_name = wx_text(context_.t("messages"));
    console_label_->SetLabel(console_name);
    message_label_->SetLabel(messages_name);
    set_accessible_name(console_, console_name, console_name);
    set_accessible_name(messages_, messages_name, messages_name);
    // A new label may be wider or narrower than the old one, so the rows are laid out again.
    layout_->Layout();
}

void MainFrame::_bind_handlers() {
    // A key passes through up to three handlers: the frame's char hook, then key down, then char.
    // One that does not call Skip ends the key there, so the text control does not act on it and
    // the later handlers do not see it.
    console_->Bind(wxEVT_KEY_DOWN, &MainFrame::_on_console_key_down, this);
    console_->Bind(wxEVT_KEY_UP, &MainFrame::_on_key_up, this);
    console_->Bind(wxEVT_CHAR, &MainFrame::_on_console_char, this);
    // The message field needs only the release: a key pressed in one pane and let go in the other
    // must still leave the held keys. Its presses reach the char hook like all others.
    messages_->Bind(wxEVT_KEY_UP, &MainFrame::_on_key_up, this);
    console_->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
        // The window's own rewrites raise no such event: something else
        // (a paste, say) changed the console, or the user edits the
        // typesetting source.
        views_.console_edited();
        event.Skip();
    });
    Bind(wxEVT_CHAR_HOOK, &MainFrame::_on_char_hook, this);
    // Hiding the window raises the same event, hence the test.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        if (event.IsShown()) {
            _focus_console();
        }
        event.Skip();
    });
    Bind(wxEVT_CLOSE_WINDOW, &MainFrame::_on_close_window, this);
    // Both ends of an id range are included, so + 1 and - 1 leave out the NONE and COUNT markers
    // themselves.
    Bind(wxEVT_MENU, &MainFrame::_on_menu, this, menu_id(MenuCommand::NONE) + 1,
         menu_id(MenuCommand::COUNT) - 1);
    // With a count of n the ids run from the first to the first + n - 1; _refresh_window_menu
    // stops at the same count, so no entry gets an id outside this range.
    Bind(wxEVT_MENU, &MainFrame::_on_window_item, this, FIRST_WINDOW_ITEM_ID,
         FIRST_WINDOW_ITEM_ID + MenuBarController::WINDOW_ITEM_COUNT - 1);
    // Items that carry an argument, such as the instruments, share the handler of the plain
    // commands; menu_bar_ tells them apart by id.
    Bind(wxEVT_MENU, &MainFrame::_on_menu, this, MenuBarController::FIRST_ARGUMENT_ITEM_ID,
         MenuBarController::FIRST_ARGUMENT_ITEM_ID + MenuBarController::ARGUMENT_ITEM_COUNT - 1);
    // The focus event must be skipped, or the native control would not finish taking the focus and
    // could lose its caret.
    console_->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        // The notation view has a sentence of its own; the other views are announced by their
        // label with a full stop added.
        _announce_focus(views_.mode() == ConsoleMode::NOTATION
                            ? context_.t("console_focused")
                            : views_.label(views_.mode()) + ".");
        event.Skip();
    });
    // Idle events come when the queue has run empty, that is after the input that may have moved
    // the caret, so no separate timer is needed to follow it.
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        views_.follow_braille_routing();
        event.Skip();
    });
    messages_->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        _announce_focus(context_.t("messages_focused"));
        event.Skip();
    });
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
        if (!event.GetActive()) {
            // Whatever the user comes back to is news again, and keys held
            // when the window lost the keyboard are released elsewhere.
            result_since_input_ = false;
            keys_.forget_held_keys();
            braille_keying_.forget_keys();
        }
        event.Skip();
    });
}

// Brings the controls in line with a view that views_ has switched to; it does not choose the view
// or fill in its text.
void MainFrame::_show_controls(ConsoleMode mode) {
    const bool print = mode == ConsoleMode::PRINT;
    _name_panes();
    // In the notation view the console is read-only, so typed keys cannot alter the rendered text;
    // only the braille and source views take typing.
    console_->SetEditable(mode == ConsoleMode::BRAILLE || mode == ConsoleMode::LILYPOND);
    print_.show(print);
    console_->Show(!print);
    print_controls_->Show(print);
    // Showing and hiding does not move the neighbours by itself; this gives the room of what was
    // hidden to what is now shown.
    layout_->Layout();
}

void MainFrame::_on_menu(wxCommandEvent& event) {
    // An id that menu_bar_ does not take is skipped, so wxWidgets goes on looking for another
    // handler.
    if (!menu_bar_.choose(event.GetId())) {
        event.Skip();
    }
}

void MainFrame::_on_char_hook(wxKeyEvent& event) {
    // The hook sees every press first, whichever control has the focus.
    result_since_input_ = false;
    if (event.GetKeyCode() == WXK_CONTROL) {
        // Ctrl alone silences speech, as in every screen reader.
        announcer_->stop();
    }
    KeyStroke key = key_stroke_of(event);
    // Shift is left out of the repeat test and keeps the flag that key_stroke_of gave it.
    if (key.code != WXK_SHIFT) {
        // Compares the press with the keys still held down; _on_key_up takes a key out again when
        // it is released.
        key.repeated = is_auto_repeat(event, keys_.held_keys());
    }
    // Skipping lets the press travel on to the focused control, and in the console to
    // _on_console_key_down. Any other outcome means the router has used the key, which then goes
    // no further.
    if (keys_.window_key(key) == KeyOutcome::PASSED) {
        event.Skip();
    }
}

// Sees only the presses that the char hook passed on. The stroke is built anew from the event, so
// the repeat flag worked out in the hook is not carried over.
void MainFrame::_on_console_key_down(wxKeyEvent& event) {
    if (keys_.console_key(key_stroke_of(event)) == KeyOutcome::PASSED) {
        event.Skip();
    }
}

// Comes after a key down that was passed on, and carries the character the keyboard layout
// produced rather than the key.
void MainFrame::_on_console_char(wxKeyEvent& event) {
    if (keys_.console_char(key_stroke_of(event)) == KeyOutcome::PASSED) {
        event.Skip();
    }
}

void MainFrame::_on_key_up(wxKeyEvent& event) {
    // Released before the router is asked, so that key_up already finds the key gone from the held
    // ones.
    keys_.held_keys().release(physical_key(event));
    // Both panes share this handler; the second argument tells the router whether the release came
    // from the console.
    if (keys_.key_up(key_stroke_of(event), event.GetEventObject() == console_) ==
        KeyOutcome::PASSED) {
        event.Skip();
    }
}

// Says nothing if a document has been loaded by the time the event loop gets here. Otherwise
// diagnostic mode names its log file, and without it the window says that no score is open.
void MainFrame::_startup_announcement() {
    if (context_.settings.diagnostic_mode && !context_.document_loaded) {
        const std::string log = path_to_utf8(diagnostic_log_->path());
        announce(inline_text(context_.t, "Diagnostický režim zapnut. Záznam: ",
                             "Diagnostic mode enabled. Log: ") +
                 log);
    } else if (!context_.document_loaded) {
        // A screen reader reads the focused console, which says the same.
        announce(context_.t("no_score_loaded"), true, !announcer_->screen_reader_running());
    }
}

// The one way results reach the user: status bar, caret, speech or message field, diagnostic log.
// `interrupt` is handed on to the announcer, and `spoken` set to false shows the text without
// speaking it. Commands should call this last, after changing the score, since the caret is placed
// from the state found now.
void MainFrame::announce(const std::string& message, bool interrupt, bool spoken) {
    SetStatusText(wx_text(message));
    // Every cursor move and edit ends here: the caret follows first, so
    // that a braille display shows the place the result speaks of.
    views_.place_caret();
    // In the focused message field the screen reader reads the new text
    // itself.
    if (spoken && FindFocus() == messages_ && announcer_->screen_reader_running()) {
        spoken = false;
    }
    if (spoken) {
        // The fractions are found in the text in the current interface language, so the message
        // must already be translated.
        announcer_->announce(message, spoken_fractions(message, context_.t.language()), interrupt);
    } else {
        announcer_->show(message);
    }
    // A running script has the editor to itself.
    if (!scripts_.running()) {
        diagnostic_log_->record_announcement(*context_.editor, message);
    }
    // Set after speaking; until the next key press, or until the window loses activation,
    // _announce_focus stays silent so as not to cut this result off.
    result_since_input_ = true;
    // The first time the undo history forgets its oldest steps to stay
    // within its memory budget, the user hears so after the edit's result.
    if (context_.editor->take_history_budget_notice()) {
        announce(inline_text(context_.t, "Nejstarší kroky zpět byly zapomenuty kvůli paměti.",
                             "The oldest undo steps were dropped to save memory."),
                 false);
    }
}

// Speaks where the focus went, unless a result was just announced or a screen reader is running.
// Unlike announce it leaves the status bar and result_since_input_ alone, so one focus message
// does not silence the next.
void MainFrame::_announce_focus(const std::string& text) {
    // The toolkit delivers the focus that a command (a closed dialog, a new
    // window) gives back to the console after the command has announced
    // its result; saying where the focus is then would cut that result off.
    if (result_since_input_) {
        return;
    }
    // A screen reader says where the focus went, with the focused text;
    // saying it once more would be heard twice.
    if (announcer_->screen_reader_running()) {
        return;
    }
    announcer_->speak(text, true);
    if (!scripts_.running()) {
        diagnostic_log_->record_announcement(*context_.editor, text);
    }
}

void MainFrame::render() {
    // The title is rebuilt only when the mark for unsaved changes has to appear or vanish. Doing
    // it at every render would also rebuild the Window menu of every open window at each edit.
    if (context_.modified != title_shows_modified_) {
        _update_title();
    }
    views_.render();
}

void MainFrame::log(std::string_view action, const LogResult& result) {
    // Records the action with the editor's present state, so a caller should log after the change
    // has been made.
    diagnostic_log_->record(action, *context_.editor, result);
}

void MainFrame::_focus_console() {
    // The console is hidden in the print view and cannot take the focus, so the print controls
    // stand in for it.
    if (views_.mode() == ConsoleMode::PRINT) {
        print_controls_->SetFocus();
    } else {
        console_->SetFocus();
    }
}

void MainFrame::_toggle_focus() {
    wxWindow* const focused = FindFocus();
    // Null as long as no pages have been made; the tests below then treat the page as not focused.
    wxWindow* const page = print_.pages() != nullptr ? print_.pages()->control() : nullptr;
    // A web view may give the focus to a child window of its own, so descendants of the page count
    // as the page.
    const bool in_page =
        page != nullptr && focused != nullptr && (focused == page || page->IsDescendant(focused));
    // From any of the three places that make up the main pane the focus goes to the messages. From
    // the messages, or when nothing here has the focus, it goes to the main pane.
    if (focused == console_ || focused == print_controls_ || in_page) {
        messages_->SetFocus();
    } else {
        _focus_console();
    }
}

void MainFrame::_update_title() {
    // An unsaved score titled Sonata and without a file gives a title ending in "– Sonata *"; the
    // star goes once `modified` is false.
    std::string title = context_.t("app_name") + " " + std::string(APP_VERSION) + " \u2013 " +
                        window_document_name(context_) + (context_.modified ? " *" : "");
    SetTitle(wx_text(title));
    // Remembers what the title now shows, which render compares with the document's state.
    title_shows_modified_ = context_.modified;
    // The name stands in the Window menu of every window, not just this one, so all of them are
    // refreshed.
    _refresh_all_window_menus();
}

DialogRunner& MainFrame::_dialog_runner() {
    // A runner given in the services replaces the toolkit's, for every dialog that is run through
    // here.
    return services_.dialogs ? *services_.dialogs : wx_dialog_runner();
}

DialogHost MainFrame::_dialog_host() {
    // All but the window and the speech output are lambdas, looked up at each use: a changed
    // language takes effect at the next dialog, and prompts_ is not dereferenced while the
    // constructor is still wiring up the controllers.
    return {this, [this]() -> DialogRunner& { return _dialog_runner(); },
            [this]() -> DocumentPrompts& { return *prompts_; },
            [this] { return context_.t.language(); }, services_.speech};
}

wxWebView* MainFrame::print_preview() const {
    return web_view_of(print_.pages());
}

// Returns a list of its own, so a caller may open, close or activate windows while going through
// it. A position in this list is also what the ids of the Window menu entries stand for, so every
// user of those ids must take the list from here.
std::vector<MainFrame*> MainFrame::_live_frames() {
    std::vector<MainFrame*> frames;
    for (MainFrame* frame : registry()) {
        // A window may already be on its way out while still registered; such a window must not
        // get menu updates or the focus.
        if (!frame->IsBeingDeleted()) {
            frames.push_back(frame);
        }
    }
    std::sort(frames.begin(), frames.end(), [](const MainFrame* a, const MainFrame* b) {
        return a->window_number() < b->window_number();
    });
    return frames;
}

// Only puts callbacks together. It is called from the constructor's initialiser list, so nothing
// here may run a callback or use a control.
PreferencesWindow MainFrame::_preferences_window() {
    PreferencesWindow window;
    // Any window may have changed the shared settings: every one shows them.
    window.show_shared_settings = [] {
        for (MainFrame* frame : _live_frames()) {
            const AppSettings& settings = frame->context_.settings;
            // A window may have no menu bar yet, in which case there are no marks to set.
            if (wxMenuBar* bar = frame->GetMenuBar()) {
                bar->Check(menu_id(MenuCommand::PLAY_ON_INSERT), settings.sound.play_on_insert);
                bar->Check(menu_id(MenuCommand::PLAY_ON_NAVIGATION),
                           settings.sound.play_on_navigation);
            }
            if (wxMenuItem* item = frame->menu_bar_.diagnostic_item()) {
                item->Check(settings.diagnostic_mode);
            }
            // The log is switched only on a real change, so that a log already in the right state
            // is left alone.
            if (frame->diagnostic_log_->enabled() != settings.diagnostic_mode) {
                frame->diagnostic_log_->set_enabled(settings.diagnostic_mode);
            }
        }
    };
    // The shortcuts belong to the settings all windows share, so every window builds its menu
    // anew, not only the one where they were changed.
    window.shortcuts_changed = [] {
        for (MainFrame* frame : _live_frames()) {
            frame->_build_menu();
        }
    };
    window.braille_changed = [this] { render(); };
    window.print_changed = [this] {
        // A hand-edited source is dropped, and the pages shown are typeset
        // again.
        views_.forget_source();
        if (console_mode() == ConsoleMode::PRINT) {
            print_.render();
        } else {
            render();
        }
    };
    // Goes from the inside out: the entry texts, the pane names, the console, the print field,
    // then the menu. The title comes last because it refreshes the Window menus, which should fill
    // the menu just built.
    window.language_changed = [this] {
        entry_.language_changed();
        _name_panes();
        render();
        print_.refresh_field();
        _build_menu();
        _update_title();
    };
    // Chooses as the constructor does: the service if there is one, otherwise a MidiPreview with
    // the sound settings as they are at the time of the call.
    window.make_driver = [this] {
        return services_.midi_preview
                   ? services_.midi_preview()
                   : std::make_unique<MidiPreview>(preview_options(context_.settings.sound));
    };
    window.use_driver = [this](std::unique_ptr<MidiPreview> driver) {
        // Playback is reset before the driver is exchanged, so that nothing is still playing
        // through the old driver when it is replaced.
        playback_.reset();
        sound_.replace(std::move(driver));
    };
    window.make_timer = [] { return make_toolkit_timer(); };
    window.diagnostic_log = [this]() -> DiagnosticLog& { return *diagnostic_log_; };
    window.open_file = [this](const std::filesystem::path& path) {
        // The result tells whether the file could be handed over, either to the service or to the
        // system's default application.
        return services_.open_file ? services_.open_file(path)
                                   : wxLaunchDefaultApplication(wx_text(path_to_utf8(path)));
    };
    window.post = [this](std::function<void()> work) { CallAfter(std::move(work)); };
    return with_preference_dialogs(std::move(window), _dialog_host(), context_.settings);
}

DocumentsWindow MainFrame::_documents_window() {
    DocumentsWindow window;
    // Decides which window receives a document about to be opened. A window without one takes it
    // itself; otherwise a new window is opened and its controller returned, so the caller must go
    // on with the returned controller and not with its own.
    window.target = [this]() -> DocumentsController& {
        if (!context_.document_loaded) {
            return documents_;
        }
        // The new window gets the same settings object by reference and the same services, so a
        // preference changed in one holds for the other.
        auto* frame = new MainFrame(context_.settings, context_.settings_path,
                                    services_);  // owned by wxWidgets
        frame->Show();
        frame->Raise();
        _refresh_all_window_menus();
        return frame->documents_;
    };
    // Playback is reset while the old document is still there, before the steps below forget it.
    window.leaving_document = [this] { playback_.reset(); };
    // Drops pending braille keys along with what the views keep of the document. Without a mode
    // the choice of view is left to views_; document_closed asks for the notation view.
    const auto forget_views = [this](std::optional<ConsoleMode> mode = std::nullopt) {
        braille_keying_.clear();
        views_.forget_document(mode);
    };
    const auto forget_document = [this, forget_views] {
        input_.forget_keypad();
        forget_views();
    };
    // The order matters: what entry_, the views and the keypad keep about the old document is
    // dropped first, and only then does render draw the new one. The title is last, as it names
    // the document that has taken over.
    window.document_replaced = [this, forget_document] {
        entry_.forget_document();
        menu_bar_.sync_check_marks();
        menu_bar_.update_document_state();
        forget_document();
        render();
        _update_title();
    };
    window.document_closed = [this, forget_views] {
        // Back to the notation view, as the braille, source and print views have nothing left to
        // show.
        forget_views(ConsoleMode::NOTATION);
        input_.forget_keypad();
        menu_bar_.sync_check_marks();
        menu_bar_.update_document_state();
        render();
        _update_title();
    };
    window.check_marks = [this] { menu_bar_.sync_check_marks(); };
    window.update_title = [this] { _update_title(); };
    window.document_name = [this] { return window_document_name(context_); };
    window.event_name = [this](const Event& event) { return entry_.event_name(event); };
    window.describe_context = [this] { return entry_.describe_context(true); };
    window.new_score_wizard = [this]() -> std::optional<Score> {
        DialogRunner& runner = _dialog_runner();
        // The wizard also gets the runner itself, so that dialogs it opens go the same way as the
        // wizard.
        NewScoreDialog dialog(this, context_.t.language(), &runner, services_.speech);
        // Cancelling returns no score, which the caller must tell apart from an empty one.
        if (runner.run(dialog) != wxID_OK) {
            return std::nullopt;
        }
        return dialog.build_score();
    };
    window.open_path = [this](const std::string& title, const std::string& wildcard) {
        return prompts_->open_path(this, title, wildcard);
    };
    window.save_path = [this](const std::string& title, const std::string& wildcard) {
        return prompts_->save_path(this, title, wildcard);
    };
    window.ask_save_changes = [this](const std::string& question) {
        return prompts_->ask_save_changes(this, question, context_.t("app_name"));
    };
    window.choose = [this](const std::string& caption, const std::string& prompt,
                           const std::vector<std::string>& choices) {
        return prompts_->choose_one(this, caption, prompt, choices);
    };
    window.script_running = [this] { return scripts_.running(); };
    window.make_timer = [] { return make_toolkit_timer(); };
    window.cycle_window = [this](int amount) { _cycle_window(amount); };
    // Has to stay the folder that offer_backups reads, or the backups written would not be found
    // again.
    window.backups_directory = user_data_directory() / "backups";
    return window;
}

void MainFrame::offer_backups(const std::vector<std::filesystem::path>& documents) {
    // Put off to the event loop, so the question comes when the window is up. The list is captured
    // by copy because the caller's vector may be gone by then.
    CallAfter([this, documents] {
        documents_.offer_backups(backups_to_offer(user_data_directory() / "backups", documents));
    });
}

void MainFrame::show_error(const std::string& text) {
    prompts_->show_error(this, text, context_.t("app_name"));
}

// Everything that can still refuse the close comes first; from stop_backups on there is no way
// back.
void MainFrame::_on_close_window(wxCloseEvent& event) {
    scripts_.wait();  // stopped: the score is as it was before the script
    // When the close cannot be vetoed, as when the session ends, the question is skipped, since
    // its answer could not keep the window open.
    if (event.CanVeto() && !documents_.confirm_discard()) {
        event.Veto();
        // Nothing has been taken down yet, so the window works on as before, backups included.
        return;
    }
    // The backup timer must not tick in a window that is going away.
    documents_.stop_backups();
    sound_.driver().close();
    // Destroy only schedules the deletion of a top-level window, so without this the closed window
    // would stay registered until its destructor runs.
    forget_window(this);
    // A window being destroyed is no longer among the live windows; the
    // others renumber their Window menus once this close has been handled.
    Destroy();
    // The calls are queued on the remaining windows, not on this one, whose pending calls would be
    // lost with it.
    for (MainFrame* frame : _live_frames()) {
        frame->CallAfter(&MainFrame::_refresh_window_menu);
    }
}

// --- The set of windows: the Window menu with one numbered entry per open
// window, activating a window and cycling through them. ---

void MainFrame::_refresh_all_window_menus() {
    for (MainFrame* frame : _live_frames()) {
        frame->_refresh_window_menu();
    }
}

void MainFrame::_refresh_window_menu() {
    // Nothing to fill before the menu bar has been built, nor in a window already being deleted.
    if (window_menu() == nullptr || IsBeingDeleted()) {
        return;
    }
    // The menu is emptied from the top: each Destroy deletes the first item and moves the rest up,
    // so position 0 is right every time.
    while (window_menu()->GetMenuItemCount() > 0) {
        window_menu()->Destroy(window_menu()->FindItemByPosition(0));
    }
    for (const MenuNode& node : WINDOW_CYCLE_ITEMS) {
        const std::string label = context_.t(node.key);
        // The full label, with its shortcut after the tab, is kept apart from the menu item,
        // because the item may lose the shortcut part.
        menu_bar_.labels()[menu_id(node.command)] = label;
        wxMenuItem* item = window_menu()->Append(menu_id(node.command), wx_text(label));
        // GTK cannot show Ctrl+Tab in a label and drops it; the accelerator
        // table still has it, and the screen reader learns it from here.
        if (!item->GetItemLabel().Contains('\t')) {
            // Takes what follows the tab: a label ending in a tab and "Ctrl+Tab" gives "Ctrl+Tab".
            // Without a tab, find returns npos, npos + 1 wraps round to 0, and the description is
            // the whole label.
            set_menu_item_description(item, wx_text(label.substr(label.find('\t') + 1)));
        }
    }
    window_menu()->AppendSeparator();
    const std::vector<MainFrame*> frames = _live_frames();
    for (std::size_t position = 0; position < frames.size(); ++position) {
        // The id stands for the position in the list, not for the window, so the entries are out
        // of date as soon as a window opens or closes and must be rebuilt then.
        const int id = FIRST_WINDOW_ITEM_ID + static_cast<int>(position);
        // Further ids would lie outside the range bound in _bind_handlers. Windows beyond the
        // limit have no entry but can still be reached by cycling.
        if (static_cast<int>(position) >= MenuBarController::WINDOW_ITEM_COUNT) {
            break;
        }
        const std::string label =
            window_entry_label(position, window_document_name(frames[position]->context_));
        menu_bar_.labels()[id] = label;
        // Radio items in a row form one group with a single mark, which wxWidgets first puts on
        // the first of them; the check below moves it to this window's entry.
        window_menu()->AppendRadioItem(id, wx_text(label));
        if (frames[position] == this) {
            window_menu()->Check(id, true);
        }
    }
    // Comes last, when labels() holds the new texts of the cycling items and of the window
    // entries.
    menu_bar_.install_accelerators();
}

void MainFrame::_on_window_item(wxCommandEvent& event) {
    // Undoes the numbering of _refresh_window_menu: the first id + 2 gives position 2, the third
    // live window.
    const auto position = static_cast<std::size_t>(event.GetId() - FIRST_WINDOW_ITEM_ID);
    const std::vector<MainFrame*> frames = _live_frames();
    // A window may have closed since the menu was filled; a position past the end then activates
    // nothing.
    if (position < frames.size()) {
        _activate_window(frames[position]);
    }
    // Choosing an entry moved wxWidgets' radio mark, which belongs to this
    // window's own entry; the menu is rebuilt once the choice is handled.
    CallAfter(&MainFrame::_refresh_window_menu);
}

void MainFrame::_activate_window(MainFrame* window) {
    // A minimized window is restored first, as it could not show the focus it is about to get.
    if (window->IsIconized()) {
        window->Iconize(false);
    }
    window->Show();
    window->Raise();
    // The focus is set explicitly, so the user lands in the score or the print controls even if
    // the messages had the focus there before.
    window->_focus_console();
}

void MainFrame::_cycle_window(int amount) {
    const std::vector<MainFrame*> frames = _live_frames();
    // With no other window there is nowhere to go, and the focus stays where it is.
    if (frames.size() < 2) {
        return;
    }
    const auto own = std::find(frames.begin(), frames.end(), this);
    // A window already being deleted is not in the list; counting then starts from position 0
    // instead of from an offset past the end.
    const std::size_t position =
        own == frames.end() ? 0 : static_cast<std::size_t>(own - frames.begin());
    _activate_window(frames[cycled_position(position, frames.size(), amount)]);
}

}  // namespace brevino
