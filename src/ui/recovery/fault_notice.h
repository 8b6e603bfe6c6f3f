// What the user is told after an unexpected failure that the program caught
// and survived: what failed, that Brevino keeps running, and where the
// unsaved changes were backed up, or which backups could not be written and
// why. Plain text over the interface-string table, without the toolkit.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/files/emergency_backup.h"
#include "i18n/translator.h"
#include "ui/commands/command_failure.h"

namespace brevino {

// The name the user knows `command` by, in `t`'s language: its label in the
// shortcut settings, else the label of its menu item (with the item's
// argument, for the items that share a command), else "".
std::string failed_command_name(const FailedCommand& command, const Translator& t);

// One sentence: "The command {command} failed with an unexpected error"
// (or, with an empty `command`, "An unexpected error occurred"), then that
// Brevino keeps running and where the backups in `backups` are. Backups
// that failed are named with the reason of the first failure; with no
// backups at all it says that nothing had unsaved changes.
std::string fault_notice(std::string_view command, std::span<const EmergencyBackup> backups,
                         const Translator& t);

}  // namespace brevino
