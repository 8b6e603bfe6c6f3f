// Changes a multi-line text control's text without telling screen readers
// about the text that came and went.
//
// A screen reader speaks text inserted into the focused field: when the
// window rewrites its whole console (a new score, a changed highlight) that
// would be the whole score read aloud. While a `QuietTextChange` lives, the
// control's accessible object hears nothing of the change; the caret placed
// after it tells the screen reader, and a braille display, where to read.
#pragma once

class wxTextCtrl;

namespace brevino {

class QuietTextChange {
  public:
    explicit QuietTextChange(wxTextCtrl* control);
    ~QuietTextChange();
    QuietTextChange(const QuietTextChange&) = delete;
    QuietTextChange& operator=(const QuietTextChange&) = delete;

  private:
    void* buffer_ = nullptr;      // the GTK text buffer
    void* accessible_ = nullptr;  // its text view's accessible object
};

}  // namespace brevino
