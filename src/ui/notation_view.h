// The console's notation view: the score as text, one header line per staff
// and voice followed by one line per measure, with the places of the
// selected events for highlighting.
//
// Nothing here touches the window toolkit, so the text can be built and
// tested (and timed) on its own.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/editor/cursor.h"
#include "core/editor/input_state.h"
#include "core/model/events.h"
#include "core/model/score.h"

namespace brevino {

class Translator;

// A stretch of the view's text in characters (code points), not bytes: the
// unit text controls count in.
struct TextRange {
    std::size_t start = 0;
    std::size_t end = 0;

    friend bool operator==(const TextRange&, const TextRange&) = default;
};

struct NotationView {
    std::string text;
    std::vector<TextRange> highlights;
};

// Short name of an event as the console writes it.
using EventNamer = std::function<std::string(const Event&)>;
// Clef word of a clef token.
using ClefNamer = std::function<std::string(std::string_view)>;

// Builds the notation view of `score` in the translator's language. Each
// event is named by `event_name`; under concert pitch a note of a
// transposing staff is named with its pitches transposed by the staff's
// transposition (the score is not changed). Highlighting walks the events in
// the order written and searches each name from the end of the previous
// match; a name not found is skipped, and a found event whose identifier is
// in `selection` is highlighted.
NotationView render_notation_view(const Score& score, const Selection& selection,
                                  const Translator& t, const EventNamer& event_name,
                                  const ClefNamer& clef_name);

// The same view, built repeatedly for one window: a measure line is only
// written again when its measure changed (the score's containers share
// unchanged measures between versions), so a keystroke costs in proportion
// to what it changed. The lines depend on the language and on whatever else
// the namer depends on; `names_key` must change whenever the namer's output
// could (for example when the announcement settings change).
class NotationRenderer {
  public:
    NotationView render(const Score& score, const Selection& selection, const Translator& t,
                        const EventNamer& event_name, const ClefNamer& clef_name,
                        std::string_view names_key);

    // Where the caret stands for `cursor` in the text of the last render, in
    // characters: at the name of the focused event on its measure line, at
    // the end of the measure's music when the cursor is after it, at the
    // line's start when a measure-start object or barline is focused, and
    // at the voice's header line on the opening clef or time signature.
    std::size_t caret(const Cursor& cursor, std::string_view text) const;

  private:
    struct Line {
        std::string text;
        std::vector<std::string> names;
    };
    struct CachedVoice {
        CowVector<Measure> measures;
        std::vector<Line> lines;
        int transposition = 0;
        // Byte offsets in the last rendered text: the header line, then
        // each measure line.
        std::vector<std::size_t> line_starts;
    };
    // Byte offset of the focused place inside measure line `line`.
    static std::size_t _offset_in_line(const Line& line, const Cursor& cursor);
    void _highlight(const Score& score, const Selection& selection, NotationView& view) const;

    std::string key_;
    std::vector<std::vector<CachedVoice>> voices_;
};

}  // namespace brevino
