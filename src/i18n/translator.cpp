/*
 * Resolves a key to a template through find_template and splices the named values into it in one
 * left-to-right pass. The language is settled at construction, so a call only chooses between that
 * language and English.
 */
#include "i18n/translator.h"

#include "i18n/translations.h"

namespace brevino {

namespace {

// When a name is given twice, the first one wins. The result points into values, so it must not
// outlive that vector.
const TextValue* value_named(const std::vector<Placeholder>& values, std::string_view name) {
    for (const Placeholder& placeholder : values) {
        if (placeholder.name == name) {
            return &placeholder.value;
        }
    }
    return nullptr;
}

}  // namespace

Translator::Translator(std::string_view language) : language_(language == "en" ? "en" : "cs") {}

std::string Translator::operator()(std::string_view key,
                                   const std::vector<Placeholder>& values) const {
    auto text_template = find_template(language_, key);
    if (!text_template) {
        text_template = find_template("en", key);
    }
    if (!text_template) {
        return std::string(key);
    }
    return fill_placeholders(*text_template, values);
}

std::string fill_placeholders(std::string_view text_template,
                              const std::vector<Placeholder>& values) {
    std::string result;
    result.reserve(text_template.size());
    std::size_t position = 0;
    while (position < text_template.size()) {
        const std::size_t open = text_template.find('{', position);
        const std::size_t close =
            open == std::string_view::npos ? open : text_template.find('}', open + 1);
        // A brace that is never closed ends the loop too; the text from position on is then copied
        // as it stands.
        if (close == std::string_view::npos) {
            break;
        }
        const std::string_view name = text_template.substr(open + 1, close - open - 1);
        result.append(text_template.substr(position, open - position));
        if (const TextValue* value = value_named(values, name)) {
            result.append(value->text());
        } else {
            result.append(text_template.substr(open, close - open + 1));
        }
        // Continuing after the brace keeps inserted text from being scanned. In "a {n} b" with n =
        // 5, open is 2 and close is 4, so position becomes 5 and " b" is left as the tail.
        position = close + 1;
    }
    result.append(text_template.substr(position));
    return result;
}

}  // namespace brevino
