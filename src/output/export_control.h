// Following and stopping a long export from another thread: the window runs
// MP3, PDF and part exports on a worker, reads how far they have come for
// its spoken progress reports and stops them when the user presses Escape.
#pragma once

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "playback/cancel_flag.h"

namespace brevino {

// The export was stopped on request; nothing was left at its destination
// (a file being written is removed, one written before stays as it was).
class ExportCancelled : public std::runtime_error {
  public:
    ExportCancelled() : std::runtime_error("export cancelled") {}
};

struct ExportControl {
    // Set from another thread to stop the export; none: it runs to its end.
    const CancelFlag* cancel = nullptr;
    // Told the share done so far, 0 to 1, from the exporting thread.
    std::function<void(double)> progress{};

    bool cancelled() const { return cancel != nullptr && cancel->is_set(); }
    // Throws ExportCancelled once cancelling has been asked for.
    void check() const {
        if (cancelled()) {
            throw ExportCancelled();
        }
    }
    void report(double done) const {
        if (progress) {
            progress(std::clamp(done, 0.0, 1.0));
        }
    }
    // The control of one of `count` equal steps, the `index`th (from 0):
    // its progress is reported as a share of the whole.
    ExportControl step(int index, int count) const {
        if (!progress || count <= 0) {
            return {.cancel = cancel};
        }
        return {.cancel = cancel, .progress = [whole = progress, index, count](double done) {
                    whole((index + std::clamp(done, 0.0, 1.0)) / count);
                }};
    }
};

}  // namespace brevino
