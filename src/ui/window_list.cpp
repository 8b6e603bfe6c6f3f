/*
 * Computes the menu text and the cycling order of the open windows from positions that count from
 * 0.
 */
#include "ui/window_list.h"

namespace brevino {

std::string window_entry_label(std::size_t position, std::string_view name) {
    const std::string number = std::to_string(position + 1);
    std::string label = "&" + number + " " + std::string(name);
    if (position < 9) {
        label += "\tCtrl+" + number;
    }
    return label;
}

std::size_t cycled_position(std::size_t position, std::size_t count, int amount) {
    const auto total = static_cast<long long>(count);
    // In C++ the remainder keeps the sign of the dividend, so `total` is added before the second
    // one: one back from 0 among 3 gives -1, then (-1 + 3) % 3 = 2.
    const long long moved = (static_cast<long long>(position) + amount) % total;
    return static_cast<std::size_t>((moved + total) % total);
}

}  // namespace brevino
