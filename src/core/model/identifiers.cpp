#include "core/model/identifiers.h"

#include <cstdint>
#include <random>

namespace brevino {

std::string new_id() {
    // One generator per thread, seeded from the system's entropy source.
    thread_local std::mt19937_64 generator{[] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }()};
    std::uint64_t high = generator();
    std::uint64_t low = generator();
    high = (high & ~0xF000ULL) | 0x4000ULL;                      // version 4
    low = (low & ~(0xC0ULL << 56)) | (0x80ULL << 56);            // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text(32, '0');
    for (int i = 0; i < 16; ++i) {
        text[15 - i] = kHex[(high >> (4 * i)) & 0xF];
        text[31 - i] = kHex[(low >> (4 * i)) & 0xF];
    }
    return text;
}

}  // namespace brevino
