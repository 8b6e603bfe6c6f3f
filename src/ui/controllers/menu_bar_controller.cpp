/*
 * Turns the menu tree into the frame's menu bar and turns a chosen identifier back into a command.
 * `build` walks the tree through `build_items`, which fills `labels_` and `argument_items_` as it
 * numbers the items, then swaps the bar in, fetches the items it updates later and sets their
 * marks. The accelerators are made from those labels, so they come after the bar. In the other
 * direction `choose` maps an identifier to a command and an argument, and `run` decides whether
 * that command may act now.
 */
#include "ui/controllers/menu_bar_controller.h"

#include <wx/frame.h>
#include <wx/menu.h>

#include "core/catalogues/ornaments.h"
#include "shortcuts/canonical_shortcut.h"
#include "ui/accessible_name.h"
#include "ui/console_mode.h"
#include "ui/menu_accelerators.h"

namespace brevino {
namespace {

// The length is passed along because a string view need not end in a null character.
wxString wx_text(std::string_view text) {
    return wxString::FromUTF8(text.data(), text.size());
}

// Text that is no shortcut throws and counts as not canonical, so a bad settings entry costs one
// label its accelerator and doesn't stop the menu from being built.
bool is_canonical_shortcut(std::string_view shortcut) {
    try {
        return canonical_shortcut(shortcut) == shortcut;
    } catch (const ShortcutError&) {
        return false;
    }
}

}  // namespace

MenuBarController::MenuBarController(wxFrame& frame, WindowContext& context,
                                     const CommandRegistry& commands, ScriptsController& scripts,
                                     MenuBarWindow window)
    : frame_(frame),
      context_(context),
      commands_(commands),
      scripts_(scripts),
      window_(std::move(window)) {}

std::string MenuBarController::shortcut_label(std::string_view key,
                                              std::string_view action) const {
    // Whatever follows the tab in the translated text is dropped, so the settings alone supply the
    // shortcut. Without a tab, `find` gives `npos` and the whole text is kept.
    const std::string text = context_.t(key);
    std::string label = text.substr(0, text.find('\t'));
    if (!action.empty()) {
        const std::optional<std::string_view> shortcut =
            find_shortcut(context_.settings.shortcuts, action);
        // The toolkit reads the accelerator from the label and makes what
        // it can of any text ("Hyper+Q" would become a bare Q): only a
        // shortcut in its canonical form, which the key dispatch matches,
        // goes into the label.
        if (shortcut && !shortcut->empty() && is_canonical_shortcut(*shortcut)) {
            label += '\t';
            label += *shortcut;
        }
    }
    return label;
}

// OWN_ACCELERATOR keeps the translated text with its tab part. INLINE takes the texts from the
// node itself, where `key` is the Czech one and also serves as the English one when `english` is
// empty. SHORTCUT leaves the switch for the settings' shortcut.
std::string MenuBarController::_node_label(const MenuNode& node) const {
    switch (node.form) {
        case LabelForm::OWN_ACCELERATOR:
            return context_.t(node.key);
        case LabelForm::INLINE:
            return context_.text(node.key, node.english.empty() ? node.key : node.english);
        case LabelForm::SHORTCUT:
            break;
    }
    return shortcut_label(node.key, node.action);
}

int MenuBarController::argument_item(MenuCommand command, std::string_view argument) {
    argument_items_.emplace_back(command, std::string(argument));
    // The size is read after adding, hence the minus one: the third item gets
    // FIRST_ARGUMENT_ITEM_ID + 2, and `choose` subtracts the same base to find index 2.
    return FIRST_ARGUMENT_ITEM_ID + static_cast<int>(argument_items_.size()) - 1;
}

// Calls itself for submenus, so one call may add entries to `labels_` and `argument_items_` for a
// whole branch of the tree.
wxMenu* MenuBarController::build_items(std::span<const MenuNode> nodes) {
    auto* menu = new wxMenu();  // owned by its parent menu or the menu bar
    for (const MenuNode& node : nodes) {
        // One row of the tree stands for the whole ornament catalogue: each ornament becomes an
        // item with the row's command and its own key as the argument.
        if (node.kind == MenuNodeKind::ORNAMENT_ITEMS) {
            for (const OrnamentDefinition& ornament : ORNAMENTS) {
                const wxString help = wx_text(ornament.description(context_.t.language()));
                wxMenuItem* item =
                    menu->Append(argument_item(node.command, ornament.key),
                                 wx_text(ornament.name(context_.t.language())), help);
                set_menu_item_description(item, help);
            }
            continue;
        }
        if (node.kind == MenuNodeKind::INSTRUMENT_ITEMS) {
            window_.append_instrument_items(*menu, node.command);
            continue;
        }
        const std::string text = _node_label(node);
        const wxString label = wx_text(text);
        const int id = node.argument.empty() ? menu_id(node.command)
                                             : argument_item(node.command, node.argument);
        // Nodes with neither command nor argument share the identifier of NONE, so their labels
        // would overwrite one another in the map.
        if (node.command != MenuCommand::NONE) {
            labels_[id] = text;
        }
        switch (node.kind) {
            case MenuNodeKind::SEPARATOR:
                menu->AppendSeparator();
                break;
            case MenuNodeKind::SUBMENU:
                // A submenu entry with a command of its own (and so its
                // shortcut) gets that command's identifier.
                if (node.command != MenuCommand::NONE) {
                    menu->Append(id, label, build_items(node.children));
                } else {
                    menu->AppendSubMenu(build_items(node.children), label);
                }
                break;
            case MenuNodeKind::CHECK:
                menu->AppendCheckItem(id, label);
                break;
            case MenuNodeKind::RADIO:
                menu->AppendRadioItem(id, label);
                break;
            // Only ITEM gets here; the other two kinds have already gone on to the next node
            // above.
            case MenuNodeKind::ITEM:
            case MenuNodeKind::ORNAMENT_ITEMS:
            case MenuNodeKind::INSTRUMENT_ITEMS:
                menu->Append(id, label);
                break;
        }
    }
    return menu;
}

void MenuBarController::build() {
    auto* bar = new wxMenuBar();  // owned by the frame once set
    // All of this describes the old bar. Argument identifiers count from the size of their list,
    // so it must be empty before the first item is built for numbering to restart at the base.
    window_menu_ = nullptr;
    document_menu_positions_.clear();
    labels_.clear();
    argument_items_.clear();
    for (const TopMenu& top : MENU_BAR) {
        if (top.kind == TopMenuKind::FIXED && top.items.empty()) {
            continue;
        }
        wxMenu* menu =
            top.kind == TopMenuKind::WINDOW_LIST ? new wxMenu() : build_items(top.items);
        if (top.kind == TopMenuKind::WINDOW_LIST) {
            window_menu_ = menu;
        }
        if (top.needs_document) {
            // The count before appending is the position this menu is about to get. It can differ
            // from the index in MENU_BAR, since empty fixed menus are skipped.
            document_menu_positions_.push_back(bar->GetMenuCount());
        }
        bar->Append(menu, wx_text(shortcut_label(top.key, {})));
    }
    wxMenuBar* previous = frame_.GetMenuBar();
    frame_.SetMenuBar(bar);
    // SetMenuBar only detaches the old bar. It is deleted once the current
    // event is over, since a command of one of its items may be running.
    if (previous != nullptr) {
        frame_.CallAfter([previous] { delete previous; });
    }
    // Fetched again on each build, as the old pointers die with the old bar. The deferred deletion
    // runs only after they have been replaced.
    chord_mode_item_ = bar->FindItem(menu_id(MenuCommand::CHORD_MODE));
    concert_pitch_item_ = bar->FindItem(menu_id(MenuCommand::CONCERT_PITCH));
    sync_check_marks();
    // The items checked from here on must be in the menu tree, since none of them is tested for
    // null first.
    bar->Check(menu_id(MenuCommand::PLAY_ON_INSERT), context_.settings.sound.play_on_insert);
    bar->Check(menu_id(MenuCommand::PLAY_ON_NAVIGATION),
               context_.settings.sound.play_on_navigation);
    diagnostic_item_ = bar->FindItem(menu_id(MenuCommand::DIAGNOSTIC_MODE));
    diagnostic_item_->Check(context_.settings.diagnostic_mode);
    bar->Check(menu_id(context_.t.language() == "en" ? MenuCommand::LANGUAGE_ENGLISH
                                                     : MenuCommand::LANGUAGE_CZECH),
               true);
    // Refreshing the Window menus installs this window's accelerators too.
    window_.refresh_window_menus();
    // New menus start out enabled, so without a document they have to be disabled after every
    // build.
    update_document_state();
}

// Needs a bar already set on the frame and `labels_` filled. The new table replaces the frame's
// previous one as a whole.
void MenuBarController::install_accelerators() {
    const wxMenuBar* bar = frame_.GetMenuBar();
    if (bar == nullptr) {
        return;
    }
    // The editable typesetting source takes the typing keys ("=" is text
    // there, not a tie).
    const std::vector<wxAcceleratorEntry> entries =
        menu_accelerators(*bar, labels_, window_.source_view());
    frame_.SetAcceleratorTable(
        wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));
}

void MenuBarController::update_document_state() {
    wxMenuBar* bar = frame_.GetMenuBar();
    if (bar == nullptr) {
        return;
    }
    for (const std::size_t position : document_menu_positions_) {
        bar->EnableTop(position, context_.document_loaded);
    }
    for (const MenuCommand command : DOCUMENT_ITEMS) {
        // A listed command may have no item in the bar; it is skipped, since the toolkit's
        // `Enable` expects an existing identifier.
        if (bar->FindItem(menu_id(command)) != nullptr) {
            bar->Enable(menu_id(command), context_.document_loaded);
        }
    }
}

void MenuBarController::sync_check_marks() {
    if (chord_mode_item_ != nullptr) {
        // `document_loaded` is tested first so that the editor is used only with a document;
        // without one the mark is cleared.
        chord_mode_item_->Check(context_.document_loaded && context_.editor->input().chord_mode);
    }
    if (concert_pitch_item_ != nullptr) {
        concert_pitch_item_->Check(context_.document_loaded &&
                                   context_.editor->score().concert_pitch);
    }
}

void MenuBarController::run(MenuCommand command, const std::string& argument) {
    if (scripts_.running()) {
        return scripts_.announce_running();
    }
    const Command* entry = commands_.find(command);
    // Accelerators reach the window even while their menu is disabled.
    if (entry == nullptr || (entry->document != DocumentNeed::NONE && !context_.document_loaded)) {
        return;
    }
    entry->run({.argument = argument});
}

bool MenuBarController::choose(int id) {
    // Argument items are tried first: FIRST_ARGUMENT_ITEM_ID + 1 gives index 1, and any identifier
    // below the base gives a negative one and falls through to the plain commands.
    const int item = id - FIRST_ARGUMENT_ITEM_ID;
    if (item >= 0 && item < static_cast<int>(argument_items_.size())) {
        // Copied: the command may rebuild the menu bar and with it the list.
        const auto [command, argument] = argument_items_[static_cast<std::size_t>(item)];
        run(command, argument);
        return true;
    }
    const int index = id - FIRST_COMMAND_ID;
    // The Window menu's entries begin at index 499 (500 - 1), so they are refused here only while
    // COUNT is at most 499; a larger enum would run into them.
    if (index <= 0 || index >= static_cast<int>(MenuCommand::COUNT)) {
        return false;
    }
    run(static_cast<MenuCommand>(index));
    return true;
}

}  // namespace brevino
