/*
 * Drives FluidSynth for playback and supplies default buffer sizes, driver names and the SoundFont
 * path. The constructor works in a fixed order: check the file, fill the settings, create the
 * synthesizer from them, load the SoundFont, and open the audio output last. A failing step throws
 * `SynthesizerError`, and the members built so far release their FluidSynth objects. Afterwards
 * most calls pass straight through to the synthesizer; selecting a melodic program also parks it
 * on a second channel.
 */
#include "playback/fluidsynth_backend.h"

#include <fluidsynth.h>

#include <bitset>
#include <cstdlib>
#include <system_error>

#include "core/files/utf8_path.h"
#include "core/platform/platform.h"
#include "playback/playback_event.h"

namespace brevino {
namespace {

// The bank SoundFonts use for the General MIDI drum kits.
constexpr int DRUM_BANK = 128;

struct SettingsDeleter {
    void operator()(fluid_settings_t* settings) const { delete_fluid_settings(settings); }
};
struct SynthDeleter {
    void operator()(fluid_synth_t* synth) const { delete_fluid_synth(synth); }
};
// The driver renders from the synthesizer on its own thread, so it has to be deleted while the
// synthesizer still exists.
struct DriverDeleter {
    void operator()(fluid_audio_driver_t* driver) const { delete_fluid_audio_driver(driver); }
};

#ifdef _WIN32
constexpr const char* NO_AUDIO_OUTPUT = "Windows audio output could not be opened";
#else
constexpr const char* NO_AUDIO_OUTPUT = "Audio output could not be opened";
#endif

class FluidSynthBackend final : public SynthBackend {
  public:
    explicit FluidSynthBackend(const FluidSynthOptions& options) {
        // With an error code, a path that cannot be examined counts as missing and does not throw
        // a file-system error, so callers have only `SynthesizerError` to expect here.
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(options.soundfont_path, ignored)) {
            throw SynthesizerError("FluidSynth or the MuseScore General SoundFont is missing.",
                                   SynthFailure::soundfont_unusable);
        }
        settings_.reset(new_fluid_settings());
        if (!settings_) {
            throw SynthesizerError("FluidSynth settings could not be created");
        }
        // Must come before `new_fluid_synth`, which reads values such as the channel count and
        // sample loading mode as it creates the synthesizer.
        write_settings(options);
        synth_.reset(new_fluid_synth(settings_.get()));
        if (!synth_) {
            throw SynthesizerError("FluidSynth synthesizer could not be created");
        }
        const std::string path = path_to_utf8(options.soundfont_path);
        // The returned id ties later program selections to this SoundFont; a negative one means
        // that loading failed.
        soundfont_id_ = fluid_synth_sfload(synth_.get(), path.c_str(), 1);
        if (soundfont_id_ < 0) {
            throw SynthesizerError("SoundFont could not be loaded: " + path,
                                   SynthFailure::soundfont_unusable);
        }
        // Channel -1 applies the interpolation to all channels.
        fluid_synth_set_interp_method(synth_.get(), -1, FLUID_INTERP_7THORDER);
        open_audio_driver(options.audio_drivers);
    }

    void program_select(int channel, int program) override {
        // SoundFonts keep their drum kits in bank 128; bank 0 on the
        // percussion channel would give the clicks a piano's sound.
        const int bank = channel == PERCUSSION_CHANNEL ? DRUM_BANK : 0;
        fluid_synth_program_select(synth_.get(), channel, soundfont_id_, bank, program);
        // With dynamic sample loading, FluidSynth unloads a preset's samples once no channel
        // selects it. The second selection keeps them: when channel 0 goes from program 40 to 41
        // and back, 40 is still loaded. The range test also guards the index into `held_`.
        if (bank == 0 && program >= 0 && program < 128 && !held_[program]) {
            fluid_synth_program_select(synth_.get(), program_holding_channel(program),
                                       soundfont_id_, 0, program);
            held_[program] = true;
        }
    }
    void control_change(int channel, int controller, int value) override {
        fluid_synth_cc(synth_.get(), channel, controller, value);
    }
    void note_on(int channel, int key, int velocity) override {
        fluid_synth_noteon(synth_.get(), channel, key, velocity);
    }
    void note_off(int channel, int key) override {
        fluid_synth_noteoff(synth_.get(), channel, key);
    }
    // FluidSynth keeps notes under a held pedal sounding through an "all
    // notes off"; a stopped playback must not leave them ringing.
    void all_notes_off(int channel) override {
        fluid_synth_cc(synth_.get(), channel, SUSTAIN_CONTROLLER, PEDAL_UP);
        // This puts the notes into their release phase, so they fade out and are not cut off.
        fluid_synth_all_notes_off(synth_.get(), channel);
    }
    std::string audio_driver() const override { return audio_driver_; }

  private:
    void write_settings(const FluidSynthOptions& options) {
        fluid_settings_t* settings = settings_.get();
        // Only a starting value: `open_audio_driver` overwrites it before each attempt. With an
        // empty list the SoundFont still loads, and the failure comes when the output is opened.
        const std::string first_driver =
            options.audio_drivers.empty() ? std::string() : options.audio_drivers.front();
        fluid_settings_setstr(settings, "audio.driver", first_driver.c_str());
        fluid_settings_setnum(settings, "synth.gain", options.gain);
        fluid_settings_setnum(settings, "synth.reverb.damp", 0.3);
        fluid_settings_setnum(settings, "synth.reverb.level", 0.7);
        fluid_settings_setnum(settings, "synth.reverb.room-size", 0.5);
        fluid_settings_setnum(settings, "synth.reverb.width", 0.8);
        fluid_settings_setnum(settings, "synth.chorus.depth", 3.6);
        fluid_settings_setnum(settings, "synth.chorus.level", 0.55);
        fluid_settings_setnum(settings, "synth.chorus.speed", 0.36);
        fluid_settings_setint(settings, "audio.period-size", options.period.size);
        fluid_settings_setint(settings, "audio.periods", options.period.count);
        fluid_settings_setint(settings, "synth.polyphony", 256);
        // Has to cover every channel `program_holding_channel` can return, since FluidSynth
        // rejects a selection on a channel beyond this count.
        fluid_settings_setint(settings, "synth.midi-channels", SYNTH_CHANNELS_WITH_HELD_PROGRAMS);
        // While these two are 0, the reverb and chorus figures set here have no effect on the
        // sound.
        fluid_settings_setint(settings, "synth.reverb.active", 0);
        fluid_settings_setint(settings, "synth.chorus.active", 0);
        fluid_settings_setint(settings, "synth.chorus.nr", 4);
        fluid_settings_setint(settings, "synth.dynamic-sample-loading",
                              options.dynamic_sample_loading ? 1 : 0);
        // Written last, so an entry here replaces a text setting made above. Numeric settings
        // cannot be changed this way, and an "audio.driver" entry is overwritten when the output
        // is opened.
        for (const auto& [name, value] : options.text_settings) {
            fluid_settings_setstr(settings, name.c_str(), value.c_str());
        }
    }

    void open_audio_driver(const std::vector<std::string>& candidates) {
        for (const std::string& name : candidates) {
            // The driver type is taken from the settings at creation, so the name must be set
            // before each attempt. If "pulseaudio" yields null, "alsa" is tried next.
            fluid_settings_setstr(settings_.get(), "audio.driver", name.c_str());
            driver_.reset(new_fluid_audio_driver(settings_.get(), synth_.get()));
            if (driver_) {
                audio_driver_ = name;
                return;
            }
        }
        throw SynthesizerError(NO_AUDIO_OUTPUT, SynthFailure::no_audio_output);
    }

    // Declared so that destruction runs driver, synthesizer, settings.
    std::unique_ptr<fluid_settings_t, SettingsDeleter> settings_{};
    std::unique_ptr<fluid_synth_t, SynthDeleter> synth_{};
    std::unique_ptr<fluid_audio_driver_t, DriverDeleter> driver_{};
    int soundfont_id_ = -1;
    std::bitset<128> held_{};  // the programs selected on their holding channels
    // Set only when a driver opens, so a fully constructed backend reports the one in use.
    std::string audio_driver_{};
};

}  // namespace

AudioPeriod default_audio_period() {
#ifdef _WIN32
    // 512 * 8 = 4096 frames, about 93 ms at 44.1 kHz.
    return {.size = 512, .count = 8};
#else
    return {.size = 256, .count = 3};
#endif
}

std::vector<std::string> default_audio_drivers() {
#ifdef _WIN32
    return {"dsound", "wasapi"};
#else
    return {"pulseaudio", "alsa"};
#endif
}

std::filesystem::path resolve_soundfont_path(std::string_view setting) {
    if (!setting.empty()) {
        const auto home = home_directory();
        // Only "~" alone or before a separator means the home folder; "~music/a.sf3" stays as
        // written, as does any setting when no home folder is known.
        if (setting.front() == '~' && home &&
            (setting.size() == 1 || setting[1] == '/' || setting[1] == '\\')) {
            // "~/sf/a.sf3" loses two characters and becomes "sf/a.sf3" under the home folder. The
            // separator must go too, because joining a path that starts at the root would discard
            // the home folder.
            return *home / path_from_utf8(setting.substr(setting.size() > 1 ? 2 : 1));
        }
        // Returned without a look at the disk, so a mistyped setting shows up as a missing file
        // when opening and does not silently fall back to the bundled copy.
        return path_from_utf8(setting);
    }
    const std::filesystem::path bundled =
        program_directory() / "assets" / "soundfonts" / "MuseScore_General.sf3";
    std::error_code ignored;
    if (std::filesystem::is_regular_file(bundled, ignored)) {
        return bundled;
    }
    return system_soundfont_path();
}

// Never returns null: every failure leaves the constructor as an exception.
std::unique_ptr<SynthBackend> open_fluidsynth(const FluidSynthOptions& options) {
    return std::make_unique<FluidSynthBackend>(options);
}

}  // namespace brevino
