#include "io/musicxml/slur_numbers.h"

#include <algorithm>

namespace brevino::musicxml_detail {
namespace {

constexpr int HIGHEST_NUMBER = 6;

}  // namespace

SlurMarks SlurNumbers::note(int voice, bool stop, bool start, SlurTime time) {
    SlurMarks marks;
    if (stop && !open_.empty()) {
        auto closed = std::find_if(open_.rbegin(), open_.rend(),
                                   [&](const OpenSlur& slur) { return slur.voice == voice; });
        if (closed == open_.rend()) {
            // A slur from another voice ends here: the one begun last before
            // this note (the voices are written one after another).
            for (auto at = open_.rbegin(); at != open_.rend(); ++at) {
                if (at->time < time && (closed == open_.rend() || at->time > closed->time)) {
                    closed = at;
                }
            }
        }
        if (closed != open_.rend()) {
            marks.stop = closed->number;
            open_.erase(std::prev(closed.base()));
        }
    }
    if (start) {
        // The stop's number is still held here: a reader that meets a start
        // of the number it is about to close could pair them with each other.
        int number = 1;
        for (int candidate = 1; candidate <= HIGHEST_NUMBER; ++candidate) {
            const bool held = std::any_of(open_.begin(), open_.end(), [&](const OpenSlur& slur) {
                return slur.number == candidate;
            });
            if (!held && candidate != marks.stop) {
                number = candidate;
                break;
            }
        }
        marks.start = number;
        open_.push_back({voice, number, time});
    }
    return marks;
}

void SlurNumbers::started(pugi::xml_node slur) {
    if (!open_.empty()) {
        open_.back().element = slur;
    }
}

void SlurNumbers::remove_unclosed() {
    for (const OpenSlur& slur : open_) {
        pugi::xml_node notations = slur.element.parent();
        if (!notations) {
            continue;
        }
        notations.remove_child(slur.element);
        if (!notations.first_child()) {
            notations.parent().remove_child(notations);
        }
    }
    open_.clear();
}

}  // namespace brevino::musicxml_detail
