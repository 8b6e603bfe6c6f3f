// Reading MusicXML (partwise, any version; plain or compressed) into a new
// score. The reader keeps what the editor can represent and skips the rest.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "core/model/score.h"
#include "io/import_message.h"
#include "io/musicxml/musicxml_error.h"

namespace brevino {

// Reads the file: a ZIP archive when its extension, in lower case, is ".mxl",
// otherwise the document itself. Throws MusicXMLError with the reader's Czech
// texts ("Soubor MXL nelze otevřít: ...", "Neplatný MusicXML: ...",
// "Nota nemá výšku."...), ValueError with the model's own texts (an invalid
// step or octave) and std::filesystem::filesystem_error when a plain file
// cannot be read (an unreadable ".mxl" is a MusicXMLError).
Score load_musicxml(const std::filesystem::path& path);

// The same for a document already in memory (the uncompressed XML bytes).
Score musicxml_from_bytes(std::string_view document);

// A score read together with what the reader had to approximate (a length
// no note value fits), each reported once with its staff and measure.
struct MusicXMLImport {
    Score score;
    std::vector<ImportMessage> warnings{};
};

// As load_musicxml and musicxml_from_bytes, keeping the warnings.
MusicXMLImport import_musicxml(const std::filesystem::path& path);
MusicXMLImport import_musicxml_bytes(std::string_view document);

}  // namespace brevino
