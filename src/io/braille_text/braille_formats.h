// The two character sets of braille-music text files and their conversions.
//
// "Everest" text writes each cell as its Braille-ASCII character (letters in
// either case); "Alva" text writes the same cells in a Czech braille
// character set where many cells are accented letters. The parser reads
// Everest only, so Alva text is converted first.
#pragma once

#include <string>
#include <string_view>

namespace brevino {

// Each character looked up in lower case in the Everest-to-Alva table;
// characters outside it pass unchanged (so "ABC" gives "abc").
std::string everest_to_alva(std::string_view text);
// The exact inverse table; characters outside it pass unchanged.
std::string alva_to_everest(std::string_view text);
// Every Braille-ASCII character (either case, the blank included) as its
// Unicode braille cell; other characters unchanged. Unicode braille text is
// read back through `unicode_braille_to_everest`.
std::string everest_to_unicode(std::string_view text);

// "unicode" when braille cells (U+2801..U+28FF) are at least 8 and outnumber
// the other characters that are not blank; else "alva" or "everest"; throws
// BrailleTextError "Soubor není rozpoznán jako hudební Braille Everest ani
// Braille Alva." when neither is recognised.
std::string detect_braille_text_format(std::string_view text);

}  // namespace brevino
