/*
 * Constructs a Voice, moving the arguments in before checking the stored direction.
 */
#include "core/model/voice.h"

#include <stdexcept>

namespace brevino {

Voice::Voice(int number, CowVector<Measure> measures, std::string stem_direction)
    : number(number), measures(std::move(measures)), stem_direction(std::move(stem_direction)) {
    // `this->` is needed: the parameter of that name is already moved from.
    if (this->stem_direction != "auto" && this->stem_direction != "up" && this->stem_direction != "down") {
        throw std::invalid_argument("Invalid stem direction: " + this->stem_direction);
    }
}

}  // namespace brevino
