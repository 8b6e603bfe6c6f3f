// Importing piano music from braille-music text files.
//
// The text (Everest or Alva characters) is split into measures and hands,
// each hand is read into tokens and given the values that fill its measure,
// and a two-staff piano score is built: right hand in treble clef, left hand
// in bass clef. A measure that cannot be read exactly is still imported,
// padded with rests, so a badly formed file gives a complete score; only a
// text without a time signature or without any pair of hands fails.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/model/score.h"

namespace brevino {

// Reads, recognises, converts and parses the file at `path`, and records the
// character set ("everest" or "alva") in the score. Throws BrailleTextError
// (unknown encoding or character set, no time signature, no hands) or
// std::filesystem::filesystem_error for an unreadable file.
Score load_braille_text(const std::filesystem::path& path);

// The same for text already decoded from a file (see decode_braille_text).
Score braille_text_to_score(std::string_view text, const std::filesystem::path& path);

// A score from Everest text; `path` gives the title. Throws BrailleTextError
// "V braillském souboru nebylo nalezeno taktové označení." or "V braillském
// souboru nebyly nalezeny dvojice pravé a levé ruky.".
Score parse_braille_score(std::string_view canonical, const std::filesystem::path& path);

}  // namespace brevino
