// The unit of playback: one timed note or chord with its instrument and mixer
// values, and the small conversions every timeline needs (MIDI key of a
// pitch, velocity of a note, General MIDI program of an instrument name,
// MIDI channel of a staff).
#pragma once

#include <string_view>
#include <vector>

#include "core/model/events.h"
#include "core/model/pitch.h"
#include "core/model/staff.h"

namespace brevino {

// One timed note or chord, or the time a sustain pedal is held down (no
// notes; controller 64 goes down at the start and up at the end). Times are
// seconds from the start of the timeline. Source indices are -1 for
// generated events such as metronome clicks; a pedal has those of the note
// it goes down at.
struct PlaybackEvent {
    double start = 0.0;
    double duration = 0.0;
    std::vector<int> notes{};  // MIDI keys 0..127 sounding together
    int program = 0;           // General MIDI program 0..127
    int channel = 0;           // 0..15; 9 is percussion
    int velocity = 110;
    int volume = 127;  // controller 7
    int pan = 64;      // controller 10
    int staff_index = -1;
    int voice_index = -1;
    int measure_index = -1;
    int event_index = -1;
    bool sustain_pedal = false;

    double end() const { return start + duration; }

    friend bool operator==(const PlaybackEvent&, const PlaybackEvent&) = default;
};

// The MIDI controller of the sustain pedal, and its down and up values.
inline constexpr int SUSTAIN_CONTROLLER = 64;
inline constexpr int PEDAL_DOWN = 127;
inline constexpr int PEDAL_UP = 0;

// The General MIDI percussion channel.
inline constexpr int PERCUSSION_CHANNEL = 9;

// FluidSynth frees a preset's samples as soon as no channel has it selected
// (dynamic sample loading) and decodes them again at the next selection.
// When more staves than channels take turns on a channel, its program
// changes thousands of times in a symphony, and decoding the compressed
// samples again and again costs most of the time. A synthesizer with
// SYNTH_CHANNELS_WITH_HELD_PROGRAMS channels keeps every melodic program it
// has played selected on a silent channel of its own, so it is decoded once.
inline constexpr int SYNTH_CHANNELS_WITH_HELD_PROGRAMS = 16 + 128;
constexpr int program_holding_channel(int program) { return 16 + program; }

// The MIDI key of `pitch` moved by `transposition` semitones, clamped to
// 0..127 (middle c is 60).
int midi_note(const Pitch& pitch, int transposition = 0);

// The default velocity of a program: 127 for 24..39 (guitars and basses), 118
// for 56..79 (brass, reeds, pipes), 114 for 40..55 (strings and ensembles),
// 110 for every other number.
int velocity_for_program(int program);

// The velocity of the note's last dynamic (ppp 35 .. fff 127), or the
// program's default when the note has no dynamic or an unknown last one.
int velocity_for_note(const Note& note, int program);

// The key a pitch sounds on a staff: on a percussion staff the staff's map
// (or the default map when the staff's is empty) by pitch key, falling back
// to the plain MIDI key; on any other staff the MIDI key moved by the staff's
// transposition.
int staff_midi_note(const Staff& staff, const Pitch& pitch);

// The General MIDI program an instrument or staff name most likely means;
// 0 for empty or unknown text.
int instrument_program(std::string_view name);

// The channel of a staff: 9 for percussion, else by index 0..8, 10..15 in
// turn, cycling every 15 staves. A negative index counts as 0.
int channel_for_staff(int staff_index, bool percussion);

// Seconds per whole note at the score's tempo, clamped to 20..400 quarter
// notes per minute.
double seconds_per_whole_note(int tempo_bpm);

}  // namespace brevino
