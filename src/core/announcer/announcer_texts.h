// The fixed wording of spoken descriptions in Czech and English: duration
// codes and names, accidental suffixes, the phrase templates of position and
// staff context, and the names of clefs, barlines, articulations and
// attachments.
//
// The phrase templates (`ANNOUNCER_TEXTS`) are the rows of the interface-
// string table under the same keys; they live here so that the wording of
// speech is decided, and tested, without the interface layer. Every lookup
// takes `czech`: true for Czech, false for English.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/duration.h"
#include "core/model/pitch.h"

namespace brevino {

// One text in both languages.
struct Wording {
    std::string_view czech;
    std::string_view english;

    std::string_view in(bool czech_language) const { return czech_language ? czech : english; }
};

// "64", "32", "16", "8", "4", "2", "1", "breve", "longa": the same in both languages.
std::string_view duration_code(Duration duration);
// "čtvrťová" / "quarter" and the other eight.
std::string_view duration_spoken_name(Duration duration, bool czech);
// "isis", "is", "", "es", "eses" for +2..-2; "" outside that range.
std::string_view accidental_suffix(int accidental);

// The tones of a tie that holds some tones of a chord only, as they are
// spoken after the tie (" e4 gis4"); "" for no tones (a tie of the whole
// note).
std::string tied_tones(const std::vector<Pitch>& tones);

struct AnnouncerText {
    std::string_view key;
    Wording wording;
};

// The phrase templates keyed as in the interface-string table: "rest",
// "measure_position", "object_number", "voice_number", "staff_instrument",
// "key_none", "key_sharps", "key_flats", "system_number", the grace note
// kinds "grace_acciaccatura" and "grace_appoggiatura", and the hairpin marks
// "hairpin_crescendo", "hairpin_diminuendo" and "hairpin_end".
extern const std::array<AnnouncerText, 15> ANNOUNCER_TEXTS;

// The template for `key` with every {name} of `values` filled in. Throws
// std::invalid_argument "Unknown announcer text: {key}" for a key not in
// `ANNOUNCER_TEXTS` (only a programming error can cause it).
std::string announcer_text(
    std::string_view key, bool czech,
    const std::vector<std::pair<std::string_view, std::string>>& values = {});

// "houslový klíč" / "treble clef" for treble, bass, alto and tenor; any other
// clef value as stored.
std::string clef_name(std::string_view clef, bool czech);
// "koncová taktová čára" / "final barline" and the other special barlines;
// any other kind with underscores read as blanks.
std::string barline_name(std::string_view kind, bool czech);
// An ornament key by its catalogue name in the language; otherwise the few
// articulations that have a spoken name ("akcent", "breath mark"...), and
// every other value as stored.
std::string articulation_name(std::string_view value, bool czech);

// `text` with every "_" read as a blank.
std::string underscores_as_blanks(std::string_view text);

}  // namespace brevino
