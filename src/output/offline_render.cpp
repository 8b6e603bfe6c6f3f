#include "output/offline_render.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "output/offline_synth.h"
#include "output/render_ahead.h"
#include "output/synth_groups.h"

namespace brevino {
namespace {

// The frames every synthesizer renders before the mixed sound goes on: long
// enough that handing the work to the cores costs little, short enough that
// the encoder gets the sound steadily.
constexpr int CHUNK_FRAMES = 16384;
constexpr int TAIL_BLOCK_FRAMES = 1024;
constexpr int MAX_SYNTHESIZERS = 32;

// Each synthesizer decodes the samples of its programs before it sounds
// (about half a second of processor time for a piano), which pays off only
// for a share of the music of at least this many notes.
constexpr std::int64_t NOTES_PER_SYNTHESIZER = 256;

// One synthesizer per core this process may use, each rendering on a thread
// of its own (the limit is the rate one synthesizer renders at on a core).
int rendering_cores() {
    return std::min(available_cores(), MAX_SYNTHESIZERS);
}

// The synthesizers worth starting for `messages`: one per core, but no more
// than its notes pay for.
int useful_synthesizers(const std::vector<ChannelMessage>& messages) {
    const auto notes = std::count_if(messages.begin(), messages.end(), [](const ChannelMessage& m) {
        return m.kind() == NOTE_ON && m.data2 > 0;
    });
    return static_cast<int>(std::clamp<std::int64_t>(notes / NOTES_PER_SYNTHESIZER, 1,
                                                     rendering_cores()));
}

// Adds `chunk` to `mixed`, which grows to the chunk's length.
void mix_into(std::vector<float>& mixed, const std::vector<float>& chunk) {
    if (mixed.size() < chunk.size()) {
        mixed.resize(chunk.size(), 0.0F);
    }
    std::transform(chunk.begin(), chunk.end(), mixed.begin(), mixed.begin(), std::plus<>());
}

// One synthesizer per group, loaded side by side.
std::vector<ChannelGroup> load_groups(std::vector<std::vector<ChannelMessage>> messages,
                                      const std::filesystem::path& soundfont,
                                      const OfflineRenderOptions& options) {
    const int cores = std::max(1, rendering_cores() / static_cast<int>(messages.size()));
    std::vector<std::future<ChannelGroup>> loading;
    for (std::vector<ChannelMessage>& group : messages) {
        loading.push_back(std::async(std::launch::async, [&, group = std::move(group)]() mutable {
            return ChannelGroup(soundfont, options, cores, std::move(group));
        }));
    }
    std::vector<ChannelGroup> groups;
    for (std::future<ChannelGroup>& group : loading) {
        groups.push_back(group.get());
    }
    return groups;
}

}  // namespace

void render_performance(const PerformanceMessages& performance,
                        const std::filesystem::path& soundfont, const AudioBlockSink& sink,
                        const OfflineRenderOptions& options) {
    if (performance.messages.empty()) {
        // The SoundFont is still checked, as for any performance.
        OfflineSynth(soundfont, options.sample_rate, 1);
        return;
    }
    // Channels, and the keys of a melodic channel, sound independently (no
    // reverb or chorus joins them), so groups of them are rendered on
    // separate cores and added up.
    std::vector<ChannelGroup> groups = load_groups(
        synth_groups(performance.messages, options.synthesizers > 0
                                               ? options.synthesizers
                                               : useful_synthesizers(performance.messages)),
        soundfont, options);
    std::vector<float> scratch;
    // The messages at the start (programs, controllers) are sent before any
    // group renders ahead on a thread of its own. (Each synthesizer decodes
    // the samples of the programs it holds; one SoundFont shared by all of
    // them would decode each program once, but one program after another.)
    for (ChannelGroup& group : groups) {
        group.render(0, scratch);
    }
    std::int64_t last_due = 0;
    for (const ChannelGroup& group : groups) {
        last_due = std::max(last_due, group.last_due());
    }
    const auto tail_limit =
        static_cast<std::int64_t>(options.max_tail_seconds * options.sample_rate);
    std::vector<std::unique_ptr<RenderAhead>> renderers;
    for (ChannelGroup& group : groups) {
        renderers.push_back(std::make_unique<RenderAhead>(group, last_due, CHUNK_FRAMES,
                                                          TAIL_BLOCK_FRAMES, tail_limit));
    }
    // Every group renders chunks of the same lengths in the same order, so
    // the n-th chunks of all groups cover the same frames.
    std::vector<float> mixed;
    while (true) {
        mixed.clear();
        bool any = false;
        for (const std::unique_ptr<RenderAhead>& renderer : renderers) {
            if (std::optional<std::vector<float>> chunk = renderer->next()) {
                mix_into(mixed, *chunk);
                any = true;
            }
        }
        if (!any) {
            return;
        }
        sink(mixed);
    }
}

}  // namespace brevino
