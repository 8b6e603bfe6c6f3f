// Construction, controls and layout, the title, the announcement path, focus
// handling and the registry of open windows.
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
#include "ui/dialogs/dialog_runner.h"
#include "ui/dialogs/export_dialogs.h"
#include "ui/dialogs/help_dialog.h"
#include "ui/dialogs/new_score_dialog.h"
#include "ui/dialogs/preference_dialogs.h"
#include "ui/dialogs/print_part_dialog.h"
#include "ui/dialogs/structure_dialogs.h"
#include "ui/interval_timer.h"
#include "ui/native_popup.h"
#include "ui/playback_session.h"
#include "ui/window_list.h"

namespace brevino {
namespace {

// Open windows in creation order; a window removes itself when destroyed.
std::vector<MainFrame*>& registry() {
    static std::vector<MainFrame*> frames;
    return frames;
}

int next_window_number = 1;

wxString wx_text(std::string_view text) {
    return wxString::FromUTF8(text.data(), text.size());
}

}  // namespace

MainFrame::MainFrame(AppSettings& settings, std::filesystem::path settings_path,
                     MainFrameServices services)
    : wxFrame(nullptr, wxID_ANY, wxString(), wxDefaultPosition, wxSize(960, 700)),
      context_(settings, std::move(settings_path)),
      services_(std::move(services)),
      window_number_(next_window_number++),
      braille_keying_(context_, *this,
                      {[this] { _insert_rest(); },
                       [this](std::string_view step, int offset) { _insert_pitch(step, offset); }}),
      sound_(context_, services_.midi_preview ? services_.midi_preview()
                                              : std::make_unique<MidiPreview>(
                                                    preview_options(context_.settings.sound))),
      attachments_(context_, *this,
                   {[this](std::string_view caption, std::string_view prompt) {
                        return _ask_attachment_text(caption, prompt);
                    },
                    [this] { return _ask_ornament(); },
                    [this](const Event& event) { return _describe_event(event); }}),
      clipboard_(context_, *this,
                 {[this] { return _editing_source_text(); }, [this] { console_->Copy(); },
                  [this] { console_->Paste(); }, [this] { console_->SelectAll(); },
                  [this](const std::string& text) { _offer_text(text); },
                  [this](const Event& event) { return _event_name(event); }}),
      input_(context_, *this, [this] { _sync_check_marks(); }),
      scripts_(context_, *this,
               {[this](const std::string& caption, const std::string& prompt,
                       const std::vector<std::string>& labels) {
                    return prompts_->choose_one(this, caption, prompt, labels);
                },
                [this](std::function<void()> work) { CallAfter(std::move(work)); },
                [this] {
                    _sync_check_marks();
                    _update_title();
                }},
               user_data_directory() / "scripts"),
      print_(context_, *this,
             {.source = [this] { return _current_lilypond_source(); },
              .choose_part = [this]() -> std::optional<int> {
                  PrintPartDialog dialog(this, context_.editor->score(), context_.t.language());
                  if (_dialog_runner().run(dialog) != wxID_OK) {
                      return std::nullopt;
                  }
                  return dialog.staff_index();
              },
              .show_field =
                  [this](const std::string& text) {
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
                      layout_->Insert(layout_->GetItemCount() - 2, pages->control(), 3,
                                      wxEXPAND | wxALL, 10);
                      return pages;
                  },
              .print =
                  [this](PrintPages& pages) {
                      if (services_.print_page) {
                          services_.print_page(pages);
                      } else {
                          pages.print();
                      }
                  },
              .mode = [this] { return console_mode_; },
              .switch_console = [this](ConsoleMode mode) { _switch_console(mode); },
              .label = [this](ConsoleMode mode) { return _console_label(mode); },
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
                       std::unique_ptr<wxMenu> menu(_build_menu_items(STAFF_ACTIONS));
                       _dialog_runner().popup_menu(console_, *menu);
                   },
               .preview =
                   [this](const Event& sample) { sound_.preview(sample, playback_active()); },
               .clef_name = [this](std::string_view clef) { return _clef_name(clef); },
               .barline_name =
                   [this](const std::string& barline) {
                       return object_announcer_->barline(*context_.editor, barline);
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
    SetTitle(wx_text(context_.t("app_name") + " " + std::string(APP_VERSION)));
    registry().push_back(this);
    object_announcer_ =
        std::make_unique<ObjectAnnouncer>(context_.t.language(), &context_.settings.announcements);
    // Created enabled, the log makes its file at once.
    diagnostic_log_ = std::make_unique<DiagnosticLog>(
        context_.settings_path.parent_path() / DiagnosticLog::FILE_NAME,
        context_.settings.diagnostic_mode);
    _build_controls();
    announcer_ = services_.speech == nullptr
                     ? std::make_unique<AccessibilityAnnouncer>(messages_)
                     : std::make_unique<AccessibilityAnnouncer>(messages_, *services_.speech);
    // The driver opens its synthesizer in the background: the window never
    // waits for the SoundFont.
    playback_ = std::make_unique<PlaybackSession>(this, services_.playback_clock);
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { _on_playback_ready_timer(); },
        playback_->ready_timer.GetId());
    CreateStatusBar(1);
    SetStatusText(wx_text(context_.t("ready")));
    _bind_handlers();
    _register_commands();
    _build_menu();
    documents_.start_backups();
    _render_score();
    _update_title();
    Centre();
    CallAfter(&MainFrame::_startup_announcement);
}

MainFrame::~MainFrame() {
    scripts_.wait();
    // Stopped before anything else goes: its worker reports to this window.
    print_.leave();
    _unregister();
}

void MainFrame::_unregister() {
    std::erase(registry(), this);
}

void MainFrame::_build_controls() {
    panel_ = new wxPanel(this);  // owned by the frame, like every control below
    layout_ = new wxBoxSizer(wxVERTICAL);
    console_label_ = new wxStaticText(panel_, wxID_ANY, wxString());
    console_ = new wxTextCtrl(panel_, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                              wxTE_MULTILINE | wxTE_RICH2);
    // The print view's controls and page take their places here when the
    // print view exists; both start hidden.
    print_controls_ = new wxTextCtrl(panel_, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                     wxTE_READONLY);
    print_controls_->Hide();
    message_label_ = new wxStaticText(panel_, wxID_ANY, wxString());
    messages_ = new wxTextCtrl(panel_, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                               wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2);
    suppress_native_popup(console_);
    suppress_native_popup(messages_);

    layout_->Add(console_label_, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    layout_->Add(console_, 3, wxEXPAND | wxALL, 10);
    layout_->Add(print_controls_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    layout_->Add(message_label_, 0, wxLEFT | wxRIGHT, 10);
    layout_->Add(messages_, 1, wxEXPAND | wxALL, 10);
    panel_->SetSizer(layout_);
    _name_panes();
}

void MainFrame::_name_panes() {
    const wxString console_name = wx_text(_console_label(console_mode_));
    const wxString messages_name = wx_text(context_.t("messages"));
    console_label_->SetLabel(console_name);
    message_label_->SetLabel(messages_name);
    set_accessible_name(console_, console_name, console_name);
    set_accessible_name(messages_, messages_name, messages_name);
    layout_->Layout();
}

void MainFrame::_bind_handlers() {
    console_->Bind(wxEVT_KEY_DOWN, &MainFrame::_on_console_key_down, this);
    console_->Bind(wxEVT_KEY_UP, &MainFrame::_on_key_up, this);
    console_->Bind(wxEVT_CHAR, &MainFrame::_on_console_char, this);
    messages_->Bind(wxEVT_KEY_UP, &MainFrame::_on_key_up, this);
    console_->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
        // The window's own rewrites raise no such event: something else
        // (a paste, say) changed the console, so the next render starts over.
        rendered_notation_.reset();
        braille_view_.reset();
        if (console_mode_ == ConsoleMode::LILYPOND) {
            // The user edits the typesetting source.
            lilypond_source_ = console_->GetValue().utf8_string();
            lilypond_custom_ = true;
        }
        event.Skip();
    });
    Bind(wxEVT_CHAR_HOOK, &MainFrame::_on_char_hook, this);
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        if (event.IsShown()) {
            _focus_console();
        }
        event.Skip();
    });
    Bind(wxEVT_CLOSE_WINDOW, &MainFrame::_on_close_window, this);
    Bind(wxEVT_MENU, &MainFrame::_on_menu, this, menu_id(MenuCommand::NONE) + 1,
         menu_id(MenuCommand::COUNT) - 1);
    Bind(wxEVT_MENU, &MainFrame::_on_window_item, this, FIRST_WINDOW_ITEM_ID,
         FIRST_WINDOW_ITEM_ID + WINDOW_ITEM_COUNT - 1);
    Bind(wxEVT_MENU, &MainFrame::_on_menu, this, FIRST_ARGUMENT_ITEM_ID,
         FIRST_ARGUMENT_ITEM_ID + ARGUMENT_ITEM_COUNT - 1);
    console_->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        _announce_focus(console_mode_ == ConsoleMode::NOTATION
                            ? context_.t("console_focused")
                            : _console_label(console_mode_) + ".");
        event.Skip();
    });
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        _follow_braille_routing();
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
            held_keys_.clear();
            braille_keying_.forget_keys();
        }
        event.Skip();
    });
}

void MainFrame::_startup_announcement() {
    if (context_.settings.diagnostic_mode && !context_.document_loaded) {
        const std::string log = path_to_utf8(diagnostic_log_->path());
        announce(_inline_text("Diagnostický režim zapnut. Záznam: ", "Diagnostic mode enabled. Log: ") +
                 log);
    } else if (!context_.document_loaded) {
        // A screen reader reads the focused console, which says the same.
        announce(context_.t("no_score_loaded"), true, !announcer_->screen_reader_running());
    }
}

void MainFrame::announce(const std::string& message, bool interrupt, bool spoken) {
    SetStatusText(wx_text(message));
    // Every cursor move and edit ends here: the caret follows first, so
    // that a braille display shows the place the result speaks of.
    _place_caret();
    // In the focused message field the screen reader reads the new text
    // itself.
    if (spoken && FindFocus() == messages_ && announcer_->screen_reader_running()) {
        spoken = false;
    }
    if (spoken) {
        announcer_->announce(message, spoken_fractions(message, context_.t.language()), interrupt);
    } else {
        announcer_->show(message);
    }
    // A running script has the editor to itself.
    if (!scripts_.running()) {
        diagnostic_log_->record_announcement(*context_.editor, message);
    }
    result_since_input_ = true;
    // The first time the undo history forgets its oldest steps to stay
    // within its memory budget, the user hears so after the edit's result.
    if (context_.editor->take_history_budget_notice()) {
        announce(_inline_text("Nejstarší kroky zpět byly zapomenuty kvůli paměti.",
                         "The oldest undo steps were dropped to save memory."),
                 false);
    }
}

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

bool MainFrame::_require_document() {
    if (!context_.document_loaded) {
        announce(context_.t("no_score_loaded"));
    }
    return context_.document_loaded;
}

void MainFrame::_try(const std::function<void()>& action) {
    try {
        action();
    } catch (const EditorError& error) {
        _announce_editor_error(error);
        return;
    }
    std::optional<Event> event = context_.editor->event_to_right();
    if (!event) {
        event = context_.editor->event_to_left();
    }
    if (event) {
        _announce_event(*event, {}, true);
    } else {
        announce(_describe_context(true));
    }
}

void MainFrame::_focus_console() {
    if (console_mode_ == ConsoleMode::PRINT) {
        print_controls_->SetFocus();
    } else {
        console_->SetFocus();
    }
}

void MainFrame::_toggle_focus() {
    wxWindow* const focused = FindFocus();
    wxWindow* const page = print_.pages() != nullptr ? print_.pages()->control() : nullptr;
    const bool in_page =
        page != nullptr && focused != nullptr && (focused == page || page->IsDescendant(focused));
    if (focused == console_ || focused == print_controls_ || in_page) {
        messages_->SetFocus();
    } else {
        _focus_console();
    }
}

std::string MainFrame::_window_document_name() const {
    if (context_.document_source_path) {
        return path_to_utf8(context_.document_source_path->filename());
    }
    if (context_.document_loaded) {
        const std::string& title = context_.editor->score().title;
        const auto first = title.find_first_not_of(" \t\r\n\f\v");
        if (first == std::string::npos) {
            return _inline_text("Nová partitura", "New score");
        }
        const auto last = title.find_last_not_of(" \t\r\n\f\v");
        return title.substr(first, last - first + 1);
    }
    return _inline_text("Bez partitury", "No score");
}

void MainFrame::_update_title() {
    std::string title = context_.t("app_name") + " " + std::string(APP_VERSION) + " \u2013 " +
                        _window_document_name() + (context_.modified ? " *" : "");
    SetTitle(wx_text(title));
    title_shows_modified_ = context_.modified;
    _refresh_all_window_menus();
}

std::string MainFrame::_clef_name(std::string_view clef) const {
    struct ClefWord {
        std::string_view token, czech, english;
    };
    static constexpr ClefWord WORDS[] = {{"treble", "houslový", "treble"},
                                         {"bass", "basový", "bass"},
                                         {"alto", "altový", "alto"},
                                         {"tenor", "tenorový", "tenor"}};
    for (const ClefWord& word : WORDS) {
        if (word.token == clef) {
            return _inline_text(word.czech, word.english);
        }
    }
    return std::string(clef);
}

std::string MainFrame::_inline_text(std::string_view czech, std::string_view english) const {
    return std::string(context_.t.language() == "cs" ? czech : english);
}

DialogRunner& MainFrame::_dialog_runner() {
    return services_.dialogs ? *services_.dialogs : wx_dialog_runner();
}

bool MainFrame::_is_shortcut(std::string_view action, std::string_view shortcut) const {
    return is_shortcut_of(context_.settings.shortcuts, action, shortcut);
}

std::vector<MainFrame*> MainFrame::_live_frames() {
    std::vector<MainFrame*> frames;
    for (MainFrame* frame : registry()) {
        if (!frame->IsBeingDeleted()) {
            frames.push_back(frame);
        }
    }
    std::sort(frames.begin(), frames.end(), [](const MainFrame* a, const MainFrame* b) {
        return a->window_number() < b->window_number();
    });
    return frames;
}

void MainFrame::_append_instrument_items(wxMenu& menu, MenuCommand command) {
    // Check items rather than radio items: a radio group always marks one
    // entry, so every family would show a marked instrument.
    const int current = context_.document_loaded ? context_.editor->staff().midi_program : -1;
    for (const CategoryLabel& category : CATEGORY_LABELS) {
        auto* family = new wxMenu();  // owned by `menu`
        for (const Instrument& instrument : instruments_in_category(category.key)) {
            const int id = _argument_item(command, std::to_string(instrument.program));
            family->AppendCheckItem(id, wx_text(instrument.name(context_.t.language())));
            family->Check(id, instrument.program == current);
        }
        menu.AppendSubMenu(family, wx_text(category_label(category.key, context_.t.language())));
    }
}

PreferencesWindow MainFrame::_preferences_window() {
    PreferencesWindow window;
    // Any window may have changed the shared settings: every one shows them.
    window.show_shared_settings = [] {
        for (MainFrame* frame : _live_frames()) {
            const AppSettings& settings = frame->context_.settings;
            if (wxMenuBar* bar = frame->GetMenuBar()) {
                bar->Check(menu_id(MenuCommand::PLAY_ON_INSERT), settings.sound.play_on_insert);
                bar->Check(menu_id(MenuCommand::PLAY_ON_NAVIGATION),
                           settings.sound.play_on_navigation);
            }
            if (frame->diagnostic_item_ != nullptr) {
                frame->diagnostic_item_->Check(settings.diagnostic_mode);
            }
            if (frame->diagnostic_log_->enabled() != settings.diagnostic_mode) {
                frame->diagnostic_log_->set_enabled(settings.diagnostic_mode);
            }
        }
    };
    window.shortcuts_changed = [] {
        for (MainFrame* frame : _live_frames()) {
            frame->_build_menu();
        }
    };
    window.braille_changed = [this] { _render_score(); };
    window.print_changed = [this] {
        // A hand-edited source is dropped, and the pages shown are typeset
        // again.
        lilypond_custom_ = false;
        lilypond_source_.clear();
        if (console_mode_ == ConsoleMode::PRINT) {
            _render_print_preview();
        } else {
            _render_score();
        }
    };
    window.language_changed = [this] {
        object_announcer_ = std::make_unique<ObjectAnnouncer>(context_.t.language(),
                                                              &context_.settings.announcements);
        _name_panes();
        _render_score();
        print_.refresh_field();
        _build_menu();
        _update_title();
    };
    window.make_driver = [this] {
        return services_.midi_preview
                   ? services_.midi_preview()
                   : std::make_unique<MidiPreview>(preview_options(context_.settings.sound));
    };
    window.use_driver = [this](std::unique_ptr<MidiPreview> driver) {
        _reset_playback();
        sound_.replace(std::move(driver));
    };
    window.make_timer = [] { return make_toolkit_timer(); };
    window.diagnostic_log = [this]() -> DiagnosticLog& { return *diagnostic_log_; };
    window.open_file = [this](const std::filesystem::path& path) {
        return services_.open_file ? services_.open_file(path)
                                   : wxLaunchDefaultApplication(wx_text(path_to_utf8(path)));
    };
    window.post = [this](std::function<void()> work) { CallAfter(std::move(work)); };
    return with_preference_dialogs(std::move(window), _dialog_host(), context_.settings);
}

DocumentsWindow MainFrame::_documents_window() {
    DocumentsWindow window;
    window.target = [this]() -> DocumentsController& {
        if (!context_.document_loaded) {
            return documents_;
        }
        auto* frame = new MainFrame(context_.settings, context_.settings_path,
                                    services_);  // owned by wxWidgets
        frame->Show();
        frame->Raise();
        _refresh_all_window_menus();
        return frame->documents_;
    };
    window.leaving_document = [this] { _reset_playback(); };
    const auto forget_document = [this] {
        input_.forget_keypad();
        braille_focus_event_id_.reset();
        last_event_place_.reset();
        _forget_document_views();
    };
    window.document_replaced = [this, forget_document] {
        object_announcer_ = std::make_unique<ObjectAnnouncer>(context_.t.language(),
                                                              &context_.settings.announcements);
        _sync_check_marks();
        _update_document_menu_state();
        forget_document();
        _render_score();
        _update_title();
    };
    window.document_closed = [this] {
        console_mode_ = ConsoleMode::NOTATION;
        _forget_document_views();
        input_.forget_keypad();
        braille_focus_event_id_.reset();
        _sync_check_marks();
        _update_document_menu_state();
        _render_score();
        _update_title();
    };
    window.check_marks = [this] { _sync_check_marks(); };
    window.update_title = [this] { _update_title(); };
    window.document_name = [this] { return _window_document_name(); };
    window.event_name = [this](const Event& event) { return _event_name(event); };
    window.describe_context = [this] { return _describe_context(true); };
    window.new_score_wizard = [this]() -> std::optional<Score> {
        DialogRunner& runner = _dialog_runner();
        NewScoreDialog dialog(this, context_.t.language(), &runner, services_.speech);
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
    window.backups_directory = user_data_directory() / "backups";
    return window;
}

void MainFrame::offer_backups(const std::vector<std::filesystem::path>& documents) {
    CallAfter([this, documents] {
        documents_.offer_backups(backups_to_offer(user_data_directory() / "backups", documents));
    });
}

void MainFrame::_show_error(const std::string& text) {
    prompts_->show_error(this, text, context_.t("app_name"));
}

void MainFrame::_on_close_window(wxCloseEvent& event) {
    scripts_.wait();  // stopped: the score is as it was before the script
    if (event.CanVeto() && !documents_.confirm_discard()) {
        event.Veto();
        return;
    }
    documents_.stop_backups();
    sound_.driver().close();
    _unregister();
    // A window being destroyed is no longer among the live windows; the
    // others renumber their Window menus once this close has been handled.
    Destroy();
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
    if (window_menu_ == nullptr || IsBeingDeleted()) {
        return;
    }
    while (window_menu_->GetMenuItemCount() > 0) {
        window_menu_->Destroy(window_menu_->FindItemByPosition(0));
    }
    for (const MenuNode& node : WINDOW_CYCLE_ITEMS) {
        const std::string label = context_.t(node.key);
        menu_labels_[menu_id(node.command)] = label;
        wxMenuItem* item = window_menu_->Append(menu_id(node.command), wx_text(label));
        // GTK cannot show Ctrl+Tab in a label and drops it; the accelerator
        // table still has it, and the screen reader learns it from here.
        if (!item->GetItemLabel().Contains('\t')) {
            set_menu_item_description(item, wx_text(label.substr(label.find('\t') + 1)));
        }
    }
    window_menu_->AppendSeparator();
    const std::vector<MainFrame*> frames = _live_frames();
    for (std::size_t position = 0; position < frames.size(); ++position) {
        const int id = FIRST_WINDOW_ITEM_ID + static_cast<int>(position);
        if (static_cast<int>(position) >= WINDOW_ITEM_COUNT) {
            break;
        }
        const std::string label =
            window_entry_label(position, frames[position]->_window_document_name());
        menu_labels_[id] = label;
        window_menu_->AppendRadioItem(id, wx_text(label));
        if (frames[position] == this) {
            window_menu_->Check(id, true);
        }
    }
    _install_menu_accelerators();
}

void MainFrame::_on_window_item(wxCommandEvent& event) {
    const auto position = static_cast<std::size_t>(event.GetId() - FIRST_WINDOW_ITEM_ID);
    const std::vector<MainFrame*> frames = _live_frames();
    if (position < frames.size()) {
        _activate_window(frames[position]);
    }
    // Choosing an entry moved wxWidgets' radio mark, which belongs to this
    // window's own entry; the menu is rebuilt once the choice is handled.
    CallAfter(&MainFrame::_refresh_window_menu);
}

void MainFrame::_activate_window(MainFrame* window) {
    if (window->IsIconized()) {
        window->Iconize(false);
    }
    window->Show();
    window->Raise();
    window->_focus_console();
}

void MainFrame::_cycle_window(int amount) {
    const std::vector<MainFrame*> frames = _live_frames();
    if (frames.size() < 2) {
        return;
    }
    const auto own = std::find(frames.begin(), frames.end(), this);
    const std::size_t position =
        own == frames.end() ? 0 : static_cast<std::size_t>(own - frames.begin());
    _activate_window(frames[cycled_position(position, frames.size(), amount)]);
}

}  // namespace brevino
