// Construction, controls and layout, the title, the announcement path, focus
// handling and the registry of open windows.
#include "ui/main_frame.h"

#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/webview.h>

#include <algorithm>
#include <random>

#include "accessibility/accessibility_announcer.h"
#include "accessibility/speech_output.h"
#include "core/announcer/object_announcer.h"
#include "core/announcer/spoken_fractions.h"
#include "core/diagnostics/diagnostic_log.h"
#include "core/files/utf8_path.h"
#include "core/settings/user_data_directory.h"
#include "playback/midi_preview.h"
#include "playback/settings_options.h"
#include "scripting/script_runner.h"
#include "ui/accessible_name.h"
#include "ui/background_export.h"
#include "ui/background_typesetter.h"
#include "ui/native_popup.h"
#include "ui/playback_session.h"

namespace brevino {
namespace {

// Open windows in creation order; a window removes itself when destroyed.
std::vector<MainFrame*>& registry() {
    static std::vector<MainFrame*> frames;
    return frames;
}

int next_window_number = 1;

// A crash loses at most this much work.
constexpr int BACKUP_INTERVAL_MS = 60'000;

std::string new_backup_id() {
    std::random_device device;
    std::mt19937_64 generator(device());
    const std::string digits = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 10; ++i) {
        id += digits[generator() % 16];
    }
    return id;
}

wxString wx_text(std::string_view text) {
    return wxString::FromUTF8(text.data(), text.size());
}

}  // namespace

MainFrame::MainFrame(AppSettings& settings, std::filesystem::path settings_path,
                     MainFrameServices services)
    : wxFrame(nullptr, wxID_ANY, wxString(), wxDefaultPosition, wxSize(960, 700)),
      settings_(settings),
      settings_path_(std::move(settings_path)),
      services_(std::move(services)),
      t_(settings.language),
      window_number_(next_window_number++),
      editor_(std::make_unique<Editor>()),
      backup_id_(new_backup_id()),
      prompts_(services_.prompts ? services_.prompts
                                 : std::make_shared<WxDocumentPrompts>(settings_.language)) {
    SetTitle(wx_text(t_("app_name") + " " + std::string(APP_VERSION)));
    registry().push_back(this);
    object_announcer_ = std::make_unique<ObjectAnnouncer>(t_.language(), &settings_.announcements);
    // Created enabled, the log makes its file at once.
    diagnostic_log_ = std::make_unique<DiagnosticLog>(
        settings_path_.parent_path() / DiagnosticLog::FILE_NAME, settings_.diagnostic_mode);
    script_runner_ = std::make_unique<ScriptRunner>(user_data_directory() / "scripts");
    typesetter_ = std::make_unique<BackgroundTypesetter>(this);
    _build_controls();
    announcer_ = services_.speech == nullptr
                     ? std::make_unique<AccessibilityAnnouncer>(messages_)
                     : std::make_unique<AccessibilityAnnouncer>(messages_, *services_.speech);
    // The driver opens its synthesizer in the background: the window never
    // waits for the SoundFont.
    midi_preview_ = services_.midi_preview
                        ? services_.midi_preview()
                        : std::make_unique<MidiPreview>(preview_options(settings_.sound));
    playback_ = std::make_unique<PlaybackSession>(this, services_.playback_clock);
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { _on_playback_ready_timer(); },
        playback_->ready_timer.GetId());
    CreateStatusBar(1);
    SetStatusText(wx_text(t_("ready")));
    _bind_handlers();
    _build_menu();
    backup_timer_ = std::make_unique<wxTimer>(this);
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { _on_backup_timer(); }, backup_timer_->GetId());
    backup_timer_->Start(BACKUP_INTERVAL_MS);
    _render_score();
    _update_title();
    Centre();
    CallAfter(&MainFrame::_startup_announcement);
}

MainFrame::~MainFrame() {
    _wait_for_script();
    // Stopped before anything else goes: its worker reports to this window.
    typesetter_.reset();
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
    const wxString messages_name = wx_text(t_("messages"));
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
        if (console_mode_ == "lilypond") {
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
        _announce_focus(console_mode_ == "notation" ? t_("console_focused")
                                                    : _console_label(console_mode_) + ".");
        event.Skip();
    });
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        _follow_braille_routing();
        event.Skip();
    });
    messages_->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        _announce_focus(t_("messages_focused"));
        event.Skip();
    });
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
        if (!event.GetActive()) {
            // Whatever the user comes back to is news again, and keys held
            // when the window lost the keyboard are released elsewhere.
            result_since_input_ = false;
            held_keys_.clear();
            _forget_braille_keys();
        }
        event.Skip();
    });
}

void MainFrame::_startup_announcement() {
    if (settings_.diagnostic_mode) {
        const std::string log = path_to_utf8(diagnostic_log_->path());
        announce(
            _inline_text("Diagnostický režim zapnut. Záznam: ", "Diagnostic mode enabled. Log: ") +
            log);
    } else if (!document_loaded_) {
        // A screen reader reads the focused console, which says the same.
        announce(t_("no_score_loaded"), true, !announcer_->screen_reader_running());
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
        announcer_->announce(message, spoken_fractions(message, t_.language()), interrupt);
    } else {
        announcer_->show(message);
    }
    // A running script has the editor to itself.
    if (!script_running_) {
        diagnostic_log_->record_announcement(*editor_, message);
    }
    result_since_input_ = true;
    // The first time the undo history forgets its oldest steps to stay
    // within its memory budget, the user hears so after the edit's result.
    if (editor_->take_history_budget_notice()) {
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
    if (!script_running_) {
        diagnostic_log_->record_announcement(*editor_, text);
    }
}

bool MainFrame::_require_document() {
    if (!document_loaded_) {
        announce(t_("no_score_loaded"));
    }
    return document_loaded_;
}

void MainFrame::_try(const std::function<void()>& action) {
    try {
        action();
    } catch (const EditorError& error) {
        _announce_editor_error(error);
        return;
    }
    std::optional<Event> event = editor_->event_to_right();
    if (!event) {
        event = editor_->event_to_left();
    }
    if (event) {
        _announce_event(*event, {}, true);
    } else {
        announce(_describe_context(true));
    }
}

void MainFrame::_focus_console() {
    if (console_mode_ == "print") {
        print_controls_->SetFocus();
    } else {
        console_->SetFocus();
    }
}

void MainFrame::_toggle_focus() {
    wxWindow* const focused = FindFocus();
    const bool in_page = print_preview_ != nullptr && focused != nullptr &&
                         (focused == print_preview_ || print_preview_->IsDescendant(focused));
    if (focused == console_ || focused == print_controls_ || in_page) {
        messages_->SetFocus();
    } else {
        _focus_console();
    }
}

std::string MainFrame::_window_document_name() const {
    if (document_source_path_) {
        return path_to_utf8(document_source_path_->filename());
    }
    if (document_loaded_) {
        const std::string& title = editor_->score().title;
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
    std::string title = t_("app_name") + " " + std::string(APP_VERSION) + " \u2013 " +
                        _window_document_name() + (modified_ ? " *" : "");
    SetTitle(wx_text(title));
    title_shows_modified_ = modified_;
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
    return std::string(t_.language() == "cs" ? czech : english);
}

bool MainFrame::_is_shortcut(std::string_view action, std::string_view shortcut) const {
    return is_shortcut_of(settings_.shortcuts, action, shortcut);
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

}  // namespace brevino
