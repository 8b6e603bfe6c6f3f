/*
 * Checks the sentences that tell the user a command failed, in Czech and English, and the name
 * they give that command. The expected texts are compared in full, because one sentence joins
 * several parts: what failed, which backups were written, and which could not be and why.
 */
#include "ui/recovery/fault_notice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace brevino {
namespace {

// A null `failure` marks a backup that was written.
EmergencyBackup written(const std::string& path) {
    return {.path = std::filesystem::path(path), .failure = nullptr};
}

EmergencyBackup failed(const std::string& path, std::exception_ptr failure) {
    return {.path = std::filesystem::path(path), .failure = std::move(failure)};
}

TEST(FaultNoticeTest, SaysWhatFailedThatBrevinoGoesOnAndWhereTheBackupsAre) {
    const std::exception_ptr no_memory = std::make_exception_ptr(std::bad_alloc());
    struct Case {
        std::string language;
        std::string command;
        std::vector<EmergencyBackup> backups;
        std::string said;
    };
    // No backups at all means nothing was unsaved, an empty command gives the sentence that names
    // none, and where one backup was written and another failed, both paths appear. bad_alloc gets
    // words of its own, while the thrown int 42 is no std::exception and so carries no message,
    // which ends in the unknown cause.
    const std::vector<Case> cases = {
        {"en",
         "Open",
         {},
         "The command Open failed with an unexpected error; Brevino keeps "
         "running, and no document had unsaved changes."},
        {"cs",
         "",
         {written("/a.bak"), written("/b.bak")},
         "Nastala nečekaná chyba; Brevino běží dál a neuložené změny jsou zálohovány v /a.bak, "
         "/b.bak."},
        {"en",
         "Save",
         {failed("/a.bak", no_memory)},
         "The command Save failed with an unexpected error; Brevino keeps running, but the "
         "backup /a.bak could not be written, so save your changes now: There is not enough "
         "memory for it."},
        {"cs",
         "Uložit",
         {written("/a.bak"), failed("/b.bak", std::make_exception_ptr(42))},
         "Příkaz Uložit selhal nečekanou chybou; Brevino běží dál a neuložené změny jsou "
         "zálohovány v /a.bak, ale zálohu /b.bak se nepodařilo zapsat, proto tyto změny hned "
         "uložte: Příčina není známa."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fault_notice(c.command, c.backups, Translator(c.language)), c.said);
    }
}

TEST(FaultNoticeTest, NamesTheCommandAsTheShortcutSettingsOrTheMenuDo) {
    struct Case {
        FailedCommand command;
        std::string language;
        std::string name;
    };
    // The dynamic is named by its argument, `pp`, and an action that does not exist gives an empty
    // name, the value for which fault_notice leaves the command out.
    const std::vector<Case> cases = {
        {{.menu = MenuCommand::OPEN, .action = "open"}, "cs", "Otevřít"},
        {{.menu = MenuCommand::SAVE_AS, .action = "save_as"}, "en", "Save as"},
        {{.menu = MenuCommand::ABOUT}, "en", "About"},
        {{.menu = MenuCommand::INSERT_DYNAMIC, .argument = "pp"}, "en", "pp"},
        {{.menu = MenuCommand::NONE, .action = "no_such_action"}, "en", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(failed_command_name(c.command, Translator(c.language)), c.name)
            << c.command.action;
    }
}

}  // namespace
}  // namespace brevino
