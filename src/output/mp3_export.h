// MP3 files of a score: the playback timeline rendered offline with
// FluidSynth and a SoundFont (no sound card needed, much faster than real
// time) and encoded with LAME at 44.1 kHz, 192 kbit/s stereo.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "output/audio_export_error.h"
#include "output/export_control.h"
#include "output/metronome_options.h"
#include "playback/playback_event.h"

namespace brevino {

// What becomes of a file already at the path written to.
enum class ExistingFile {
    REPLACE,  // replaced once the new file is complete
    KEEP,     // kept; the new file takes the next free numbered name (PendingFile::commit_as_new)
};

// Renders and encodes `events` into `path` with the SoundFont setting
// `soundfont_path` ("" for the default SoundFont, a leading "~" for the home
// folder, as for live playback) and returns the path written. The file
// appears complete or not at all. Throws AudioExportError when the SoundFont
// is missing or unreadable, the synthesizer or encoder fails, or the file
// cannot be written (its text then starts "MP3 file could not be written:").
// `control` hears the share of the music rendered and may stop the export
// (ExportCancelled), which then leaves no file behind.
std::filesystem::path write_mp3(const std::vector<PlaybackEvent>& events,
                                const std::filesystem::path& path, std::string_view soundfont_path,
                                ExistingFile existing = ExistingFile::REPLACE,
                                const ExportControl& control = {});

// The whole score's timeline with the metronome options, as `write_mp3`.
void export_mp3(const Score& score, const std::filesystem::path& path,
                std::string_view soundfont_path, const MetronomeOptions& metronome = {},
                const ExportControl& control = {});

}  // namespace brevino
