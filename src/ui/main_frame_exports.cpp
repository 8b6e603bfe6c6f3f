// Exports: File > Export in each of its formats (Save as shares the writing),
// the MusicXML parts of the staves, and the MIDI or MP3 parts of the staves
// or of the voices of one staff. Rendering and typesetting run on a worker
// over a copy of the score, with their progress spoken and Escape to cancel.
#include <wx/timer.h>

#include "core/files/utf8_path.h"
#include "core/settings/user_data_directory.h"
#include "output/lilypond_export.h"
#include "output/midi_export.h"
#include "output/musicxml_parts.h"
#include "output/performance_parts.h"
#include "ui/background_export.h"
#include "ui/braille_settings.h"
#include "ui/dialogs/dialog_runner.h"
#include "ui/dialogs/part_export_dialog.h"
#include "ui/export_formats.h"
#include "ui/export_writer.h"
#include "ui/main_frame.h"

namespace brevino {

// The export commands ask the user for a target, then wrap the writing in a callable that takes an
// ExportControl and returns the sentence to speak. Short work goes through run_export and is done
// before the command returns; long work goes to the single BackgroundExport through
// _start_long_export, which starts nothing when that object declines the job. Both routes end in
// _finish_export, which turns the outcome into speech or an error message. Callables for the long
// route own their data, because the locals they were built from are gone while they run.
void MainFrame::_export_file(std::string_view format) {
    if (!context_.document_loaded) {
        return announce(context_.t("no_score_loaded"));
    }
    const ExportFormat* chosen = find_export_format(format);
    if (chosen == nullptr) {
        return;
    }
    const std::optional<SaveChoice> choice =
        prompts_->save_path(this, "Export", file_dialog_wildcard(&chosen->filter, 1));
    if (!choice) {
        return;
    }
    // Applying the extension can give a path other than the one picked in the dialog, so
    // _may_write gets both.
    const std::filesystem::path path = with_export_extension(choice->path, chosen->extension);
    if (_may_write(path, choice->path)) {
        _write_export(path, format);
    }
}

// Collects in one request what write_export needs, so the writing itself does not have to reach
// back into the frame or its settings.
ExportRequest MainFrame::_export_request(const std::filesystem::path& path,
                                         std::string_view format) const {
    ExportRequest request{.score = context_.editor->score(),
                          .path = path,
                          .format = std::string(format),
                          .language = context_.t.language(),
                          .braille = braille_options(context_.settings.braille, context_.settings.language),
                          // An unchanged score read from braille is written
                          // back as it was read.
                          .prefer_source = !context_.modified,
                          .soundfont_path = context_.settings.sound.soundfont,
                          .soundfont_name = soundfont_name(context_.settings.sound.soundfont),
                          .metronome = metronome_options(context_.settings.metronome)};
    // Only these two formats get the typesetting source; for the others the field keeps its
    // default.
    if (format == "ly" || format == "pdf") {
        request.lilypond_source = _current_lilypond_source();
    }
    return request;
}

// The result means different things on the two routes: for a long-running format true says only
// that the job has started, for the others that the writing ended with an announcement.
bool MainFrame::_write_export(const std::filesystem::path& path, std::string_view format) {
    ExportRequest request = _export_request(path, format);
    const ExportFormat* known = find_export_format(format);
    if (known != nullptr && known->long_running) {
        // The request is moved into the callable because this method returns before the job ends.
        // The callable is stored in a std::function, so ExportRequest has to stay copyable.
        return _start_long_export([request = std::move(request)](const ExportControl& control) {
            return write_export(request, control);
        });
    }
    // Capturing by reference is enough here, as run_export hands back its outcome while request is
    // still in scope.
    const ExportOutcome outcome = run_export(
        [&request](const ExportControl& control) { return write_export(request, control); });
    _finish_export(outcome);
    return outcome.announcement.has_value();
}

void MainFrame::_export_parts() {
    if (!context_.document_loaded) {
        return announce(context_.t("no_score_loaded"));
    }
    const std::optional<std::filesystem::path> directory =
        prompts_->choose_directory(this, _inline_text("Vyberte složku pro party ve formátu MusicXML",
                                                 "Select a folder for MusicXML parts"));
    if (!directory) {
        return;
    }
    // This runs to its end inside the call and ignores the control, so it reports no progress and
    // Escape cannot stop it.
    const ExportOutcome outcome = run_export([&](const ExportControl&) {
        const std::size_t count =
            export_musicxml_parts(context_.editor->score(), *directory).size();
        return fill_placeholders(
            _inline_text("Exportováno partů: {count}. Složka: {directory}",
                    "Exported parts: {count}. Folder: {directory}"),
            {{"count", std::to_string(count)}, {"directory", directory->string()}});
    });
    _finish_export(outcome);
}

// With voices set, the parts are the voices of one staff; otherwise they are the staves.
void MainFrame::_export_performance_parts(std::string_view format, bool voices) {
    if (!context_.document_loaded) {
        return announce(context_.t("no_score_loaded"));
    }
    // The dialog starts in the folder of the native document; a score without such a path starts
    // in the user data directory.
    const std::filesystem::path initial =
        context_.document_path ? context_.document_path->parent_path() : user_data_directory();
    PartExportDialog dialog(this, context_.editor->score(), context_.t.language(), voices,
                            std::string(format), initial);
    const bool accepted = _dialog_runner().run(dialog) == wxID_OK;
    // Focus goes back to the console before the result is looked at, so a cancelled dialog returns
    // it too.
    _focus_console();
    if (!accepted) {
        return;
    }
    const PartExportValues values = dialog.values();
    if (values.base_name.empty() || values.directory.empty()) {
        return _show_error(_inline_text("Zadejte název skladby a cílovou složku.",
                                   "Enter a score name and destination folder."));
    }
    // The staff index is passed on only for voices, whatever the dialog holds, so an export of
    // staves is not narrowed to one staff.
    const PerformancePartsOptions options{
        .staff_index = voices ? values.staff_index : std::nullopt,
        .staff_label = _inline_text("osnova", "staff"),
        .voice_label = _inline_text("hlas", "voice"),
        .soundfont_path = context_.settings.sound.soundfont,
        .soundfont_name = soundfont_name(context_.settings.sound.soundfont),
        .metronome = metronome_options(context_.settings.metronome)};
    // The sentence is picked here with its placeholders still open, so the worker only fills in
    // the count and folder and does not call _inline_text on the frame.
    const std::string announcement =
        _inline_text("Exportováno samostatných partů: {count}. Složka: {directory}",
                "Exported separate parts: {count}. Folder: {directory}");
    _start_long_export([score = context_.editor->score(), values, options,
                        format = std::string(format), announcement](const ExportControl& control) {
        const std::size_t count =
            export_performance_parts(score, values.directory, values.base_name, format, options,
                                     control)
                .size();
        return fill_placeholders(announcement, {{"count", std::to_string(count)},
                                                {"directory", path_to_utf8(values.directory)}});
    });
}

// Creates the object at first use and returns the same one afterwards, so an interval set before
// the first export still applies to it.
BackgroundExport& MainFrame::_background_export() {
    if (!background_export_) {
        background_export_ = std::make_unique<BackgroundExport>(this);
    }
    return *background_export_;
}

// Does not create the object: before the first long export the pointer is null and the answer is
// false.
bool MainFrame::export_running() const {
    return background_export_ && background_export_->running();
}

void MainFrame::_set_export_progress_interval(std::chrono::milliseconds interval) {
    _background_export().set_interval(interval);
}

// Returns whether the job was started. The start is tried before anything is spoken, so a declined
// job gets its own message instead of the one that says an export has begun.
bool MainFrame::_start_long_export(std::function<std::string(const ExportControl&)> work) {
    const bool started = _background_export().start(
        std::move(work), [this](std::optional<double> share) { _announce_export_progress(share); },
        [this](const ExportOutcome& outcome) { _finish_export(outcome); });
    if (!started) {
        announce(_inline_text("Export ještě běží. Klávesa Escape ho zruší.",
                         "An export is still running. Press Escape to cancel it."));
        return false;
    }
    announce(
        _inline_text("Export běží. Klávesa Escape ho zruší.", "Exporting. Press Escape to cancel."));
    return true;
}

void MainFrame::_announce_export_progress(std::optional<double> share) {
    // Queued behind what is being read, so that it never cuts off the
    // music the user is going through meanwhile.
    if (!share) {
        return announce(_inline_text("Export stále běží.", "Still exporting."), false);
    }
    // The cast cuts off the fraction: a share of 0.579 is spoken as 57, and 0.999 as 99, so 100 is
    // not heard before the share reaches 1.
    const std::string percent = std::to_string(static_cast<int>(*share * 100.0));
    announce(_inline_text("Export: " + percent + " %", "Export: " + percent + "%"), false);
}

void MainFrame::_cancel_export() {
    // A true answer also proves that background_export_ exists, so it is used below without
    // another check.
    if (export_running()) {
        background_export_->cancel();
        announce(_inline_text("Export se ruší.", "Cancelling the export."));
    }
}

void MainFrame::_finish_export(const ExportOutcome& outcome) {
    // An error is tested first and replaces any announcement. An outcome with neither one is taken
    // as a cancelled export.
    if (outcome.error) {
        return _show_error(*outcome.error);
    }
    announce(outcome.announcement ? *outcome.announcement
                                  : _inline_text("Export zrušen.", "Export cancelled."));
}

}  // namespace brevino
