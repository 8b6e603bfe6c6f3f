/*
 * Holds the fixed table of export formats and looks up its rows by key; the key also selects the
 * writer in `write_export`, so a new row needs a matching branch there.
 */
#include "ui/export_formats.h"

#include <algorithm>

namespace brevino {

// A row without the last value has `long_running` false; just PDF and MP3 set it. Everest and Alva
// share the pattern "*.txt" and the extension "txt", so a format can't be recovered from the file
// name, and the key has to travel with the request. The declared size must change together with
// the rows: a missing row would compile and leave an entry with an empty key.
const std::array<ExportFormat, 10> EXPORT_FORMATS = {{
    {"musicxml", {"MusicXML (*.musicxml)", "*.musicxml"}, "musicxml"},
    {"mxl", {"Komprimovaný MusicXML (*.mxl)", "*.mxl"}, "mxl"},
    {"ly", {"LilyPond (*.ly)", "*.ly"}, "ly"},
    {"pdf", {"PDF (*.pdf)", "*.pdf"}, "pdf", true},
    {"brf", {"Braille Ready Format (*.brf)", "*.brf"}, "brf"},
    {"braille_everest", {"Braille Everest (*.txt)", "*.txt"}, "txt"},
    {"braille_alva", {"Braille Alva (*.txt)", "*.txt"}, "txt"},
    {"mp3", {"MP3 audio (*.mp3)", "*.mp3"}, "mp3", true},
    {"mid", {"MIDI (*.mid)", "*.mid"}, "mid"},
    {"html", {"HTML (*.html)", "*.html"}, "html"},
}};

// Compares keys exactly, case included: "mid" finds the MIDI row, "MID" gives null. The pointer
// leads into the static table, so the caller must test it for null but never free it.
const ExportFormat* find_export_format(std::string_view key) {
    const auto found =
        std::find_if(EXPORT_FORMATS.begin(), EXPORT_FORMATS.end(),
                     [key](const ExportFormat& format) { return format.key == key; });
    return found == EXPORT_FORMATS.end() ? nullptr : &*found;
}

}  // namespace brevino
