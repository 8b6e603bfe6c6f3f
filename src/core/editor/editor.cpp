/*
 * Brings a score into a shape the editor can address and provides the basic access to its staves,
 * voices and measures. Construction completes the score first, then aligns the measure grid, then
 * settles the final barline, each step relying on the one before. Reading goes through const
 * references, while the writable helpers descend from staff to voice to measure and detach only
 * that path from the snapshots.
 */
#include <algorithm>
#include <utility>

#include "core/editor/editor.h"

namespace brevino {

void ensure_editable(Score& score) {
    // Checks go through this const view, since non-const access to a shared container would copy
    // it even when nothing has to be added.
    const Score& reader = score;
    if (reader.staves.empty()) {
        score.staves.push_back(Staff());
    }
    // Gathered over all staves before anything is added: a single measure anywhere means that no
    // blank measures are created here.
    bool any_measure = false;
    for (std::size_t s = 0; s < reader.staves.size(); ++s) {
        if (reader.staves[s].voices.empty()) {
            score.staves[s].voices.push_back(Voice(1, {}));
        }
        for (const Voice& voice : reader.staves[s].voices) {
            any_measure = any_measure || !voice.measures.empty();
        }
    }
    if (any_measure) {
        return;
    }
    for (std::size_t s = 0; s < reader.staves.size(); ++s) {
        for (std::size_t v = 0; v < reader.staves[s].voices.size(); ++v) {
            score.staves[s].voices[v].measures.push_back(Measure{});
        }
    }
}

Editor::Editor(Score score) : score_(std::move(score)) {
    ensure_editable(score_);
    _synchronize_measure_grid();
    _normalize_final_barline();
}

void Editor::set_cursor(const Cursor& cursor) {
    cursor_ = cursor;
    const int staves = static_cast<int>(score_.staves.size());
    // The staff must be settled before voices are counted, because staff() depends on the cursor.
    // With two staves, index 5 becomes 1, and the voice is then limited to what that staff has.
    cursor_.staff = std::clamp(cursor_.staff, 0, staves - 1);
    const int voices = static_cast<int>(staff().voices.size());
    cursor_.voice = std::clamp(cursor_.voice, 0, voices - 1);
    // Only negative values are raised here; the upper limits depend on the chosen voice and are
    // left to _clamp_cursor().
    cursor_.measure = std::max(cursor_.measure, 0);
    cursor_.insertion_index = std::max(cursor_.insertion_index, 0);
    _clamp_cursor();
}

void Editor::clear_selection() {
    selection_ = Selection{};
}

const Voice& Editor::_voice_at(int staff, int voice) const {
    const Score& score = score_;
    return score.staves[static_cast<std::size_t>(staff)].voices[static_cast<std::size_t>(voice)];
}

std::vector<VoiceAddress> Editor::_voice_addresses() const {
    std::vector<VoiceAddress> addresses;
    const Score& score = score_;
    for (std::size_t s = 0; s < score.staves.size(); ++s) {
        for (std::size_t v = 0; v < score.staves[s].voices.size(); ++v) {
            addresses.push_back({static_cast<int>(s), static_cast<int>(v)});
        }
    }
    return addresses;
}

// Get the reference after _checkpoint(), as the chord toggle does: a snapshot shares the
// containers again, so an older reference may point into shared data. The index is not checked.
Staff& Editor::_writable_staff(int staff) {
    return score_.staves[static_cast<std::size_t>(staff)];
}

Voice& Editor::_writable_voice(int staff, int voice) {
    return _writable_staff(staff).voices[static_cast<std::size_t>(voice)];
}

Voice& Editor::_writable_voice() {
    return _writable_voice(cursor_.staff, cursor_.voice);
}

Measure& Editor::_writable_measure(int staff, int voice, int measure) {
    return _writable_voice(staff, voice).measures[static_cast<std::size_t>(measure)];
}

}  // namespace brevino
