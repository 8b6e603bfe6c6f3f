/*
 * Puts together the message announced after a survived failure. A command's name is looked up
 * first among the shortcut actions and then in the menu tree. The notice then sorts the backups
 * into written and failed, and that split picks one of four translated sentences, filled in
 * through placeholders.
 */
#include "ui/recovery/fault_notice.h"

#include <exception>
#include <vector>

#include "core/files/utf8_path.h"
#include "io/file_failure.h"
#include "ui/dialogs/shortcut_actions.h"
#include "ui/document_files.h"

namespace brevino {
namespace {

// Searches depth first and returns the first match in menu order. The argument is compared as well
// because several items can share one command, and items without a key are passed over since they
// have no label to give.
const MenuNode* menu_node(std::span<const MenuNode> nodes, const FailedCommand& command) {
    for (const MenuNode& node : nodes) {
        if (node.kind == MenuNodeKind::SUBMENU) {
            if (const MenuNode* found = menu_node(node.children, command)) {
                return found;
            }
        } else if (node.command == command.menu && node.argument == command.argument &&
                   !node.key.empty()) {
            return &node;
        }
    }
    return nullptr;
}

std::string menu_label(const FailedCommand& command, const Translator& t) {
    if (command.menu == MenuCommand::NONE) {
        return {};
    }
    for (const TopMenu& top : MENU_BAR) {
        if (const MenuNode* node = menu_node(top.items, command)) {
            // An inline item carries its label itself instead of a key into the string table:
            // `key` is the Czech text, and also serves other languages when `english` is empty.
            if (node->form == LabelForm::INLINE) {
                return std::string(t.language() == "cs" || node->english.empty() ? node->key
                                                                                 : node->english);
            }
            return plain_menu_label(t(node->key));
        }
    }
    return {};
}

std::string joined_paths(std::span<const EmergencyBackup> backups, bool written) {
    std::string text;
    for (const EmergencyBackup& backup : backups) {
        if (backup.written() == written) {
            text += (text.empty() ? "" : ", ") + path_to_utf8(backup.path);
        }
    }
    return text;
}

// Rethrowing is the only way to look inside an exception_ptr. `failure` must not be null, which
// std::rethrow_exception does not allow.
std::string reason_of(const std::exception_ptr& failure, const Translator& t) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return failure_reason(error, t);
    } catch (...) {
        return t("fault_unknown_reason");
    }
}

const EmergencyBackup* first_failure(std::span<const EmergencyBackup> backups) {
    for (const EmergencyBackup& backup : backups) {
        if (!backup.written()) {
            return &backup;
        }
    }
    return nullptr;
}

}  // namespace

// An empty result is a valid answer, which fault_notice turns into its wording for an unnamed
// failure.
std::string failed_command_name(const FailedCommand& command, const Translator& t) {
    if (const ShortcutAction* action = shortcut_action(command.action)) {
        return std::string(action->label(t.language()));
    }
    return menu_label(command, t);
}

std::string fault_notice(std::string_view command, std::span<const EmergencyBackup> backups,
                         const Translator& t) {
    std::vector<Placeholder> values;
    // This part is translated first and then inserted as a value into the whole sentence.
    values.push_back({"failure", command.empty() ? t("unexpected_failure")
                                                 : t("command_failed_unexpectedly",
                                                     {{"command", std::string(command)}})});
    const std::string written = joined_paths(backups, true);
    if (!written.empty()) {
        values.push_back({"backups", written});
    }
    const EmergencyBackup* failed = first_failure(backups);
    // Without a failure, an empty `written` means there was nothing to back up. With one, it means
    // that no backup succeeded; otherwise some did and some did not.
    if (failed == nullptr) {
        return t(written.empty() ? "fault_nothing_to_back_up" : "fault_backed_up", values);
    }
    // All failed paths are listed, but the reason comes from the first failure alone: with A and C
    // failed, both are named and only A's reason is given.
    values.push_back({"failed", joined_paths(backups, false)});
    values.push_back({"reason", reason_of(failed->failure, t)});
    return t(written.empty() ? "fault_backup_failed" : "fault_partly_backed_up", values);
}

}  // namespace brevino
