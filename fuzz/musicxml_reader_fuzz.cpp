/*
 * Runs fuzzer bytes through the MusicXML importer and drops the score; only ValueError and
 * TypeError are absorbed.
 */
#include "fuzz_target.h"
#include "io/musicxml/musicxml_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    brevino::fuzz::expect_clean_failure(
        data, size, [](std::string_view bytes) { brevino::musicxml_from_bytes(bytes); });
    return 0;
}
