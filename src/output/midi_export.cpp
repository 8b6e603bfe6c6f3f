/*
 * Turns a playback timeline into the bytes of a type 1 MIDI file and writes them to disk. The
 * score's tempo gives one seconds-to-ticks factor, which is used both to build the performance
 * messages and to place each one on its tick. The conductor track comes first, then one track per
 * entry of `track_staves`, and the messages are dealt out to those by index.
 */
#include "output/midi_export.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "core/files/pending_file.h"
#include "core/files/utf8_path.h"
#include "output/midi_file.h"
#include "output/performance_messages.h"
#include "playback/score_events.h"

namespace brevino {
namespace {

MidiTrack conductor_track(const Score& score, std::string_view soundfont_name,
                          double quarter_seconds) {
    MidiTrack track;
    if (!score.title.empty()) {
        track.events.push_back({0, meta_text(META_TRACK_NAME, score.title)});
    }
    track.events.push_back({0, meta_text(META_TEXT, soundfont_name)});
    track.events.push_back({0, meta_tempo(std::llround(quarter_seconds * 1e6))});
    // Only the opening measure of the first staff's first voice is read, so later changes of time
    // signature are not written.
    if (!score.staves.empty() && !score.staves[0].voices.empty() &&
        !score.staves[0].voices[0].measures.empty()) {
        const Measure& first = score.staves[0].voices[0].measures[0];
        try {
            track.events.push_back({0, meta_time_signature(first.numerator, first.denominator)});
        } catch (const std::invalid_argument&) {
            // A time signature MIDI cannot express is left out; the timing
            // does not depend on it.
        }
    }
    return track;
}

// An index outside the score's staves marks the track of the clicks.
std::string track_name(const Score& score, int staff_index) {
    if (staff_index >= 0 && staff_index < static_cast<int>(score.staves.size())) {
        return score.staves[static_cast<std::size_t>(staff_index)].name;
    }
    return "Metronome";
}

}  // namespace

std::string midi_file_bytes(const Score& score, const std::vector<PlaybackEvent>& events,
                            std::string_view soundfont_name) {
    const double quarter_seconds = seconds_per_whole_note(score.tempo_bpm) / 4.0;
    // At 120 quarter notes per minute a quarter lasts 0.5 s, giving 960 ticks per second.
    const double ticks_per_second = MIDI_TICKS_PER_QUARTER / quarter_seconds;
    const PerformanceMessages performance = performance_messages(events, ticks_per_second);

    std::vector<MidiTrack> tracks = {conductor_track(score, soundfont_name, quarter_seconds)};
    for (const int staff_index : performance.track_staves) {
        MidiTrack track;
        track.events.push_back({0, meta_text(META_TRACK_NAME, track_name(score, staff_index))});
        tracks.push_back(std::move(track));
    }
    for (const ChannelMessage& message : performance.messages) {
        std::vector<std::uint8_t> bytes = {message.status, message.data1};
        // Two-byte messages must go out without `data2`, or a reader would take it for the next
        // delta time.
        if (message.size() == 3) {
            bytes.push_back(message.data2);
        }
        // The + 1 skips the conductor track. At 960 ticks per second a message at 1.25 s lands on
        // tick 1200.
        tracks[static_cast<std::size_t>(message.track) + 1].events.push_back(
            {std::llround(message.seconds * ticks_per_second), std::move(bytes)});
    }
    return standard_midi_file(MIDI_TICKS_PER_QUARTER, tracks);
}

void export_midi(const Score& score, const std::filesystem::path& path,
                 std::string_view soundfont_name, const MetronomeOptions& metronome) {
    // The bytes are built before the file is opened, so an exception here leaves `path` alone.
    const std::string bytes =
        midi_file_bytes(score, score_events(score, timeline_options(metronome)), soundfont_name);
    PendingFile file(path);
    file.write(bytes);
    file.commit();
}

std::string soundfont_name(std::string_view soundfont_path) {
    if (soundfont_path.empty()) {
        return std::string(DEFAULT_SOUNDFONT_NAME);
    }
    return path_to_utf8(path_from_utf8(soundfont_path).filename());
}

}  // namespace brevino
