/*
 * Checks a part definition as it is built, so one without a visible name or without staves cannot
 * be constructed. Staff numbers themselves are not checked.
 */
#include "core/model/score.h"

#include <stdexcept>

namespace brevino {
namespace {

bool blank_text(const std::string& text) {
    return text.find_first_not_of(" \t\n\r\f\v") == std::string::npos;
}

}  // namespace

PartDefinition::PartDefinition(std::string name, std::vector<int> staff_numbers)
    : name_(std::move(name)), staff_numbers_(std::move(staff_numbers)) {
    // Tests the member, as the parameter has been moved from.
    if (blank_text(name_)) {
        throw std::invalid_argument("A part must have a name");
    }
    if (staff_numbers_.empty()) {
        throw std::invalid_argument("A part must contain at least one staff");
    }
}

}  // namespace brevino
