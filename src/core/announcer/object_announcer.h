// The `ObjectAnnouncer`: the one place where the spoken wording of events,
// attachments, measure-start objects, barlines and the cursor's surroundings
// is decided, in Czech or English.
//
// Each description is a list of phrases joined by ", "; the flags of the
// `AnnouncementSettings` record choose which phrases appear. The announcer
// only reads the editor and keeps no state beyond its language and settings.
//
// It takes the interface language rather than the window's translator: the
// few phrase templates it needs are kept with the rest of its fixed wording
// (see announcer_texts.h), so the speech contract lives and is tested in the
// core layer, which does not depend on the interface-string layer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/announcer/announcement_parts.h"
#include "core/editor/editor.h"
#include "core/model/events.h"
#include "core/model/measure.h"
#include "core/model/staff.h"
#include "core/model/voice.h"
#include "core/settings/settings_records.h"

namespace brevino {

class Phrases;

// Why a note is announced: the user has just entered it, or has moved onto
// it. Each has its own level of detail and order in the settings.
enum class AnnouncementPurpose { ENTRY, NAVIGATION };

class ObjectAnnouncer {
  public:
    // `language` "cs" speaks Czech, any other language English. `settings`,
    // when given, is read anew for every description (the window passes the
    // record held in its application settings, so preference changes apply
    // at once) and must outlive the announcer; without it the default flags
    // are used.
    explicit ObjectAnnouncer(std::string_view language = "cs",
                             const AnnouncementSettings* settings = nullptr);

    // "cs" or "en": the language actually spoken.
    std::string_view language() const { return czech_ ? "cs" : "en"; }
    const AnnouncementSettings& settings() const { return settings_ ? *settings_ : defaults_; }

    // Full description of the note or rest standing at `event_index` of
    // `measure`. Null `measure`, `voice` or `staff` mean the cursor's.
    // `event_index` counts the events before it for the position phrase (an
    // index past the end counts them all) and gives the object number.
    // Without `with_context` only the event and its marks are described,
    // for a user who has just heard where they are.
    std::string event(const Editor& editor, const Event& event, int event_index,
                      const Measure* measure = nullptr, const Voice* voice = nullptr,
                      const Staff* staff = nullptr, bool with_context = true) const;

    // `event` for the record found in the score by identity (the very record,
    // not an equal one). Throws std::invalid_argument "Event is not part of
    // the score" when it is not in the score.
    std::string cursor_event(const Editor& editor, const Event& event,
                             bool with_context = true) const;

    // A measure-start object focused by the cursor: "clef", "clef_change",
    // "time_signature", "time_signature_change", "key_signature_change",
    // "volta", "navigation_marker:{value}", "navigation_jump:{value}", or an
    // attachment token (handed to `attachment`). Throws std::invalid_argument
    // "Unknown metadata object: {kind}" for any other kind.
    std::string metadata(const Editor& editor, std::string_view kind) const;

    // One attachment of a note, "attachment:{id}:{kind}[:{index}]", followed
    // by the note's description. A token of fewer than three parts, or whose
    // id names no note of the score, comes back unchanged; an unknown kind, or
    // an index that names no articulation or dynamic, is spoken as the kind.
    std::string attachment(const Editor& editor, std::string_view token) const;

    // A special barline at the end of the cursor's measure.
    std::string barline(const Editor& editor, std::string_view kind) const;

    // Where the cursor is, without an object; empty when every flag it reads
    // is off.
    std::string context(const Editor& editor, bool include_position = true) const;

    // A note or rest of the score (found by identity, as `cursor_event`
    // finds it) as the settings' level of detail and order for `purpose` ask
    // for it; `change` tells whether the user last heard a note in the same
    // measure. Throws std::invalid_argument "Event is not part of the score"
    // when the record is not in the score.
    std::string note_announcement(const Editor& editor, const Event& event,
                                  AnnouncementPurpose purpose, PlaceChange change) const;

    // Where the cursor is, in full and whatever the flags say, for a user
    // who asks: measure and beat, voice, staff and instrument, clef, key,
    // time signature and system.
    std::string where_am_i(const Editor& editor) const;

    // Where `span` of the cursor's voice starts and ends: its name, then
    // "začátek" / "start" with the measure, beat and note of its first
    // event, then "konec" / "end" with those of its last, or "konec chybí" /
    // "no end". A volta names its first and last measure only.
    std::string span_ends(const Editor& editor, const Span& span) const;

    // The short name of a note or rest: "4cis8", "4c4 4e4 4g4", "pomlka 4",
    // or with verbose names "čtvrťová c4 e4 g4", "quarter rest".
    std::string _event_name(const Event& event) const;

    // What is attached to a note of `voice`, as the event description says
    // it: articulations, ties and slurs, dynamics, chord symbol, text and
    // lyric, as far as the settings ask for them; empty when nothing is.
    std::string _note_marks(const Note& note, const Voice& voice) const {
        return note_marks(note, voice);
    }

  private:
    // Where a record of the score stands.
    struct FoundEvent {
        const Staff* staff;
        const Voice* voice;
        const Measure* measure;
        int index;
    };
    // The place of the very record `event` in the score; nothing when it is
    // not there.
    std::optional<FoundEvent> locate(const Editor& editor, const Event& event) const;
    // "takt 3 plus 1, 4c4": where an event of the cursor's voice stands and
    // what it is.
    std::string span_end(const Editor& editor, const EventLocation& where) const;
    // The parts of the description of the event at `index` of `measure`.
    AnnouncementParts event_parts(const Editor& editor, const Event& event, int index,
                                  const Measure& measure, const Voice& voice,
                                  const Staff& staff) const;
    // The name with every pitch moved by `semitones` (0 names the stored pitches).
    std::string event_name(const Event& event, int semitones) const;
    std::string note_marks(const Note& note, const Voice& voice) const;
    std::string text(
        std::string_view key,
        const std::vector<std::pair<std::string_view, std::string>>& values = {}) const;
    // The template of `key` with its {number} filled in.
    std::string numbered(std::string_view key, int number) const;
    std::string measure_position(int measure_number, const std::string& position) const;
    std::string staff_phrase(const Staff& staff) const;
    std::string key_phrase(int key) const;
    // The voice, staff, key and system phrases the settings ask for, in
    // that order, for an object at the editor's cursor.
    void add_place_phrases(Phrases& phrases, const Editor& editor) const;
    std::string_view say(std::string_view czech, std::string_view english) const {
        return czech_ ? czech : english;
    }

    bool czech_;
    const AnnouncementSettings* settings_;
    AnnouncementSettings defaults_{};
};

}  // namespace brevino
