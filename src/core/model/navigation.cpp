/*
 * Finds a label by scanning a small fixed table for an exact, case-sensitive match. The returned
 * views point at string literals, so they stay valid for the whole run and callers need not copy
 * them.
 */
#include "core/model/navigation.h"

#include <array>
#include <utility>

namespace brevino {

std::string_view navigation_label(std::string_view token) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> LABELS = {{
        {"segno", "Segno"},
        {"coda", "Coda"},
        {"fine", "Fine"},
        {"dc", "D.C."},
        {"dc_al_fine", "D.C. al Fine"},
        {"dc_al_coda", "D.C. al Coda"},
        {"ds", "D.S."},
        {"ds_al_fine", "D.S. al Fine"},
        {"ds_al_coda", "D.S. al Coda"},
        {"to_coda", "To Coda"},
    }};
    for (const auto& [key, label] : LABELS) {
        if (key == token) {
            return label;
        }
    }
    return {};
}

}  // namespace brevino
