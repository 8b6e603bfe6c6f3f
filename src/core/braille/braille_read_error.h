// The failure of reading music braille: what could not be read, and where.
//
// The reader raises it with a key of the interface-string table and the
// braille line and cell (both from 1) it stopped at, so that the file
// loader can word it in the user's language.
#pragma once

#include <string>

#include "core/errors.h"

namespace brevino {

// A place in a braille text: line and cell, counted from 1.
struct SourceCell {
    int line = 0;
    int cell = 0;
};

class BrailleReadError : public ValueError {
  public:
    BrailleReadError(std::string key, SourceCell place, std::string cells = {})
        : ValueError(key + " (line " + std::to_string(place.line) + ", cell " +
                     std::to_string(place.cell) + ")"),
          key_(std::move(key)),
          place_(place),
          cells_(std::move(cells)) {}
    const char* kind() const noexcept override { return "BrailleReadError"; }

    const std::string& key() const { return key_; }
    SourceCell place() const { return place_; }
    // The cells that could not be read, as Unicode braille (may be empty).
    const std::string& cells() const { return cells_; }

  private:
    std::string key_;
    SourceCell place_;
    std::string cells_;
};

}  // namespace brevino
