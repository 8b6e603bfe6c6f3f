/*
 * Plays channel messages into a FluidSynth synthesizer that has no audio driver and returns the
 * sound as float samples. An OfflineSynth is built in a fixed order: font check, settings,
 * synthesizer, font, interpolation, held programs. A ChannelGroup owns one of them and moves
 * through its messages once, with `next_` as the next message to send and `frame_` as the frame
 * reached. Its render calls therefore continue from each other, alternating between sending what
 * is due and rendering up to the next due frame.
 */
#include "output/offline_synth.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <system_error>

#include "core/files/utf8_path.h"
#include "output/audio_export_error.h"
#include "playback/playback_event.h"

namespace brevino {

void OfflineSynth::SettingsDeleter::operator()(fluid_settings_t* settings) const {
    delete_fluid_settings(settings);
}

void OfflineSynth::SynthDeleter::operator()(fluid_synth_t* synth) const {
    delete_fluid_synth(synth);
}

namespace {

// The distinct melodic programs of `messages`.
std::vector<int> melodic_programs(const std::vector<ChannelMessage>& messages) {
    std::vector<int> programs;
    for (const ChannelMessage& message : messages) {
        // Percussion programs are left out, since the list is meant for holding melodic presets
        // only.
        if (message.kind() == PROGRAM_CHANGE && message.channel() != PERCUSSION_CHANNEL) {
            programs.push_back(message.data1);
        }
    }
    std::sort(programs.begin(), programs.end());
    programs.erase(std::unique(programs.begin(), programs.end()), programs.end());
    return programs;
}

}  // namespace

OfflineSynth::OfflineSynth(const std::filesystem::path& soundfont, int sample_rate, int cores,
                           const std::vector<int>& programs) {
    std::error_code ignored;
    // The error-code overload makes an unreadable path count as not found instead of throwing a
    // file-system error.
    if (!std::filesystem::is_regular_file(soundfont, ignored)) {
        throw AudioExportError("SoundFont not found: " + path_to_utf8(soundfont));
    }
    settings_.reset(new_fluid_settings());
    if (!settings_) {
        throw AudioExportError("FluidSynth synthesizer could not be created");
    }
    // The settings must be complete before the synthesizer is created, because FluidSynth reads
    // values such as the channel count and the number of cores at that point.
    write_settings(sample_rate, cores);
    // FluidSynth needs the settings to outlive the synthesizer. `settings_` is declared before
    // `synth_`, so it is destroyed after it; keep that order.
    synth_.reset(new_fluid_synth(settings_.get()));
    if (!synth_) {
        throw AudioExportError("FluidSynth synthesizer could not be created");
    }
    // No preset reset: with dynamic sample loading only the programs the
    // music selects are decoded, not a piano and a drum kit in advance
    // (every used channel receives its program before its first note).
    if (fluid_synth_sfload(synth_.get(), path_to_utf8(soundfont).c_str(), 0) < 0) {
        throw AudioExportError("SoundFont could not be loaded: " + path_to_utf8(soundfont));
    }
    // Channel -1 applies the method to every channel.
    fluid_synth_set_interp_method(synth_.get(), -1, FLUID_INTERP_4THORDER);
    // This has to follow the loading of the font, as a program selected earlier would find no
    // preset in it.
    hold_programs(programs);
}

// Selected up front on their holding channels, the programs are decoded
// once, whichever channel plays them later.
void OfflineSynth::hold_programs(const std::vector<int>& programs) {
    for (const int program : programs) {
        fluid_synth_program_change(synth_.get(), program_holding_channel(program), program);
    }
}

void OfflineSynth::send(const ChannelMessage& message) {
    fluid_synth_t* synth = synth_.get();
    const int channel = message.channel();
    switch (message.kind()) {
        case NOTE_ON:
            fluid_synth_noteon(synth, channel, message.data1, message.data2);
            break;
        case NOTE_OFF:
            fluid_synth_noteoff(synth, channel, message.data1);
            break;
        case CONTROL_CHANGE:
            fluid_synth_cc(synth, channel, message.data1, message.data2);
            break;
        case PROGRAM_CHANGE:
            fluid_synth_program_change(synth, channel, message.data1);
            break;
        default:
            break;
    }
}

void OfflineSynth::render(int frames, float* out) {
    // Left starts at index 0 and right at index 1, both with a step of 2, which interleaves them
    // in one buffer. `out` must hold 2 * `frames` floats.
    if (fluid_synth_write_float(synth_.get(), frames, out, 0, 2, out, 1, 2) != FLUID_OK) {
        throw AudioExportError("FluidSynth could not render the audio");
    }
}

bool OfflineSynth::sounding() const {
    // Voices in their release phase still count, so this stays true after the last note-off until
    // the sound has faded.
    return fluid_synth_get_active_voice_count(synth_.get()) > 0;
}

void OfflineSynth::write_settings(int sample_rate, int cores) {
    fluid_settings_t* settings = settings_.get();
    fluid_settings_setint(settings, "synth.midi-channels", SYNTH_CHANNELS_WITH_HELD_PROGRAMS);
    fluid_settings_setnum(settings, "synth.sample-rate", sample_rate);
    fluid_settings_setnum(settings, "synth.gain", 0.7);
    fluid_settings_setint(settings, "synth.polyphony", 256);
    fluid_settings_setint(settings, "synth.reverb.active", 0);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_settings_setint(settings, "synth.cpu-cores", cores);
    // Only the presets the music selects are decoded, which matters for
    // a compressed SoundFont of a few hundred instruments.
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
}

ChannelGroup::ChannelGroup(const std::filesystem::path& soundfont,
                           const OfflineRenderOptions& options, int cores,
                           std::vector<ChannelMessage> messages)
    : synth_(soundfont, options.sample_rate, cores, melodic_programs(messages)),
      sample_rate_(options.sample_rate),
      messages_(std::move(messages)) {}

std::int64_t ChannelGroup::due(std::size_t index) const {
    // Times before 0 fall on frame 0. At 44100 Hz, 0.5 s gives frame 22050, and 1.00001 s
    // (44100.441) gives 44100.
    return std::llround(std::max(0.0, messages_[index].seconds) * sample_rate_);
}

std::int64_t ChannelGroup::last_due() const {
    return messages_.empty() ? 0 : due(messages_.size() - 1);
}

void ChannelGroup::render(int frames, std::vector<float>& out) {
    out.resize(static_cast<std::size_t>(frames) * 2);
    const std::int64_t end = frame_ + frames;
    while (true) {
        while (next_ < messages_.size() && due(next_) <= frame_) {
            synth_.send(messages_[next_++]);
        }
        // The end is tested after sending, so messages due exactly there already affect
        // `sounding()` when the call returns.
        if (frame_ == end) {
            return;
        }
        // Everything due up to `frame_` has been sent, so `until` lies beyond it and each pass
        // advances. With 1024 frames from frame 0 and a message due at 300, the first pass renders
        // 300 frames and the second 724, starting at float 600.
        const std::int64_t until = next_ < messages_.size() ? std::min(due(next_), end) : end;
        synth_.render(static_cast<int>(until - frame_),
                      out.data() + static_cast<std::size_t>(frames - (end - frame_)) * 2);
        frame_ = until;
    }
}

}  // namespace brevino
