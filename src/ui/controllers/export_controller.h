// Exports: File > Export in each format of EXPORT_FORMATS (Save as writes its
// formats through `write` too), the MusicXML parts of the staves, and the
// MIDI or MP3 parts of the staves or of the voices of one staff. Owns the
// runner of long exports: rendering and typesetting (MP3, PDF, the
// performance parts) run on a worker over a copy of the score, so the window
// goes on answering keys; their progress is spoken every few seconds and
// Escape cancels them, leaving no file behind. Every failure is an error box.
//
// A new export format is one row of EXPORT_FORMATS (export_formats.h); a new
// export command is one more entry in `register_commands`.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ui/background_export.h"
#include "ui/commands/command_registry.h"
#include "ui/dialogs/part_export_dialog.h"
#include "ui/document_prompts.h"
#include "ui/export_writer.h"
#include "ui/feedback.h"
#include "ui/window_context.h"

namespace brevino {

// What the exports need of the window besides its feedback.
struct ExportWindow {
    // The save dialog (title, wildcard); nothing when cancelled.
    std::function<std::optional<SaveChoice>(const std::string&, const std::string&)> save_path;
    // A folder (title); nothing when cancelled.
    std::function<std::optional<std::filesystem::path>(const std::string&)> choose_directory;
    // A Yes/No question about the user's files; true for Yes.
    std::function<bool(const std::string&)> ask_yes_no;
    // The part export dialog over the score (format, the voices of one
    // staff, the folder first offered); nothing when cancelled.
    std::function<std::optional<PartExportValues>(const Score&, const std::string&, bool,
                                                  const std::filesystem::path&)>
        part_export;
    // The typesetting source the print view would typeset now.
    std::function<std::string()> lilypond_source;
    // The runner of long exports, made at the first one.
    std::function<std::unique_ptr<BackgroundExport>()> make_background;
};

class ExportController {
  public:
    ExportController(WindowContext& context, Feedback& feedback, ExportWindow window);

    // File > Export's formats, the MusicXML parts and the performance parts.
    void register_commands(CommandRegistry& registry);

    // Asks where to write `format` (a key of EXPORT_FORMATS) and writes it.
    void export_file(std::string_view format);
    // Writes `format` to `path` and announces it; a PDF gets its MIDI file
    // (".mid") beside it. The document's paths and modified state never
    // change. Long formats start on the worker. True when written or
    // started.
    bool write(const std::filesystem::path& path, std::string_view format);
    void export_parts();
    void export_performance_parts(std::string_view format, bool voices);

    // Whether `path`, which Save as or Export completed from the `typed`
    // name, may be written: asks before replacing a file the dialog did not
    // ask about.
    bool may_write(const std::filesystem::path& path, const std::filesystem::path& typed);

    bool running() const { return background_ && background_->running(); }
    // Cancels a running export and says so.
    void cancel();
    void set_progress_interval(std::chrono::milliseconds interval);
    // What the writer of `format` is given for `path`.
    ExportRequest request(const std::filesystem::path& path, std::string_view format) const;

  private:
    bool _start_long(ExportWork work);
    void _announce_progress(std::optional<double> share);
    void _finish(const ExportOutcome& outcome);
    BackgroundExport& _background();
    std::string _text(std::string_view czech, std::string_view english) const {
        return context_.text(czech, english);
    }

    WindowContext& context_;
    Feedback& feedback_;
    ExportWindow window_;
    // Its destruction cancels and joins a running export (which works on
    // its own copy of the score).
    std::unique_ptr<BackgroundExport> background_;
};

}  // namespace brevino
