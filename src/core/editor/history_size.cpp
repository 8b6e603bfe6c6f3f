#include "core/editor/history_size.h"

#include <algorithm>

namespace brevino {
namespace {

// A shared element costs its own size plus the shared pointer's control
// block and the allocator's bookkeeping; a copied chunk of a voice's table
// costs its slots.
constexpr std::size_t kElementOverhead = 48;
constexpr std::size_t kSlot = 16;

std::size_t measure_bytes(const Measure& measure) {
    return sizeof(Measure) + kElementOverhead + measure.events.capacity() * sizeof(Event) +
           measure.end_barline.capacity() + measure.volta_numbers.capacity() * sizeof(int);
}

std::size_t voice_bytes_apart(const Voice& older, const Voice& newer) {
    const CowVector<Measure>& a = older.measures;
    const CowVector<Measure>& b = newer.measures;
    const std::size_t common = std::min(a.size(), b.size());
    std::size_t bytes = 0;
    std::size_t changed = 0;
    a.for_each_unshared(b, [&](std::size_t i) {
        bytes += measure_bytes(b[i]);
        ++changed;
    });
    for (std::size_t i = common; i < a.size(); ++i) {
        bytes += measure_bytes(a[i]);
    }
    for (std::size_t i = common; i < b.size(); ++i) {
        bytes += measure_bytes(b[i]);
    }
    // Each changed measure copied at most its chunk of slots; a change also
    // copies the table of chunks.
    return bytes + std::min(changed * 32, b.size()) * kSlot + b.size() / 2;
}

std::size_t staff_bytes_apart(const Staff& older, const Staff& newer) {
    std::size_t bytes = sizeof(Staff) + kElementOverhead;
    const std::size_t common = std::min(older.voices.size(), newer.voices.size());
    older.voices.for_each_unshared(newer.voices, [&](std::size_t v) {
        bytes +=
            sizeof(Voice) + kElementOverhead + voice_bytes_apart(older.voices[v], newer.voices[v]);
    });
    const Staff& longer = older.voices.size() > common ? older : newer;
    for (std::size_t v = common; v < longer.voices.size(); ++v) {
        bytes += voice_bytes_apart(Voice(1, {}), longer.voices[v]);
    }
    return bytes;
}

}  // namespace

std::size_t bytes_apart(const Score& older, const Score& newer) {
    std::size_t bytes = sizeof(Score);
    const std::size_t common = std::min(older.staves.size(), newer.staves.size());
    older.staves.for_each_unshared(newer.staves, [&](std::size_t s) {
        bytes += staff_bytes_apart(older.staves[s], newer.staves[s]);
    });
    const Score& longer = older.staves.size() > common ? older : newer;
    for (std::size_t s = common; s < longer.staves.size(); ++s) {
        bytes += staff_bytes_apart(Staff(), longer.staves[s]);
    }
    return bytes;
}

}  // namespace brevino
