/*
 * Fills in the questions an export asks as callbacks on the given ExportWindow and returns it, its
 * other members untouched. Nothing is shown here: prompts, runner and language are fetched from
 * the host when a callback runs.
 */
#include "ui/dialogs/export_dialogs.h"

#include <wx/defs.h>

#include <utility>

#include "i18n/translator.h"
#include "ui/dialogs/dialog_runner.h"
#include "ui/dialogs/part_export_dialog.h"
#include "ui/document_prompts.h"

namespace brevino {

ExportWindow with_export_dialogs(ExportWindow window, DialogHost host) {
    // Each callback holds its own copy of the host, but the parent inside is a plain pointer, so
    // that window must outlive the callbacks.
    window.save_path = [host](const std::string& title, const std::string& wildcard) {
        return host.prompts().save_path(host.parent, title, wildcard);
    };
    window.choose_directory = [host](const std::string& title) {
        return host.prompts().choose_directory(host.parent, title);
    };
    window.ask_yes_no = [host](const std::string& question) {
        return host.prompts().ask_yes_no(host.parent, question,
                                         Translator(host.language())("app_name"));
    };
    window.part_export =
        [host](const Score& score, const std::string& format, bool voices,
               const std::filesystem::path& initial) -> std::optional<PartExportValues> {
        // The dialog is built anew for each question, and its values are read before it goes out
        // of scope.
        PartExportDialog dialog(host.parent, score, host.language(), voices, format, initial);
        if (host.runner().run(dialog) != wxID_OK) {
            return std::nullopt;
        }
        return dialog.values();
    };
    return window;
}

}  // namespace brevino
