/*
 * Checks that accessible names reach GTK's accessibility tree and that announcements go both to a
 * read-only text field and to speech. The fixture shows a real frame with that field, so the tests
 * need a display. RecordingSpeech stands in for the speech output and keeps what it was given.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "accessibility/accessibility_announcer.h"
#include "accessibility/speech_output.h"
#include "gui_test_support.h"
#include "ui/accessible_name.h"

namespace brevino {
namespace {

struct RecordingSpeech : SpeechOutput {
    bool accepts = true;
    std::vector<std::pair<std::string, bool>> spoken;
    bool speak(std::string_view text, bool interrupt) override {
        // The text is recorded before the answer is given, so refused texts are listed too.
        spoken.emplace_back(std::string(text), interrupt);
        return accepts;
    }
};

class AccessibilityTest : public ::testing::Test {
  protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "Test");  // destroyed in TearDown
        field = new wxTextCtrl(frame, wxID_ANY, "Ready", wxDefaultPosition, wxDefaultSize,
                               wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2);
        frame->Show();
        testing::pump_events();
    }
    void TearDown() override {
        frame->Destroy();
        // wxWidgets deletes a destroyed frame only when events are next processed, so the loop has
        // to run here.
        testing::pump_events(50);
    }

    std::string accessible_name(wxWindow* window) {
        const char* name =
            atk_object_get_name(gtk_widget_get_accessible(window->GetConnectWidget()));
        // ATK returns null for a widget without a name, which a std::string cannot be built from.
        return name == nullptr ? "" : name;
    }

    wxFrame* frame = nullptr;
    wxTextCtrl* field = nullptr;
};

TEST_F(AccessibilityTest, NamesReachTheAccessibilityTree) {
    set_accessible_name(field, wxString::FromUTF8("Zprávy"), "Messages field");
    EXPECT_EQ(accessible_name(field), "Zprávy");
    AtkObject* outer = gtk_widget_get_accessible(static_cast<GtkWidget*>(field->GetHandle()));
    EXPECT_STREQ(atk_object_get_description(outer), "Messages field");
}

TEST_F(AccessibilityTest, AnnounceRewritesTheFieldAndSpeaksEveryTime) {
    RecordingSpeech speech;
    AccessibilityAnnouncer announcer(field, speech);
    bool changed_event = false;
    field->Bind(wxEVT_TEXT, [&](wxCommandEvent&) { changed_event = true; });

    announcer.announce("C, čtvrťová");
    announcer.announce("C, čtvrťová");
    EXPECT_EQ(field->GetValue().utf8_string(), "C, čtvrťová");
    EXPECT_EQ(field->GetInsertionPoint(), 0);
    // Rewriting the field must not raise a text event, which handlers would take for an edit.
    EXPECT_FALSE(changed_event);
    // The same text announced twice must be spoken twice; the second flag checked below asks to
    // interrupt earlier speech.
    ASSERT_EQ(speech.spoken.size(), 2u);
    EXPECT_TRUE(speech.spoken[1].second);

    // Speech that does not take the text still leaves it in the field.
    speech.accepts = false;
    announcer.announce("D");
    EXPECT_EQ(field->GetValue(), "D");
}

}  // namespace
}  // namespace brevino
