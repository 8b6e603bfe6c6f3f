// Reading the layout of a music braille text: title lines, the parts with
// their names and signature headings, and the music of each staff or hand
// as a stream of measures, whether written in paragraphs, bar over bar or
// section by section, with measure numbers, runover indents, page numbers
// and music hyphens taken away.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/braille/measure_sign_reader.h"

namespace brevino {

// One staff's music, or one hand's: units of cells between blanks, a unit
// continued over a music hyphen (or a word expression) joined into one.
struct BrailleStream {
    std::vector<PlacedCells> units{};
};

struct BraillePart {
    std::u32string name{};    // literary braille, empty when none was written
    std::u32string tempo{};   // words of the heading, literary braille
    // The metronome mark of the heading in quarter notes a minute, when given.
    std::optional<int> metronome{};
    ReadSignature signature{};
    bool keyboard = false;    // hand signs: streams are right then left hand
    std::vector<BrailleStream> streams{};
    SourceCell place{};
};

struct BrailleDocument {
    std::vector<std::u32string> titles{};
    std::vector<BraillePart> parts{};
};

// `text` is Unicode braille (U+2800..U+283F, blanks U+0020 or U+2800, line
// feeds, form feeds); eight-dot cells are read as their six dots. Throws
// BrailleReadError "braille_standard_no_music" when it holds no music and
// "braille_standard_unknown_sign" for a character that is no cell.
BrailleDocument read_braille_document(const std::u32string& text);

// The beats a minute, in quarter notes, of a metronome mark (a note, the
// equals sign and the number), or nothing when the unit is none.
std::optional<int> metronome_of(std::u32string_view unit);

// The signature a unit of cells is, or nothing when it is none.
std::optional<ReadSignature> signature_of(std::u32string_view unit);

}  // namespace brevino
