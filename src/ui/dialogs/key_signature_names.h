// Key signatures as musicians name them: the major key and its count of
// sharps or flats, "G dur (1 křížek)" / "G major (1 sharp)".
#pragma once

#include <string>
#include <string_view>

namespace brevino {

// The name of the key of `fifths` sharps (positive) or flats (negative),
// -7 to 7, in `language` ("cs" Czech, English otherwise): "C dur (bez
// předznamenání)", "B dur (2 béčka)", "Fis dur (6 křížků)"; "C major (no
// sharps or flats)", "B flat major (2 flats)". Outside -7 to 7 it is the
// count alone ("8 sharps").
std::string key_signature_name(int fifths, std::string_view language);

}  // namespace brevino
