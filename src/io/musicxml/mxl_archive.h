// Compressed MusicXML (".mxl"): a ZIP archive whose container file names the
// score entry. Reading finds and extracts that entry; writing builds the
// three-entry archive other programs expect.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brevino {

// The most an archive entry may unpack to, and the largest compression ratio
// accepted for an entry of more than MXL_DENSE_ENTRY_SIZE bytes: the largest
// real scores stay far below, a "zip bomb" does not.
constexpr std::size_t MXL_ENTRY_LIMIT = std::size_t{256} << 20;
constexpr std::size_t MXL_DENSE_ENTRY_SIZE = std::size_t{16} << 20;
constexpr std::size_t MXL_RATIO_LIMIT = 100;

// The bytes of the score document inside the archive `data`. The entry is
// the "full-path" of the first "rootfile" in META-INF/container.xml; without
// a usable container, the first entry ending in ".musicxml" or ".xml"
// outside META-INF/. Throws MusicXMLError "Soubor MXL nelze otevřít:
// {error}" when `data` is no readable archive or lacks the named entry, and
// "Komprimovaný MusicXML neobsahuje partituru." when no entry qualifies.
// An entry that unpacks (or claims to) past the limits above is refused with
// "Soubor MXL nelze otevřít: položka {name} je po rozbalení příliš velká
// (archiv může být zákeřný)" before it fills the memory.
std::string mxl_score_entry(std::string_view data);

// An archive holding "mimetype" (stored), "META-INF/container.xml" and
// "score.musicxml" (both deflated), in that order. Throws std::runtime_error
// only if the ZIP library fails in memory.
std::string mxl_archive(std::string_view document);

}  // namespace brevino
