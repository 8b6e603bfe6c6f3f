/*
 * Checks the table of key names and the shortcut text built from a key press with its modifiers.
 */
#include "shortcuts/key_names.h"

#include <gtest/gtest.h>

namespace brevino {
namespace {

// Row i must hold the key whose enum value is i; a key added to only one of the two, or in another
// place, shifts the rows after it.
TEST(KeyNames, TableIsInDeclarationOrder) {
    for (std::size_t i = 0; i < KEY_NAMES.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(KEY_NAMES[i].key), i) << KEY_NAMES[i].name;
    }
    EXPECT_EQ(key_name(Key::Delete), "Delete");
    EXPECT_EQ(key_name(Key::F24), "F24");
    EXPECT_EQ(key_name(Key::NumpadDecimal), ".");
}

// A named key wins over the code. Without one, codes 32 to 126 are the printable range, so 31 and
// 127 give an empty text, and modifiers alone do not make a shortcut.
TEST(ShortcutForKey, JoinsModifiersAndKeyName) {
    constexpr int PAGE_UP = 366;  // a key code without a printable character
    struct Case {
        Modifiers modifiers;
        std::optional<Key> named;
        int code;
        std::string_view expected;
    };
    const Case cases[] = {
        {{.ctrl = true, .shift = true}, std::nullopt, 'A', "Ctrl+Shift+A"},
        {{}, Key::Numpad5, 0, "5"},
        {{}, Key::NumpadDecimal, 0, "."},
        {{}, std::nullopt, PAGE_UP, ""},
        {{.ctrl = true}, std::nullopt, PAGE_UP, ""},
        {{.ctrl = true, .alt = true, .shift = true}, Key::Delete, 0, "Ctrl+Alt+Shift+Delete"},
        {{.alt = true}, Key::F9, 0, "Alt+F9"},
        {{}, Key::Space, ' ', "Space"},
        {{}, std::nullopt, '=', "="},
        {{}, std::nullopt, 126, "~"},
        {{}, std::nullopt, 127, ""},
        {{}, std::nullopt, 31, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shortcut_for_key(c.modifiers, c.named, c.code), c.expected) << c.code;
    }
}

}  // namespace
}  // namespace brevino
