// Words in literary braille read back into print (titles, part names,
// tempo words of a music braille heading), through liblouis with the
// table the transcription writes them with.
#pragma once

#include <string>
#include <string_view>

namespace brevino {

// The print text of `cells` (Unicode braille) in uncontracted literary
// braille of `language` ("cs" Czech, else English). Without liblouis, or
// when it cannot read them, letters a to z are read one by one and other
// cells are left out.
std::string literary_text(std::u32string_view cells, std::string_view language);

}  // namespace brevino
