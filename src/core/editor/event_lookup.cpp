/*
 * Resolves an event id to its staff, voice, measure and index by scanning the voices in the order
 * `_voice_addresses` gives them, so the cost grows with the score and the first match wins.
 */
#include "core/editor/editor.h"

namespace brevino {

std::optional<ScoreLocation> Editor::_event_location_by_id(const std::string& id) const {
    for (const VoiceAddress& address : _voice_addresses()) {
        const CowVector<Measure>& measures = _voice_at(address.staff, address.voice).measures;
        for (std::size_t m = 0; m < measures.size(); ++m) {
            const std::vector<Event>& events = measures[m].events;
            for (std::size_t k = 0; k < events.size(); ++k) {
                if (events[k].id() == id) {
                    return ScoreLocation{address,
                                         EventLocation{static_cast<int>(m), static_cast<int>(k)}};
                }
            }
        }
    }
    // An id that no voice holds gives an empty optional, which callers must test.
    return std::nullopt;
}

}  // namespace brevino
