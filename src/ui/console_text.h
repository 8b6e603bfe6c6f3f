// The console's text as the views write and read it: its value, a stretch
// of it replaced, highlighted ranges and the caret, positions counted in
// characters (code points). Every write is quiet: no text-changed event
// follows, and a screen reader is not handed the text that came and went
// (the caret placed afterwards tells it where to read). The window's text
// control implements it; tests use a plain text stand-in.
#pragma once

#include <string>

namespace brevino {

class ConsoleText {
  public:
    virtual ~ConsoleText() = default;

    virtual std::string value() const = 0;
    // Replaces the whole text; earlier highlights go with it.
    virtual void set_value(const std::string& text) = 0;
    // Replaces the characters from `from` up to `to` with `text`.
    virtual void replace(long from, long to, const std::string& text) = 0;
    // Shows the characters from `from` up to `to` as selected music.
    virtual void highlight(long from, long to) = 0;
    virtual long insertion_point() const = 0;
    virtual void set_insertion_point(long position) = 0;
    virtual void set_insertion_point_end() = 0;
};

}  // namespace brevino
