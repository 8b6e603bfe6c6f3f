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

// One step of a place inside a file, outermost first: "staff" 2, "voice" 1,
// "measure" 14, "event" 3. The kinds are "part", "staff", "voice",
// "measure", "event", "pitch" and "lyric"; numbers count from 1.
struct PlaceStep {
    std::string kind;
    int number = 0;
};

struct ImportMessage {
    // A key of the string table; a text that is no key (such as a model
    // validation message) is shown as it stands, worded anew when it is one
    // of the model's own texts.
    std::string key;
    std::vector<Placeholder> values{};
    int part = 0;  // 1-based staff number; 0 when the message concerns no staff
    std::string part_name{};
    int measure = 0;  // 1-based measure number within the part
    // Where in the file, for readers that know more than a staff and a
    // measure; used instead of them when not empty.
    std::vector<PlaceStep> place{};

    // The message worded by `translate`, followed by the place when it has
    // one.
    std::string text(const Translator& translate) const;
    // The same in Czech, the readers' language outside the window.
    std::string text() const;

    friend bool operator==(const ImportMessage& a, const ImportMessage& b) {
        return a.text() == b.text();
    }
};

// The model's own validation texts ("Octave must be between 0 and 9",
// "Invalid pitch step: h") as messages each language words; any other text
// as a message shown as it stands.
ImportMessage model_message(std::string_view text);

}  // namespace brevino
