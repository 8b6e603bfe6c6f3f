// Feeds arbitrary bytes to the braille text loader: every input must give a
// score or a BrailleTextError, and must do so quickly.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "io/braille_text/braille_export.h"
#include "io/braille_text/braille_import.h"
#include "io/braille_text/braille_text_error.h"
#include "io/braille_text/text_reading.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string text;
    try {
        text = brevino::decode_braille_text(bytes);
    } catch (const brevino::BrailleTextError&) {
        return 0;
    }
    try {
        const brevino::Score score = brevino::braille_text_to_score(text, "fuzz.txt");
        brevino::score_to_everest(score, {}, false);
    } catch (const brevino::BrailleTextError&) {
    }
    // Most random text is not recognised as braille; the parser must cope
    // with it all the same.
    try {
        const brevino::Score score = brevino::parse_braille_score(text, "fuzz - input alva.txt");
        brevino::score_to_alva(score, {}, false);
    } catch (const brevino::BrailleTextError&) {
    }
    return 0;
}
