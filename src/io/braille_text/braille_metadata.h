// Title, author, time signature and tempo found in a braille-music text.
//
// Internal to the braille importer.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace brevino {

struct BrailleTimeSignature {
    int numerator = 4;
    int denominator = 4;
};

struct BrailleMetadata {
    std::string title;
    std::string author;
    BrailleTimeSignature time_signature;
    int tempo_bpm = 120;
};

// Metadata of the Everest text `canonical` read from the file at `path`
// (only its name is used). Never throws.
BrailleMetadata read_braille_metadata(std::string_view canonical,
                                      const std::filesystem::path& path);

// The first time signature ("#", the numerator in up to four braille digits
// a..j, a digit 2, 4 or 8) in the lower-cased `text`. A lone j counts 10, as
// older exports wrote it.
std::optional<BrailleTimeSignature> find_time_signature(std::string_view text);

// The bytes at the start of the lower-cased Everest `text` taken by the
// heading that Brevino writes: a line ",brevino" and the lines ",title ..."
// and ",author ..." after it. Their words are free text and never read as
// music or meter, whatever signs they hold; 0 for a text without that
// heading.
std::size_t written_heading_size(std::string_view text);

// Each blank-separated word with its first letter in upper case and the rest
// in lower case.
std::string capitalise_words(std::string_view text);

}  // namespace brevino
