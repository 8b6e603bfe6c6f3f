// Standard MIDI files of a score: the playback timeline (repeats, voltas,
// jumps, ornaments, dynamics, mixer, metronome and count-in exactly as the
// score plays) written as a type 1 file with the SoundFont's name recorded,
// so that a MIDI player can be set up to sound as Brevino does.
//
// Timing: the timeline is in seconds at the score's single tempo (clamped to
// 20..400 quarter notes per minute), so the file carries that one tempo and
// 480 ticks per quarter note, and each time becomes the nearest tick of that
// fixed tempo map (ornament stages and the 0.9 articulation gap included).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/score.h"
#include "output/metronome_options.h"
#include "playback/playback_event.h"

namespace brevino {

inline constexpr int MIDI_TICKS_PER_QUARTER = 480;

// The file of `events` (a timeline of `score`): a conductor track with the
// score's title as track name, the SoundFont name as a text event, the tempo
// and the first measure's time signature (when its denominator is a power of
// two); then one track per staff that sounds, named after the staff, and a
// last track "Metronome" for clicks, holding the messages of
// `performance_messages`. An empty timeline gives the conductor track alone.
std::string midi_file_bytes(const Score& score, const std::vector<PlaybackEvent>& events,
                            std::string_view soundfont_name);

// Writes the whole score's timeline with the metronome options to `path`.
// The file appears complete or not at all (a failed write leaves what was at
// `path` untouched). Throws a file-system error when it cannot be written.
void export_midi(const Score& score, const std::filesystem::path& path,
                 std::string_view soundfont_name, const MetronomeOptions& metronome = {});

// The default SoundFont's name as MIDI files record it, and the name for a
// SoundFont setting: its file name, or the default when it is empty.
inline constexpr std::string_view DEFAULT_SOUNDFONT_NAME = "MuseScore_General.sf3";
std::string soundfont_name(std::string_view soundfont_path);

}  // namespace brevino
