// A one-line text entry under a prompt, for the texts the window asks for
// (a chord symbol, a free text, a lyric syllable).
#pragma once

#include <string>
#include <string_view>

#include "ui/dialogs/accessible_dialog.h"

class wxTextCtrl;

namespace brevino {

class TextEntryDialog : public AccessibleDialog {
  public:
    // `caption` is the title, `prompt` the label of the field, which is
    // named after it; both already in `language`. The field starts with
    // `value`, all of it selected, so typing replaces it.
    TextEntryDialog(wxWindow* parent, std::string_view caption, std::string_view prompt,
                    const std::string& language, std::string_view value = {});

    // The text as typed.
    std::string value() const;

    wxTextCtrl* field() const { return field_; }

  private:
    wxTextCtrl* field_ = nullptr;
};

}  // namespace brevino
