// The descriptions of objects other than events: measure-start objects,
// attachments, barlines and the bare cursor context.
#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/announcer/announcer_texts.h"
#include "core/announcer/beat_position.h"
#include "core/announcer/object_announcer.h"
#include "core/announcer/phrases.h"

namespace brevino {
namespace {

// Cuts `text` at each `separator` and keeps empty pieces, so n separators give n + 1 parts:
// "attachment:e1:text" gives three, an empty text one empty part. The pieces are views, so they
// must not outlive the characters behind `text`.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // Takes what follows the last separator, or the whole text when there was none. After a
    // trailing separator `start` equals the size, where substr() still works and gives an empty
    // part.
    parts.push_back(text.substr(start));
    return parts;
}

// The index part of an attachment token; one past any real index when the
// token has none or it is no plain number, so that it names nothing.
std::size_t index_part(const std::vector<std::string_view>& parts) {
    // The largest std::size_t value, so the `index < size()` tests in attachment() fail for it.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    if (parts.size() < 4) {
        return kNone;
    }
    std::size_t value = 0;
    const std::string_view text = parts[3];
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // std::from_chars stops at the first character that is no digit without reporting an error, so
    // "2x" would read as 2. Comparing `end` with the end of the text rejects it; an empty part
    // fails through `error`.
    return error != std::errc() || end != text.data() + text.size() ? kNone : value;
}

// The separator is left out while the result is still empty: 1 and 2 give "1, 2", and no numbers
// give "".
template <class Values>
std::string joined_numbers(const Values& numbers) {
    std::string text;
    for (const int number : numbers) {
        text += (text.empty() ? "" : ", ") + std::to_string(number);
    }
    return text;
}

}  // namespace

// Adds up to four phrases about the cursor's place, each under its own setting and in this fixed
// order. Both metadata() and context() end with them, so a change here is heard in both.
void ObjectAnnouncer::add_place_phrases(Phrases& phrases, const Editor& editor) const {
    const AnnouncementSettings& flags = settings();
    if (flags.voice_number) {
        phrases.add(numbered("voice_number", editor.voice().number));
    }
    if (flags.staff_and_instrument) {
        phrases.add(staff_phrase(editor.staff()));
    }
    if (flags.key_signature) {
        phrases.add(key_phrase(editor.active_key_signature()));
    }
    if (flags.system_number) {
        phrases.add(numbered("system_number", 1));
    }
}

// Chooses the opening words by `kind`, then lets the settings decide which place phrases follow.
// The music-related values come from the editor's current measure and active signatures, so the
// cursor must already stand at the object described.
std::string ObjectAnnouncer::metadata(const Editor& editor, std::string_view kind) const {
    constexpr std::string_view kMarker = "navigation_marker:";
    constexpr std::string_view kJump = "navigation_jump:";
    // Attachments leave first because their token names an event by its id, and attachment() looks
    // that event up instead of describing the cursor's measure.
    if (kind.starts_with("attachment:")) {
        return attachment(editor, kind);
    }
    const Measure& measure = editor.measure();
    const std::string time_signature =
        measure.numerator_text() + "/" + std::to_string(measure.denominator);
    std::string head;
    // Number 1 and the current measure hold for each kind that sets nothing else. Numbers 2 and 3
    // go to the clef and the time signature; event_parts() numbers events from 4, so the two
    // schemes must be changed together.
    int object = 1;
    int measure_number = measure.number;
    if (kind == "clef" || kind == "clef_change") {
        head = clef_name(editor.active_clef(), czech_);
        // The plain "clef" is the one that opens the score: it is announced as object 2 of measure
        // 1 wherever the cursor is. A "clef_change" is object 1 of the current measure.
        object = kind == "clef" ? 2 : 1;
        measure_number = kind == "clef" ? 1 : measure.number;
    } else if (kind == "time_signature" || kind == "time_signature_change") {
        head = std::string(say("takt ", "time signature ")) + time_signature;
        // Unlike the clef, a time signature keeps number 3 both at the opening and at a change;
        // only the measure number differs.
        object = 3;
        measure_number = kind == "time_signature" ? 1 : measure.number;
    } else if (kind == "key_signature_change") {
        head = key_phrase(editor.active_key_signature());
    } else if (kind == "volta") {
        // Numbers 1 and 2 on an open volta are spoken in English as "volta ending 1, 2, open".
        head = std::string(say("volta ", "volta ending ")) + joined_numbers(measure.volta_numbers);
        if (measure.volta_open) {
            head += say(", otevřená", ", open");
        }
    } else if (kind == "rehearsal_mark") {
        head = std::string(say("zkušební značka ", "rehearsal mark ")) + measure.rehearsal_mark;
    } else if (kind.starts_with(kMarker)) {
        // A marker's name is spoken exactly as it follows the prefix, while a jump below also has
        // its underscores read as blanks: "navigation_jump:dal_segno" gives "jump dal segno".
        head = std::string(say("značka ", "marker ")) + std::string(kind.substr(kMarker.size()));
    } else if (kind.starts_with(kJump)) {
        head =
            std::string(say("skok ", "jump ")) + underscores_as_blanks(kind.substr(kJump.size()));
    } else {
        throw std::invalid_argument("Unknown metadata object: " + std::string(kind));
    }

    const AnnouncementSettings& flags = settings();
    Phrases phrases;
    phrases.add(head);
    if (flags.measure_and_position) {
        // These objects stand before the measure's music, so the offset is the constant "0" and
        // needs no calculation.
        phrases.add(measure_position(measure_number, "0"));
    }
    if (flags.object_number) {
        phrases.add(numbered("object_number", object));
    }
    add_place_phrases(phrases, editor);
    return phrases.joined();
}

// Reads a token of the form attachment:EVENT:KIND, with an optional fourth part as index. A token
// with too few parts, an unknown event or a rest is returned unchanged, where metadata() throws
// for a kind it does not know.
std::string ObjectAnnouncer::attachment(const Editor& editor, std::string_view token) const {
    const std::vector<std::string_view> parts = split(token, ':');
    if (parts.size() < 3) {
        return std::string(token);
    }
    const std::optional<Event> found = editor.event_by_id(std::string(parts[1]));
    if (!found || !found->is_note()) {
        return std::string(token);
    }
    const Note& note = found->note();
    const std::string_view kind = parts[2];
    const std::size_t index = index_part(parts);

    // Starting from the raw kind gives every failed case something to say: an articulation whose
    // index is missing or too large passes all branches and is announced as "articulation".
    std::string head(kind);
    if (kind == "articulation" && index < note.articulations.size()) {
        head = articulation_name(note.articulations[index], czech_);
    } else if (kind == "dynamic" && index < note.dynamics.size()) {
        head = std::string(say("dynamika ", "dynamic ")) + note.dynamics[index];
    } else if (kind == "tie_start") {
        // tied_tones() begins each tone with a blank and is empty for a tie of the whole note, so
        // the two strings join without a separator.
        head = std::string(say("ligatura k následující", "tie to next")) +
               tied_tones(note.tie_start_pitches);
    } else if (kind == "tie_stop") {
        head = std::string(say("ligatura s předchozí", "tie from previous")) +
               tied_tones(note.tie_stop_pitches);
    } else if (kind == "slur_start") {
        head = say("začátek legata", "slur start");
    } else if (kind == "slur_stop") {
        head = say("konec legata", "slur end");
    } else if (kind == "chord_symbol") {
        head = std::string(say("akord ", "chord ")) + note.chord_symbol.value_or("");
    } else if (kind == "text") {
        head = "text " + note.text.value_or("");
    } else if (kind == "lyric") {
        head = std::string(say("text písně ", "lyric ")) + note.lyric.value_or("");
    }
    // The event that carries the attachment is described after it, so the user hears what the mark
    // belongs to.
    return head + ", " + cursor_event(editor, *found);
}

// Adds the voice and staff itself instead of calling add_place_phrases(), because that would also
// speak the key signature and system number.
std::string ObjectAnnouncer::barline(const Editor& editor, std::string_view kind) const {
    const AnnouncementSettings& flags = settings();
    const Measure& measure = editor.measure();
    Phrases phrases;
    phrases.add(barline_name(kind, czech_));
    if (flags.measure_and_position) {
        phrases.add(measure_position(measure.number, beat_position(measure, measure.used())));
    }
    if (flags.voice_number) {
        phrases.add(numbered("voice_number", editor.voice().number));
    }
    if (flags.staff_and_instrument) {
        phrases.add(staff_phrase(editor.staff()));
    }
    return phrases.joined();
}

// With `include_position` false the position is left out even when the setting asks for it; the
// place phrases depend on the settings alone.
std::string ObjectAnnouncer::context(const Editor& editor, bool include_position) const {
    const AnnouncementSettings& flags = settings();
    Phrases phrases;
    if (flags.measure_and_position && include_position) {
        const DisplayPosition position = editor.display_position();
        const CowVector<Measure>& measures = editor.voice().measures;
        // The position's measure number counts from 1 and may lie behind the last measure. With 4
        // measures, number 5 becomes index 4 and is clamped to 3, so the last meter is used while
        // 5 is still spoken. The voice needs at least one measure, since std::clamp requires a
        // lower bound not above the upper.
        const int last = static_cast<int>(measures.size()) - 1;
        const Measure& meter =
            measures[static_cast<std::size_t>(std::clamp(position.measure_number - 1, 0, last))];
        phrases.add(
            measure_position(position.measure_number, beat_position(meter, position.offset)));
    }
    add_place_phrases(phrases, editor);
    return phrases.joined();
}

}  // namespace brevino
