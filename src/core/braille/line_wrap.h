// Word wrapping of braille lines for the whole-score transcription.
#pragma once

#include <string>
#include <vector>

namespace brevino {

// `line` (no line feeds) filled greedily onto lines of at most `width`
// characters (width at least 1). Words are runs of non-blank characters;
// blanks between words on one line are kept, blanks at line ends dropped,
// and blanks at the start of a continuation line dropped. A word may break
// after a hyphen inside it; a word longer than the width is cut so that its
// first piece fills what is left of the current line. An empty line gives one
// empty line.
std::vector<std::u32string> wrap_braille_line(std::u32string_view line, int width);

}  // namespace brevino
