// What a note carries besides its pitches, in LilyPond: articulations,
// ornaments, dynamics, fingerings, texts and chord symbols, and the labels of
// the navigation marks.
//
// Keys of the model's vocabulary map to LilyPond's own signs; any other key
// read from a file is still shown, as italic text in an escaped literal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/model/duration.h"

namespace brevino {

// The post-events of one articulation or ornament key on a note of value
// `duration`, each starting with its direction sign ("-.", "\trill", ":32",
// "^\markup ..."). "breath" gives nothing here: see `has_breath`.
std::string lilypond_articulation(std::string_view key, Duration duration);

// True when the keys hold "breath", which LilyPond writes after the note.
bool has_breath(const std::vector<std::string>& keys);

// The post-events of a note's dynamics in order: the first mark LilyPond
// knows as an absolute dynamic ("\mf"); any further or unknown mark as text
// below the staff.
std::string lilypond_dynamics(const std::vector<std::string>& marks);

}  // namespace brevino
