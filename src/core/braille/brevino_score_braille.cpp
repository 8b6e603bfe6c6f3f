#include "core/braille/brevino_braille.h"

#include <string>
#include <string_view>

#include "core/braille/braille_cells.h"
#include "core/braille/event_braille.h"
#include "core/braille/line_wrap.h"
#include "core/braille/unicode_text.h"

namespace brevino {
namespace {

// The two cells of a hairpin sign: its start before the first note under
// it, its end after the last; crescendo and diminuendo have their own.
void append_hairpin_sign(std::u32string& out, std::string_view kind, bool start) {
    out.push_back(braille_char(HAIRPIN_PREFIX));
    if (kind == CRESCENDO) {
        out.push_back(braille_char(start ? dots("14") : dots("25")));
    } else {
        out.push_back(braille_char(start ? dots("145") : dots("256")));
    }
}

// A note's event cells with the signs of the hairpins it starts or ends;
// `open_hairpin` is the kind of the hairpin running in the voice, or "".
void append_with_hairpins(std::u32string& out, const Event& event, const BrailleOptions& options,
                          bool tuplet, int transposition, std::string& open_hairpin) {
    const Note* note = event.as_note();
    const bool ends = note != nullptr && note->hairpin_stop && !open_hairpin.empty();
    const bool starts = note != nullptr && !note->hairpin_start.empty();
    if (ends && starts) {
        // The old hairpin reaches this note and a new one leaves it.
        append_hairpin_sign(out, open_hairpin, false);
    }
    if (starts) {
        append_hairpin_sign(out, note->hairpin_start, true);
    }
    append_event_cells(out, event, options, tuplet, transposition);
    if (ends && !starts) {
        append_hairpin_sign(out, open_hairpin, false);
    }
    if (starts) {
        open_hairpin = note->hairpin_start;
    } else if (ends) {
        open_hairpin.clear();
    }
}

void append_measure(std::u32string& out, const Measure& measure, const BrailleOptions& options,
                    int transposition, std::string& open_hairpin) {
    if (options.show_measure_numbers) {
        append_number(out, measure.number);
        out.push_back(U' ');
    }
    // The tuplet comparison starts afresh in every measure here, so each
    // measure reads on its own in an exported text.
    std::pair<int, int> previous{1, 1};
    for (const Event& event : measure.events) {
        const std::pair<int, int> ratio{event.tuplet_actual(), event.tuplet_normal()};
        // A grace note takes no time, so it neither opens nor breaks a tuplet run.
        const bool tuplet = ratio.first != ratio.second && ratio != previous && !event.is_grace();
        append_with_hairpins(out, event, options, tuplet, transposition, open_hairpin);
        if (!event.is_grace()) {
            previous = ratio;
        }
    }
}

std::u32string voice_text(const Voice& voice, const BrailleOptions& options, int transposition) {
    std::u32string out(1, braille_char(VOICE_OPEN));
    bool first = true;
    std::string open_hairpin;
    for (const Measure& measure : voice.measures) {
        if (!first) {
            out.push_back(U' ');
        }
        first = false;
        append_measure(out, measure, options, transposition, open_hairpin);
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

std::string brevino_score_to_braille(const Score& score, const BrailleOptions& options) {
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
