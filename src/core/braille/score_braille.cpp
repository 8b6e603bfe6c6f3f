#include "core/braille/score_braille.h"

#include "core/braille/braille_cells.h"
#include "core/braille/event_braille.h"
#include "core/braille/line_wrap.h"
#include "core/braille/unicode_text.h"

namespace brevino {
namespace {

void append_measure(std::u32string& out, const Measure& measure, const BrailleOptions& options,
                    int transposition) {
    if (options.show_measure_numbers) {
        append_number(out, measure.number);
        out.push_back(U' ');
    }
    // The tuplet comparison starts afresh in every measure here, so each
    // measure reads on its own in an exported text.
    std::pair<int, int> previous{1, 1};
    for (const Event& event : measure.events) {
        const std::pair<int, int> ratio{event.tuplet_actual(), event.tuplet_normal()};
        const bool tuplet = ratio.first != ratio.second && ratio != previous;
        append_event_cells(out, event, options, tuplet, transposition);
        previous = ratio;
    }
}

std::u32string voice_text(const Voice& voice, const BrailleOptions& options, int transposition) {
    std::u32string out(1, braille_char(VOICE_OPEN));
    bool first = true;
    for (const Measure& measure : voice.measures) {
        if (!first) {
            out.push_back(U' ');
        }
        first = false;
        append_measure(out, measure, options, transposition);
    }
    out.push_back(braille_char(VOICE_CLOSE));
    return out;
}

// The staff name with control characters (line breaks included) as blanks,
// so that the heading stays on its one line and the music on its own.
std::string heading_name(std::string name) {
    for (char& c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = ' ';
        }
    }
    return name;
}

std::u32string staff_text(const Staff& staff, std::size_t index, const BrailleOptions& options,
                          bool concert_pitch) {
    const int transposition = concert_pitch ? staff.transposition : 0;
    std::u32string out = to_utf32(std::to_string(index + 1) + ". " + heading_name(staff.name));
    out.push_back(U'\n');
    const std::u32string separator = to_utf32(options.voice_separator);
    bool first = true;
    for (const Voice& voice : staff.voices) {
        if (!first) {
            out += separator;
        }
        first = false;
        out += voice_text(voice, options, transposition);
    }
    return out;
}

}  // namespace

std::string score_to_braille(const Score& score, const BrailleOptions& options) {
    const int width = braille_line_width(options);
    std::u32string out;
    bool first_line = true;
    for (std::size_t index = 0; index < score.staves.size(); ++index) {
        const std::u32string text =
            staff_text(score.staves[index], index, options, score.concert_pitch);
        std::size_t start = 0;
        while (start <= text.size()) {
            const std::size_t end = std::min(text.find(U'\n', start), text.size());
            for (const std::u32string& line :
                 wrap_braille_line(std::u32string_view(text).substr(start, end - start), width)) {
                if (!first_line) {
                    out.push_back(U'\n');
                }
                first_line = false;
                out += line;
            }
            start = end + 1;
        }
    }
    return to_utf8(out);
}

}  // namespace brevino
