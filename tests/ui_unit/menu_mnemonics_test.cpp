// Within one menu every item's mnemonic (the letter after "&") is its own, in
// both languages: a letter that two items share opens neither at once, it
// only walks between them.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "i18n/translator.h"
#include "ui/menu_tree.h"

namespace brevino {
namespace {

// The label the menu bar shows for `node`, without its shortcut.
std::string label_of(const MenuNode& node, const Translator& t) {
    if (node.form == LabelForm::INLINE) {
        const bool english = t.language() != "cs" && !node.english.empty();
        return std::string(english ? node.english : node.key);
    }
    const std::string text = t(std::string(node.key));
    return text.substr(0, text.find('\t'));
}

// The mnemonic of `label`, lower-cased when it is an ASCII letter; a
// mnemonic of another script is compared as its UTF-8 bytes.
std::optional<std::string> mnemonic(const std::string& label) {
    const std::size_t amp = label.find('&');
    if (amp == std::string::npos || amp + 1 >= label.size()) {
        return std::nullopt;
    }
    const auto lead = static_cast<unsigned char>(label[amp + 1]);
    std::size_t length = 1;
    if (lead >= 0xF0) {
        length = 4;
    } else if (lead >= 0xE0) {
        length = 3;
    } else if (lead >= 0xC0) {
        length = 2;
    }
    std::string letter = label.substr(amp + 1, length);
    if (length == 1) {
        letter[0] = static_cast<char>(std::tolower(lead));
    }
    return letter;
}

// Every pair of items of one menu that share a mnemonic, as
// "menu: first / second (letter)".
void collect_clashes(const std::string& menu, std::span<const MenuNode> items, const Translator& t,
                     std::vector<std::string>& clashes) {
    std::map<std::string, std::string> taken;
    for (const MenuNode& node : items) {
        if (node.kind == MenuNodeKind::SEPARATOR || node.kind == MenuNodeKind::ORNAMENT_ITEMS ||
            node.kind == MenuNodeKind::INSTRUMENT_ITEMS) {
            continue;
        }
        const std::string label = label_of(node, t);
        if (const auto letter = mnemonic(label)) {
            const auto [at, fresh] = taken.emplace(*letter, label);
            if (!fresh) {
                clashes.push_back(menu + ": " + at->second + " / " + label + " (" + *letter + ")");
            }
        }
        if (node.kind == MenuNodeKind::SUBMENU) {
            collect_clashes(label, node.children, t, clashes);
        }
    }
}

TEST(MenuMnemonics, NoTwoItemsOfOneMenuShareALetterInEitherLanguage) {
    for (const char* language : {"cs", "en"}) {
        const Translator t(language);
        std::vector<std::string> clashes;
        std::vector<MenuNode> tops;
        for (const TopMenu& top : MENU_BAR) {
            tops.push_back({.kind = MenuNodeKind::SUBMENU, .key = top.key, .children = top.items});
        }
        collect_clashes("menu bar", tops, t, clashes);
        collect_clashes("staff context menu", STAFF_ACTIONS, t, clashes);
        for (const std::string& clash : clashes) {
            ADD_FAILURE() << language << ": " << clash;
        }
    }
}

}  // namespace
}  // namespace brevino
