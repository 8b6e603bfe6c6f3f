// Directions and chord symbols of one measure placed at their time. A
// "direction" or "harmony" stands at the reading position where the file
// writes it, moved by its "offset"; it belongs to the note of its voice
// that starts there or next, or, after the voice's last note, to that last
// note, so that marks written after the last note, or before their note by
// an offset, stay with the note they stand at.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "core/model/events.h"
#include "core/model/fraction.h"
#include "io/musicxml/voice_table.h"

namespace brevino {

class PlacedDirections {
  public:
    // A "direction" or "harmony" element at `time` (whole notes from the
    // measure's start). `voice` is the one it names, or "" to take the
    // voice of the next note of the staff read.
    void add(const pugi::xml_node& element, Fraction time, std::string_view voice);
    // A note of the staff read, not a chord tone, of `voice`: the marks
    // waiting for a voice take it.
    void note_read(std::string_view voice);
    bool empty() const { return marks_.empty(); }

    // Puts every mark on its note in `events` (each voice's events of the
    // measure, in order); marks still without a voice take `last_voice`. A
    // mark in a voice without notes goes to another voice's note; in a
    // measure without notes it is kept for the start of the next measure
    // (and lost when no measure follows). Clears the other marks.
    void attach(VoiceTable<std::vector<Event>>& events, std::string_view last_voice);

  private:
    struct Mark {
        pugi::xml_node element;
        Fraction time;
        std::string voice;
    };
    std::vector<Mark> marks_{};
    std::size_t waiting_ = 0;  // marks before this index have a voice
};

// The offset of a direction or harmony in whole notes (0 without one).
Fraction direction_offset(const pugi::xml_node& element, int divisions);

}  // namespace brevino
