// The menu bar: building it from the menu tree in the window's language with
// the configured shortcuts, its accelerator table, the document menu state,
// and the commands its items run.
#include <wx/menu.h>
#include <wx/textctrl.h>

#include "core/catalogues/ornaments.h"
#include "shortcuts/canonical_shortcut.h"
#include "ui/accessible_name.h"
#include "ui/main_frame.h"
#include "ui/menu_accelerators.h"

namespace brevino {
namespace {

// The length is passed along because a string_view need not end in a null character.
wxString wx_text(std::string_view text) {
    return wxString::FromUTF8(text.data(), text.size());
}

// A command's menu identifiers follow one another from here; the Window
// menu's entries for the open windows come after them.
constexpr int FIRST_COMMAND_ID = wxID_HIGHEST + 1;

// Holds only for text that canonical_shortcut returns unchanged. Text it rejects with a
// ShortcutError counts as not canonical, so a bad setting costs the menu item its accelerator and
// not the whole menu bar.
bool is_canonical_shortcut(std::string_view shortcut) {
    try {
        return canonical_shortcut(shortcut) == shortcut;
    } catch (const ShortcutError&) {
        return false;
    }
}

}  // namespace

// _on_menu turns an identifier back into its command by subtracting the same constant, so the two
// must change together. The command with the value 0 gets FIRST_COMMAND_ID itself, which _on_menu
// does not run.
int MainFrame::menu_id(MenuCommand command) {
    return FIRST_COMMAND_ID + static_cast<int>(command);
}

std::string MainFrame::_shortcut_label(std::string_view key, std::string_view action) const {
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

std::string MainFrame::_node_label(const MenuNode& node) const {
    switch (node.form) {
        case LabelForm::OWN_ACCELERATOR:
            return context_.t(node.key);
        case LabelForm::INLINE:
            return _inline_text(node.key, node.english.empty() ? node.key : node.english);
        case LabelForm::SHORTCUT:
            break;
    }
    return _shortcut_label(node.key, node.action);
}

// Several items may run one command with different arguments, so their identifiers come from their
// place in argument_items_ and not from the command. The first entry makes the size 1 and gets
// FIRST_ARGUMENT_ITEM_ID + 1 - 1, the start of the range. Removing or reordering entries while the
// bar is in use would make items run the wrong command.
int MainFrame::_argument_item(MenuCommand command, std::string_view argument) {
    argument_items_.emplace_back(command, std::string(argument));
    return FIRST_ARGUMENT_ITEM_ID + static_cast<int>(argument_items_.size()) - 1;
}

wxMenu* MainFrame::_build_menu_items(std::span<const MenuNode> nodes) {
    auto* menu = new wxMenu();  // owned by its parent menu or the menu bar
    for (const MenuNode& node : nodes) {
        if (node.kind == MenuNodeKind::ORNAMENT_ITEMS) {
            for (const OrnamentDefinition& ornament : ORNAMENTS) {
                const wxString help = wx_text(ornament.description(context_.t.language()));
                wxMenuItem* item =
                    menu->Append(_argument_item(node.command, ornament.key),
                                 wx_text(ornament.name(context_.t.language())), help);
                set_menu_item_description(item, help);
            }
            continue;
        }
        if (node.kind == MenuNodeKind::INSTRUMENT_ITEMS) {
            _append_instrument_items(*menu, node.command);
            continue;
        }
        const std::string text = _node_label(node);
        const wxString label = wx_text(text);
        const int id = node.argument.empty() ? menu_id(node.command)
                                             : _argument_item(node.command, node.argument);
        if (node.command != MenuCommand::NONE) {
            menu_labels_[id] = text;
        }
        switch (node.kind) {
            case MenuNodeKind::SEPARATOR:
                menu->AppendSeparator();
                break;
            case MenuNodeKind::SUBMENU:
                // A submenu entry with a command of its own (and so its
                // shortcut) gets that command's identifier.
                if (node.command != MenuCommand::NONE) {
                    menu->Append(id, label, _build_menu_items(node.children));
                } else {
                    menu->AppendSubMenu(_build_menu_items(node.children), label);
                }
                break;
            case MenuNodeKind::CHECK:
                menu->AppendCheckItem(id, label);
                break;
            case MenuNodeKind::RADIO:
                menu->AppendRadioItem(id, label);
                break;
            case MenuNodeKind::ITEM:
            case MenuNodeKind::ORNAMENT_ITEMS:
            case MenuNodeKind::INSTRUMENT_ITEMS:
                menu->Append(id, label);
                break;
        }
    }
    return menu;
}

void MainFrame::_build_menu() {
    auto* bar = new wxMenuBar();  // owned by the frame once set
    window_menu_ = nullptr;
    document_menu_positions_.clear();
    menu_labels_.clear();
    argument_items_.clear();
    for (const TopMenu& top : MENU_BAR) {
        if (top.kind == TopMenuKind::FIXED && top.items.empty()) {
            continue;
        }
        wxMenu* menu =
            top.kind == TopMenuKind::WINDOW_LIST ? new wxMenu() : _build_menu_items(top.items);
        if (top.kind == TopMenuKind::WINDOW_LIST) {
            window_menu_ = menu;
        }
        if (top.needs_document) {
            document_menu_positions_.push_back(bar->GetMenuCount());
        }
        bar->Append(menu, wx_text(_shortcut_label(top.key, {})));
    }
    wxMenuBar* previous = GetMenuBar();
    SetMenuBar(bar);
    // SetMenuBar only detaches the old bar. It is deleted once the current
    // event is over, since a command of one of its items may be running.
    if (previous != nullptr) {
        CallAfter([previous] { delete previous; });
    }
    chord_mode_item_ = bar->FindItem(menu_id(MenuCommand::CHORD_MODE));
    concert_pitch_item_ = bar->FindItem(menu_id(MenuCommand::CONCERT_PITCH));
    _sync_check_marks();
    bar->Check(menu_id(MenuCommand::PLAY_ON_INSERT), context_.settings.sound.play_on_insert);
    bar->Check(menu_id(MenuCommand::PLAY_ON_NAVIGATION),
               context_.settings.sound.play_on_navigation);
    diagnostic_item_ = bar->FindItem(menu_id(MenuCommand::DIAGNOSTIC_MODE));
    diagnostic_item_->Check(context_.settings.diagnostic_mode);
    bar->Check(menu_id(context_.t.language() == "en" ? MenuCommand::LANGUAGE_ENGLISH
                                                     : MenuCommand::LANGUAGE_CZECH),
               true);
    // Refreshing the Window menus installs this window's accelerators too.
    _refresh_all_window_menus();
    _update_document_menu_state();
}

void MainFrame::_install_menu_accelerators() {
    const wxMenuBar* bar = GetMenuBar();
    if (bar == nullptr) {
        return;
    }
    // The editable typesetting source takes the typing keys ("=" is text
    // there, not a tie).
    const std::vector<wxAcceleratorEntry> entries =
        menu_accelerators(*bar, menu_labels_, views_.mode() == ConsoleMode::LILYPOND);
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));
}

void MainFrame::_update_document_menu_state() {
    wxMenuBar* bar = GetMenuBar();
    if (bar == nullptr) {
        return;
    }
    for (const std::size_t position : document_menu_positions_) {
        bar->EnableTop(position, context_.document_loaded);
    }
    for (const MenuCommand command : DOCUMENT_ITEMS) {
        if (bar->FindItem(menu_id(command)) != nullptr) {
            bar->Enable(menu_id(command), context_.document_loaded);
        }
    }
}

void MainFrame::_sync_check_marks() {
    if (chord_mode_item_ != nullptr) {
        chord_mode_item_->Check(context_.document_loaded && context_.editor->input().chord_mode);
    }
    if (concert_pitch_item_ != nullptr) {
        concert_pitch_item_->Check(context_.document_loaded &&
                                   context_.editor->score().concert_pitch);
    }
}

// Tries the argument items first, then the plain commands. The identifier FIRST_ARGUMENT_ITEM_ID +
// 2, for example, gives item 2, the third entry of argument_items_.
void MainFrame::_on_menu(wxCommandEvent& event) {
    const int item = event.GetId() - FIRST_ARGUMENT_ITEM_ID;
    if (item >= 0 && item < static_cast<int>(argument_items_.size())) {
        // Copied: the command may rebuild the menu bar and with it the list.
        const auto [command, argument] = argument_items_[static_cast<std::size_t>(item)];
        _run_menu_command(command, argument);
        return;
    }
    const int index = event.GetId() - FIRST_COMMAND_ID;
    if (index <= 0 || index >= static_cast<int>(MenuCommand::COUNT)) {
        // Identifiers outside both ranges are passed on to other handlers.
        event.Skip();
        return;
    }
    _run_menu_command(static_cast<MenuCommand>(index));
}

}  // namespace brevino
