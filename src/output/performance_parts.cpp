/*
 * Exports the staves of a score, or the voices of one staff, as separate MIDI or MP3 files.
 * Arguments and directory are checked before anything is written, because part_files indexes the
 * staves without checks of its own. The choice becomes a list of name stems and timeline options,
 * and each entry is then turned into events and a file. Names, events and MIDI data all come from
 * one copy of the score with mute and solo cleared.
 */
#include "output/performance_parts.h"

#include <set>
#include <system_error>

#include "core/errors.h"
#include "output/midi_export.h"
#include "output/mp3_export.h"
#include "output/new_file.h"
#include "output/safe_file_name.h"
#include "playback/score_events.h"

namespace brevino {
namespace {

// A part to write: its file-name stem and what of the score it plays.
struct PartFile {
    std::string stem;
    ScoreEventsOptions timeline;
};

std::vector<PartFile> part_files(const Score& score, std::string_view base_name,
                                 const PerformancePartsOptions& options) {
    // Each part starts from a copy of these options, so the metronome choice is common to all and
    // only the staff and voice filters differ.
    const ScoreEventsOptions timeline = timeline_options(options.metronome);
    std::vector<PartFile> parts;
    if (!options.staff_index) {
        for (std::size_t staff = 0; staff < score.staves.size(); ++staff) {
            PartFile part{
                std::string(base_name) + "-" + options.staff_label + std::to_string(staff + 1),
                timeline};
            // The filter counts from 0 and the name from 1: staff 0 of "score" with the label
            // "staff" is written as "score-staff1".
            part.timeline.staff_indices = std::set<int>{static_cast<int>(staff)};
            parts.push_back(std::move(part));
        }
        return parts;
    }
    // Already known to be in range, as check_arguments runs first.
    const int staff = *options.staff_index;
    const std::string staff_stem =
        std::string(base_name) + "-" + options.staff_label + std::to_string(staff + 1);
    const std::size_t voices = score.staves[static_cast<std::size_t>(staff)].voices.size();
    for (std::size_t voice = 0; voice < voices; ++voice) {
        PartFile part{staff_stem + "-" + options.voice_label + std::to_string(voice + 1), timeline};
        // Both filters are needed, since a voice number alone does not say which staff it belongs
        // to. A staff without voices gives no parts.
        part.timeline.staff_indices = std::set<int>{staff};
        part.timeline.voice_indices = std::set<int>{static_cast<int>(voice)};
        parts.push_back(std::move(part));
    }
    return parts;
}

void check_arguments(const Score& score, std::string_view base_name, std::string_view format,
                     const PerformancePartsOptions& options) {
    // The comparison is exact, so "MP3" is refused.
    if (format != "mid" && format != "mp3") {
        throw ValueError("Unsupported performance part format: " + std::string(format));
    }
    // With three staves, 0 to 2 are accepted. The count is cast to int so that the comparison
    // stays signed.
    if (options.staff_index && (*options.staff_index < 0 ||
                                *options.staff_index >= static_cast<int>(score.staves.size()))) {
        throw ValueError("Staff index out of range: " + std::to_string(*options.staff_index));
    }
    // Tested on the base name alone, because the labels and numbers added later would make even an
    // unusable name look filled.
    if (safe_file_name(base_name, "").empty()) {
        throw ValueError("A file name is needed for the parts");
    }
}

void check_directory(const std::filesystem::path& directory) {
    std::error_code ignored;
    // Links are followed, so a link to a directory passes. A path whose status cannot be read is
    // neither a directory nor existing, and is reported as missing; an ordinary file is reported
    // as not a directory.
    const std::filesystem::file_status status = std::filesystem::status(directory, ignored);
    if (!std::filesystem::is_directory(status)) {
        throw std::filesystem::filesystem_error(
            "not an existing directory", directory,
            std::make_error_code(std::filesystem::exists(status)
                                     ? std::errc::not_a_directory
                                     : std::errc::no_such_file_or_directory));
    }
}

// Names are UTF-8 whatever the system's narrow encoding is.
std::filesystem::path utf8_path(const std::string& name) {
    // The char8_t string makes the path constructor read the bytes as UTF-8 and convert them where
    // the system needs it.
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

// The score as a part sounds: every staff audible, whatever the mixer's mute
// and solo say.
Score unmuted(Score score) {
    // The score was passed by value, so the caller's mute and solo flags stay as they are.
    for (std::size_t staff = 0; staff < score.staves.size(); ++staff) {
        if (score.staves[staff].muted || score.staves[staff].solo) {
            score.staves[staff].muted = false;
            score.staves[staff].solo = false;
        }
    }
    return score;
}

}  // namespace

std::vector<std::filesystem::path> export_performance_parts(
    const Score& score, const std::filesystem::path& directory, std::string_view base_name,
    std::string_view format, const PerformancePartsOptions& options, const ExportControl& control) {
    check_arguments(score, base_name, format, options);
    check_directory(directory);
    const Score audible = unmuted(score);
    // A name given in the options wins; otherwise it is derived from the SoundFont path. It is
    // used only for MIDI files.
    const std::string recorded_name = options.soundfont_name.empty()
                                          ? soundfont_name(options.soundfont_path)
                                          : options.soundfont_name;
    std::vector<std::filesystem::path> written;
    const std::vector<PartFile> parts = part_files(audible, base_name, options);
    for (const PartFile& part : parts) {
        // Each pass adds exactly one path, so the number written so far is also the index of the
        // current part.
        const int index = static_cast<int>(written.size());
        const ExportControl part_control = control.step(index, static_cast<int>(parts.size()));
        // Lets a stop request take effect before the work on this part begins, leaving the earlier
        // files in place.
        part_control.check();
        const std::string stem = safe_file_name(part.stem, "part");
        const std::vector<PlaybackEvent> events = score_events(audible, part.timeline);
        if (format == "mp3") {
            // The returned path is stored, not the requested one, because a taken name changes it,
            // for example to "score-staff1 (2).mp3".
            written.push_back(write_mp3(events, directory / utf8_path(stem + ".mp3"),
                                        options.soundfont_path, ExistingFile::KEEP, part_control));
        } else {
            written.push_back(write_new_file(directory, stem, ".mid",
                                             midi_file_bytes(audible, events, recorded_name)));
        }
        // Marks the part as complete; for a MIDI file this is the only progress reported, as its
        // writer is not given the control.
        part_control.report(1.0);
    }
    return written;
}

}  // namespace brevino
