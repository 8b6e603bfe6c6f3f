// The "lyric" elements of a MusicXML note: one per lyric line (verse), each
// with its syllable text, its place in the word and its extender line.
#pragma once

#include <span>
#include <vector>

#include <pugixml.hpp>

#include "core/model/events.h"
#include "io/musicxml/lyric_extenders.h"

namespace brevino {

// The lyric lines of a note's "lyric" elements, each at the place its "number" gives (1 for the
// first line); a line that is not a number follows the lines read before.
// Lines between them stay without text. Several "text" pieces of one
// syllable (an elision) are joined by a space.
std::vector<LyricSyllable> read_lyric_elements(const std::vector<pugi::xml_node>& lyrics);

// Appends one "lyric" element per line with text, numbered from 1, and one
// with only its "extend" for each line in `extenders` (0-based lines whose
// extender passes over the note, "continue", or ends with it, "stop"), in
// line order.
void write_lyric_elements(pugi::xml_node note, const std::vector<LyricSyllable>& lines,
                          std::span<const musicxml_detail::ExtenderMark> extenders = {});

}  // namespace brevino
