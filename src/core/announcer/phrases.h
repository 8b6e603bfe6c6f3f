// A spoken description under construction: phrases joined by ", ".
#pragma once

#include <string>
#include <string_view>

namespace brevino {

class Phrases {
  public:
    // Empty phrases are left out, so a missing part never leaves ", , ".
    void add(std::string_view phrase) {
        if (phrase.empty()) {
            return;
        }
        if (!text_.empty()) {
            text_ += ", ";
        }
        text_ += phrase;
    }

    const std::string& joined() const { return text_; }

  private:
    std::string text_;
};

}  // namespace brevino
