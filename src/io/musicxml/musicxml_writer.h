// Writing a score as MusicXML 4.0 partwise, plain or as a compressed ".mxl"
// archive. Each staff becomes one part; the voices of a measure follow one
// another with a "backup" between them. 3360 divisions per quarter note make
// every value from the sixty-fourth up, dotted or in a triplet, quintuplet or
// septuplet, a whole number of divisions.
#pragma once

#include <filesystem>
#include <string>

#include "core/model/score.h"

namespace brevino {

// The document as UTF-8 bytes (declaration, DOCTYPE, two-space indent).
// Never throws for a valid score.
std::string musicxml_bytes(const Score& score);

// Writes the document to `path`, replacing any file there; an ".mxl" path
// (any case) gets the compressed archive. Throws
// std::filesystem::filesystem_error when the file cannot be written.
// A score beyond the bounds every reader applies (native_bounds.h) is
// refused with their ValueError before anything is written.
void save_musicxml(const Score& score, const std::filesystem::path& path);

}  // namespace brevino
