// Numbers for the slurs of one part. MusicXML tells slurs that overlap apart
// by their "number" attribute (1 to 6), and a reader pairs a stop with the
// start of the same number, so each open slur holds its number until it
// ends. Only paired slurs are kept: a stop that closes nothing is not
// written, and the start of a slur that never ends is taken out again, so
// that another reader's pairing of the following slurs is not upset.
#pragma once

#include <optional>
#include <vector>

#include <pugixml.hpp>

#include "core/model/fraction.h"

namespace brevino::musicxml_detail {

// Where a note stands in the part: its measure index and its time in the
// measure, in whole notes.
using SlurTime = std::pair<std::size_t, Fraction>;

struct SlurMarks {
    std::optional<int> stop{};   // written first
    std::optional<int> start{};  // written after the stop
};

class SlurNumbers {
  public:
    // The numbers for one note of voice `voice` that ends and/or starts a
    // slur, at `time`. A stop closes the slur the voice opened last or, when
    // the voice has none open, the one another voice of the part opened
    // last in time before it (a slur from voice to voice); with no such
    // slur open it gets no number. A
    // start takes the lowest number no open slur of the part holds and that
    // differs from the stop's, 1 when all six are taken.
    SlurMarks note(int voice, bool stop, bool start, SlurTime time = {});
    // The element written for the start that `note` numbered last.
    void started(pugi::xml_node slur);
    // Removes the written starts of the slurs still open at the part's end.
    void remove_unclosed();

  private:
    struct OpenSlur {
        int voice = 1;
        int number = 1;
        SlurTime time{};
        pugi::xml_node element{};
    };
    std::vector<OpenSlur> open_{};  // oldest first
};

}  // namespace brevino::musicxml_detail
