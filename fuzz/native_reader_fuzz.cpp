/*
 * Parses fuzzer bytes as native JSON score text; exceptions other than ValueError and TypeError
 * escape to the fuzzer.
 */
#include "fuzz_target.h"
#include "io/native/native_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    brevino::fuzz::expect_clean_failure(
        data, size, [](std::string_view bytes) { brevino::score_from_json_text(bytes); });
    return 0;
}
