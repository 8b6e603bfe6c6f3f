/*
 * Turns standard music braille, given as Unicode cells or Braille ASCII, into a score with
 * warnings. The text is brought to Unicode cells first, so one reader serves both forms. The
 * reader's findings become warnings beside the score, while its error ends the import as a
 * BrailleTextError; both carry the line and cell.
 */
#include "io/braille_text/standard_braille_import.h"

#include "core/braille/braille_ascii.h"
#include "core/braille/standard_braille_reader.h"
#include "core/braille/unicode_text.h"
#include "io/braille_text/braille_text_error.h"
#include "io/braille_text/text_reading.h"
#include "io/score_files/score_files.h"

namespace brevino {
namespace {

ImportMessage message_at(const std::string& key, SourceCell place, const std::string& cells) {
    return ImportMessage{key,
                         {{"line", static_cast<long long>(place.line)},
                          {"cell", static_cast<long long>(place.cell)},
                          {"cells", cells}}};
}

// BRF cells as Unicode braille; other characters (line feeds, form feeds)
// stay, and a character that is no Braille ASCII is kept for the reader to
// name.
std::u32string brf_to_unicode(std::u32string_view text) {
    // Each character yields exactly one, so the line and cell the reader reports also hold for the
    // BRF text.
    std::u32string out;
    out.reserve(text.size());
    for (const char32_t c : text) {
        if (c == U'\n' || c == U'\f' || c == U'\r') {
            out.push_back(c);
        } else if (const auto pattern = brf_pattern(c)) {
            out.push_back(U'\u2800' + static_cast<char32_t>(*pattern));
        } else if (c == U'`' || c == U'{' || c == U'|' || c == U'}' || c == U'~') {
            // The lower-case forms of @ [ \ ] ^.
            out.push_back(U'\u2800' + static_cast<char32_t>(*brf_pattern(c - 0x20)));
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

bool is_unicode_braille_text(std::string_view text) {
    std::size_t cells = 0;
    std::size_t visible = 0;
    for (const char32_t c : to_utf32(text)) {
        // Blanks, the empty cell included, count on neither side, so wide spacing cannot sway the
        // result.
        if (c == U' ' || c == U'\n' || c == U'\t' || c == U'\r' || c == U'\f' || c == U'\u2800') {
            continue;
        }
        ++visible;
        cells += c > U'\u2800' && c <= U'\u28FF' ? 1 : 0;
    }
    // At least nine tenths must be cells, compared in whole numbers: 9 of 10 pass (90 against 90),
    // 8 of 9 do not (80 against 81). Text with nothing visible is not braille.
    return visible > 0 && cells * 10 >= visible * 9;
}

StandardBrailleImport standard_braille_from_text(std::string_view text, bool brf,
                                                 std::string_view language) {
    std::u32string cells = to_utf32(text);
    if (brf) {
        cells = brf_to_unicode(cells);
    }
    try {
        StandardBrailleScore read = read_standard_braille(cells, language);
        // Only the score is moved out of `read`; its findings are still needed below.
        StandardBrailleImport out{std::move(read.score), {}};
        for (const BrailleFinding& finding : read.findings) {
            ImportMessage message = message_at(finding.message_key, finding.place, "");
            message.values.push_back({"time", finding.value});
            message.part = finding.staff;
            // Staves are numbered from 1. A finding whose number matches no staff keeps its number
            // but gets no part name.
            if (finding.staff >= 1 &&
                static_cast<std::size_t>(finding.staff) <= out.score.staves.size()) {
                message.part_name = out.score.staves[static_cast<std::size_t>(finding.staff) - 1].name;
            }
            message.measure = finding.measure;
            out.warnings.push_back(std::move(message));
        }
        return out;
    } catch (const BrailleReadError& error) {
        // Only the reader's own error is reworded here; other exceptions pass through unchanged.
        throw BrailleTextError(message_at(error.key(), error.place(), error.cells()));
    }
}

StandardBrailleImport import_standard_braille(const std::filesystem::path& path) {
    const std::string text = _read_text(path);
    // Any extension other than ".brf" is read as Unicode braille, with the default language for
    // the titles.
    return standard_braille_from_text(text, lower_case_extension(path) == ".brf");
}

}  // namespace brevino
