// Loose matching of free-text names: a normal form in which case, accents,
// compatibility variants and spacing no longer matter, so that "  Příčná
// FLÉTNA " and "pricna fletna" compare equal.
#pragma once

#include <string>
#include <string_view>

namespace brevino {

// The normal form of UTF-8 `text`: full Unicode case folding, compatibility
// decomposition (NFKD), every combining mark removed, then each run of white
// space replaced by one space and leading and trailing white space dropped.
// Empty or all-blank text gives "". Bytes that are not valid UTF-8 are read
// as U+FFFD each instead of failing, since names come from foreign files.
std::string normalized_name(std::string_view text);

}  // namespace brevino
