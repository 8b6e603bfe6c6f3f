/*
 * Passes each ConsoleText call on to a wxTextCtrl, converting between UTF-8 strings and wxString.
 * The calls that change content or style hold a QuietTextChange until they return; reading the
 * text and moving the insertion point go straight through.
 */
#include "ui/wx_console_text.h"

#include <wx/textctrl.h>

#include "ui/quiet_text_change.h"

namespace brevino {

std::string WxConsoleText::value() const {
    return control_->GetValue().utf8_string();
}

void WxConsoleText::set_value(const std::string& text) {
    const QuietTextChange quiet(control_);
    control_->ChangeValue(wxString::FromUTF8(text));
}

// `from` and `to` are positions in the control, not byte offsets into the UTF-8 text that value
// returns.
void WxConsoleText::replace(long from, long to, const std::string& text) {
    const QuietTextChange quiet(control_);
    // The console's value changes without a text-changed event, as with
    // ChangeValue.
    wxEventBlocker blocker(control_, wxEVT_TEXT);
    control_->Replace(from, to, wxString::FromUTF8(text));
}

void WxConsoleText::highlight(long from, long to) {
    const QuietTextChange quiet(control_);
    // The range is marked by a text style rather than a selection, so it stays coloured until the
    // text or its style changes.
    control_->SetStyle(from, to, wxTextAttr(*wxWHITE, wxColour(0, 90, 180)));
}

long WxConsoleText::insertion_point() const {
    return control_->GetInsertionPoint();
}

void WxConsoleText::set_insertion_point(long position) {
    control_->SetInsertionPoint(position);
}

void WxConsoleText::set_insertion_point_end() {
    control_->SetInsertionPointEnd();
}

}  // namespace brevino
