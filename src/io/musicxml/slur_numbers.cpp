#include "io/musicxml/slur_numbers.h"

namespace brevino::musicxml_detail {
namespace {

constexpr int HIGHEST_NUMBER = 6;

}  // namespace

SlurMarks SlurNumbers::note(int voice, bool stop, bool start) {
    SlurMarks marks;
    std::vector<int>& open = open_[voice];
    if (stop) {
        marks.stop = open.empty() ? 1 : open.back();
        if (!open.empty()) {
            open.pop_back();
        }
    }
    if (start) {
        // The stop's number is still held here: a reader that meets a start
        // of the number it is about to close could pair them with each other.
        int number = 1;
        for (int candidate = 1; candidate <= HIGHEST_NUMBER; ++candidate) {
            if (!held_.contains(candidate) && candidate != marks.stop) {
                number = candidate;
                break;
            }
        }
        marks.start = number;
        open.push_back(number);
        held_.insert(number);
    }
    if (marks.stop) {
        bool still_open = false;
        for (const auto& [other, numbers] : open_) {
            for (const int number : numbers) {
                still_open = still_open || number == *marks.stop;
            }
        }
        if (!still_open) {
            held_.erase(*marks.stop);
        }
    }
    return marks;
}

}  // namespace brevino::musicxml_detail
