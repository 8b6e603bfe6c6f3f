// Encoding conversion over iconv.
#ifndef _WIN32

#include <iconv.h>

#include <array>
#include <cerrno>
#include <memory>
#include <type_traits>

#include "io/musicxml/encoding_conversion.h"

namespace brevino {
namespace {

struct IconvCloser {
    void operator()(iconv_t handle) const { iconv_close(handle); }
};
using Converter = std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvCloser>;

}  // namespace

ConvertedText convert_to_utf8(std::string_view bytes, const std::string& encoding) {
    ConvertedText out;
    const iconv_t opened = iconv_open("UTF-8", encoding.c_str());
    // iconv_open reports failure as -1, not null, so this test must come before the handle gets an
    // owner that would close it.
    if (opened == reinterpret_cast<iconv_t>(-1)) {
        out.failure = ConversionFailure::unknown_encoding;
        return out;
    }
    const Converter converter(opened);
    // iconv takes a pointer to non-const input, hence the copy.
    std::string in(bytes);
    char* in_at = in.data();
    std::size_t in_left = in.size();
    std::array<char, 4096> buffer{};
    // Each pass converts at most one buffer of output, and iconv moves in_at and in_left past what
    // it has read.
    while (in_left > 0) {
        char* out_at = buffer.data();
        std::size_t out_left = buffer.size();
        const std::size_t result = iconv(converter.get(), &in_at, &in_left, &out_at, &out_left);
        out.utf8.append(buffer.data(), buffer.size() - out_left);
        // E2BIG only means the buffer is full, so the loop goes on. A character cut off at the end
        // of the input counts as invalid.
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            out.failure = ConversionFailure::invalid_bytes;
            out.failed_at = in.size() - in_left;
            return out;
        }
    }
    return out;
}

}  // namespace brevino

#endif  // _WIN32
