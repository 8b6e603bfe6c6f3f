// A message of a file reader that each interface language can word: a key of
// the interface-string table with its values, and the staff and measure it
// concerns. Readers raise errors and report approximations with these, so
// that the window shows them in its language and the command line in Czech.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "i18n/translator.h"

namespace brevino {

struct ImportMessage {
    // A key of the string table; a text that is no key (such as a model
    // validation message) is shown as it stands.
    std::string key;
    std::vector<Placeholder> values{};
    int part = 0;  // 1-based staff number; 0 when the message concerns no staff
    std::string part_name{};
    int measure = 0;  // 1-based measure number within the part

    // The message worded by `translate`, followed by the staff and measure
    // when it has them.
    std::string text(const Translator& translate) const;
    // The same in Czech, the readers' language outside the window.
    std::string text() const;

    friend bool operator==(const ImportMessage& a, const ImportMessage& b) {
        return a.text() == b.text();
    }
};

}  // namespace brevino
