// The interface-string table: for each interface language, every key with its
// text template.
//
// Templates may name values in braces ("{count}") that the caller fills in
// through `Translator`. Menu labels have the form label, tab, default
// accelerator text, with "&" before the mnemonic letter. Both languages hold
// the same keys in the same order. The tables are constant data, usable from
// any static initialiser.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace brevino {

struct TranslationEntry {
    std::string_view key;
    std::string_view text;
};

struct LanguageTexts {
    std::string_view language;  // "cs" or "en"
    std::span<const TranslationEntry> entries;
};

inline constexpr std::size_t TRANSLATION_KEY_COUNT = 298;

extern const std::array<TranslationEntry, TRANSLATION_KEY_COUNT> CZECH_TEXTS;
extern const std::array<TranslationEntry, TRANSLATION_KEY_COUNT> ENGLISH_TEXTS;

// "cs" first, then "en".
extern const std::array<LanguageTexts, 2> TRANSLATIONS;

// The template stored for `key` in `language`; nothing when the language is
// not in the table or lacks the key. No fallback happens here.
std::optional<std::string_view> find_template(std::string_view language, std::string_view key);

}  // namespace brevino
