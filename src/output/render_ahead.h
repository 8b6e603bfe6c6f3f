// One group of channels rendered on a thread of its own, a few chunks ahead
// of the mixing, so that the groups of a performance do not wait for each
// other at every chunk.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "output/offline_synth.h"

namespace brevino {

class RenderAhead {
  public:
    // Renders `group` in chunks of `chunk_frames` frames up to frame
    // `until`, then in blocks of `tail_frames` while it sounds, for at most
    // `tail_limit` frames.
    RenderAhead(ChannelGroup& group, std::int64_t until, int chunk_frames, int tail_frames,
                std::int64_t tail_limit);
    // Stops the rendering and waits for the thread.
    ~RenderAhead();

    RenderAhead(const RenderAhead&) = delete;
    RenderAhead& operator=(const RenderAhead&) = delete;

    // The next chunk (interleaved stereo), waiting for it; nothing after the
    // last. Rethrows the failure that ended the rendering early.
    std::optional<std::vector<float>> next();

  private:
    void run(std::int64_t until, int chunk_frames, int tail_frames, std::int64_t tail_limit);
    // Queues a chunk, waiting while the queue is full; false once stopped.
    bool push(std::vector<float> chunk);

    ChannelGroup& group_;
    std::mutex mutex_{};
    std::condition_variable ready_{};
    std::condition_variable space_{};
    std::deque<std::vector<float>> chunks_{};
    bool done_ = false;
    bool stopped_ = false;
    std::exception_ptr error_{};
    std::thread thread_{};  // last: it starts once the rest exists
};

}  // namespace brevino
