// The music of one voice of one staff in LilyPond, measure by measure, and
// the lyrics sung to it.
//
// Each measure is written on a line of its own ending in a bar check and its
// number, filled up to its capacity with invisible rests so that every staff
// stays in step with the others; an empty measure shows a whole-measure rest
// in a staff's first voice. Measure-level facts of the grid (clef, key, time,
// pickup, barlines) go into every voice; the facts that belong to the whole
// score (tempo, navigation marks, voltas) only into the voice that carries them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/model/score.h"

namespace brevino {

// Which staff the music is written for: a standard staff shows written pitch
// (or sounding pitch at concert pitch); a tablature staff always gets the
// sounding pitch, from which LilyPond works out strings and frets.
enum class MusicView { STANDARD, TABLATURE };

struct VoiceOptions {
    MusicView view = MusicView::STANDARD;
    // Articulations, ornaments, dynamics, fingerings, texts, chord symbols,
    // slurs and breath marks; off for the tablature under a standard staff.
    bool annotations = true;
    // Tempo, navigation marks and volta brackets: on for one voice of the score.
    bool score_marks = false;
    bool concert_pitch = false;
    // The tempo printed at the start; none when the score marks no tempo
    // (playback then keeps its default without a mark in the print).
    std::optional<int> tempo_mark{};
};

// The music of `staff.voices[voice_index]`, without the surrounding braces.
// An index past the last voice gives "". Never throws for values read from
// files: unknown clefs become treble, invalid time signatures and capacity
// overrides are left out, unknown marks are written as text.
std::string lilypond_voice(const Staff& staff, std::size_t voice_index,
                           const VoiceOptions& options);

// The lyrics of that voice in one verse (0 for the first line) with explicit
// durations: one syllable per note that has one in the verse, followed by
// "--" when the word goes on and "__" when it is extended; skips elsewhere.
// "" when no note of the voice has a syllable in the verse.
std::string lilypond_lyrics(const Staff& staff, std::size_t voice_index, std::size_t verse = 0);

}  // namespace brevino
