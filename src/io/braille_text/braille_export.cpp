/*
 * Writes a score as Everest braille text, and as ALVA text by converting that result. A stored
 * Everest source is returned first if the caller prefers it; otherwise a score with a voice gets
 * generated music, and one without goes through the general braille converter. Generated text is a
 * heading, a time signature and then one line per measure, holding the right hand, a separator and
 * the left hand. The helpers append to one shared string in writing order, so the order of the
 * calls is the order of the signs. Just the first voice of the first two staves is written.
 */
#include "io/braille_text/braille_export.h"

#include <utf8proc.h>
#include <cstdlib>
#include <memory>
#include <utility>

#include "core/braille/braille_ascii.h"
#include "core/braille/score_braille.h"
#include "core/braille/unicode_text.h"
#include "io/braille_text/braille_formats.h"
#include "io/braille_text/braille_measure_signs.h"
#include "io/braille_text/braille_tuplet.h"

namespace brevino {
namespace {

constexpr std::string_view kSteps = "cdefgab";

// Seven cells for the steps c to b, indexed by `step_index`. Long and short values share a row: a
// whole C and a sixteenth C are both 'y', so the cell alone does not give the length. Breve and
// longa use the whole-note row and have no sign of their own here.
std::string_view family_cells(Duration value) {
    switch (value) {
        case Duration::WHOLE:
        case Duration::BREVE:
        case Duration::LONGA:
        case Duration::SIXTEENTH:
            return "yz&=(!)";
        case Duration::HALF:
        case Duration::THIRTY_SECOND:
            return "nopqrst";
        case Duration::QUARTER:
        case Duration::SIXTY_FOURTH:
            return "?:$]\\[w";
        case Duration::EIGHTH:
            return "defghij";
    }
    return "?:$]\\[w";
}

// Groups the values as `family_cells` does, so a rest is as ambiguous as a note: 'm' stands for a
// whole or a sixteenth rest. Keep the two switches in step.
char rest_char(Duration value) {
    switch (value) {
        case Duration::WHOLE:
        case Duration::BREVE:
        case Duration::LONGA:
        case Duration::SIXTEENTH:
            return 'm';
        case Duration::HALF:
        case Duration::THIRTY_SECOND:
            return 'u';
        case Duration::QUARTER:
        case Duration::SIXTY_FOURTH:
            return '8';
        case Duration::EIGHTH:
            return 'x';
    }
    return '8';
}

// The octave number is the index. Values outside 0 to 9 take the nearest end, and 0 and 1 share a
// sign.
std::string_view octave_sign(int octave) {
    constexpr std::string_view kSigns[] = {"@@", "@@", "@", "^", "_", "\"", "v", ";", ",", ",,"};
    return kSigns[std::clamp(octave, 0, 9)];
}

// Repeats one sign per semitone: -2 gives "<<", 1 gives "%", and 0 gives an empty string.
std::string accidental_signs(int accidental) {
    return accidental < 0 ? std::string(static_cast<std::size_t>(-accidental), '<')
                          : std::string(static_cast<std::size_t>(accidental), '%');
}

// The sign closing a measure. A repeat start is written where the reader
// looks for it, opening the next measure (see `repeat_start_prefix`).
std::string_view barline_suffix(std::string_view kind) {
    if (kind == "repeat_end" || kind == "repeat_both")
        return "<2";
    if (kind == "double" || kind == "final")
        return "<k'";
    return "";
}

// Takes the barline of the measure before. "repeat_both" is thus split: "<2" closes one measure
// and "<7" opens the next. Before the first measure the kind is empty and nothing is written.
std::string_view repeat_start_prefix(std::string_view previous_barline) {
    return previous_barline == "repeat_start" || previous_barline == "repeat_both" ? "<7" : "";
}

// Decides the direction in which chord intervals are counted: down from the first pitch for the
// right hand, up for the left.
enum class ExportHand { RIGHT, LEFT };

// Position 0 to 6 in `kSteps`. The step must be one of its lowercase letters, because the result
// indexes the note cells.
int step_index(char step) {
    return static_cast<int>(kSteps.find(step));
}

// The grace sign stands before the octave sign of the note it marks.
std::string_view grace_sign(const Note& note) {
    if (note.grace == APPOGGIATURA) {
        return "\"5";
    }
    return note.is_grace() ? "5" : "";
}

void append_event(std::string& out, const Event& event, ExportHand hand) {
    const Note* note = event.as_note();
    if (note == nullptr) {
        out.push_back(rest_char(event.duration()));
        out.append(static_cast<std::size_t>(event.dots()), '\'');
        return;
    }
    // The first pitch is written as a full note and the others as intervals from it, so a note
    // needs at least one pitch.
    const Pitch& first = note->pitches.front();
    out += grace_sign(*note);
    out += octave_sign(first.octave());
    out += accidental_signs(first.accidental());
    out.push_back(family_cells(note->duration)[static_cast<std::size_t>(step_index(first.step()))]);
    out.append(static_cast<std::size_t>(note->dots()), '\'');
    for (std::size_t i = 1; i < note->pitches.size(); ++i) {
        const Pitch& pitch = note->pitches[i];
        const int up = step_index(pitch.step()) - step_index(first.step());
        // Brings the distance into 0 to 6 even when it is negative. Right hand, G (4) then E (2):
        // up is -2, steps is 2 and the sign is '+'. Left hand, C (0) then A (5): steps is 5 and
        // the sign is '0'.
        int steps = ((hand == ExportHand::RIGHT ? -up : up) % 7 + 7) % 7;
        // The same letter counts as an octave, which takes the last sign, '-'. Larger distances
        // fold into the same seven signs, so the octave sign written with each interval tells them
        // apart.
        if (steps == 0) {
            steps = 7;
        }
        out += accidental_signs(pitch.accidental());
        out += octave_sign(pitch.octave());
        out.push_back("/+#903-"[steps - 1]);
    }
    if (note->tie_start) {
        out += "@c";
    }
}

// The tuplet sign stands before each group of `actual` events, as in
// music-braille practice, so that the reader knows where a group ends
// without counting lengths. Groups start afresh in every measure; a group
// left short before plain music is closed by the group-end sign.
void append_measure_events(std::string& out, const Measure& measure, ExportHand hand) {
    std::pair<int, int> ratio{1, 1};
    int in_group = 0;
    for (const Event& event : measure.events) {
        // A grace note takes no place in a tuplet group.
        if (event.is_grace()) {
            append_event(out, event, hand);
            continue;
        }
        const std::pair<int, int> own{event.tuplet_actual(), event.tuplet_normal()};
        const bool plain = own.first == own.second;
        // Events are counted, not lengths. A triplet of a quarter and an eighth has two events,
        // fewer than 3, so plain music after it is preceded by the end sign; after three events
        // none is needed.
        if (plain && ratio.first != ratio.second && in_group < ratio.first) {
            out += kEverestTupletEnd;
        }
        // A changed ratio or a full group starts a new one. Six triplet eighths get the sign
        // before the first and the fourth, where `in_group` has reached 3.
        if (!plain && (own != ratio || in_group == own.first)) {
            out += everest_tuplet_sign(event.tuplet_actual(), event.tuplet_normal());
            in_group = 0;
        }
        ratio = own;
        ++in_group;
        append_event(out, event, hand);
    }
}

// Fills the capacity greedily with undotted rests, so the values must run from longest to
// shortest: 3/4 gives a half and a quarter, "u8". A remainder below a 64th is not written, and a
// capacity of zero or less writes nothing.
void append_rests(std::string& out, Fraction capacity) {
    for (const Duration value :
         {Duration::WHOLE, Duration::HALF, Duration::QUARTER, Duration::EIGHTH, Duration::SIXTEENTH,
          Duration::THIRTY_SECOND, Duration::SIXTY_FOURTH}) {
        while (capacity >= fraction(value)) {
            out.push_back(rest_char(value));
            capacity -= fraction(value);
        }
    }
}

// Null when the staff is absent or has no voices; `append_hand` then fills that hand with rests.
const Voice* first_voice(const Score& score, std::size_t staff) {
    if (staff >= score.staves.size() || score.staves[staff].voices.empty()) {
        return nullptr;
    }
    return &score.staves[staff].voices.front();
}

void append_hand(std::string& out, const Voice* voice, std::size_t index, const Fraction& capacity,
                 ExportHand hand) {
    if (voice == nullptr || index >= voice->measures.size()) {
        append_rests(out, capacity);
        return;
    }
    append_measure_events(out, voice->measures[index], hand);
}

std::string generated_text(const Score& score) {
    const Voice* right = first_voice(score, 0);
    const Voice* left = first_voice(score, 1);
    int numerator = 4;
    int denominator = 4;
    Fraction capacity(4, 4);
    if (right != nullptr && !right->measures.empty()) {
        const Measure& first = right->measures.front();
        numerator = first.numerator;
        denominator = first.denominator;
        capacity = first.capacity();
    }
    // The longer hand sets the number of lines; the shorter one is padded with rests.
    const std::size_t count = std::max(right != nullptr ? right->measures.size() : 0,
                                       left != nullptr ? left->measures.size() : 0);

    std::string out = ",brevino\n,title " + _ascii_heading(score.title) + "\n,author " +
                      _ascii_heading(score.authors) + "\n#";
    out += everest_digits(std::max(numerator, 1));
    out += std::to_string(denominator) + "\n";
    std::string_view previous_barline;
    for (std::size_t index = 0; index < count; ++index) {
        // The barline, voltas and navigation marks are the measure's, alike
        // in both hands; the right hand's measure is asked first.
        const Voice* grid_voice = right != nullptr && index < right->measures.size() ? right : left;
        // `grid_voice` is never null here: `index` is below the larger measure count, so when the
        // right hand has no such measure the left hand does.
        const Measure& grid = grid_voice->measures[index];
        out += repeat_start_prefix(previous_barline);
        out += everest_measure_opening(grid);
        // Only the first measure may be a shorter pickup.
        const Fraction length = index == 0 ? capacity : Fraction(numerator, denominator);
        // `length` matters just for a hand that lacks this measure; existing events are written as
        // they are.
        append_hand(out, right, index, length, ExportHand::RIGHT);
        out += everest_measure_closing(grid);
        out += ",'";
        append_hand(out, left, index, length, ExportHand::LEFT);
        // Kept for the next pass, where it decides whether the measure opens with a repeat start.
        previous_barline = grid.end_barline;
        out += barline_suffix(previous_barline);
        out += index + 1 < count ? " l\n" : "\n";
    }
    return out;
}

bool has_voice(const Score& score) {
    for (const Staff& staff : score.staves) {
        if (!staff.voices.empty()) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string _ascii_heading(std::string_view text) {
    const std::string input(text);
    // NFKD splits an accented letter into its base and combining marks, so the ASCII filter below
    // turns "é" into "e". A letter without a decomposition, such as "ø", disappears. The library
    // reads up to a terminating NUL, hence the copy in `input`, and returns malloc'ed memory or
    // null on failure.
    std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> decomposed(
        utf8proc_NFKD(reinterpret_cast<const utf8proc_uint8_t*>(input.c_str())), &std::free);
    std::string out;
    if (decomposed) {
        for (const char c : std::string_view(reinterpret_cast<const char*>(decomposed.get()))) {
            if (static_cast<unsigned char>(c) < 0x80) {
                out.push_back(c);
            }
        }
    } else {
        // Malformed UTF-8: keep what is plainly ASCII.
        for (const char c : input) {
            if (static_cast<unsigned char>(c) < 0x80) {
                out.push_back(c);
            }
        }
    }
    // A line break or other control character would end the heading line
    // and let the rest of the text be read as music.
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = ' ';
        }
    }
    // Trimming comes after the control characters became spaces, so a trailing line break goes
    // too. Text with nothing left gives an empty heading.
    const std::size_t start = out.find_first_not_of(" \t\n\r\f\v");
    if (start == std::string::npos) {
        return {};
    }
    return out.substr(start, out.find_last_not_of(" \t\n\r\f\v") - start + 1);
}

// `options` affects just the last path; stored and generated text ignore it.
std::string score_to_everest(const Score& score, const BrailleOptions& options,
                             bool prefer_source) {
    if (prefer_source && !score.braille_source_everest.empty()) {
        return score.braille_source_everest;
    }
    if (has_voice(score)) {
        return generated_text(score);
    }
    // The braille editor reads the program's first dialect, whatever the
    // profile the user chose for other braille.
    BrailleOptions editor_options = options;
    // Set on a copy, so the caller's other options still apply and its own object is unchanged.
    editor_options.code = "brevino";
    return to_lower(unicode_braille_to_everest(score_to_braille(score, editor_options)));
}

// A preferred stored source is in Everest form as well, so it passes through the same conversion.
std::string score_to_alva(const Score& score, const BrailleOptions& options, bool prefer_source) {
    return everest_to_alva(score_to_everest(score, options, prefer_source));
}

}  // namespace brevino
