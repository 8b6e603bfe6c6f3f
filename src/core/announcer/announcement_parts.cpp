#include "core/announcer/announcement_parts.h"

#include <array>

#include "core/announcer/phrases.h"

namespace brevino {
namespace {

// The position is what the user needs to find their way; the rest of the
// context only when they may have lost it, since it takes seconds to hear.
bool says_position(AnnouncementDetail detail, PlaceChange change) {
    return detail != AnnouncementDetail::SHORT || change == PlaceChange::NEW_PLACE;
}

bool says_context(AnnouncementDetail detail, PlaceChange change) {
    return detail == AnnouncementDetail::FULL_CONTEXT && change == PlaceChange::NEW_PLACE;
}

}  // namespace

std::string compose_announcement(const AnnouncementParts& parts, AnnouncementDetail detail,
                                 AnnouncementOrder order, PlaceChange change) {
    const std::string empty;
    const std::string& position = says_position(detail, change) ? parts.position : empty;
    const std::string& context = says_context(detail, change) ? parts.context : empty;
    std::array<const std::string*, 4> in_order{&parts.note, &parts.marks, &position, &context};
    if (order == AnnouncementOrder::PLACE_FIRST) {
        in_order = {&position, &context, &parts.note, &parts.marks};
    } else if (order == AnnouncementOrder::MARKS_LAST) {
        in_order = {&parts.note, &position, &context, &parts.marks};
    }
    Phrases phrases;
    for (const std::string* part : in_order) {
        phrases.add(*part);
    }
    return phrases.joined();
}

}  // namespace brevino
