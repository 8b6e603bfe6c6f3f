/*
 * Renders a timeline to stereo samples and encodes them into a pending file that is committed only
 * at the end. In `write_mp3` each rendered block passes `RenderProgress`, which may cancel, and
 * then `OverlappedEncoder`, which encodes one buffer on another thread while the next fills.
 * `finish` must follow the last `add` and come before the commit; an exception on the way skips
 * the commit.
 */
#include "output/mp3_export.h"

#include <future>
#include <optional>

#include "core/files/pending_file.h"
#include "output/mp3_encoder.h"
#include "output/offline_render.h"
#include "playback/fluidsynth_backend.h"
#include "playback/score_events.h"

namespace brevino {
namespace {

// Message timing, synthesizer, encoder and progress must all use this one rate.
constexpr int SAMPLE_RATE = 44100;

// Encodes and writes one second of audio while the next is rendered, so
// that the synthesizer and LAME share the work of two cores. Errors of the
// encoding side surface at the next hand-over or at `finish`.
class OverlappedEncoder {
  public:
    explicit OverlappedEncoder(PendingFile& file) : file_(file) {}

    void add(std::span<const float> block) {
        filling_.insert(filling_.end(), block.begin(), block.end());
        if (filling_.size() >= CHUNK_SAMPLES) {
            hand_over();
        }
    }

    void finish() {
        hand_over();
        // The flush uses the encoder and the file on this thread, so the last chunk must be done
        // first.
        wait();
        file_.write(encoder_.finish());
    }

    // The encoding thread uses the members: it must end before they do.
    ~OverlappedEncoder() {
        // `wait` and not `get`, which would rethrow an encoding error out of the destructor.
        if (encoding_.valid()) {
            encoding_.wait();
        }
    }

  private:
    // One second of left and right, 88200 floats. Blocks are not split, so a chunk can be longer.
    static constexpr std::size_t CHUNK_SAMPLES = 2 * SAMPLE_RATE;

    void wait() {
        if (encoding_.valid()) {
            // Rethrows an error of the encoding thread and leaves the future invalid, so a second
            // `wait` does nothing.
            encoding_.get();
        }
    }

    void hand_over() {
        // The thread reads `encoded_`, so it must end before the swap; afterwards this thread
        // fills only `filling_`. Swapping keeps both buffers' memory in use.
        wait();
        std::swap(filling_, encoded_);
        filling_.clear();
        encoding_ =
            std::async(std::launch::async, [this] { file_.write(encoder_.encode(encoded_)); });
    }

    PendingFile& file_;
    Mp3Encoder encoder_{SAMPLE_RATE};
    std::vector<float> filling_{};
    std::vector<float> encoded_{};
    std::future<void> encoding_{};
};

// The sink's view of the rendering: how much of the music is done, and the
// place where a cancelled export stops.
class RenderProgress {
  public:
    RenderProgress(const PerformanceMessages& performance, const ExportControl& control)
        : control_(control),
          total_frames_(performance.messages.empty()
                            ? 0.0
                            : performance.messages.back().seconds * SAMPLE_RATE) {}

    void rendered(std::size_t interleaved_samples) {
        control_.check();
        frames_ += static_cast<double>(interleaved_samples / 2);
        // With no messages, or all of them at time 0, there is no length to divide by and nothing
        // is reported.
        if (total_frames_ > 0.0) {
            control_.report(frames_ / total_frames_);
        }
    }

  private:
    const ExportControl& control_;
    double total_frames_;
    double frames_ = 0.0;
};

[[noreturn]] void write_failed(const std::filesystem::filesystem_error& error) {
    throw AudioExportError(std::string("MP3 file could not be written: ") + error.what());
}

}  // namespace

std::filesystem::path write_mp3(const std::vector<PlaybackEvent>& events,
                                const std::filesystem::path& path, std::string_view soundfont_path,
                                ExistingFile existing, const ExportControl& control) {
    control.check();
    const PerformanceMessages performance = performance_messages(events, SAMPLE_RATE);
    RenderProgress progress(performance, control);
    const std::filesystem::path soundfont = resolve_soundfont_path(soundfont_path);
    std::optional<PendingFile> file;
    try {
        // Created inside the `try` so that its file errors are translated too. The encoder comes
        // after it and is destroyed first, ending its thread while the file still exists.
        file.emplace(path);
        OverlappedEncoder encoder(*file);
        render_performance(
            performance, soundfont,
            [&](std::span<const float> block) {
                progress.rendered(block.size());
                encoder.add(block);
            },
            OfflineRenderOptions{.sample_rate = SAMPLE_RATE});
        encoder.finish();
        // The last point at which a cancel can still keep the file from taking its name.
        control.check();
        if (existing == ExistingFile::KEEP) {
            return file->commit_as_new();
        }
        file->commit();
        return path;
    } catch (const std::filesystem::filesystem_error& error) {
        // Write errors from the encoding thread arrive here too, as the future rethrows them with
        // their type.
        write_failed(error);
    }
}

void export_mp3(const Score& score, const std::filesystem::path& path,
                std::string_view soundfont_path, const MetronomeOptions& metronome,
                const ExportControl& control) {
    write_mp3(score_events(score, timeline_options(metronome)), path, soundfont_path,
              ExistingFile::REPLACE, control);
}

}  // namespace brevino
