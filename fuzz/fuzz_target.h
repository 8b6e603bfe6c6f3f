// The contract every reader's fuzz target checks: malformed input ends in
// the reader's own error kinds (value and type errors), never in a crash, a
// hang, a leak or any other exception.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/errors.h"

namespace brevino::fuzz {

template <class Reader>
void expect_clean_failure(const std::uint8_t* data, std::size_t size, Reader reader) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        reader(bytes);
    } catch (const ValueError&) {
    } catch (const TypeError&) {
    }
}

}  // namespace brevino::fuzz
