// The parts a note announcement is made of, and how the user's level of
// detail and chosen order put them together (see announcement_verbosity.h).
#pragma once

#include <string>

#include "core/settings/announcement_verbosity.h"

namespace brevino {

struct AnnouncementParts {
    std::string note;      // the clef change before it, pitch and value
    std::string marks;     // articulations, ties and slurs, dynamics, texts
    std::string position;  // measure and beat
    std::string context;   // object number, voice, staff, key, system
};

// Whether the note stands where the user last heard one: in the same
// measure, or somewhere else (another measure, voice or staff, or after a
// jump).
enum class PlaceChange { SAME_MEASURE, NEW_PLACE };

// The parts that `detail` keeps after `change`, in `order`, joined by ", ";
// empty parts are left out.
std::string compose_announcement(const AnnouncementParts& parts, AnnouncementDetail detail,
                                 AnnouncementOrder order, PlaceChange change);

}  // namespace brevino
