// How much an event's announcement says: its parts (note, marks, position,
// context), put together by the level of detail and order the user chose
// for entry and for navigation, and the full "where am I" context.
#include <algorithm>

#include "core/announcer/announcer_texts.h"
#include "core/announcer/beat_position.h"
#include "core/announcer/object_announcer.h"
#include "core/announcer/phrases.h"
#include "core/model/clef_changes.h"

namespace brevino {
namespace {

// std::to_string writes the minus but no plus, so only the plus is added: 2 gives "+2", -3 gives
// "-3" and 0 stays "0".
std::string signed_number(int value) {
    std::string text(value > 0 ? "+" : "");
    text.append(std::to_string(value));
    return text;
}

// Compares the addresses of the records, not their contents, so two equal quarter notes in one
// measure are still told apart. An event built separately with the same values does not match.
bool same_record(const Event& a, const Event& b) {
    return a.is_note() ? a.as_note() == b.as_note() : a.as_rest() == b.as_rest();
}

// Adds up the lengths of the events in front of `event_index`, in whole notes: two quarters before
// index 2 give 1/2. A negative index counts as 0 and one behind the end as the whole measure. The
// lower bound must be applied before the cast, which would turn a negative number into a huge one.
Fraction length_before(const Measure& measure, int event_index) {
    const std::size_t end =
        std::min(static_cast<std::size_t>(std::max(event_index, 0)), measure.events.size());
    Fraction used;
    for (std::size_t i = 0; i < end; ++i) {
        used += measure.events[i].length();
    }
    return used;
}

}  // namespace

// Finds where the event's record stands and returns pointers to its staff, voice and measure with
// its index there. Nothing is copied, so the result must be used before the score is edited.
std::optional<ObjectAnnouncer::FoundEvent> ObjectAnnouncer::locate(const Editor& editor,
                                                                      const Event& event) const {
    const auto in_measure = [&](const Staff& staff, const Voice& voice,
                                const Measure& measure) -> std::optional<FoundEvent> {
        for (std::size_t i = 0; i < measure.events.size(); ++i) {
            if (same_record(measure.events[i], event)) {
                return FoundEvent{&staff, &voice, &measure, static_cast<int>(i)};
            }
        }
        return std::nullopt;
    };
    // An event record stands at one place only, so the cursor's measure,
    // where the event nearly always is, can be searched first.
    if (auto found = in_measure(editor.staff(), editor.voice(), editor.measure())) {
        return found;
    }
    // Reached when the event is away from the cursor; walks through every measure of the score, so
    // it costs time in proportion to the score's size.
    for (const Staff& staff : editor.score().staves) {
        for (const Voice& voice : staff.voices) {
            for (const Measure& measure : voice.measures) {
                if (auto found = in_measure(staff, voice, measure)) {
                    return found;
                }
            }
        }
    }
    return std::nullopt;
}

// Fills all parts that the settings allow, without regard to the level of detail;
// compose_announcement() later decides which of them are heard. `index` must be the event's place
// in `measure`, because both the position and the object number are derived from it.
AnnouncementParts ObjectAnnouncer::event_parts(const Editor& editor, const Event& event,
                                               int index, const Measure& measure,
                                               const Voice& voice, const Staff& staff) const {
    const AnnouncementSettings& flags = settings();
    AnnouncementParts parts;

    Phrases note;
    // A clef change inside the measure is heard before the event it stands
    // before, as a clef at a measure's start is heard before its music.
    if (const std::optional<std::string>& clef = clef_before(event)) {
        note.add(clef_name(*clef, czech_));
    }
    // The transposition is passed on only when the score is set to concert pitch and the staff
    // transposes. Otherwise 0 goes to event_name(), which leaves the pitch as written.
    const bool sounding = editor.score().concert_pitch && staff.transposition != 0;
    note.add(event_name(event, sounding ? staff.transposition : 0));
    parts.note = note.joined();
    // A rest has no marks, so its part stays empty and drops out when the parts are joined.
    if (const Note* as_note = event.as_note()) {
        parts.marks = note_marks(*as_note, voice);
    }
    // The offset is the length of the events before this one. In 4/4 the third quarter has 1/2
    // before it, which counts as "2" in quarters.
    if (flags.measure_and_position) {
        parts.position =
            measure_position(measure.number, beat_position(measure, length_before(measure, index)));
    }

    Phrases context;
    if (flags.object_number) {
        // The first event of a measure is object 4, since metadata() uses 1 to 3 for the objects
        // in front of the music.
        context.add(numbered("object_number", index + 4));
    }
    if (flags.voice_number) {
        context.add(numbered("voice_number", voice.number));
    }
    if (flags.staff_and_instrument) {
        context.add(staff_phrase(staff));
        // Transposition, percussion and tablature come under the staff setting and are mentioned
        // only when the staff departs from the ordinary, which keeps the context short.
        if (staff.transposition != 0) {
            context.add(std::string(say("transpozice ", "transposition ")) +
                        signed_number(staff.transposition) +
                        std::string(say(" půltónů", " semitones")));
        }
        if (staff.percussion) {
            context.add(say("bicí osnova", "percussion staff"));
        }
        if (staff.notation_style != "standard") {
            context.add(say("tabulatura", "tablature"));
        }
    }
    if (flags.key_signature) {
        // Asks for the key at the event's own measure, which need not be the cursor's. Measures
        // are numbered from 1 and the lookup counts from 0, so measure 5 asks for index 4.
        context.add(key_phrase(editor.active_key_signature(measure.number - 1)));
    }
    if (flags.system_number) {
        context.add(numbered("system_number", 1));
    }
    parts.context = context.joined();
    return parts;
}

// Locates the event, has event_parts() word everything about it, and lets compose_announcement()
// choose and order the parts. The event must belong to the editor's score, otherwise
// std::invalid_argument is thrown.
std::string ObjectAnnouncer::note_announcement(const Editor& editor, const Event& event,
                                               AnnouncementPurpose purpose,
                                               PlaceChange change) const {
    const std::optional<FoundEvent> found = locate(editor, event);
    if (!found) {
        throw std::invalid_argument("Event is not part of the score");
    }
    const AnnouncementSettings& flags = settings();
    // Entry and navigation each have their own detail and order, so what is heard while writing
    // can differ from what is heard while moving.
    const bool entry = purpose == AnnouncementPurpose::ENTRY;
    return compose_announcement(
        event_parts(editor, event, found->index, *found->measure, *found->voice, *found->staff),
        entry ? flags.entry_detail : flags.navigation_detail,
        entry ? flags.entry_order : flags.navigation_order, change);
}

// Answers an explicit question, so unlike context() it does not consult the settings: every phrase
// is spoken, in a fixed order.
std::string ObjectAnnouncer::where_am_i(const Editor& editor) const {
    const DisplayPosition position = editor.display_position();
    const CowVector<Measure>& measures = editor.voice().measures;
    const int last = static_cast<int>(measures.size()) - 1;
    // Turns the measure number into an index that exists. In a voice of 4 measures, position 5
    // gives 4, clamped to 3. The voice must have at least one measure, or the upper bound would be
    // -1.
    const int index = std::clamp(position.measure_number - 1, 0, last);
    // The cursor may stand behind the last event, where the display position
    // names the next measure: its meter is the one the position counts in.
    const Measure& meter = measures[static_cast<std::size_t>(index)];
    Phrases phrases;
    phrases.add(measure_position(position.measure_number, beat_position(meter, position.offset)));
    phrases.add(numbered("voice_number", editor.voice().number));
    phrases.add(staff_phrase(editor.staff()));
    // Clef, key and meter are all taken at the clamped index, so they describe one and the same
    // measure even when the spoken number lies behind the last one.
    phrases.add(clef_name(editor.active_clef(index), czech_));
    phrases.add(key_phrase(editor.active_key_signature(index)));
    phrases.add(std::string(say("taktové označení ", "time signature ")) + meter.numerator_text() +
                "/" + std::to_string(meter.denominator));
    phrases.add(numbered("system_number", 1));
    return phrases.joined();
}

}  // namespace brevino
