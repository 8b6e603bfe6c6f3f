/*
 * Turns the constant text tables into one hash index per language and answers template lookups
 * from them. The indexes hold views into the tables, not copies, so a returned template stays
 * valid without any owner.
 */
#include "i18n/translations.h"

#include <string>
#include <unordered_map>

namespace brevino {

constinit const std::array<LanguageTexts, 2> TRANSLATIONS = {{
    {"cs", CZECH_TEXTS},
    {"en", ENGLISH_TEXTS},
}};

namespace {

using TemplateIndex = std::unordered_map<std::string_view, std::string_view>;

TemplateIndex make_index(std::span<const TranslationEntry> entries) {
    TemplateIndex index;
    index.reserve(entries.size());
    for (const TranslationEntry& entry : entries) {
        // emplace leaves an existing key alone, so the first entry of a repeated key would win.
        index.emplace(entry.key, entry.text);
    }
    return index;
}

// Built once on first use; the window looks texts up at every key press.
const TemplateIndex* index_for(std::string_view language) {
    // A local static is initialised once even when several threads arrive together. Slot i belongs
    // to TRANSLATIONS[i], which the search below relies on.
    static const std::array<TemplateIndex, TRANSLATIONS.size()> indexes = [] {
        std::array<TemplateIndex, TRANSLATIONS.size()> built;
        for (std::size_t i = 0; i < TRANSLATIONS.size(); ++i) {
            built[i] = make_index(TRANSLATIONS[i].entries);
        }
        return built;
    }();
    for (std::size_t i = 0; i < TRANSLATIONS.size(); ++i) {
        if (TRANSLATIONS[i].language == language) {
            return &indexes[i];
        }
    }
    return nullptr;
}

}  // namespace

std::optional<std::string_view> find_template(std::string_view language, std::string_view key) {
    const TemplateIndex* index = index_for(language);
    if (index == nullptr) {
        return std::nullopt;
    }
    const auto found = index->find(key);
    if (found == index->end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace brevino
