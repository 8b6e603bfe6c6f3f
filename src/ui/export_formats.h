// The formats of File > Export, in one table: for each, its label in the
// Export submenu, the save dialog's filter, the file extension it gets,
// whether writing it takes long enough to run off the interface thread,
// whether it is made from the typesetting source, its place among the
// formats of Save as, and the writer that makes the file. The submenu, the
// save dialogs and the export runner all read this table; a new format is
// one row here.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "output/export_control.h"
#include "ui/document_files.h"
#include "ui/export_writer.h"

namespace brevino {

struct ExportFormat {
    std::string_view key;  // "musicxml", "mxl", "ly", "pdf", "brf", ...
    // The Export submenu's label in Czech, and in English when it differs.
    std::string_view menu_label;
    std::string_view english_menu_label;
    FileFilter filter;           // the same in both languages
    std::string_view extension;  // without the dot
    // Rendered or typeset: runs on a worker with spoken progress, and
    // Escape cancels it.
    bool long_running = false;
    // Made from the typesetting source (the print view's, edited or not).
    bool typeset = false;
    // Its filter's place in the Save as dialog, after the native file (0);
    // 0 when Save as does not offer it.
    int save_as = 0;
    // Writes the request's file and gives the announcement (see
    // `write_export`).
    std::string (*write)(const ExportRequest&, const ExportControl&) = nullptr;
};

// In the order of the Export submenu.
// clang-format off
inline constexpr std::array<ExportFormat, 10> EXPORT_FORMATS = {{
    {"musicxml", "MusicXML (*.musicxml)…", {}, {"MusicXML (*.musicxml)", "*.musicxml"},
     "musicxml", false, false, 4, write_musicxml_export},
    {"mxl", "Komprimovaný MusicXML (*.mxl)…", {}, {"Komprimovaný MusicXML (*.mxl)", "*.mxl"},
     "mxl", false, false, 5, write_musicxml_export},
    {"ly", "LilyPond (*.ly)…", {}, {"LilyPond (*.ly)", "*.ly"}, "ly", false, true, 1,
     write_lilypond_export},
    {"pdf", "PDF (*.pdf)…", {}, {"PDF (*.pdf)", "*.pdf"}, "pdf", true, true, 2,
     write_pdf_export},
    {"brf", "Braille (*.brf)…", {}, {"Braille Ready Format (*.brf)", "*.brf"}, "brf", false,
     false, 3, write_brf_export},
    {"braille_everest", "Braille Everest (*.txt)…", {}, {"Braille Everest (*.txt)", "*.txt"},
     "txt", false, false, 0, write_everest_export},
    {"braille_alva", "Braille Alva (*.txt)…", {}, {"Braille Alva (*.txt)", "*.txt"}, "txt",
     false, false, 0, write_alva_export},
    {"mp3", "MP3 (*.mp3)…", {}, {"MP3 audio (*.mp3)", "*.mp3"}, "mp3", true, false, 0,
     write_mp3_export},
    {"mid", "MIDI (*.mid)…", {}, {"MIDI (*.mid)", "*.mid"}, "mid", false, false, 0,
     write_midi_export},
    {"html", "HTML (*.html)…", {}, {"HTML (*.html)", "*.html"}, "html", false, false, 0,
     write_html_export},
}};
// clang-format on

// The format of `key`; nothing for an unknown key.
const ExportFormat* find_export_format(std::string_view key);

// The format Save as offers at filter `position` (1 and on; 0 is the
// native file); nothing for a position no format has.
const ExportFormat* save_as_export(int position);

// The format among those Save as offers whose extension is the last
// extension of `path`, case ignored: "x.musicxml" and "x.MXL" name theirs.
// Nothing for a name without extension, for the native ".brv.json" and for
// formats Save as does not offer (".mid", ".txt").
const ExportFormat* save_as_export_named(const std::filesystem::path& path);

}  // namespace brevino
