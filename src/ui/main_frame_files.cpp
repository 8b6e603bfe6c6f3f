// Files: opening a score, saving it natively, and Save as in the native
// format or one of the export formats.
#include <wx/menu.h>

#include "core/files/utf8_path.h"
#include "io/musicxml/musicxml_reader.h"
#include "io/musicxml/musicxml_writer.h"
#include "io/native/native_format.h"
#include "io/score_files/score_files.h"
#include "ui/document_files.h"
#include "ui/main_frame.h"

namespace brevino {

void MainFrame::_show_error(const std::string& text) {
    prompts_->show_error(this, text, context_.t("app_name"));
}

void MainFrame::_on_open() {
    const std::optional<std::filesystem::path> chosen =
        prompts_->open_path(this, plain_menu_label(context_.t("open")),
                            file_dialog_wildcard(OPEN_FILTERS.data(), OPEN_FILTERS.size()));
    if (chosen) {
        open_score_file(*chosen);
    }
}

void MainFrame::open_score_file(const std::filesystem::path& chosen_path) {
    const std::optional<std::filesystem::path> chosen = chosen_path;
    try {
        LoadedScore loaded = load_score_file_reporting(*chosen);
        MainFrame* target = _target_for_new_document();
        std::string announcement =
            target->_inline_text("Načteno: ", "Opened: ") + path_to_utf8(*chosen);
        // What the reader approximated is said with the opening, so that a
        // changed note value does not go unnoticed.
        for (const ImportMessage& warning : loaded.warnings) {
            announcement += " " + warning.text(target->context_.t);
        }
        target->_set_document(std::move(loaded.score),
                              is_native_score_file(*chosen)
                                  ? std::optional<std::filesystem::path>(*chosen)
                                  : std::nullopt,
                              *chosen, announcement);
    } catch (const std::filesystem::filesystem_error& error) {
        _show_error(error.what());
    } catch (const std::system_error& error) {
        _show_error(error.what());
    } catch (const MusicXMLError& error) {
        // Worded in the interface language when the reader gave its message.
        _show_error(error.message() ? error.message()->text(context_.t)
                                    : std::string(error.what()));
    } catch (const ValueError& error) {
        _show_error(error.what());
    } catch (const TypeError& error) {
        _show_error(error.what());
    }
}

void MainFrame::_on_save() {
    if (!context_.document_loaded) {
        announce(context_.t("no_score_loaded"));
        return;
    }
    if (!context_.document_path) {
        _on_save_as();
        return;
    }
    _save_document();
}

bool MainFrame::_save_document() {
    if (context_.modified) {
        // An edited score no longer matches the braille text it came from,
        // so braille exports must transcribe it afresh.
        context_.editor->forget_braille_source();
    }
    try {
        save_score(context_.editor->score(), *context_.document_path);
    } catch (const std::filesystem::filesystem_error& error) {
        _show_error(error.what());
        return false;
    } catch (const ValueError& error) {
        // Text that cannot be stored fails before any file is touched.
        _show_error(error.what());
        return false;
    }
    context_.modified = false;
    _update_title();
    announce(context_.document_path->string());
    return true;
}

void MainFrame::_on_save_as() {
    if (!context_.document_loaded) {
        announce(context_.t("no_score_loaded"));
        return;
    }
    const std::optional<SaveChoice> choice =
        prompts_->save_path(this, plain_menu_label(context_.t("save_as")),
                            file_dialog_wildcard(SAVE_AS_FILTERS.data(), SAVE_AS_FILTERS.size()));
    if (!choice) {
        return;
    }
    const std::string_view format = save_as_format(choice->filter_index).value_or("");
    const std::filesystem::path path = format.empty() ? native_save_path(choice->path)
                                                      : with_export_extension(choice->path, format);
    if (!exports_.may_write(path, choice->path)) {
        return;
    }
    if (!format.empty()) {
        exports_.write(path, format);
        return;
    }
    const std::optional<std::filesystem::path> previous_path = context_.document_path;
    const std::optional<std::filesystem::path> previous_source = context_.document_source_path;
    context_.document_path = path;
    context_.document_source_path = path;
    if (!_save_document()) {
        // The save failed: the document still belongs where it came from.
        context_.document_path = previous_path;
        context_.document_source_path = previous_source;
    }
}

}  // namespace brevino
