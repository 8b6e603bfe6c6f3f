// Delivers an announcement to the user twice at once: as the value of a
// visible read-only message field (the reviewable record of the last
// announcement) and as speech through the screen reader.
#pragma once

#include <string>
#include <string_view>

class wxTextCtrl;

namespace brevino {

class SpeechOutput;

class AccessibilityAnnouncer {
  public:
    // `message_control` must outlive the announcer; `speech` defaults to the
    // platform's speech channel.
    explicit AccessibilityAnnouncer(wxTextCtrl* message_control);
    AccessibilityAnnouncer(wxTextCtrl* message_control, SpeechOutput& speech);

    // Replaces the field's value (without a text-changed notification, caret
    // at 0) and speaks the message. When speech does not take it, Windows
    // gets the value-changed event so any screen reader reads the field.
    void announce(std::string_view message, bool interrupt = true);
    // The same, speaking `spoken`: the words for what the field writes as
    // figures.
    void announce(std::string_view message, std::string_view spoken, bool interrupt);
    // Puts the message in the field only, for what the user hears anyway.
    void show(std::string_view message);

    // Speaks `message` without touching the field, for what is no result:
    // the field keeps the last announcement for the user to re-read. Nothing
    // else happens when speech does not take it, since a screen reader
    // reads a focus change of its own accord.
    void speak(std::string_view message, bool interrupt);

    // Cuts off the program's speech.
    void stop();

    // Whether a screen reader reads focus changes by itself.
    bool screen_reader_running() const;

  private:
    wxTextCtrl* message_control_;
    SpeechOutput& speech_;
};

}  // namespace brevino
