// The whole score: staves, header texts, tempo and part definitions.
//
// Copying a `Score` is cheap (its containers share storage until written),
// so the editor keeps full snapshots for undo. Code that only reads a score
// should hold it by const reference: non-const access copies what it touches
// when a snapshot shares it.
#pragma once

#include <string>
#include <vector>

#include "core/model/cow_vector.h"
#include "core/model/shared_text.h"
#include "core/model/staff.h"

namespace brevino {

// A named group of staves (a linked part), immutable.
class PartDefinition {
  public:
    // Throws std::invalid_argument "A part must have a name" when the name is
    // empty after trimming, then "A part must contain at least one staff".
    PartDefinition(std::string name, std::vector<int> staff_numbers);

    const std::string& name() const { return name_; }
    // 1-based staff numbers.
    const std::vector<int>& staff_numbers() const { return staff_numbers_; }

    friend bool operator==(const PartDefinition&, const PartDefinition&) = default;

  private:
    std::string name_{};
    std::vector<int> staff_numbers_{};
};

struct Score {
    std::string title{};
    std::string subtitle{};
    std::string authors{};
    CowVector<Staff> staves = {Staff()};
    int tempo_bpm = 120;
    // The tempo was stated by the file the score was read from. Exports
    // write a tempo mark only then or when the tempo differs from the
    // default, which otherwise only sets the playback speed.
    bool tempo_marked = false;
    std::vector<PartDefinition> parts{};
    // When set, transposing staves are shown and announced at sounding pitch.
    bool concert_pitch = false;
    // The braille text the score was imported from, in the Everest form;
    // shared by the score's copies (undo steps keep no copy of their own).
    SharedText braille_source_everest{};
    std::string braille_source_format{};

    // Whether the score has a tempo of its own to print (see tempo_marked).
    bool has_tempo_mark() const { return tempo_marked || tempo_bpm != 120; }

    // One staff "unnamed1" in treble clef, one voice, one empty 4/4 measure.
    static Score blank() { return Score{}; }

    friend bool operator==(const Score&, const Score&) = default;
};

}  // namespace brevino
