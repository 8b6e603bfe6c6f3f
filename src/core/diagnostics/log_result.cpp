/*
 * Composes the result texts for musical values. Notes and rests differ only in how the text begins
 * and share the tail made by `rhythm`, while the constructors for an event and for a reached focus
 * pass the work on to those two.
 */
#include "core/diagnostics/log_result.h"

namespace brevino {
namespace {

// Built by appending: chains of `+` on temporaries draw false overlap
// warnings from some compilers.
std::string rhythm(Duration duration, bool dotted, const Fraction& length, const std::string& id) {
    std::string text(duration_name(duration));
    text.append(":dotted=").append(dotted ? "True" : "False");
    text.append(":length=").append(length.str());
    text.append(":id=").append(id);
    return text;
}

}  // namespace

LogResult::LogResult(const Note& note) {
    text_ = "note:";
    // Pitches are joined in stored order, so c4 and e4 give "c4+e4" and a single pitch has no plus
    // sign.
    for (std::size_t i = 0; i < note.pitches.size(); ++i) {
        if (i > 0) {
            text_ += '+';
        }
        text_ += note.pitches[i].step();
        text_.append(std::to_string(note.pitches[i].octave()));
    }
    text_ += ':';
    text_.append(rhythm(note.duration, note.dotted, note.length(), note.id));
}

LogResult::LogResult(const Rest& rest) : text_("rest:") {
    text_.append(rhythm(rest.duration, rest.dotted, rest.length(), rest.id));
}

LogResult::LogResult(const Event& event)
    : LogResult(event.is_note() ? LogResult(event.note()) : LogResult(event.rest())) {}

LogResult::LogResult(const std::optional<Focus>& reached) {
    // Nothing reached leaves `text_` empty, just like the default constructor.
    if (!reached) {
        return;
    }
    if (const Event* event = std::get_if<Event>(&*reached)) {
        text_ = LogResult(*event).text();
    } else {
        text_ = std::get<std::string>(*reached);
    }
}

}  // namespace brevino
