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
constexpr std::array<LineMark, 3> LINE_MARKS = {{
    {&NoteFields::octave_shift_stop, "konec oktávové čáry", "octave line end"},
    {&NoteFields::pedal_start, "pedál dolů", "pedal down"},
    {&NoteFields::pedal_stop, "pedál nahoru", "pedal up"},
}};

std::string signed_number(int value) {
    std::string text(value > 0 ? "+" : "");
    text.append(std::to_string(value));
    return text;
}

// Whether a note lies under a slur that began on an earlier note of `voice`:
// the running slur state just before the note with `id`, walking the notes in
// order. Absent when the voice holds no note with that id.
std::optional<bool> slur_open_before(const Voice& voice, const std::string& id) {
    bool open = false;
    for (const Measure& measure : voice.measures) {
        for (const Event& event : measure.events) {
            const Note* note = event.as_note();
            if (note == nullptr) {
                continue;
            }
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

bool same_record(const Event& a, const Event& b) {
    return a.is_note() ? a.as_note() == b.as_note() : a.as_rest() == b.as_rest();
}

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
            const Pitch pitch = semitones == 0 ? stored : transpose_pitch(stored, semitones);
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
        if (note.slur_start) {
            phrases.add(say("začátek legata", "slur start"));
        } else if (!note.slur_stop && slur_open_before(voice, note.id).value_or(false)) {
            phrases.add(say("v legatu", "under slur"));
        }
        if (note.slur_stop) {
            phrases.add(say("konec legata", "slur end"));
        }
    }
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
    const Measure& in_measure = measure ? *measure : editor.measure();
    const Voice& in_voice = voice ? *voice : editor.voice();
    const Staff& in_staff = staff ? *staff : editor.staff();
    const AnnouncementSettings& flags = settings();

    Phrases phrases;
    // A clef change inside the measure is heard before the event it stands
    // before, as a clef at a measure's start is heard before its music.
    if (const std::optional<std::string>& clef = clef_before(event)) {
        phrases.add(clef_name(*clef, czech_));
    }
    const bool sounding = editor.score().concert_pitch && in_staff.transposition != 0;
    phrases.add(event_name(event, sounding ? in_staff.transposition : 0));
    if (const Note* note = event.as_note()) {
        phrases.add(note_marks(*note, in_voice));
    }
    if (!with_context) {
        return phrases.joined();
    }
    if (flags.measure_and_position) {
        phrases.add(measure_position(
            in_measure.number, beat_position(in_measure, length_before(in_measure, event_index))));
    }
    if (flags.object_number) {
        phrases.add(numbered("object_number", event_index + 4));
    }
    if (flags.voice_number) {
        phrases.add(numbered("voice_number", in_voice.number));
    }
    if (flags.staff_and_instrument) {
        phrases.add(staff_phrase(in_staff));
        if (in_staff.transposition != 0) {
            phrases.add(std::string(say("transpozice ", "transposition ")) +
                        signed_number(in_staff.transposition) +
                        std::string(say(" půltónů", " semitones")));
        }
        if (in_staff.percussion) {
            phrases.add(say("bicí osnova", "percussion staff"));
        }
        if (in_staff.notation_style != "standard") {
            phrases.add(say("tabulatura", "tablature"));
        }
    }
    if (flags.key_signature) {
        phrases.add(key_phrase(editor.active_key_signature(in_measure.number - 1)));
    }
    if (flags.system_number) {
        phrases.add(numbered("system_number", 1));
    }
    return phrases.joined();
}

std::string ObjectAnnouncer::cursor_event(const Editor& editor, const Event& event,
                                          bool with_context) const {
    const Score& score = editor.score();
    const auto describe_in = [&](const Staff& staff, const Voice& voice,
                                 const Measure& measure) -> std::optional<std::string> {
        for (std::size_t i = 0; i < measure.events.size(); ++i) {
            if (same_record(measure.events[i], event)) {
                return this->event(editor, event, static_cast<int>(i), &measure, &voice, &staff,
                                   with_context);
            }
        }
        return std::nullopt;
    };
    // An event record stands at one place only, so the cursor's measure,
    // where the event nearly always is, can be searched first.
    if (auto found = describe_in(editor.staff(), editor.voice(), editor.measure())) {
        return *found;
    }
    for (const Staff& staff : score.staves) {
        for (const Voice& voice : staff.voices) {
            for (const Measure& measure : voice.measures) {
                if (auto found = describe_in(staff, voice, measure)) {
                    return *found;
                }
            }
        }
    }
    throw std::invalid_argument("Event is not part of the score");
}

}  // namespace brevino
