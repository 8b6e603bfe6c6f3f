// The tuplet sign of braille-music text, shared by its writer and reader.
//
// The sign stands before each group and covers as many notes and rests as
// its actual count. It is the braille transcription's sign, "2" for a
// triplet and number sign, count and dot otherwise, which names only the
// actual count; a ratio whose normal count is not the usual one for that
// count writes it too: number sign, actual count, number sign, normal count,
// dot ("#c#d'" for 3 in the time of 4).
//
// A group that holds fewer events than its actual count (its events are of
// different values, or the barline cuts it) is closed by the group-end sign,
// a number sign without digits followed by the dot ("#'"), when plain music
// follows it in the same measure; at the end of a measure every group ends.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace brevino {

struct BrailleTupletSign {
    int actual = 1;
    int normal = 1;
    std::size_t length = 0;  // characters of the sign
};

// A number in braille digits without the number sign: a..i for 1..9, j for 0.
std::string everest_digits(int value);

// The normal count a sign without one means: the largest power of two below
// the actual count (3 in the time of 2; 5, 6 or 7 in the time of 4), and 3
// for a duplet.
int implied_tuplet_normal(int actual);

// The Everest sign of a ratio; empty when the ratio changes no length.
std::string everest_tuplet_sign(int actual, int normal);

// The sign starting at `pos` of lower-case Everest text, or nothing. A "2"
// after "<" is the repeat-end barline, not a triplet.
std::optional<BrailleTupletSign> tuplet_sign_at(std::string_view text, std::size_t pos);

// The sign that closes a group before all its events are written.
inline constexpr std::string_view kEverestTupletEnd = "#'";

// Whether the group-end sign starts at `pos`.
bool tuplet_end_at(std::string_view text, std::size_t pos);

}  // namespace brevino
