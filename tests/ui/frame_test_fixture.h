// The fixture of the window tests: a window over test settings in a
// temporary directory, with speech, the synthesizer and the user's answers
// to dialogs replaced, and key presses delivered the way wxWidgets does.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "accessibility/speech_output.h"
#include "gui_test_support.h"
#include "playback/midi_preview.h"
#include "scripted_dialogs.h"
#include "ui/document_prompts.h"
#include "ui/main_frame.h"

namespace brevino {

// Answers the dialogs from queues filled by the test and records what was
// asked. An unexpected dialog fails the test instead of blocking it.
struct ScriptedPrompts : DocumentPrompts {
    std::deque<std::optional<std::filesystem::path>> open_answers;
    std::deque<std::optional<SaveChoice>> save_answers;
    std::deque<bool> yes_no_answers;
    std::deque<SaveChangesAnswer> save_changes_answers;
    std::deque<std::optional<int>> choice_answers;
    std::deque<std::optional<std::string>> text_answers;
    std::deque<std::optional<std::vector<int>>> multiple_choice_answers;
    std::deque<std::optional<std::filesystem::path>> directory_answers;
    std::vector<std::string> titles;
    std::vector<std::string> wildcards;
    std::vector<std::string> questions;
    std::vector<std::string> errors;
    // Caption, prompt and entries of each single-choice list shown.
    std::vector<std::vector<std::string>> choices;
    // Caption, prompt and first value of each text entry shown.
    std::vector<std::vector<std::string>> text_entries;
    // Entries and first marks of each multiple-choice list shown.
    std::vector<std::pair<std::vector<std::string>, std::vector<int>>> multiple_choices;

    std::optional<std::filesystem::path> open_path(wxWindow*, const std::string& title,
                                                   const std::string& wildcard) override {
        titles.push_back(title);
        wildcards.push_back(wildcard);
        if (open_answers.empty()) {
            ADD_FAILURE() << "unexpected open dialog";
            return std::nullopt;
        }
        auto answer = open_answers.front();
        open_answers.pop_front();
        return answer;
    }
    std::optional<SaveChoice> save_path(wxWindow*, const std::string& title,
                                        const std::string& wildcard) override {
        titles.push_back(title);
        wildcards.push_back(wildcard);
        if (save_answers.empty()) {
            ADD_FAILURE() << "unexpected save dialog";
            return std::nullopt;
        }
        auto answer = save_answers.front();
        save_answers.pop_front();
        return answer;
    }
    bool ask_yes_no(wxWindow*, const std::string& question, const std::string&) override {
        questions.push_back(question);
        if (yes_no_answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << question;
            return false;
        }
        const bool answer = yes_no_answers.front();
        yes_no_answers.pop_front();
        return answer;
    }
    SaveChangesAnswer ask_save_changes(wxWindow*, const std::string& question,
                                       const std::string&) override {
        questions.push_back(question);
        if (save_changes_answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << question;
            return SaveChangesAnswer::cancel;
        }
        const SaveChangesAnswer answer = save_changes_answers.front();
        save_changes_answers.pop_front();
        return answer;
    }
    void show_error(wxWindow*, const std::string& text, const std::string&) override {
        errors.push_back(text);
    }
    std::optional<int> choose_one(wxWindow*, const std::string& caption, const std::string& prompt,
                                  const std::vector<std::string>& entries) override {
        std::vector<std::string> shown{caption, prompt};
        shown.insert(shown.end(), entries.begin(), entries.end());
        choices.push_back(std::move(shown));
        if (choice_answers.empty()) {
            ADD_FAILURE() << "unexpected choice: " << prompt;
            return std::nullopt;
        }
        const std::optional<int> answer = choice_answers.front();
        choice_answers.pop_front();
        return answer;
    }
    std::optional<std::string> ask_text(wxWindow*, const std::string& caption,
                                        const std::string& prompt,
                                        const std::string& value) override {
        text_entries.push_back({caption, prompt, value});
        if (text_answers.empty()) {
            ADD_FAILURE() << "unexpected text entry: " << prompt;
            return std::nullopt;
        }
        std::optional<std::string> answer = text_answers.front();
        text_answers.pop_front();
        return answer;
    }
    std::optional<std::vector<int>> choose_many(wxWindow*, const std::string&,
                                                const std::string& prompt,
                                                const std::vector<std::string>& entries,
                                                const std::vector<int>& selected) override {
        multiple_choices.emplace_back(entries, selected);
        if (multiple_choice_answers.empty()) {
            ADD_FAILURE() << "unexpected multiple choice: " << prompt;
            return std::nullopt;
        }
        std::optional<std::vector<int>> answer = multiple_choice_answers.front();
        multiple_choice_answers.pop_front();
        return answer;
    }
    std::optional<std::filesystem::path> choose_directory(wxWindow*,
                                                          const std::string& title) override {
        titles.push_back(title);
        if (directory_answers.empty()) {
            ADD_FAILURE() << "unexpected folder dialog: " << title;
            return std::nullopt;
        }
        auto answer = directory_answers.front();
        directory_answers.pop_front();
        return answer;
    }
};

// Records what was spoken, in order, and whether each cut off the speech
// before it.
struct SilentSpeech : SpeechOutput {
    std::vector<std::string> spoken;
    std::vector<bool> interrupted;
    int stops = 0;
    // Whether the window is told that a screen reader runs.
    bool screen_reader = false;
    bool speak(std::string_view text, bool interrupt) override {
        spoken.emplace_back(text);
        interrupted.push_back(interrupt);
        return true;
    }
    void stop() override { ++stops; }
    bool screen_reader_running() const override { return screen_reader; }
};

// A synthesizer that only notes which keys were struck (from the driver's
// worker thread).
struct KeysStruck {
    std::mutex mutex;
    std::vector<int> keys;
    std::vector<int> taken() {
        const std::lock_guard lock(mutex);
        return keys;
    }
};

struct RecordingSynth : SynthBackend {
    explicit RecordingSynth(KeysStruck& struck) : struck(struck) {}
    void program_select(int, int) override {}
    void control_change(int, int, int) override {}
    void note_on(int, int key, int) override {
        const std::lock_guard lock(struck.mutex);
        struck.keys.push_back(key);
    }
    void note_off(int, int) override {}
    void all_notes_off(int) override {}
    std::string audio_driver() const override { return "recorder"; }
    KeysStruck& struck;
};

struct KeyPress {
    int code = 0;
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    int raw = 0;
    wxChar unicode = 0;
    // The toolkit's auto-repeat flag, which wxGTK 3.2.2 may set on any press.
    bool repeat = false;
    // The hardware key code (X key code): 10 to 19 for the digit row.
    unsigned hardware = 0;
};

inline wxKeyEvent key_event(wxEventType type, const KeyPress& key, wxWindow* target) {
    wxKeyEvent event(type);
    event.m_keyCode = key.code;
    event.m_controlDown = key.ctrl;
    event.m_altDown = key.alt;
    event.m_shiftDown = key.shift;
    event.m_rawCode = static_cast<wxUint32>(key.raw);
    event.m_uniChar =
        key.unicode != 0 ? key.unicode : (key.code >= 32 && key.code < 127 ? key.code : 0);
    event.m_isRepeat = key.repeat;
    event.m_rawFlags = key.hardware;
    event.SetEventObject(target);
    return event;
}

class MainFrameTest : public ::testing::Test {
  public:
    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();

  protected:
    void SetUp() override {
        directory = std::filesystem::temp_directory_path() /
                    ("brevino-window-" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory);
        // Backups of untitled scores go under the user data directory.
        ::setenv("APPDATA", directory.c_str(), 1);
    }
    void TearDown() override {
        for (MainFrame* frame : MainFrame::_live_frames()) {
            frame->Destroy();
        }
        testing::pump_events(50);
        std::filesystem::remove_all(directory);
    }

    MainFrame* open(std::string language = "en") {
        settings.language = std::move(language);
        MainFrameServices services{
            .speech = &speech,
            .midi_preview =
                [this] {
                    SynthOpener opener = synth_opener;
                    if (!opener) {
                        opener = [this] { return std::make_unique<RecordingSynth>(struck); };
                    }
                    return std::make_unique<MidiPreview>(std::move(opener), "recorder.sf2");
                },
            .prompts = prompts,
            .dialogs = dialogs,
            .playback_clock = playback_clock,
            .print_page = print_page,
            .print_pages = print_pages,
            .open_file =
                [this](const std::filesystem::path& path) {
                    opened_files.push_back(path);
                    return true;
                }};
        frame = new MainFrame(settings, directory / "settings.json", std::move(services));
        frame->Show();
        frame->Raise();
        testing::pump_events(200);
        return frame;
    }

    // A key pressed and released the way wxWidgets delivers it: the
    // window's key hook first, then (when passed on) the accelerator table
    // and the console's key-down handler; the release goes to the console.
    void press(const KeyPress& key, MainFrame* target = nullptr) {
        key_down(key, target);
        release(key, target);
    }
    // A key held down through `repeats` auto-repeats, then released.
    void hold(const KeyPress& key, int repeats) {
        key_down(key);
        KeyPress repeat = key;
        repeat.repeat = true;
        for (int i = 0; i < repeats; ++i) {
            key_down(repeat);
        }
        release(key);
    }
    void key_down(const KeyPress& key, MainFrame* target = nullptr) {
        MainFrame* const frame = target != nullptr ? target : this->frame;
        wxKeyEvent hook = key_event(wxEVT_CHAR_HOOK, key, frame->console());
        if (frame->GetEventHandler()->ProcessEvent(hook)) {
            return;
        }
        // Then the accelerator table, built from the menu bar.
        const int command = frame->GetAcceleratorTable()->GetCommand(hook);
        if (command != -1) {
            wxCommandEvent menu(wxEVT_MENU, command);
            frame->GetEventHandler()->ProcessEvent(menu);
            return;
        }
        wxKeyEvent down = key_event(wxEVT_KEY_DOWN, key, frame->console());
        frame->console()->GetEventHandler()->ProcessEvent(down);
    }
    void release(const KeyPress& key, MainFrame* target = nullptr) {
        MainFrame* const frame = target != nullptr ? target : this->frame;
        if (frame->IsBeingDeleted()) {
            return;
        }
        wxKeyEvent up = key_event(wxEVT_KEY_UP, key, frame->console());
        frame->console()->GetEventHandler()->ProcessEvent(up);
    }
    void new_score() {
        press({.code = 'N', .ctrl = true});
        testing::pump_events(50);
    }

    std::string message() const { return frame->messages()->GetValue().utf8_string(); }
    std::string console_text() const { return frame->console()->GetValue().utf8_string(); }
    std::string status() const { return frame->GetStatusBar()->GetStatusText().utf8_string(); }
    std::string title() const { return frame->GetTitle().utf8_string(); }
    const Note& last_note() const { return frame->editor().event_to_left()->note(); }

    std::filesystem::path directory;
    AppSettings settings;
    SilentSpeech speech;
    KeysStruck struck;
    // Opens each window's synthesizer; a recorder of struck keys when empty.
    SynthOpener synth_opener;
    // Times the double presses of the playback keys; the system's when empty.
    PlaybackShortcutMemory::Now playback_clock;
    // Opens the system print dialog; the pages control's own when empty.
    std::function<void(PrintPages&)> print_page;
    // Makes the print view's pages control; this build's kind when empty.
    std::function<std::unique_ptr<PrintPages>(wxWindow*, wxWindow*, PrintPagesEvents)>
        print_pages;
    // The files the windows asked the desktop to open.
    std::vector<std::filesystem::path> opened_files;
    MainFrame* frame = nullptr;
};

}  // namespace brevino
