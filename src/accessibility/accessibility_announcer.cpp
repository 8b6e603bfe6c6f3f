/*
 * Puts an announcement in the message field, then offers it to speech. If speech declines, Windows
 * gets an event pointing at the field; elsewhere the text in the field is all that remains.
 */
#include "accessibility/accessibility_announcer.h"

#include <wx/textctrl.h>

#include "accessibility/speech_output.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace brevino {

AccessibilityAnnouncer::AccessibilityAnnouncer(wxTextCtrl* message_control)
    : AccessibilityAnnouncer(message_control, platform_speech()) {}

// Speech is held by reference, so it must outlive the announcer as the control must.
AccessibilityAnnouncer::AccessibilityAnnouncer(wxTextCtrl* message_control, SpeechOutput& speech)
    : message_control_(message_control), speech_(speech) {}

void AccessibilityAnnouncer::announce(std::string_view message, bool interrupt) {
    announce(message, message, interrupt);
}

void AccessibilityAnnouncer::show(std::string_view message) {
    // The size is passed because a string_view need not be null-terminated; invalid UTF-8 converts
    // to an empty string and blanks the field.
    message_control_->ChangeValue(wxString::FromUTF8(message.data(), message.size()));
    message_control_->SetInsertionPoint(0);
}

void AccessibilityAnnouncer::announce(std::string_view message, std::string_view spoken,
                                      bool interrupt) {
    // Must come before the event below, which sends screen readers to the field's current value.
    show(message);
    if (speech_.speak(spoken, interrupt)) {
        return;
    }
#ifdef _WIN32
    // EVENT_OBJECT_VALUECHANGE (0x800E), OBJID_CLIENT (-4), CHILDID_SELF (0).
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, static_cast<HWND>(message_control_->GetHandle()),
                   OBJID_CLIENT, CHILDID_SELF);
#endif
}

void AccessibilityAnnouncer::speak(std::string_view message, bool interrupt) {
    speech_.speak(message, interrupt);
}

void AccessibilityAnnouncer::stop() {
    speech_.stop();
}

bool AccessibilityAnnouncer::screen_reader_running() const {
    return speech_.screen_reader_running();
}

}  // namespace brevino
