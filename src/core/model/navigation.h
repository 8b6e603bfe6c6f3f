// The printed labels of navigation markers and jumps, shared by every writer
// that puts them on paper or into a file.
#pragma once

#include <string_view>

namespace brevino {

// "D.C. al Fine" for "dc_al_fine", "Segno" for "segno"...; "" for an empty
// or unknown token.
std::string_view navigation_label(std::string_view token);

}  // namespace brevino
