// An MP3 encoder over libmp3lame for interleaved stereo float samples:
// constant bit rate, joint stereo, no tags, so the bytes can be streamed to
// a file as they come.
#pragma once

#include <memory>
#include <span>
#include <vector>

struct lame_global_struct;  // LAME's encoder state, opaque

namespace brevino {

class Mp3Encoder {
  public:
    // Throws AudioExportError "MP3 encoder could not be started" when LAME
    // refuses the sample rate or bit rate (kbit/s) or cannot be set up.
    explicit Mp3Encoder(int sample_rate, int bitrate_kbps = 192);
    ~Mp3Encoder();

    Mp3Encoder(const Mp3Encoder&) = delete;
    Mp3Encoder& operator=(const Mp3Encoder&) = delete;

    // The MP3 bytes ready after `interleaved` (left, right, left...; an odd
    // last sample is ignored). Often empty: LAME collects whole frames. The
    // span stays valid until the next call. Throws AudioExportError "MP3
    // encoding failed" on an encoder error.
    std::span<const unsigned char> encode(std::span<const float> interleaved);

    // The last bytes (the rest of the buffered audio, padded to a frame).
    // Call once, after the last `encode`.
    std::span<const unsigned char> finish();

  private:
    struct LameCloser {
        void operator()(lame_global_struct* lame) const;
    };
    std::unique_ptr<lame_global_struct, LameCloser> lame_;
    std::vector<unsigned char> output_{};
};

}  // namespace brevino
