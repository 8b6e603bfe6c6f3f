// Serialising a score into the native document and writing it safely.
#include <fstream>
#include <system_error>

#include "io/native/native_format.h"

namespace brevino {
namespace {

using Json = nlohmann::ordered_json;

Json optional_text(const std::optional<std::string>& value) {
    return value ? Json(*value) : Json(nullptr);
}

Json pitch_to_dict(const Pitch& pitch) {
    Json out;
    out["step"] = std::string(1, pitch.step());
    out["octave"] = pitch.octave();
    out["accidental"] = pitch.accidental();
    return out;
}

Json event_to_dict(const Event& event) {
    Json out;
    out["type"] = event.is_note() ? "note" : "rest";
    out["duration"] = std::string(duration_name(event.duration()));
    out["dotted"] = event.dotted();
    out["id"] = event.id();
    out["tuplet_actual"] = event.tuplet_actual();
    out["tuplet_normal"] = event.tuplet_normal();
    const Note* note = event.as_note();
    if (note == nullptr) {
        return out;
    }
    Json pitches = Json::array();
    for (const Pitch& pitch : note->pitches) {
        pitches.push_back(pitch_to_dict(pitch));
    }
    out["pitches"] = std::move(pitches);
    out["articulations"] = note->articulations;
    out["lyric"] = optional_text(note->lyric);
    out["tie_start"] = note->tie_start;
    out["tie_stop"] = note->tie_stop;
    out["slur_start"] = note->slur_start;
    out["slur_stop"] = note->slur_stop;
    out["dynamics"] = note->dynamics;
    out["chord_symbol"] = optional_text(note->chord_symbol);
    out["text"] = optional_text(note->text);
    out["fingering"] = optional_text(note->fingering);
    return out;
}

Json measure_to_dict(const Measure& measure) {
    Json out;
    out["number"] = measure.number;
    out["numerator"] = measure.numerator;
    out["denominator"] = measure.denominator;
    out["end_barline"] = measure.end_barline;
    out["clef_change"] = optional_text(measure.clef_change);
    out["time_signature_explicit"] = measure.time_signature_explicit;
    out["key_signature_change"] =
        measure.key_signature_change ? Json(*measure.key_signature_change) : Json(nullptr);
    out["capacity_override_numerator"] = measure.capacity_override_numerator;
    out["capacity_override_denominator"] = measure.capacity_override_denominator;
    out["volta_numbers"] = measure.volta_numbers;
    out["navigation_marker"] = measure.navigation_marker;
    out["navigation_jump"] = measure.navigation_jump;
    Json events = Json::array();
    for (const Event& event : measure.events) {
        events.push_back(event_to_dict(event));
    }
    out["events"] = std::move(events);
    return out;
}

Json voice_to_dict(const Voice& voice) {
    Json out;
    out["number"] = voice.number;
    out["stem_direction"] = voice.stem_direction;
    Json measures = Json::array();
    for (const Measure& measure : voice.measures) {
        measures.push_back(measure_to_dict(measure));
    }
    out["measures"] = std::move(measures);
    return out;
}

Json staff_to_dict(const Staff& staff) {
    Json out;
    out["number"] = staff.number;
    out["name"] = staff.name;
    out["clef"] = staff.clef;
    out["key_signature"] = staff.key_signature;
    out["midi_program"] = staff.midi_program;
    out["transposition"] = staff.transposition;
    out["percussion"] = staff.percussion;
    Json map = Json::object();
    for (const auto& [key, number] : staff.percussion_map) {
        map[key] = number;
    }
    out["percussion_map"] = std::move(map);
    out["notation_style"] = staff.notation_style;
    out["tuning"] = staff.tuning;
    out["volume"] = staff.volume;
    out["pan"] = staff.pan;
    out["muted"] = staff.muted;
    out["solo"] = staff.solo;
    Json voices = Json::array();
    for (const Voice& voice : staff.voices) {
        voices.push_back(voice_to_dict(voice));
    }
    out["voices"] = std::move(voices);
    return out;
}

}  // namespace

nlohmann::ordered_json score_to_dict(const Score& score) {
    Json out;
    out["format"] = "brevino";
    out["version"] = 1;
    out["title"] = score.title;
    out["subtitle"] = score.subtitle;
    out["authors"] = score.authors;
    out["tempo_bpm"] = score.tempo_bpm;
    out["concert_pitch"] = score.concert_pitch;
    out["braille_source_everest"] = score.braille_source_everest;
    out["braille_source_format"] = score.braille_source_format;
    Json parts = Json::array();
    for (const PartDefinition& part : score.parts) {
        Json item;
        item["name"] = part.name();
        item["staff_numbers"] = part.staff_numbers();
        parts.push_back(std::move(item));
    }
    out["parts"] = std::move(parts);
    Json staves = Json::array();
    for (const Staff& staff : score.staves) {
        staves.push_back(staff_to_dict(staff));
    }
    out["staves"] = std::move(staves);
    return out;
}

void save_score(const Score& score, const std::filesystem::path& path) {
    // Serialise first: text that cannot be written fails before any file is touched.
    std::string text = score_to_dict(score).dump(2) + "\n";
#ifdef _WIN32
    // Text files on Windows end their lines with CR LF; JSON strings hold
    // their own line breaks escaped, so every raw "\n" is a line end.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) {
        text.insert(at, 1, '\r');
    }
#endif
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            throw std::filesystem::filesystem_error(
                "cannot open for writing", temporary,
                std::error_code(errno, std::generic_category()));
        }
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out) {
            const std::error_code error(errno, std::generic_category());
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw std::filesystem::filesystem_error("cannot write", temporary, error);
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw std::filesystem::filesystem_error("cannot replace", temporary, path, error);
    }
}

}  // namespace brevino
