// The words a speech synthesizer is given for an announcement. The message
// field shows the musician's shorthand ("4g2.", "cis4", "plus 7/2", "1/4",
// "+2", "3:2"), where punctuation carries the meaning; a synthesizer drops or
// spells that punctuation ("4g2 , measure 8"), so speech gets the same
// sentence with those figures said in words.
#pragma once

#include <string>
#include <string_view>

namespace brevino {

// `text` as it is to be spoken in `language` ("cs", anything else English):
// - compact note names say octave, note name, value and dots apart
//   ("4g2." -> "4 g 2 dotted" / "4 g 2 s tečkou"), verbose pitches their
//   name and octave ("cis4" -> "c sharp 4" / "cis 4");
// - note names are those of the language: Czech says h for the model's b
//   and b for b flat ("4bes8" -> "4 b 8"), English says "b flat";
// - a position after "plus" is said as a count of beats ("plus 7/2" ->
//   "plus 3 and a half"), any other fraction as a quantity ("1/4" ->
//   "one quarter" / "jedna čtvrtina"), except a time signature after
//   "takt" or "time signature", which musicians say as written;
// - a signed number says its sign ("+2" -> "plus 2"), a ratio "3:2" says
//   "3 in 2" / "3 ku 2".
// Everything else, and an empty text, comes back unchanged.
std::string spoken_text(std::string_view text, std::string_view language);

}  // namespace brevino
