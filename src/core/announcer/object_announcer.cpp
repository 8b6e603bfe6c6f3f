/*
 * Turns a note or rest into a spoken description in Czech or English, and holds the small template
 * helpers that supply its phrases. `cursor_event` finds where a record stands and passes that
 * place to `event`, which has `event_parts` gather the pieces and `compose_announcement` join
 * them. `event_name` builds the name from duration, pitches, dots and tuplet data, while
 * `note_marks` collects what is attached to a note, walking its voice when it must learn whether a
 * slur is running. Both read `settings()` when called, so a changed flag shows in the next
 * description.
 */
#include "core/announcer/object_announcer.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>

#include "core/announcer/announcer_texts.h"
#include "core/announcer/beat_position.h"
#include "core/announcer/phrases.h"
#include "core/model/clef_changes.h"

namespace brevino {
namespace {

// The marks of lines that are flags of a note, with their words.
struct LineMark {
    bool NoteFields::*flag;
    std::string_view czech;
    std::string_view english;
};
// Rows are spoken in this order. The count must match the rows: a larger one would leave an entry
// with a null member pointer, which `note_marks` would then dereference.
constexpr std::array<LineMark, 3> LINE_MARKS = {{
    {&NoteFields::octave_shift_stop, "konec oktávové čáry", "octave line end"},
    {&NoteFields::pedal_start, "pedál dolů", "pedal down"},
    {&NoteFields::pedal_stop, "pedál nahoru", "pedal up"},
}};

// Whether a note lies under a slur that began on an earlier note of `voice`:
// the running slur state just before the note with `id`, walking the notes in
// order. Absent when the voice holds no note with that id.
std::optional<bool> slur_open_before(const Voice& voice, const std::string& id) {
    // Declared outside both loops so that a slur carries over from one measure to the next.
    bool open = false;
    for (const Measure& measure : voice.measures) {
        for (const Event& event : measure.events) {
            const Note* note = event.as_note();
            if (note == nullptr) {
                continue;
            }
            // Tested before this note's own flags are read, so the answer covers earlier notes
            // only. With A starting a slur, then B, then C ending it, asking for B returns true
            // and asking for A returns false.
            if (note->id == id) {
                return open;
            }
            if (note->slur_start) {
                open = true;
            }
            if (note->slur_stop) {
                open = false;
            }
        }
    }
    return std::nullopt;
}

// "cis4" (verbose) or "4cis8" (compact, with the duration code).
std::string pitch_name(const Pitch& pitch, Duration duration, bool verbose) {
    std::string name(1, pitch.step());
    name.append(accidental_suffix(pitch.accidental()));
    const std::string octave = std::to_string(pitch.octave());
    if (verbose) {
        return name + octave;
    }
    return octave + name + std::string(duration_code(duration));
}

}  // namespace

ObjectAnnouncer::ObjectAnnouncer(std::string_view language, const AnnouncementSettings* settings)
    : czech_(language == "cs"), settings_(settings) {}

std::string ObjectAnnouncer::text(
    std::string_view key,
    const std::vector<std::pair<std::string_view, std::string>>& values) const {
    return announcer_text(key, czech_, values);
}

std::string ObjectAnnouncer::numbered(std::string_view key, int number) const {
    return text(key, {{"number", std::to_string(number)}});
}

std::string ObjectAnnouncer::measure_position(int measure_number,
                                              const std::string& position) const {
    return text("measure_position",
                {{"measure", std::to_string(measure_number)}, {"position", position}});
}

std::string ObjectAnnouncer::staff_phrase(const Staff& staff) const {
    return text("staff_instrument",
                {{"number", std::to_string(staff.number)}, {"instrument", staff.name}});
}

// The sign picks the wording and the absolute value the count: -3 asks for `key_flats` with "3", 2
// for `key_sharps` with "2".
std::string ObjectAnnouncer::key_phrase(int key) const {
    if (key == 0) {
        return text("key_none");
    }
    return text(key > 0 ? "key_sharps" : "key_flats", {{"count", std::to_string(std::abs(key))}});
}

std::string ObjectAnnouncer::_event_name(const Event& event) const {
    return event_name(event, 0);
}

std::string ObjectAnnouncer::event_name(const Event& event, int semitones) const {
    const bool verbose = settings().verbose_note_names;
    const Duration duration = event.duration();
    std::string name;
    if (const Note* note = event.as_note()) {
        if (verbose) {
            name = duration_spoken_name(duration, czech_);
        }
        for (const Pitch& stored : note->pitches) {
            // Zero bypasses `transpose_pitch`, so the stored spelling is named untouched.
            const Pitch pitch = semitones == 0 ? stored : transpose_pitch(stored, semitones);
            // In verbose mode the duration name is already in `name`, so even the first pitch gets
            // a space before it: "quarter c4 e4 g4". In compact mode the first pitch stands bare,
            // and each pitch carries its own octave and duration: "4c4 4e4 4g4".
            if (!name.empty()) {
                name += ' ';
            }
            name += pitch_name(pitch, duration, verbose);
        }
    } else if (verbose) {
        name = std::string(duration_spoken_name(duration, czech_)) + " " + text("rest");
    } else {
        name = text("rest") + " " + std::string(duration_code(duration));
    }
    // Dots follow the whole name once, not each pitch, so a dotted compact chord reads "4c4 4e4
    // 4g4.". Two dots are tested first, so a double-dotted event gets a single phrase.
    if (event.dots() == 2) {
        name += verbose ? std::string(say(", dvě tečky", ", double dotted")) : "..";
    } else if (event.dotted()) {
        name += verbose ? std::string(say(", tečka", ", dotted")) : ".";
    }
    if (const Note* note = event.as_note(); note != nullptr && note->is_grace()) {
        name += ", " + text("grace_" + note->grace);
    }
    // Silent time the score does not print is told apart from a written rest.
    if (const Rest* rest = event.as_rest(); rest != nullptr && rest->hidden) {
        name += ", " + text("hidden_rest");
    }
    // 1 and 1 mean no tuplet; 3 and 2 add ", tuplet 3 in the time of 2".
    if (event.tuplet_actual() != 1 || event.tuplet_normal() != 1) {
        name += ", tuplet " + std::to_string(event.tuplet_actual()) +
                std::string(say(" ku ", " in the time of ")) +
                std::to_string(event.tuplet_normal());
    }
    return name;
}

std::string ObjectAnnouncer::note_marks(const Note& note, const Voice& voice) const {
    const AnnouncementSettings& flags = settings();
    Phrases phrases;
    if (flags.articulations) {
        for (const std::string& articulation : note.articulations) {
            phrases.add(articulation_name(articulation, czech_));
        }
    }
    if (flags.ties_and_slurs) {
        if (note.tie_stop) {
            phrases.add(std::string(say("ligatura s předchozí", "tie from previous")) +
                        tied_tones(note.tie_stop_pitches));
        }
        if (note.tie_start) {
            phrases.add(std::string(say("ligatura", "tie")) + tied_tones(note.tie_start_pitches));
        }
        // The voice is walked only for a note that neither starts nor ends a slur. A note that
        // ends one says "slur end" without "under slur", and a note missing from `voice` counts as
        // not under a slur.
        if (note.slur_start) {
            phrases.add(say("začátek legata", "slur start"));
        } else if (!note.slur_stop && slur_open_before(voice, note.id).value_or(false)) {
            phrases.add(say("v legatu", "under slur"));
        }
        if (note.slur_stop) {
            phrases.add(say("konec legata", "slur end"));
        }
    }
    // Dynamics, hairpins, octave lines and pedal marks are spoken whatever the flags say; only
    // articulations, ties and slurs, and text content can be switched off here.
    for (const std::string& dynamic : note.dynamics) {
        phrases.add(dynamic);
    }
    if (!note.hairpin_start.empty()) {
        phrases.add(text("hairpin_" + note.hairpin_start));
    }
    if (note.hairpin_stop) {
        phrases.add(text("hairpin_end"));
    }
    if (!note.octave_shift_start.empty()) {
        phrases.add(std::string(say("oktávová čára ", "octave line ")) + note.octave_shift_start);
    }
    for (const auto& [flag, czech, english] : LINE_MARKS) {
        if (note.*flag) {
            phrases.add(say(czech, english));
        }
    }
    if (flags.text_content) {
        if (note.chord_symbol) {
            phrases.add(std::string(say("akord ", "chord ")) + *note.chord_symbol);
        }
        for (const std::string& more : note.more_chord_symbols) {
            phrases.add(std::string(say("akord ", "chord ")) + more);
        }
        if (note.text) {
            phrases.add(*note.text);
        }
        for (const std::string& more : note.more_texts) {
            phrases.add(more);
        }
        if (note.lyric) {
            phrases.add(std::string(say("text písně ", "lyric ")) + *note.lyric);
        }
    }
    return phrases.joined();
}

std::string ObjectAnnouncer::event(const Editor& editor, const Event& event, int event_index,
                                   const Measure* measure, const Voice* voice, const Staff* staff,
                                   bool with_context) const {
    const AnnouncementParts parts =
        event_parts(editor, event, event_index, measure ? *measure : editor.measure(),
                    voice ? *voice : editor.voice(), staff ? *staff : editor.staff());
    // Detail and order are fixed here instead of being taken from the settings: full context is
    // composed as if the place were new, the short form as if the user were still in the same
    // measure.
    return with_context ? compose_announcement(parts, AnnouncementDetail::FULL_CONTEXT,
                                               AnnouncementOrder::NOTE_FIRST,
                                               PlaceChange::NEW_PLACE)
                        : compose_announcement(parts, AnnouncementDetail::SHORT,
                                               AnnouncementOrder::NOTE_FIRST,
                                               PlaceChange::SAME_MEASURE);
}

std::string ObjectAnnouncer::cursor_event(const Editor& editor, const Event& event,
                                          bool with_context) const {
    const std::optional<FoundEvent> found = locate(editor, event);
    if (!found) {
        throw std::invalid_argument("Event is not part of the score");
    }
    // `this->` is needed because the parameter `event` hides the method of the same name. Passing
    // the found measure, voice and staff keeps the description tied to where the record stands,
    // even when the cursor is elsewhere.
    return this->event(editor, event, found->index, found->measure, found->voice, found->staff,
                       with_context);
}

}  // namespace brevino
