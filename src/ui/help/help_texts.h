// The fixed wording of the help topics, one table per language.
//
// A body may hold placeholders in braces, filled when the help opens:
// an action key (such as {play_all}) stands for the shortcut the user has
// for that action now; {backups_folder}, {scripts_folder} and
// {diagnostic_log} for the paths in the user data directory;
// {shortcut_list} for the generated list of shortcuts.
#pragma once

#include <array>
#include <string_view>

namespace brevino {

struct HelpText {
    std::string_view title;
    std::string_view body;
};

extern const std::array<HelpText, 22> CZECH_HELP_TEXTS;
extern const std::array<HelpText, 12> ENGLISH_HELP_TEXTS;

}  // namespace brevino
