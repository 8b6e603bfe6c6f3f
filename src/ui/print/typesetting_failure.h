// What is said when typesetting fails: one sentence naming what failed,
// drawn from LilyPond's log, whose full text (temporary paths, repeated
// lines) stays in the print view and the message field for who wants it.
#pragma once

#include <string>
#include <string_view>

namespace brevino {

// "Typesetting failed: syntax error, unexpected STRING, line 12 of the
// typesetting source. Details: F6." from the first line of `details` that
// reports an error ("file:12:3: error: ..."); a short first line without
// a path ("LilyPond could not be started") is said as it stands; anything
// else gives "Typesetting failed. Details: F6." In `language` "cs" Czech,
// otherwise English.
std::string typesetting_failure_sentence(std::string_view details, std::string_view language);

}  // namespace brevino
