#include "core/diagnostics/log_result.h"

namespace brevino {
namespace {

std::string rhythm(Duration duration, bool dotted, const Fraction& length, const std::string& id) {
    return std::string(duration_name(duration)) + ":dotted=" + (dotted ? "True" : "False") +
           ":length=" + length.str() + ":id=" + id;
}

}  // namespace

LogResult::LogResult(const Note& note) {
    text_ = "note:";
    for (std::size_t i = 0; i < note.pitches.size(); ++i) {
        text_ += (i > 0 ? "+" : "") + std::string(1, note.pitches[i].step()) +
                 std::to_string(note.pitches[i].octave());
    }
    text_ += ":" + rhythm(note.duration, note.dotted, note.length(), note.id);
}

LogResult::LogResult(const Rest& rest)
    : text_("rest:" + rhythm(rest.duration, rest.dotted, rest.length(), rest.id)) {}

LogResult::LogResult(const Event& event)
    : LogResult(event.is_note() ? LogResult(event.note()) : LogResult(event.rest())) {}

}  // namespace brevino
