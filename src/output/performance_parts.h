// Performance parts: one MIDI or MP3 file per staff, or per voice of one
// staff, so that each player can practise to their own part.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/score.h"
#include "output/export_control.h"
#include "output/metronome_options.h"

namespace brevino {

struct PerformancePartsOptions {
    // Absent: one file per staff. Given (from 0): one file per voice of it.
    std::optional<int> staff_index{};
    std::string staff_label = "staff";  // "osnova" in Czech
    std::string voice_label = "voice";  // "hlas" in Czech
    std::string soundfont_path{};       // the setting; "" for the default SoundFont
    // Recorded in MIDI files; "" names the SoundFont of `soundfont_path`.
    std::string soundfont_name{};
    MetronomeOptions metronome{};
};

// Writes the parts into the existing `directory` and returns their paths in
// staff or voice order. Files are named "{base}-{staff_label}{n}.{format}"
// or, per voice, "{base}-{staff_label}{n}-{voice_label}{v}.{format}", with n
// and v counted from 1 ("score-staff1.mid", "score-osnova1-hlas2.mp3"), the
// name made safe by `safe_file_name` (a "/" in the base name cannot leave
// the directory). An existing file is never overwritten: a taken name gets
// " (2)", " (3)"... before the extension, as MusicXML parts do. Each file
// holds only its staff or voice (with the metronome options), at the staff's
// mixer settings; mute and solo, which serve listening to the whole score,
// do not silence a part.
//
// Throws ValueError for a format other than "mid" or "mp3", a staff index
// out of range, or a base name with nothing usable in it; a file-system
// error when `directory` is not an existing directory or a MIDI file cannot
// be written; AudioExportError as `write_mp3`. Files written before a
// failure stay. `control` hears the share of the parts done and may stop the
// export between files or within an MP3 file (ExportCancelled); the files
// finished before then stay.
std::vector<std::filesystem::path> export_performance_parts(
    const Score& score, const std::filesystem::path& directory, std::string_view base_name,
    std::string_view format, const PerformancePartsOptions& options = {},
    const ExportControl& control = {});

}  // namespace brevino
