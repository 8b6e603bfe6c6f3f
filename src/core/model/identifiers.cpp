#include "core/model/identifiers.h"

#include <array>
#include <cstdint>
#include <random>

namespace brevino {
namespace {

// A bijection of 64-bit values that scatters neighbouring inputs (the
// finaliser of SplitMix64).
std::uint64_t scatter(std::uint64_t value) {
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

// The same on the lowest 62 bits (the rest of the value must be 0): each
// step, a shift-xor or a multiplication by an odd number, can be undone.
std::uint64_t scatter_62(std::uint64_t value) {
    constexpr std::uint64_t MASK = (std::uint64_t{1} << 62) - 1;
    value = ((value ^ (value >> 29)) * 0xbf58476d1ce4e5b9ULL) & MASK;
    value = ((value ^ (value >> 27)) * 0x94d049bb133111ebULL) & MASK;
    return value ^ (value >> 31);
}

// Writes `value` as 16 lower-case hexadecimal digits, two at a time.
void write_hex(std::uint64_t value, char* out) {
    static constexpr std::array<char, 512> kPairs = [] {
        constexpr char kHex[] = "0123456789abcdef";
        std::array<char, 512> pairs{};
        for (std::size_t byte = 0; byte < 256; ++byte) {
            pairs[2 * byte] = kHex[byte >> 4];
            pairs[2 * byte + 1] = kHex[byte & 0xF];
        }
        return pairs;
    }();
    for (int i = 7; i >= 0; --i, value >>= 8) {
        const std::size_t pair = 2 * (value & 0xFF);
        out[2 * i] = kPairs[pair];
        out[2 * i + 1] = kPairs[pair + 1];
    }
}

// The identifiers of one thread: two random starting points taken once
// from the system's entropy source, and a count of the identifiers given.
// The low half scatters a 62-bit counter one to one, so a thread never
// repeats an identifier; the random starting points keep threads and
// sessions apart. The entropy source is asked once per thread: asking it
// for every identifier cost more than the rest of reading a note.
struct IdentifierSource {
    std::uint64_t high_start;
    std::uint64_t low_start;
    std::uint64_t count = 0;

    static IdentifierSource seeded() {
        std::random_device device;
        const auto draw = [&device] {
            return (std::uint64_t{device()} << 32) | std::uint64_t{device()};
        };
        const std::uint64_t high = draw();
        return IdentifierSource{high, draw()};
    }
};

}  // namespace

std::string new_id() {
    thread_local IdentifierSource source = IdentifierSource::seeded();
    const std::uint64_t count = source.count++;
    std::uint64_t high = scatter(source.high_start + count);
    std::uint64_t low = scatter_62((source.low_start + count) & ((std::uint64_t{1} << 62) - 1));
    high = (high & ~0xF000ULL) | 0x4000ULL;  // version 4
    low |= 0x80ULL << 56;                    // RFC 4122 variant (the top bits 10)
    std::string text(32, '0');
    write_hex(high, text.data());
    write_hex(low, text.data() + 16);
    return text;
}

}  // namespace brevino
