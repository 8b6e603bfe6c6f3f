/*
 * Turns an ornament name into sound by way of weighted stages: ornament_stages picks which keys
 * sound in what order and with what weight, and _ornament_playback_events scales those weights to
 * seconds and copies the base event once for each stage. The caller supplies the material: it
 * finds the name with _active_ornament, the key in fifths, and the upper and lower keys through
 * _diatonic_neighbor, which takes its accidentals from _key_accidental. Nothing is kept between
 * calls, so a result depends on the arguments alone.
 */
#include "playback/ornament_events.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>
#include <utility>

#include "core/catalogues/ornaments.h"

namespace brevino {
namespace {

using Notes = std::vector<int>;

// One stage of a realisation: the notes sounding and their share of the time.
struct Stage {
    Notes notes;
    // Relative to the sum over the run, so a run need not add up to 1: arpeggio weights of 1, 1
    // and 3 give a fifth, a fifth and three fifths of the time.
    double weight;
};

// The clamp works key by key, so a chord at the edge of the range can lose its shape: 125 and 127
// moved up by 2 both become 127.
Notes shifted(const Notes& notes, int semitones) {
    Notes result;
    result.reserve(notes.size());
    for (const int note : notes) {
        result.push_back(std::clamp(note + semitones, 0, 127));
    }
    return result;
}

Notes single(int note) {
    return Notes{std::clamp(note, 0, 127)};
}

// The run starts with `first`, and an even count ends it on `second`: the 8 stages of a trill
// close on the upper keys.
std::vector<Stage> alternating(const Notes& first, const Notes& second, int count) {
    std::vector<Stage> stages;
    for (int i = 0; i < count; ++i) {
        stages.push_back({i % 2 == 0 ? first : second, 1.0});
    }
    return stages;
}

// Every semitone from one key to another, both included.
std::vector<Stage> glissando(int from, int to) {
    std::vector<Stage> stages;
    const int step = to >= from ? 1 : -1;
    // The exit test sits after the push so that the target key is included. 60 to 64 gives five
    // stages, and equal keys give one.
    for (int note = from;; note += step) {
        stages.push_back({single(note), 1.0});
        if (note == to) {
            break;
        }
    }
    return stages;
}

// Twelve evenly spaced keys from one key to another, for a wide portamento.
std::vector<Stage> portamento(int from, int to) {
    // Up to an octave, twelve steps or fewer, the chromatic run is used, which is at most 13
    // stages.
    if (std::abs(to - from) <= 12) {
        return glissando(from, to);
    }
    std::vector<Stage> stages;
    for (int i = 0; i < 12; ++i) {
        // Dividing by 11 puts stage 0 exactly on `from` and stage 11 exactly on `to`. From 48 to
        // 72 the second stage is 50.18, rounded to 50, and the fourth is 54.55, rounded to 55.
        const double key = from + (to - from) * i / 11.0;
        stages.push_back({single(static_cast<int>(std::lround(key))), 1.0});
    }
    return stages;
}

std::vector<Stage> arpeggio(const Notes& main) {
    // Sorted in a copy, because the roll goes from the lowest key up whatever order the chord is
    // stored in.
    Notes sorted = main;
    std::sort(sorted.begin(), sorted.end());
    std::vector<Stage> stages;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        // The top key is held three times as long as the others, so in a three-note chord it takes
        // 3/5 of the time.
        stages.push_back({single(sorted[i]), i + 1 == sorted.size() ? 3.0 : 1.0});
    }
    return stages;
}

// The stages of an ornament; empty when it falls back to the plain note.
std::vector<Stage> ornament_stages(std::string_view ornament, const Notes& main, const Notes& next,
                                   const Notes& upper, const Notes& lower) {
    const bool has_next = !next.empty();
    // With no next note the ornament resolves to the main notes themselves, so target.front() is
    // valid as long as `main` is not empty.
    const Notes& target = has_next ? next : main;
    if (ornament == "appoggiatura") {
        return {{upper, 0.35}, {main, 0.65}};
    }
    if (ornament == "acciaccatura") {
        return {{upper, 0.12}, {main, 0.88}};
    }
    if (ornament == "mordent") {
        return {{main, 0.15}, {lower, 0.15}, {main, 0.7}};
    }
    if (ornament == "turn") {
        return {{upper, 0.2}, {main, 0.2}, {lower, 0.2}, {main, 0.4}};
    }
    if (ornament == "trill") {
        return alternating(main, upper, 8);
    }
    if (ornament == "pralltriller") {
        return {{upper, 0.2}, {main, 0.2}, {upper, 0.2}, {main, 0.4}};
    }
    if (ornament == "double_mordent") {
        return {{main, 0.2}, {lower, 0.15}, {main, 0.15}, {lower, 0.15}, {main, 0.35}};
    }
    if (ornament == "nachschlag") {
        return {{main, 0.7}, {upper, 0.15}, {lower, 0.15}};
    }
    if (ornament == "anticipation") {
        return {{main, 0.8}, {target, 0.2}};
    }
    if (ornament == "passing_tone" && has_next) {
        // The direction comes from the first key of each chord, but the whole chord moves by that
        // semitone. Main 60 and next 64 give 60, 61, 64; equal first keys give 0 and repeat the
        // main notes.
        const int toward = next.front() > main.front() ? 1 : (next.front() < main.front() ? -1 : 0);
        return {{main, 0.5}, {shifted(main, toward), 0.25}, {target, 0.25}};
    }
    if (ornament == "neighbor_tone") {
        return {{main, 0.55}, {upper, 0.2}, {main, 0.25}};
    }
    if (ornament == "suspension") {
        // The stage equals the plain fallback below; what sets a suspension apart is the longer
        // sounding time it gets in _ornament_playback_events.
        return {{main, 1.0}};
    }
    if (ornament == "retardation") {
        const bool next_higher = has_next && next.front() > main.front();
        return {{main, 0.75}, {next_higher ? next : upper, 0.25}};
    }
    if (ornament == "echappee") {
        return {{main, 0.6}, {upper, 0.2}, {target, 0.2}};
    }
    if (ornament == "cambiata") {
        // Two semitones to the side opposite the target: main 60 leading to 64 passes through 58.
        // An equal or missing next note also goes down.
        const int away = target.front() < main.front() ? 2 : -2;
        return {{main, 0.45}, {upper, 0.15}, {shifted(main, away), 0.2}, {target, 0.2}};
    }
    if (ornament == "glissando" && has_next) {
        return glissando(main.front(), next.front());
    }
    if (ornament == "portamento" && has_next) {
        return portamento(main.front(), next.front());
    }
    if (ornament == "arpeggio" && main.size() >= 2) {
        return arpeggio(main);
    }
    if (ornament == "tremolo") {
        return alternating(main, main, 8);
    }
    if (ornament == "vibrato") {
        return alternating(main, shifted(main, 1), 10);
    }
    if (ornament == "slide") {
        return {{shifted(main, -2), 0.15}, {lower, 0.15}, {main, 0.7}};
    }
    // Reached by unknown names and by ornaments whose condition failed, such as a glissando
    // without a next note or an arpeggio on a single key.
    return {{main, 1.0}};
}

}  // namespace

std::optional<std::string> _active_ornament(const Note& note) {
    for (const std::string& articulation : note.articulations) {
        // Order matters when a note carries several ornaments: the first one found is realised and
        // the rest are ignored.
        if (ORNAMENT_KEYS.contains(articulation)) {
            return articulation;
        }
    }
    return std::nullopt;
}

int _key_accidental(char step, int fifths) {
    static constexpr std::string_view sharp_order = "fcgdaeb";
    static constexpr std::string_view flat_order = "beadgcf";
    // tolower is undefined for negative char values, hence the detour through unsigned char.
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(step)));
    const auto count = static_cast<std::size_t>(std::min(std::abs(fifths), 7));
    if (fifths > 0) {
        // Two sharps search "fc", so f and c are raised; three flats search "bea".
        return sharp_order.substr(0, count).find(letter) != std::string_view::npos ? 1 : 0;
    }
    if (fifths < 0) {
        return flat_order.substr(0, count).find(letter) != std::string_view::npos ? -1 : 0;
    }
    return 0;
}

Pitch _diatonic_neighbor(const Pitch& pitch, int direction, int fifths) {
    static constexpr std::string_view steps = "cdefgab";
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(pitch.step())));
    const auto index = static_cast<int>(steps.find(letter));
    const int move = direction > 0 ? 1 : -1;
    int next = index + move;
    int octave = pitch.octave();
    // The octave number changes at c, not at a: one step up from b4 is c5, and one step down from
    // c4 is b3.
    if (next > 6) {
        next = 0;
        ++octave;
    } else if (next < 0) {
        next = 6;
        --octave;
    }
    const char step = steps[static_cast<std::size_t>(next)];
    // The accidental comes from the key alone and the pitch's own is not read: with 2 fifths, the
    // step above e is f sharp even if the e was written flat.
    return Pitch(step, std::clamp(octave, 0, 9), _key_accidental(step, fifths));
}

int _active_key_signature(const Staff& staff, int voice_index, int measure_index) {
    int fifths = staff.key_signature;
    if (voice_index < 0 || static_cast<std::size_t>(voice_index) >= staff.voices.size()) {
        return fifths;
    }
    const Voice& voice = staff.voices[static_cast<std::size_t>(voice_index)];
    // Walks from the first measure, because a change stays in force until the next one. A negative
    // measure index stops at once and leaves the staff's own key.
    for (std::size_t index = 0; index < voice.measures.size(); ++index) {
        if (static_cast<int>(index) > measure_index) {
            break;
        }
        if (const auto& change = voice.measures[index].key_signature_change) {
            fifths = *change;
        }
    }
    return fifths;
}

std::vector<PlaybackEvent> _ornament_playback_events(const PlaybackEvent& base,
                                                     std::string_view ornament,
                                                     double slot_duration, const Notes& next_notes,
                                                     const Notes& upper_notes,
                                                     const Notes& lower_notes) {
    // ornament_stages calls front() on the main notes, so an empty chord must be turned away here.
    // The base event comes back with its own duration untouched.
    if (ornament.empty() || base.notes.empty()) {
        return {base};
    }
    const std::vector<Stage> stages =
        ornament_stages(ornament, base.notes, next_notes, upper_notes, lower_notes);
    double total_weight = 0.0;
    // Every path through ornament_stages returns at least one stage with a positive weight, so the
    // sum can be divided by below.
    for (const Stage& stage : stages) {
        total_weight += stage.weight;
    }
    // A suspension holds through its whole slot; everything else leaves the
    // same small gap as an unornamented note.
    const double audible =
        std::max(0.01, ornament == "suspension" ? slot_duration : slot_duration * 0.9);
    std::vector<PlaybackEvent> events;
    events.reserve(stages.size());
    double start = base.start;
    for (const Stage& stage : stages) {
        // Copying the base keeps program, channel, velocity and source indices. Its duration is
        // overwritten, so a staccato length set by the caller has no effect on an ornament.
        PlaybackEvent event = base;
        event.start = start;
        // A mordent over a 1 second slot sounds for 0.9 s, split into 0.135, 0.135 and 0.63. The
        // floor can stretch a short run past its slot: a trill in 0.05 s takes 8 times 0.01 s, and
        // merge_by_start copes with the resulting overlap.
        event.duration = std::max(0.01, audible * stage.weight / total_weight);
        event.notes = stage.notes;
        start += event.duration;
        events.push_back(std::move(event));
    }
    return events;
}

}  // namespace brevino
