#include "fuzz_target.h"
#include "io/musicxml/musicxml_reader.h"
#include "io/musicxml/mxl_archive.h"

// An input that is a ZIP archive ("PK" first) is read as it is, which fuzzes
// the archive handling; any other input is first packed into a valid
// archive as its score entry, so that mutations reach the XML inside
// archives instead of stopping at the ZIP checksums.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    brevino::fuzz::expect_clean_failure(data, size, [](std::string_view bytes) {
        const std::string archive =
            bytes.starts_with("PK") ? std::string(bytes) : brevino::mxl_archive(bytes);
        brevino::musicxml_from_bytes(brevino::mxl_score_entry(archive));
    });
    return 0;
}
