#include "output/mp3_export.h"

#include <optional>

#include "output/mp3_encoder.h"
#include "output/offline_render.h"
#include "output/pending_file.h"
#include "playback/fluidsynth_backend.h"
#include "playback/score_events.h"

namespace brevino {
namespace {

constexpr int SAMPLE_RATE = 44100;

[[noreturn]] void write_failed(const std::filesystem::filesystem_error& error) {
    throw AudioExportError(std::string("MP3 file could not be written: ") + error.what());
}

}  // namespace

void write_mp3(const std::vector<PlaybackEvent>& events, const std::filesystem::path& path,
               std::string_view soundfont_path) {
    const PerformanceMessages performance = performance_messages(events);
    const std::filesystem::path soundfont = resolve_soundfont_path(soundfont_path);
    Mp3Encoder encoder(SAMPLE_RATE);
    std::optional<PendingFile> file;
    try {
        file.emplace(path);
        render_performance(
            performance, soundfont,
            [&](std::span<const float> block) { file->write(encoder.encode(block)); },
            OfflineRenderOptions{.sample_rate = SAMPLE_RATE});
        file->write(encoder.finish());
        file->commit();
    } catch (const std::filesystem::filesystem_error& error) {
        write_failed(error);
    }
}

void export_mp3(const Score& score, const std::filesystem::path& path,
                std::string_view soundfont_path, const MetronomeOptions& metronome) {
    write_mp3(score_events(score, timeline_options(metronome)), path, soundfont_path);
}

}  // namespace brevino
