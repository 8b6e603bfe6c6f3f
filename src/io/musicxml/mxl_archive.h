// Compressed MusicXML (".mxl"): a ZIP archive whose container file names the
// score entry. Reading finds and extracts that entry; writing builds the
// three-entry archive other programs expect.
#pragma once

#include <string>
#include <string_view>

namespace brevino {

// The bytes of the score document inside the archive `data`. The entry is
// the "full-path" of the first "rootfile" in META-INF/container.xml; without
// a usable container, the first entry ending in ".musicxml" or ".xml"
// outside META-INF/. Throws MusicXMLError "Soubor MXL nelze otevřít:
// {error}" when `data` is no readable archive or lacks the named entry, and
// "Komprimovaný MusicXML neobsahuje partituru." when no entry qualifies.
std::string mxl_score_entry(std::string_view data);

// An archive holding "mimetype" (stored), "META-INF/container.xml" and
// "score.musicxml" (both deflated), in that order. Throws std::runtime_error
// only if the ZIP library fails in memory.
std::string mxl_archive(std::string_view document);

}  // namespace brevino
