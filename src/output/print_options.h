// The engraving options that typesetting honours: paper, orientation, staff
// size and page numbers, with the defaults a new user gets.
#pragma once

#include <string>

namespace brevino {

struct PrintOptions {
    std::string paper_size = "a4";  // a LilyPond paper name: "a4", "a3", "letter"...
    bool landscape = false;
    int staff_size = 20;  // points
    bool page_numbers = true;

    friend bool operator==(const PrintOptions&, const PrintOptions&) = default;
};

}  // namespace brevino
