/*
 * Runs a producer thread that renders one channel group into a bounded queue, from which a
 * consumer takes the chunks in order. The constructor starts `run`, which hands each chunk to
 * `push`; `next` takes them out, and the destructor stops and joins. One mutex guards the queue,
 * the flags and the stored exception. Rendering itself happens outside that lock, and the group is
 * held by reference, so it must outlive this object.
 */
#include "output/render_ahead.h"

namespace brevino {
namespace {

// How far a group may run ahead: about 1.5 s of sound at 44.1 kHz.
constexpr std::size_t AHEAD_CHUNKS = 4;

}  // namespace

RenderAhead::RenderAhead(ChannelGroup& group, std::int64_t until, int chunk_frames, int tail_frames,
                         std::int64_t tail_limit)
    : group_(group), thread_([=, this] { run(until, chunk_frames, tail_frames, tail_limit); }) {}

RenderAhead::~RenderAhead() {
    {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    // Wakes a producer blocked on a full queue, whose `push` then returns false; otherwise the
    // join could wait forever.
    space_.notify_all();
    thread_.join();
}

std::optional<std::vector<float>> RenderAhead::next() {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [&] { return !chunks_.empty() || done_; });
    // Queued chunks go out before the end or an error is reported, so sound rendered ahead of a
    // failure is still delivered.
    if (!chunks_.empty()) {
        std::vector<float> chunk = std::move(chunks_.front());
        chunks_.pop_front();
        space_.notify_one();
        return chunk;
    }
    if (error_) {
        std::rethrow_exception(error_);
    }
    return std::nullopt;
}

void RenderAhead::run(std::int64_t until, int chunk_frames, int tail_frames,
                      std::int64_t tail_limit) {
    try {
        const auto rendered = [&](int frames) {
            std::vector<float> chunk;
            group_.render(frames, chunk);
            return chunk;
        };
        bool going = true;
        for (std::int64_t frame = 0; going && frame < until; frame += chunk_frames) {
            // The last chunk is shortened: `until` 10 with `chunk_frames` 4 gives 4, 4 and 2
            // frames.
            going = push(
                rendered(static_cast<int>(std::min<std::int64_t>(chunk_frames, until - frame))));
        }
        // Silence is what a group no longer sounding would render: its tail
        // ends there, even while other groups still sound.
        for (std::int64_t tail = 0; going && tail < tail_limit && group_.sounding();
             tail += tail_frames) {
            going = push(rendered(tail_frames));
        }
    } catch (...) {
        const std::lock_guard lock(mutex_);
        error_ = std::current_exception();
    }
    {
        const std::lock_guard lock(mutex_);
        done_ = true;
    }
    ready_.notify_all();
}

bool RenderAhead::push(std::vector<float> chunk) {
    std::unique_lock lock(mutex_);
    space_.wait(lock, [&] { return stopped_ || chunks_.size() < AHEAD_CHUNKS; });
    if (stopped_) {
        return false;
    }
    chunks_.push_back(std::move(chunk));
    ready_.notify_one();
    return true;
}

}  // namespace brevino
