/*
 * Checks how typed shortcut text is turned into one canonical spelling, or refused with a
 * ShortcutError. Both tests walk a table of Typed rows: the first compares the returned text, the
 * second the text of the exception.
 */
#include "shortcuts/canonical_shortcut.h"

#include <gtest/gtest.h>

#include <string>

namespace brevino {
namespace {

struct Typed {
    std::string_view text;
    std::string_view expected;  // the canonical form, or the error text
};

// Modifiers come out in the order Ctrl, Alt, Shift however they were typed, repeats collapse, and
// empty parts are skipped, so "ctrl++a" gives "Ctrl+A".
TEST(CanonicalShortcut, NormalisesTypedText) {
    const Typed cases[] = {
        {"control+alt+f3", "Ctrl+Alt+F3"},
        {" shift + ctrl + a ", "Ctrl+Shift+A"},
        {"ctrl+del", "Ctrl+Delete"},
        {"Ctrl+Shift+A", "Ctrl+Shift+A"},
        {"SHIFT+CTRL+ALT+escape", "Ctrl+Alt+Shift+Escape"},
        {"ctrl+ctrl+CONTROL+s", "Ctrl+S"},
        {"alt+shift+up", "Alt+Shift+Up"},
        {"Backspace", "Backspace"},
        {"space", "Space"},
        {"home", "Home"},
        {"END", "End"},
        {"tab", "Tab"},
        {"enter", "Enter"},
        {"f1", "F1"},
        {"shift+F24", "Shift+F24"},
        {"=", "="},
        {".", "."},
        {"  .  ", "."},
        {"ctrl+.", "Ctrl+."},
        {"ctrl++a", "Ctrl+A"},
        {"ctrl+ä", "Ctrl+Ä"},
        {"9", "9"},
    };
    for (const Typed& c : cases) {
        EXPECT_EQ(canonical_shortcut(c.text), c.expected) << c.text;
    }
}

// The last part is read as the key and those before it as modifiers, so "a+b" fails on "a".
// Function keys run from F1 to F24 without leading zeros.
TEST(CanonicalShortcut, RejectsTextThatNamesNoShortcut) {
    const Typed cases[] = {
        {" + ", "Empty shortcut"},
        {"", "Empty shortcut"},
        {"+++", "Empty shortcut"},
        {"Ctrl+F25", "Unknown key: F25"},
        {"Ctrl+PgUp", "Unknown key: PgUp"},
        {"f0", "Unknown key: f0"},
        {"F03", "Unknown key: F03"},
        {"ctrl", "Unknown key: ctrl"},
        {"Ctrl+page up", "Unknown key: page up"},
        {"Hyper+A", "Unknown modifier: Hyper"},
        {"Ctrl+Win+A", "Unknown modifier: Win"},
        {"a+b", "Unknown modifier: a"},
    };
    for (const Typed& c : cases) {
        try {
            const std::string result = canonical_shortcut(c.text);
            ADD_FAILURE() << c.text << " gave " << result;
        } catch (const ShortcutError& error) {
            EXPECT_EQ(std::string(error.what()), c.expected) << c.text;
        }
    }
}

}  // namespace
}  // namespace brevino
