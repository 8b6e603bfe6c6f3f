// The small pieces of LilyPond syntax that the score export is built from:
// string literals, pitches, durations, clefs, keys and barlines.
//
// Every text that comes from a score (titles, names, lyrics, texts, chord
// symbols) reaches LilyPond only through `lilypond_string`, which makes it a
// plain string literal: LilyPond never reads Scheme (`#`, `$`) or commands
// (`\`) inside one. Everything else here is built from a fixed vocabulary.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/duration.h"
#include "core/model/fraction.h"
#include "core/model/pitch.h"

namespace brevino {

// Appends every part to `out` in order, without temporary strings.
template <class... Parts>
void append(std::string& out, const Parts&... parts) {
    (out.append(std::string_view(parts)), ...);
}

// `text` as a double-quoted LilyPond string literal: backslashes and quotes
// escaped, control characters (line breaks included) turned into spaces and
// malformed UTF-8 replaced by U+FFFD, so that the literal always parses.
std::string lilypond_string(std::string_view text);

// The absolute LilyPond name of a pitch: c' for middle C, bes, for B flat 2,
// fisis'' for F double sharp 5.
std::string lilypond_pitch(const Pitch& pitch);

// A written note value with 0 to 2 dots: "4", "8.", "2..", "\breve", "\longa.".
std::string lilypond_duration(Duration duration, int dots);

// A length of any size as a scaled whole note: "1" for 1, "1*3/8" for 3/8.
// Zero and negative lengths are a programming error (std::invalid_argument).
std::string lilypond_length(const Fraction& length);

// The LilyPond clef for a clef name of the model, with an octave suffix "_8"
// or "^8" kept: "treble", "bass_8", "percussion". An unknown name gives
// "treble" (with its suffix), so that no outside text reaches the source.
std::string lilypond_clef(std::string_view clef);

// "\key g \major" for 1 fifth; fifths beyond -7..7 are clamped.
std::string lilypond_key(int fifths);

// The LilyPond bar type for an end barline of the model ("|." for "final");
// nothing for "normal" and for unknown names.
std::optional<std::string> lilypond_bar(std::string_view barline);

// True when numerator/denominator is a time signature LilyPond accepts:
// a positive numerator up to 128 and a denominator 1, 2, 4 ... 64.
bool valid_time_signature(int numerator, int denominator);

// "\time 5/8", or for a composite signature with beat groups 3 and 2
// "\compoundMeter #'((3 2 8))", which LilyPond prints as 3+2 over 8.
std::string lilypond_time(const std::vector<int>& groups, int numerator, int denominator);

}  // namespace brevino
