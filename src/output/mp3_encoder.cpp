#include "output/mp3_encoder.h"

#include <lame/lame.h>

#include <climits>

#include "output/audio_export_error.h"

namespace brevino {

void Mp3Encoder::LameCloser::operator()(lame_global_struct* lame) const {
    lame_close(lame);
}

Mp3Encoder::Mp3Encoder(int sample_rate, int bitrate_kbps) : lame_(lame_init()) {
    lame_t flags = lame_.get();
    if (flags == nullptr) {
        throw AudioExportError("MP3 encoder could not be started");
    }
    lame_set_in_samplerate(flags, sample_rate);
    lame_set_num_channels(flags, 2);
    lame_set_mode(flags, JOINT_STEREO);
    lame_set_VBR(flags, vbr_off);
    lame_set_brate(flags, bitrate_kbps);
    // Quality 5 is LAME's own default balance of speed and sound.
    lame_set_quality(flags, 5);
    // The Xing/Info header would have to be rewritten at the start of the
    // file after encoding; a constant bit rate stream needs none.
    lame_set_bWriteVbrTag(flags, 0);
    if (lame_init_params(flags) < 0) {
        throw AudioExportError("MP3 encoder could not be started");
    }
}

Mp3Encoder::~Mp3Encoder() = default;

std::span<const unsigned char> Mp3Encoder::encode(std::span<const float> interleaved) {
    const std::size_t frames = interleaved.size() / 2;
    if (frames == 0) {
        return {};
    }
    if (frames > INT_MAX / 2) {
        throw AudioExportError("MP3 encoding failed");
    }
    // LAME's documented worst case: 1.25 x samples + 7200 bytes.
    output_.resize(frames + frames / 4 + 7200);
    const int written = lame_encode_buffer_interleaved_ieee_float(
        lame_.get(), interleaved.data(), static_cast<int>(frames), output_.data(),
        static_cast<int>(output_.size()));
    if (written < 0) {
        throw AudioExportError("MP3 encoding failed");
    }
    return std::span(output_.data(), static_cast<std::size_t>(written));
}

std::span<const unsigned char> Mp3Encoder::finish() {
    output_.resize(7200);
    const int written =
        lame_encode_flush(lame_.get(), output_.data(), static_cast<int>(output_.size()));
    if (written < 0) {
        throw AudioExportError("MP3 encoding failed");
    }
    return std::span(output_.data(), static_cast<std::size_t>(written));
}

}  // namespace brevino
