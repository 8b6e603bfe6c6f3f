/*
 * Works out which notes each lyric extender passes over and where it ends. One pass over the voice
 * keeps an OpenLine per lyric line, across measure borders. Each covered note gets a mark that at
 * first means "continue"; close later turns the last one into a stop. The result is indexed by
 * measure and event just as the voice is.
 */
#include "io/musicxml/lyric_extenders.h"

#include <optional>

namespace brevino::musicxml_detail {
namespace {

// Holds indexes because a pointer to a mark could dangle when another line adds its mark to the
// same note.
struct Place {
    std::size_t measure = 0;
    std::size_t event = 0;
    std::size_t mark = 0;  // index into that event's marks
};

using Marks = VoiceExtenders;

// One lyric line's open extender: whether one runs, and the last note under it.
struct OpenLine {
    bool open = false;
    std::optional<Place> last{};
};

void close(Marks& marks, OpenLine& line) {
    // An extender that covered no further note has no mark to turn into a stop.
    if (line.last) {
        marks[line.last->measure][line.last->event][line.last->mark].stop = true;
    }
    line = {};
}

}  // namespace

Marks lyric_extenders(const Voice& voice) {
    Marks marks(voice.measures.size());
    std::vector<OpenLine> lines;
    for (std::size_t m = 0; m < voice.measures.size(); ++m) {
        const std::vector<Event>& events = voice.measures[m].events;
        marks[m].resize(events.size());
        for (std::size_t e = 0; e < events.size(); ++e) {
            const Note* note = events[e].as_note();
            if (note == nullptr) {
                for (OpenLine& line : lines) {
                    close(marks, line);
                }
                continue;
            }
            // Grace notes neither carry marks nor end an extender, and their own syllables are
            // ignored.
            if (note->is_grace()) {
                continue;
            }
            const std::vector<LyricSyllable> syllables = lyric_lines(*note);
            // The list only grows, so a note with fewer lines does not drop an extender still
            // running.
            if (lines.size() < syllables.size()) {
                lines.resize(syllables.size());
            }
            for (std::size_t l = 0; l < lines.size(); ++l) {
                const bool sung = l < syllables.size() && !syllables[l].text.empty();
                if (sung) {
                    close(marks, lines[l]);
                    lines[l].open = syllables[l].extend;
                } else if (lines[l].open) {
                    // The size before push_back is the new mark's index. With an extended
                    // syllable, two textless notes and a rest, both notes get a mark and the rest
                    // makes the second a stop.
                    lines[l].last = Place{m, e, marks[m][e].size()};
                    marks[m][e].push_back({static_cast<int>(l), false});
                }
            }
        }
    }
    for (OpenLine& line : lines) {
        close(marks, line);
    }
    return marks;
}

}  // namespace brevino::musicxml_detail
