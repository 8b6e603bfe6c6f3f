/*
 * Extracts one staff of a score as an independent score for a single player. `staff_part_score`
 * asks `staff_part_name` for the label, copies the staff, resets what only made sense among the
 * other staves, and builds a new score around the copy. The source score is never modified.
 */
#include "output/staff_part_score.h"

#include <algorithm>
#include <stdexcept>

namespace brevino {
namespace {

void check_index(const Score& score, int staff_index) {
    if (staff_index < 0 || static_cast<std::size_t>(staff_index) >= score.staves.size()) {
        throw std::invalid_argument("Staff index out of range");
    }
}

}  // namespace

std::string staff_part_name(const Score& score, int staff_index) {
    check_index(score, staff_index);
    const std::string& staff_name = score.staves[static_cast<std::size_t>(staff_index)].name;
    // Part definitions count staves from 1.
    const int staff_number = staff_index + 1;
    const auto linked = std::find_if(score.parts.begin(), score.parts.end(), [&](const auto& part) {
        const std::vector<int>& numbers = part.staff_numbers();
        return std::find(numbers.begin(), numbers.end(), staff_number) != numbers.end();
    });
    // Equal names are not combined, which avoids labels such as "Flute (Flute)".
    if (linked == score.parts.end() || linked->name() == staff_name) {
        return staff_name;
    }
    if (staff_name.empty()) {
        return linked->name();
    }
    return linked->name() + " (" + staff_name + ")";
}

Score staff_part_score(const Score& score, int staff_index) {
    // This call also checks the index, so it must stay ahead of the unchecked subscript below.
    const std::string name = staff_part_name(score, staff_index);
    Staff staff = score.staves[static_cast<std::size_t>(staff_index)];
    staff.number = 1;
    // A part alone is heard and shown as it is; the mixer's solo and mute
    // were choices about the other staves.
    staff.muted = false;
    staff.solo = false;
    // When either the subtitle or the name is empty, joining them gives the other one alone; the
    // dash appears only between two texts. Members not listed here keep their defaults.
    Score part{
        .title = score.title,
        .subtitle = score.subtitle.empty() || name.empty() ? score.subtitle + name
                                                           : score.subtitle + " – " + name,
        .authors = score.authors,
        .staves = {staff},
        .tempo_bpm = score.tempo_bpm,
    };
    return part;
}

}  // namespace brevino
