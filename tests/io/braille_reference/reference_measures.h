// Splitting braille into measures the same way for a reference transcription
// and for ours, so that the two can be compared measure by measure.
#pragma once

#include <string>
#include <vector>

namespace brevino::testing {

// The measures of paragraph-form braille: the heading line (a centred first
// line) dropped, measure numbers and runover indents removed, lines joined
// across music hyphens, then split at blanks.
std::vector<std::u32string> paragraph_measures(const std::u32string& text);

// The hand-measures of bar-over-bar braille, right hand then left hand of
// each parallel: number columns and hand signs removed, split at blanks.
std::vector<std::u32string> parallel_measures(const std::u32string& text);

// The runs of cells between blanks.
std::vector<std::u32string> split_at_blanks(const std::u32string& text);

// Identical measures, compared by position.
std::size_t identical_measures(const std::vector<std::u32string>& expected,
                               const std::vector<std::u32string>& actual);

}  // namespace brevino::testing
