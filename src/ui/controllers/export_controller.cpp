/*
 * Runs the exports from menu command to spoken result. Each command checks for a loaded score
 * itself, asks the window for a target, and then either runs the work at once through `run_export`
 * or hands it to the background runner through `_start_long`. Both ways end in an `ExportOutcome`
 * that `_finish` turns into an error box or an announcement. Work bound for the background takes
 * its score, settings and texts along by value, gathered before it starts, so later edits don't
 * reach it.
 */
#include "ui/controllers/export_controller.h"

#include <tuple>
#include <utility>

#include "core/files/utf8_path.h"
#include "core/settings/user_data_directory.h"
#include "i18n/translator.h"
#include "output/metronome_options.h"
#include "output/midi_export.h"
#include "output/musicxml_parts.h"
#include "output/performance_parts.h"
#include "ui/braille_settings.h"
#include "ui/document_files.h"
#include "ui/export_formats.h"

namespace brevino {

ExportController::ExportController(WindowContext& context, Feedback& feedback, ExportWindow window)
    : context_(context), feedback_(feedback), window_(std::move(window)) {}

void ExportController::register_commands(CommandRegistry& registry) {
    using M = MenuCommand;
    // Registered with no document need, so the methods behind these commands check
    // `document_loaded` and say why nothing happens.
    const auto add = [&registry](MenuCommand menu, std::string_view action,
                                 std::function<void(const CommandCall&)> run) {
        registry.add({menu, action, DocumentNeed::NONE, KeyStage::MENU, std::move(run)});
    };
    // One command serves the formats of this menu entry: the call's argument carries the format
    // key, and the action name stays empty.
    add(M::EXPORT_FILE, {}, [this](const CommandCall& call) { export_file(call.argument); });
    add(M::EXPORT_PARTS, "export_parts", [this](const CommandCall&) { export_parts(); });
    for (const auto& [menu, action, format, voices] :
         {std::tuple{M::EXPORT_STAFF_MIDI, "export_staff_midi", "mid", false},
          std::tuple{M::EXPORT_STAFF_MP3, "export_staff_mp3", "mp3", false},
          std::tuple{M::EXPORT_VOICE_MIDI, "export_voice_midi", "mid", true},
          std::tuple{M::EXPORT_VOICE_MP3, "export_voice_mp3", "mp3", true}}) {
        // The loop's names refer into a temporary list that is gone once the loop ends, so the
        // handler takes copies of both values.
        add(menu, action, [this, format = format, voices = voices](const CommandCall&) {
            export_performance_parts(format, voices);
        });
    }
}

void ExportController::export_file(std::string_view format) {
    if (!context_.document_loaded) {
        return feedback_.announce(context_.t("no_score_loaded"));
    }
    // A key the format table doesn't know ends the command silently, before any dialog opens.
    const ExportFormat* chosen = find_export_format(format);
    if (chosen == nullptr) {
        return;
    }
    const std::optional<SaveChoice> choice =
        window_.save_path("Export", file_dialog_wildcard(&chosen->filter, 1));
    if (!choice) {
        return;
    }
    // The extension may change the name the user typed, so both the completed and the typed path
    // go to `may_write`; a No there leaves without writing.
    const std::filesystem::path path = with_export_extension(choice->path, chosen->extension);
    if (may_write(path, choice->path)) {
        write(path, format);
    }
}

bool ExportController::may_write(const std::filesystem::path& path,
                                 const std::filesystem::path& typed) {
    // The dialog's overwrite prompt saw only the name as typed; a file under
    // the name completed here is not replaced without asking.
    std::error_code ignored;
    // The tests run left to right and the question comes last. If "song" was typed and completed
    // to "song.pdf", the user is asked only when "song.pdf" exists; if the name needed no
    // completing, the disk isn't looked at. The error code overload keeps `exists` from throwing,
    // and a check that fails counts as no file, so no question is asked.
    return path == typed || !std::filesystem::exists(path, ignored) ||
           window_.ask_yes_no(
               fill_placeholders(_text("Soubor {name} již existuje. Nahradit ho?",
                                       "The file {name} already exists. Replace it?"),
                                 {{"name", path_to_utf8(path.filename())}}));
}

// Gathers all the writer needs in one value, so that writing no longer reads the window or the
// settings. That lets `write` move the request into background work.
ExportRequest ExportController::request(const std::filesystem::path& path,
                                        std::string_view format) const {
    const AppSettings& settings = context_.settings;
    ExportRequest request{.score = context_.editor->score(),
                          .path = path,
                          .format = std::string(format),
                          .language = context_.t.language(),
                          .braille = braille_options(settings.braille, settings.language),
                          // An unchanged score read from braille is written
                          // back as it was read.
                          .prefer_source = !context_.modified,
                          .soundfont_path = settings.sound.soundfont,
                          .soundfont_name = soundfont_name(settings.sound.soundfont),
                          .metronome = metronome_options(settings.metronome)};
    const ExportFormat* known = find_export_format(format);
    // The typesetting source comes from a window callback, so it is fetched here, before any
    // background work begins, and only for formats that are typeset.
    if (known != nullptr && known->typeset) {
        request.lilypond_source = window_.lilypond_source();
    }
    return request;
}

// The format's `long_running` flag decides the route, and the result means something different on
// each: for a long export true says only that it started, for a short one that it finished with an
// announcement. A failed or cancelled short export gives false. An unknown format takes the short
// route.
bool ExportController::write(const std::filesystem::path& path, std::string_view format) {
    ExportRequest prepared = request(path, format);
    const ExportFormat* known = find_export_format(format);
    if (known != nullptr && known->long_running) {
        return _start_long([prepared = std::move(prepared)](const ExportControl& control) {
            return write_export(prepared, control);
        });
    }
    // The reference to `prepared` is enough here, because `run_export` hands back the finished
    // outcome before this method returns.
    const ExportOutcome outcome = run_export(
        [&prepared](const ExportControl& control) { return write_export(prepared, control); });
    _finish(outcome);
    return outcome.announcement.has_value();
}

void ExportController::export_parts() {
    if (!context_.document_loaded) {
        return feedback_.announce(context_.t("no_score_loaded"));
    }
    const std::optional<std::filesystem::path> directory = window_.choose_directory(_text(
        "Vyberte složku pro party ve formátu MusicXML", "Select a folder for MusicXML parts"));
    if (!directory) {
        return;
    }
    // Runs at once, unlike the performance parts, so the lambda can use the live score and the
    // local folder by reference. The count spoken is the number of entries the exporter returns.
    const ExportOutcome outcome = run_export([&](const ExportControl&) {
        const std::size_t count =
            export_musicxml_parts(context_.editor->score(), *directory).size();
        return fill_placeholders(
            _text("Exportováno partů: {count}. Složka: {directory}",
                  "Exported parts: {count}. Folder: {directory}"),
            {{"count", std::to_string(count)}, {"directory", path_to_utf8(*directory)}});
    });
    _finish(outcome);
}

void ExportController::export_performance_parts(std::string_view format, bool voices) {
    if (!context_.document_loaded) {
        return feedback_.announce(context_.t("no_score_loaded"));
    }
    // The dialog first offers the folder of the open document, or the user data folder while the
    // document has no path yet.
    const std::filesystem::path initial =
        context_.document_path ? context_.document_path->parent_path() : user_data_directory();
    const std::optional<PartExportValues> values =
        window_.part_export(context_.editor->score(), std::string(format), voices, initial);
    // Comes before the result is looked at, so the console gets the focus back after a cancelled
    // dialog as well as after a confirmed one.
    feedback_.focus_console();
    if (!values) {
        return;
    }
    // Both fields are needed to build the output; with either one empty an error is shown and
    // nothing starts.
    if (values->base_name.empty() || values->directory.empty()) {
        return feedback_.show_error(_text("Zadejte název skladby a cílovou složku.",
                                          "Enter a score name and destination folder."));
    }
    const PerformancePartsOptions options{
        .staff_index = voices ? values->staff_index : std::nullopt,
        .staff_label = _text("osnova", "staff"),
        .voice_label = _text("hlas", "voice"),
        .soundfont_path = context_.settings.sound.soundfont,
        .soundfont_name = soundfont_name(context_.settings.sound.soundfont),
        .metronome = metronome_options(context_.settings.metronome)};
    // Put into the window's language now, with its placeholders left open, because the count is
    // known only when the work ends.
    const std::string announcement =
        _text("Exportováno samostatných partů: {count}. Složka: {directory}",
              "Exported separate parts: {count}. Folder: {directory}");
    // Everything is captured by value: the export outlives this call, and the user may edit the
    // score or change settings meanwhile.
    _start_long([score = context_.editor->score(), values = *values, options,
                 format = std::string(format), announcement](const ExportControl& control) {
        const std::size_t count =
            brevino::export_performance_parts(score, values.directory, values.base_name, format,
                                              options, control)
                .size();
        return fill_placeholders(announcement, {{"count", std::to_string(count)},
                                                {"directory", path_to_utf8(values.directory)}});
    });
}

// Makes the runner on first use and keeps it for later exports. Code that must not create one,
// such as `cancel`, looks at `background_` through `running` instead.
BackgroundExport& ExportController::_background() {
    if (!background_) {
        background_ = window_.make_background();
    }
    return *background_;
}

void ExportController::set_progress_interval(std::chrono::milliseconds interval) {
    // Creates the runner if there is none yet, so an interval set before the first export is kept
    // for it.
    _background().set_interval(interval);
}

// Starts the work if the runner accepts it. A refusal means another export is still going: the new
// work is dropped, not queued, and the running one is untouched. The start is tried first, so
// "Exporting" is spoken only for work that was accepted.
bool ExportController::_start_long(ExportWork work) {
    const bool started = _background().start(
        std::move(work), [this](std::optional<double> share) { _announce_progress(share); },
        [this](const ExportOutcome& outcome) { _finish(outcome); });
    if (!started) {
        feedback_.announce(_text("Export ještě běží. Klávesa Escape ho zruší.",
                                 "An export is still running. Press Escape to cancel it."));
        return false;
    }
    feedback_.announce(
        _text("Export běží. Klávesa Escape ho zruší.", "Exporting. Press Escape to cancel."));
    return true;
}

void ExportController::_announce_progress(std::optional<double> share) {
    // Queued behind what is being read, so that it never cuts off the
    // music the user is going through meanwhile.
    if (!share) {
        return feedback_.announce(_text("Export stále běží.", "Still exporting."), false);
    }
    // The share is a fraction of 1 and the percentage is cut, not rounded: 0.376 is spoken as 37,
    // and 100 is reached only at a full share.
    const std::string percent = std::to_string(static_cast<int>(*share * 100.0));
    feedback_.announce(_text("Export: " + percent + " %", "Export: " + percent + "%"), false);
}

void ExportController::cancel() {
    // `running` also covers the case of no runner made yet, so the pointer is valid below. This
    // only announces the request; the final "Export cancelled" comes from `_finish`.
    if (running()) {
        background_->cancel();
        feedback_.announce(_text("Export se ruší.", "Cancelling the export."));
    }
}

// The order gives the three endings: an error wins, then the writer's own announcement, and an
// outcome with neither is a cancelled export.
void ExportController::_finish(const ExportOutcome& outcome) {
    if (outcome.error) {
        return feedback_.show_error(*outcome.error);
    }
    feedback_.announce(outcome.announcement ? *outcome.announcement
                                            : _text("Export zrušen.", "Export cancelled."));
}

}  // namespace brevino
