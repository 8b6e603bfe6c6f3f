// The ornament catalogue: the 21 melodic ornaments a note can carry in its
// articulations, with Czech and English names and one-sentence descriptions,
// in the order menus and choosers list them.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace brevino {

struct OrnamentDefinition {
    std::string_view key;  // as stored in a note's articulations
    std::string_view czech_name;
    std::string_view english_name;
    std::string_view czech_description;
    std::string_view english_description;

    // Czech for "cs", English for any other language.
    std::string_view name(std::string_view language) const;
    std::string_view description(std::string_view language) const;
};

// Every ornament in menu order.
extern const std::array<OrnamentDefinition, 21> ORNAMENTS;

// ORNAMENTS looked up by key. A constant with no state, so usable at any time,
// static initialisation included.
struct OrnamentsByKey {
    // The definition with `key`, or nullptr when `key` is no ornament.
    const OrnamentDefinition* find(std::string_view key) const noexcept;
    // The definition with `key`; throws std::out_of_range "Unknown ornament:
    // {key}" when there is none.
    const OrnamentDefinition& at(std::string_view key) const;
    bool contains(std::string_view key) const noexcept { return find(key) != nullptr; }
    std::size_t size() const noexcept { return ORNAMENTS.size(); }
};
inline constexpr OrnamentsByKey ORNAMENT_BY_KEY{};

// The set of the 21 ornament keys; iterates them in menu order.
struct OrnamentKeySet {
    bool contains(std::string_view key) const noexcept { return ORNAMENT_BY_KEY.contains(key); }
    std::size_t size() const noexcept { return ORNAMENTS.size(); }
    const std::string_view* begin() const noexcept;
    const std::string_view* end() const noexcept { return begin() + size(); }
};
inline constexpr OrnamentKeySet ORNAMENT_KEYS{};

// The ornament's name in `language`; for any other key (a plain articulation
// such as "open_string") the key with every "_" replaced by a space.
std::string ornament_name(std::string_view key, std::string_view language);

// The ornament's description in `language`; "" for a key that is no ornament.
std::string_view ornament_description(std::string_view key, std::string_view language);

}  // namespace brevino
