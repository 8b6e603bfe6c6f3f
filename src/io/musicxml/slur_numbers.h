// Numbers for the slurs of one part. MusicXML tells slurs that overlap apart
// by their "number" attribute (1 to 6), and a reader pairs a stop with the
// start of the same number, so each open slur holds its number until it ends.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace brevino::musicxml_detail {

struct SlurMarks {
    std::optional<int> stop{};   // written first
    std::optional<int> start{};  // written after the stop
};

class SlurNumbers {
  public:
    // The numbers for one note of voice `voice` that ends and/or starts a
    // slur. A stop closes the slur the voice opened last (number 1 when none
    // is open); a start takes the lowest number no open slur of the part
    // holds and that differs from the stop's, 1 when all six are taken.
    SlurMarks note(int voice, bool stop, bool start);

  private:
    std::map<int, std::vector<int>> open_{};  // per voice, oldest first
    std::set<int> held_{};
};

}  // namespace brevino::musicxml_detail
