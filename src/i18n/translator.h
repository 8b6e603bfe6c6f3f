// Looks interface texts up in the string table for one language and fills in
// their named values.
//
// A lookup never fails: a key the language lacks falls back to English, and a
// text that is no key at all comes back unchanged, so a finished message may
// be passed where a key is expected. Translators are cheap values.
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

namespace brevino {

// One value for a template, already converted to text.
class TextValue {
  public:
    TextValue(std::string_view text) : text_(text) {}
    TextValue(const char* text) : text_(text) {}
    TextValue(const std::string& text) : text_(text) {}
    template <std::integral Number>
    requires(!std::same_as<Number, bool>) TextValue(Number number)
        : text_(std::to_string(number)) {}

    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

// A named value, filled in wherever the template says {name}.
struct Placeholder {
    std::string name;
    TextValue value;
};

class Translator {
  public:
    // Serves "cs" or "en"; any other language gives Czech.
    explicit Translator(std::string_view language = "cs");

    // "cs" or "en": the language actually served.
    const std::string& language() const { return language_; }

    // The template for `key` in this language, else in English, with every
    // {name} that `values` names replaced by its value. Braces naming no
    // given value stay as written; values are inserted literally, never
    // expanded again. A `key` with no template in either language is
    // returned unchanged, without any replacement.
    std::string operator()(std::string_view key, const std::vector<Placeholder>& values = {}) const;

  private:
    std::string language_;
};

// Replaces every {name} of `text_template` that `values` names; the rest of
// the text is kept byte for byte.
std::string fill_placeholders(std::string_view text_template,
                              const std::vector<Placeholder>& values);

}  // namespace brevino
