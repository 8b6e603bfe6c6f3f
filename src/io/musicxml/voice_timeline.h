// Where each voice of one measure stands while the measure's elements are
// read in document order. "backup" and "forward" move the reading position;
// a note that starts later than its voice's previous note ended leaves a
// stretch of silent time, which the reader fills with rests so that later
// notes keep their place. When one staff of a part is read, the notes and
// forwards of its other staves move the reading position too, and a voice
// that crosses to another staff for a while leaves silent time on the staff
// read. Lengths are in whole notes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/fraction.h"
#include "io/musicxml/voice_table.h"

namespace brevino {

class VoiceTimeline {
  public:
    // Moves the reading position back, never before the measure's start.
    void backup(Fraction length);
    // Moves the reading position on through silent time of `voice` ("" for
    // the voice of the last note, or "1" before any note).
    void forward(std::string_view voice, Fraction length);

    // The reading position, from the measure's start.
    Fraction position() const { return position_; }
    // The silent time between the end of the last note of `voice` (or the
    // measure's start) and the reading position; 0 when there is none.
    Fraction gap_before(std::string_view voice) const;
    // True when the reading position stands before the end of the last
    // note of `voice` on the staff read (a backup went back over it).
    bool behind(std::string_view voice) const;
    // A note (or rest) of `voice` from the reading position, lasting
    // `length`; the reading position moves to its end.
    void note(std::string_view voice, Fraction length);
    // A note or forward of `voice` on another staff than the one read: the
    // reading position moves on, and the voice is known to go on at least
    // that far in the measure.
    void elsewhere(std::string_view voice, Fraction length);

    // Per voice, the silent time after its last note on the staff read,
    // ending at `measure_length` at the latest: what a forward left, or
    // what the voice spent on another staff after it. In the order of the
    // voice texts.
    std::vector<std::pair<std::string, Fraction>> trailing_gaps(Fraction measure_length) const;

  private:
    // Where a voice's last note on the staff read ends, how far forwards
    // took it, and how far it went on the other staves (each absent until
    // it happens).
    struct Times {
        std::optional<Fraction> end{};
        std::optional<Fraction> reached{};
        std::optional<Fraction> elsewhere{};
    };

    Fraction position_ = 0;
    VoiceTable<Times> voices_{};
    std::string last_voice_ = "1";
};

}  // namespace brevino
