// Feeds arbitrary bytes to the standard music braille reader, as Unicode
// braille and as BRF: every input must give a score or a BrailleTextError,
// and must do so quickly.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "io/braille_text/braille_text_error.h"
#include "io/braille_text/standard_braille_import.h"
#include "io/braille_text/text_reading.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string text;
    try {
        text = brevino::decode_braille_text(bytes);
    } catch (const brevino::BrailleTextError&) {
        return 0;
    }
    for (const bool brf : {false, true}) {
        try {
            brevino::standard_braille_from_text(text, brf);
        } catch (const brevino::BrailleTextError&) {
        }
    }
    return 0;
}
