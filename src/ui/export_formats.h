// The formats of File > Export, in one table: for each, its label in the
// Export submenu, the save dialog's filter, the file extension it gets,
// whether writing it takes long enough to run off the interface thread, and
// the writer that makes the file. The submenu, the save dialog and the
// export runner all read this table; a new format is one row here.
#pragma once

#include <array>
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
    // Writes the request's file and gives the announcement (see
    // `write_export`).
    std::string (*write)(const ExportRequest&, const ExportControl&) = nullptr;
};

// In the order of the Export submenu.
// clang-format off
inline constexpr std::array<ExportFormat, 10> EXPORT_FORMATS = {{
    {"musicxml", "MusicXML (*.musicxml)…", {}, {"MusicXML (*.musicxml)", "*.musicxml"},
     "musicxml", false, write_musicxml_export},
    {"mxl", "Komprimovaný MusicXML (*.mxl)…", {}, {"Komprimovaný MusicXML (*.mxl)", "*.mxl"},
     "mxl", false, write_musicxml_export},
    {"ly", "LilyPond (*.ly)…", {}, {"LilyPond (*.ly)", "*.ly"}, "ly", false,
     write_lilypond_export},
    {"pdf", "PDF (*.pdf)…", {}, {"PDF (*.pdf)", "*.pdf"}, "pdf", true, write_pdf_export},
    {"brf", "Braille (*.brf)…", {}, {"Braille Ready Format (*.brf)", "*.brf"}, "brf", false,
     write_brf_export},
    {"braille_everest", "Braille Everest (*.txt)…", {}, {"Braille Everest (*.txt)", "*.txt"},
     "txt", false, write_everest_export},
    {"braille_alva", "Braille Alva (*.txt)…", {}, {"Braille Alva (*.txt)", "*.txt"}, "txt",
     false, write_alva_export},
    {"mp3", "MP3 (*.mp3)…", {}, {"MP3 audio (*.mp3)", "*.mp3"}, "mp3", true, write_mp3_export},
    {"mid", "MIDI (*.mid)…", {}, {"MIDI (*.mid)", "*.mid"}, "mid", false, write_midi_export},
    {"html", "HTML (*.html)…", {}, {"HTML (*.html)", "*.html"}, "html", false,
     write_html_export},
}};
// clang-format on

// The format of `key`; nothing for an unknown key.
const ExportFormat* find_export_format(std::string_view key);

}  // namespace brevino
