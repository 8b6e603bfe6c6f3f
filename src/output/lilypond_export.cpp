/*
 * Builds a whole LilyPond document by appending to one string from top to bottom: version, paper
 * settings, header, then a score block with the staves and a layout. The staves are walked part by
 * part, and neighbours that share a part group are wrapped in one brace. Each staff picks its
 * notation from its style and hands the notes and lyrics of its voices to the music writer,
 * passing down options that say what that copy of the music shows. Bad settings throw before any
 * music is written, so no partial document is returned.
 */
#include "output/lilypond_export.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "core/errors.h"
#include "core/model/pitch.h"
#include "output/lilypond_music.h"
#include "output/lilypond_syntax.h"

namespace brevino {
namespace {

// The paper names LilyPond's paper table holds, of those a musician asks for.
// clang-format off
constexpr std::array<std::string_view, 40> kPaperSizes = {
    "a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "a10",
    "b0", "b1", "b2", "b3", "b4", "b5", "b6", "b7", "b8", "b9", "b10",
    "c4", "c5", "c6", "c7",
    "letter", "legal", "ledger", "tabloid", "11x17", "17x11", "executive", "statement",
    "quarto", "junior-legal", "government-letter", "government-legal", "imperial", "folio"};
// clang-format on

std::string paper_size(const PrintSettings& settings) {
    // Lower case serves the lookup and the output, while the error quotes the setting as given.
    // Only a name from the table gets past here, so the text put inside the Scheme string holds no
    // quote or backslash.
    std::string name = settings.paper_size;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (std::find(kPaperSizes.begin(), kPaperSizes.end(), name) == kPaperSizes.end()) {
        throw ValueError("Unknown paper size: " + settings.paper_size);
    }
    return name;
}

void write_settings(std::string& out, const PrintSettings& settings) {
    // Both settings are checked before the first append, so a throw leaves `out` as it was.
    if (settings.staff_size < 4 || settings.staff_size > 100) {
        throw ValueError("Staff size must be between 4 and 100 points: " +
                         std::to_string(settings.staff_size));
    }
    const std::string paper = paper_size(settings);
    append(out, "#(set-global-staff-size ", std::to_string(settings.staff_size), ")\n");
    append(out, "#(set-default-paper-size \"", paper, "\"",
           (settings.landscape ? " 'landscape" : ""), ")\n");
    out += "\\paper {\n  print-page-number = ";
    out += settings.page_numbers ? "##t" : "##f";
    out += "\n}\n\n";
}

void write_header(std::string& out, const Score& score) {
    out += "\\header {\n";
    const std::array<std::pair<std::string_view, const std::string*>, 3> fields = {{
        {"title", &score.title},
        {"subtitle", &score.subtitle},
        {"composer", &score.authors},
    }};
    // An empty field is left out altogether, so a score without texts still gets a header block
    // holding just the tagline setting.
    for (const auto& [field, value] : fields) {
        if (!value->empty()) {
            append(out, "  ", field, " = ", lilypond_string(*value), "\n");
        }
    }
    // Turns off the credit line LilyPond prints at the foot by default.
    out += "  tagline = ##f\n}\n\n";
}

std::string string_tunings(const Staff& staff) {
    // Without a tuning the TabStaff gets no stringTunings, and LilyPond's default guitar tuning
    // applies.
    if (staff.tuning.empty()) {
        return {};
    }
    std::string chord = "stringTunings = \\stringTuning <";
    for (std::size_t i = 0; i < staff.tuning.size(); ++i) {
        // Keys are spelled with sharps from c0; transpose_pitch keeps them in range.
        const Pitch pitch = transpose_pitch(Pitch('c', 0), staff.tuning[i] - 12);
        append(chord, (i == 0 ? "" : " "), lilypond_pitch(pitch));
    }
    return chord + ">";
}

void write_voices(std::string& out, const Staff& staff, VoiceOptions options, bool marks) {
    const bool tab = options.view == MusicView::TABLATURE;
    for (std::size_t index = 0; index < staff.voices.size(); ++index) {
        // Score-wide marks such as the tempo, voltas and rehearsal marks come from the first voice
        // alone; otherwise they would be printed once per voice. `options` is a copy, so the
        // caller's stays unchanged.
        options.score_marks = marks && index == 0;
        out += tab ? "    \\new TabVoice {\n" : "    \\new Voice {\n";
        out += lilypond_voice(staff, index, options);
        out += "    }\n";
    }
}

// One lyrics line per verse of each voice, under the staff.
void write_lyrics(std::string& out, const Staff& staff) {
    for (std::size_t index = 0; index < staff.voices.size(); ++index) {
        // The loop has no upper bound of its own: `lilypond_lyrics` returns empty text for a verse
        // in which the voice has no syllable, and that ends it.
        for (std::size_t verse = 0;; ++verse) {
            const std::string lyrics = lilypond_lyrics(staff, index, verse);
            if (lyrics.empty()) {
                break;
            }
            // The syllables carry their own durations, so the line needs no link to a named voice.
            append(out, "  \\new Lyrics \\lyricmode {\n", lyrics, "  }\n");
        }
    }
}

// `named`: the staff shows its name; the staves of one part show the name
// once, on the brace that joins them.
void write_staff(std::string& out, const Score& score, std::size_t staff_index, bool named) {
    const Staff& staff = score.staves[staff_index];
    const bool marks = staff_index == 0;
    const std::string name = named ? "instrumentName = " + lilypond_string(staff.name) : "";
    VoiceOptions options{.concert_pitch = score.concert_pitch};
    if (score.has_tempo_mark()) {
        options.tempo_mark = score.tempo_bpm;
    }
    // A percussion staff is written as a standard staff whatever its notation style says, so it
    // never gets a tablature.
    const std::string style = staff.percussion ? "standard" : staff.notation_style;

    if (style == "tablature") {
        append(out, "  \\new TabStaff \\with { ", name, " ", string_tunings(staff), " } <<\n");
        options.view = MusicView::TABLATURE;
        write_voices(out, staff, options, marks);
        out += "  >>\n";
        write_lyrics(out, staff);
        return;
    }
    const bool with_tab = style == "standard_and_tab";
    if (with_tab) {
        out += "  \\new StaffGroup <<\n";
    }
    append(out, "  \\new Staff \\with { ", name, " } <<\n");
    write_voices(out, staff, options, marks);
    out += "  >>\n";
    write_lyrics(out, staff);
    if (with_tab) {
        append(out, "  \\new TabStaff \\with { ", string_tunings(staff), " } <<\n");
        options.view = MusicView::TABLATURE;
        // The tablature repeats the notes of the staff above, so annotations and score marks are
        // left out here to keep them from appearing twice.
        options.annotations = false;
        write_voices(out, staff, options, false);
        // The first bracket closes the TabStaff, the second the StaffGroup opened above.
        out += "  >>\n  >>\n";
    }
}

// The index after the last staff of the part that begins at `index`.
std::size_t part_end(const Score& score, std::size_t index) {
    const std::string& group = score.staves[index].part_group;
    std::size_t end = index + 1;
    // An empty group never joins staves, and only neighbours are joined: with groups "", "p", "p"
    // the part at 0 ends at 1 and the part at 1 ends at 3.
    while (!group.empty() && end < score.staves.size() && score.staves[end].part_group == group) {
        ++end;
    }
    return end;
}

// Room before the first system for the longest staff name, which LilyPond
// would otherwise push past the left edge of the paper: about 1.9 mm per
// character at a staff size of 20 points, never less than LilyPond's own
// 15 mm and never more than 80 mm.
int name_indent(const Score& score, const PrintSettings& settings) {
    std::size_t longest = 0;
    for (const Staff& staff : score.staves) {
        // UTF-8 continuation bytes (10xxxxxx) are skipped, so an accented letter stored in two
        // bytes counts once.
        const auto characters = std::count_if(staff.name.begin(), staff.name.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        });
        longest = std::max(longest, static_cast<std::size_t>(characters));
    }
    // Ten characters at staff size 20 give 3 + 19 = 22 mm; at size 10 they give 12.5, rounded to
    // 13 and raised to 15.
    const double millimetres =
        3.0 + 1.9 * static_cast<double>(longest) * settings.staff_size / 20.0;
    return std::clamp(static_cast<int>(millimetres + 0.5), 15, 80);
}

}  // namespace

std::string export_lilypond(const Score& score, const PrintSettings& settings) {
    std::string out = "\\version \"2.24.0\"\n\n";
    write_settings(out, settings);
    write_header(out, score);
    if (score.staves.empty()) {
        // A file with neither music nor markup yields no page, so an empty markup is written to
        // carry the header.
        out += "\\markup \\null\n";
        return out;
    }
    out += "\\score {\n  <<\n";
    // Both branches move `index` on to `end`, which is at least one further, so the loop always
    // advances.
    for (std::size_t index = 0; index < score.staves.size();) {
        const std::size_t end = part_end(score, index);
        if (end - index == 1) {
            write_staff(out, score, index++, true);
            continue;
        }
        // The staves of a keyboard or harp part, joined by a brace.
        append(out, "  \\new PianoStaff \\with { instrumentName = ",
               lilypond_string(score.staves[index].name), " } <<\n");
        for (; index < end; ++index) {
            write_staff(out, score, index, false);
        }
        out += "  >>\n";
    }
    append(out, "  >>\n  \\layout {\n    indent = ", std::to_string(name_indent(score, settings)),
           "\\mm\n  }\n}\n");
    return out;
}

}  // namespace brevino
