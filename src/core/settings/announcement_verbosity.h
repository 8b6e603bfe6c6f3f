// How much a note announcement says and in what order, chosen by the user
// separately for entering notes and for moving through them, and the tokens
// that store the choices in the settings file.
#pragma once

#include <optional>
#include <string_view>

namespace brevino {

// What a note announcement says besides the note itself (its pitch and
// value, and the marks the announcement flags ask for):
// - SHORT: nothing more, except the position (measure and beat) when the
//   note stands in another measure than the one heard before it, as after a
//   jump or on entering a new measure;
// - WITH_POSITION: the position with every note;
// - FULL_CONTEXT: the position with every note, and voice, staff, key and
//   system too whenever the note stands in another measure.
// Each phrase still follows its own announcement flag.
enum class AnnouncementDetail { SHORT, WITH_POSITION, FULL_CONTEXT };

// The order of the parts of a note announcement:
// - NOTE_FIRST: the note, its marks, then where it stands;
// - PLACE_FIRST: where it stands, then the note and its marks;
// - MARKS_LAST: the note, where it stands, then its marks.
enum class AnnouncementOrder { NOTE_FIRST, PLACE_FIRST, MARKS_LAST };

// Stored tokens: "short", "with_position", "full_context".
std::string_view detail_token(AnnouncementDetail detail);
// The level a token names; nothing for any other text.
std::optional<AnnouncementDetail> detail_from_token(std::string_view token);

// Stored tokens: "note_first", "place_first", "marks_last".
std::string_view order_token(AnnouncementOrder order);
// The order a token names; nothing for any other text.
std::optional<AnnouncementOrder> order_from_token(std::string_view token);

}  // namespace brevino
