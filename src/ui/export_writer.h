// Writing one export of a score, in any of the formats of File > Export, and
// the sentence that announces it. Everything the writing needs is copied in,
// so that it can run on a worker while the user goes on editing.
#pragma once

#include <filesystem>
#include <string>

#include "core/braille/braille_options.h"
#include "core/model/score.h"
#include "output/export_control.h"
#include "output/metronome_options.h"

namespace brevino {

struct ExportRequest {
    Score score;
    std::filesystem::path path;
    std::string format;  // a key of EXPORT_FORMATS (export_formats.h)
    std::string language;
    // The typesetting source of "ly" and "pdf".
    std::string lilypond_source{};
    BrailleOptions braille{};
    // Braille text exports write the braille the score was read from when
    // it is unchanged since.
    bool prefer_source = false;
    std::string soundfont_path{};  // the setting; "" for the default SoundFont
    std::string soundfont_name{};  // recorded in MIDI files
    MetronomeOptions metronome{};
};

// Writes the file (and, for a PDF, the MIDI file of the same music beside
// it, with the extension ".mid") and returns the announcement in the
// request's language. Every file appears complete or not at all: a failed
// or cancelled export leaves an earlier file of that name as it was.
// Throws what the writers throw (a file-system error, ValueError and its
// kinds LilyPondError and AudioExportError, std::invalid_argument for an
// unknown format) and ExportCancelled.
std::string write_export(const ExportRequest& request, const ExportControl& control = {});

// The writers of the single formats, as `write_export` runs them for the
// request's format; each writes the request's file and gives the
// announcement. The PDF writer puts the MIDI file beside it.
std::string write_musicxml_export(const ExportRequest& request, const ExportControl& control);
std::string write_lilypond_export(const ExportRequest& request, const ExportControl& control);
std::string write_pdf_export(const ExportRequest& request, const ExportControl& control);
std::string write_brf_export(const ExportRequest& request, const ExportControl& control);
std::string write_everest_export(const ExportRequest& request, const ExportControl& control);
std::string write_alva_export(const ExportRequest& request, const ExportControl& control);
std::string write_mp3_export(const ExportRequest& request, const ExportControl& control);
std::string write_midi_export(const ExportRequest& request, const ExportControl& control);
std::string write_html_export(const ExportRequest& request, const ExportControl& control);

// Line feeds as the platform's line ends (CR LF on Windows).
std::string with_platform_line_ends(std::string_view text);

}  // namespace brevino
