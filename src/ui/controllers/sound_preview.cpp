#include "ui/controllers/sound_preview.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "playback/playback_event.h"

namespace brevino {
namespace {

// A preview that sounds through the mixer's channel settings instead of the
// driver's plain preview.
PlaybackEvent mixer_preview(const Staff& staff, const Note& note, bool whole_chord) {
    const int program = staff.midi_program;
    PlaybackEvent event{
        .start = 0.0,
        .duration = program >= 24 && program <= 39 ? 0.65 : 0.4,
        .program = program,
        .channel = staff.percussion ? PERCUSSION_CHANNEL : 0,
        .volume = staff.volume,
        .pan = staff.pan,
    };
    for (const Pitch& pitch : note.pitches) {
        event.notes.push_back(staff_midi_note(staff, pitch));
        if (!whole_chord) {
            break;
        }
    }
    return event;
}

}  // namespace

SoundPreview::SoundPreview(const WindowContext& context, std::unique_ptr<MidiPreview> driver)
    : context_(context), driver_(std::move(driver)) {}

void SoundPreview::replace(std::unique_ptr<MidiPreview> driver) {
    std::unique_ptr<MidiPreview> previous = std::exchange(driver_, std::move(driver));
    previous->close();
    notice_.clear();
    failure_told_ = false;
}

void SoundPreview::preview(const Event& event, bool playing) {
    const Note* note = event.as_note();
    // A preview would cut off the music being played (the driver plays one
    // thing at a time); reading along while it plays stays silent.
    if (note == nullptr || playing) {
        return;
    }
    const Score& score = context_.editor->score();
    const Staff& staff = context_.editor->staff();
    const bool any_solo = std::any_of(score.staves.begin(), score.staves.end(),
                                      [](const Staff& other) { return other.solo; });
    if (staff.muted || (any_solo && !staff.solo)) {
        return;
    }
    const bool whole_chord = context_.settings.sound.play_whole_chord;
    bool started = false;
    if (staff.percussion || staff.volume != 100 || staff.pan != 64) {
        started = driver_->play_events({mixer_preview(staff, *note, whole_chord)});
    } else {
        // A transposing staff sounds transposed.
        Note sounding = *note;
        for (Pitch& pitch : sounding.pitches) {
            pitch = transpose_pitch(pitch, staff.transposition);
        }
        started = driver_->play(sounding, staff.midi_program, whole_chord);
    }
    if (!started) {
        _note_failure();
    }
}

void SoundPreview::_note_failure() {
    // While the SoundFont still loads there is no failure to tell; once the
    // synthesizer has failed, the user hears why a single time.
    if (!driver_->failure() || failure_told_) {
        return;
    }
    failure_told_ = true;
    notice_ = context_.t("playback_unavailable", {{"error", failure_reason()}});
}

std::string SoundPreview::failure_reason() const {
    const std::string error = driver_->error();
    const std::optional<SynthFailure> failure = driver_->failure();
    if (context_.t.language() != "cs" || !failure) {
        // The driver's own texts are English.
        return error.empty() ? "unknown audio error" : error;
    }
    switch (*failure) {
        case SynthFailure::no_audio_output:
            return "nepodařilo se otevřít žádný zvukový výstup";
        case SynthFailure::soundfont_unusable:
            return "SoundFont chybí nebo ho nelze načíst";
        case SynthFailure::other:
            break;
    }
    return error.empty() ? "neznámá chyba zvuku" : error;
}

std::string SoundPreview::with_notice(std::string message) {
    if (!notice_.empty()) {
        message += (message.ends_with('.') ? " " : ". ") + notice_ + ".";
        notice_.clear();
    }
    return message;
}

}  // namespace brevino
