/*
 * Writes a score to a file in the format that the ending of its name selects. write_score_file
 * passes most formats to their own exporters and builds the braille, LilyPond and HTML texts in
 * memory before writing them. A PDF also brings a MIDI file beside it, whose path comes from
 * companion_files, so callers can learn of it beforehand. An ending that no branch knows raises
 * ScoreFileError.
 */
#include "output/score_writer.h"

#include <algorithm>
#include <array>

#include "core/braille/braille_ascii.h"
#include "core/braille/score_braille.h"
#include "core/files/pending_file.h"
#include "core/files/utf8_path.h"
#include "io/braille_text/braille_export.h"
#include "io/braille_text/braille_formats.h"
#include "io/musicxml/musicxml_writer.h"
#include "io/native/native_format.h"
#include "io/score_files/score_files.h"
#include "output/html_export.h"
#include "output/lilypond_export.h"
#include "output/lilypond_render.h"
#include "output/midi_export.h"
#include "output/mp3_export.h"

namespace brevino {
namespace {

// BRF is ASCII: every character it cannot hold becomes "?".
std::string ascii_only(std::string_view text) {
    std::string out;
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        // In UTF-8 only the first byte of a character is replaced and its continuation bytes
        // (10xxxxxx) are dropped. "é" (C3 A9) thus gives one "?", and the line keeps its number of
        // characters.
        if (byte < 0x80) {
            out += character;
        } else if ((byte & 0xC0) != 0x80) {
            out += '?';  // the lead byte of one non-ASCII character
        }
    }
    return out;
}

std::string recorded_soundfont_name(const ScoreWriteOptions& options) {
    // A name given in the options wins; otherwise it is derived from the SoundFont path.
    return options.soundfont_name.empty() ? soundfont_name(options.soundfont_path)
                                          : options.soundfont_name;
}

// The name endings write_score_file knows, in lower case.
constexpr std::array<std::string_view, 11> WRITTEN_NAME_ENDINGS = {
    ".brv.json", ".musicxml", ".xml", ".mxl", ".brf", ".txt",
    ".mid",      ".mp3",      ".ly",  ".pdf", ".html"};

}  // namespace

bool has_score_writer(const std::filesystem::path& path) {
    const std::string name = lower_case_file_name(path);
    // The whole name is compared, not its extension, so "a.brv.json" matches and "a.json" does
    // not. The list must agree with the branches of write_score_file, or this answer and the
    // writing will differ.
    return std::any_of(WRITTEN_NAME_ENDINGS.begin(), WRITTEN_NAME_ENDINGS.end(),
                       [&](std::string_view ending) { return name.ends_with(ending); });
}

std::vector<std::filesystem::path> companion_files(const std::filesystem::path& path) {
    if (lower_case_file_name(path).ends_with(".pdf")) {
        // Only the last extension is replaced: "a.b.pdf" gives "a.b.mid".
        return {std::filesystem::path(path).replace_extension(".mid")};
    }
    return {};
}

std::string with_crlf(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A line feed that already follows a carriage return is left alone, so "a\nb\r\n" becomes
        // "a\r\nb\r\n" and a second pass changes nothing.
        if (text[at] == '\n' && (at == 0 || text[at - 1] != '\r')) {
            out += '\r';
        }
        out += text[at];
    }
    return out;
}

std::string brf_text(const Score& score, const BrailleOptions& options) {
    // The braille cells must become BRF characters before ascii_only runs, which would otherwise
    // turn each Unicode cell into "?".
    return with_crlf(ascii_only(unicode_braille_to_brf(score_to_braille_pages(score, options))));
}

void write_text_file(const std::filesystem::path& path, std::string_view text) {
    // Line endings are left to the callers: the braille formats pass text through with_crlf first,
    // LilyPond and HTML do not.
    write_file_bytes(path, text);
}

namespace {

std::string braille_text(const Score& score, BrailleCharacters characters) {
    switch (characters) {
        case BrailleCharacters::ALVA:
            return score_to_alva(score, BrailleOptions{});
        case BrailleCharacters::UNICODE_BRAILLE:
            // The Unicode form is converted from the Everest text, so it follows that layout
            // rather than one of its own.
            return everest_to_unicode(score_to_everest(score, BrailleOptions{}));
        case BrailleCharacters::EVEREST:
            break;
    }
    return score_to_everest(score, BrailleOptions{});
}

}  // namespace

void write_score_file(const Score& score, const std::filesystem::path& path,
                      const ScoreWriteOptions& options) {
    // Endings are matched in lower case, so "Song.PDF" is accepted, while the file is written
    // under the path as given. No ending in the chain is the tail of another, so the order of the
    // branches does not affect the choice.
    const std::string name = lower_case_file_name(path);
    if (name.ends_with(".brv.json")) {
        save_score(score, path);
    } else if (name.ends_with(".musicxml") || name.ends_with(".xml") || name.ends_with(".mxl")) {
        save_musicxml(score, path);
    } else if (name.ends_with(".brf")) {
        write_text_file(path, brf_text(score, options.braille));
    } else if (name.ends_with(".txt")) {
        write_text_file(path, with_crlf(braille_text(score, options.braille_characters)));
    } else if (name.ends_with(".mid")) {
        export_midi(score, path, recorded_soundfont_name(options), options.metronome);
    } else if (name.ends_with(".mp3")) {
        export_mp3(score, path, options.soundfont_path, options.metronome);
    } else if (name.ends_with(".ly")) {
        write_text_file(path, export_lilypond(score, options.print));
    } else if (name.ends_with(".pdf")) {
        // Typesetting comes first: if it throws, no MIDI file is written. If the MIDI export fails
        // afterwards, the finished PDF stays.
        render_lilypond(export_lilypond(score, options.print), path, "pdf");
        // The music of the printed score, for listening along with it.
        export_midi(score, companion_files(path).front(),
                    recorded_soundfont_name(options), options.metronome);
    } else if (name.ends_with(".html")) {
        write_text_file(path, export_html(score, options.braille));
    } else {
        const std::string extension = lower_case_extension(path);
        throw ScoreFileError(ImportMessage{
            "file_unsupported_output",
            {{"suffix", extension.empty() ? path_to_utf8(path.filename()) : extension}}});
    }
}

}  // namespace brevino
