// The plain values behind the preference dialogs' choices and checks: the
// braille codes and paper sizes offered, which entry a stored value shows,
// which SoundFont path is refused, and when the metronome's controls are
// enabled. None of it needs a window.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace brevino {

struct ChoiceEntry {
    std::string_view token;  // the stored value
    std::string_view czech;
    std::string_view english;

    std::string_view label(std::string_view language) const {
        return language == "cs" ? czech : english;
    }
};

extern const std::array<ChoiceEntry, 5> BRAILLE_CODES;
extern const std::array<ChoiceEntry, 3> PAPER_SIZES;

// The entry that shows `token`: its index, or 0 (the first entry, which OK
// then stores) for a value the list does not offer.
template <std::size_t N>
int choice_index(const std::array<ChoiceEntry, N>& entries, std::string_view token) {
    for (std::size_t i = 0; i < N; ++i) {
        if (entries[i].token == token) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

// The stored value of entry `index`; the first entry's for an index outside
// the list (nothing selected).
template <std::size_t N>
std::string choice_token(const std::array<ChoiceEntry, N>& entries, int index) {
    const bool inside = index >= 0 && static_cast<std::size_t>(index) < N;
    return std::string(entries[inside ? static_cast<std::size_t>(index) : 0].token);
}

// The SoundFont path the sound dialog stores: the trimmed field text with a
// custom bank, empty with the default one.
std::string chosen_soundfont(bool custom, std::string_view field);

// Why the sound dialog refuses `path` (in `language`): a non-empty path not
// ending in ".sf2" or ".sf3" (in any case), or naming no existing file.
// Nothing for an acceptable path, the empty one included.
std::optional<std::string> soundfont_problem(const std::string& path, std::string_view language);

// Which metronome controls are enabled for the ticked boxes.
struct MetronomeEnabling {
    bool accent = true;
    bool count_in_measures = false;

    friend bool operator==(const MetronomeEnabling&, const MetronomeEnabling&) = default;
};
MetronomeEnabling metronome_enabling(bool during_playback, bool count_in);

}  // namespace brevino
