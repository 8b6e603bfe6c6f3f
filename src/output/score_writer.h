// Writing a score to a file whose format is chosen by the file's extension,
// as `brevino-cli convert`, user scripts and the window's exports do.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/braille/braille_options.h"
#include "core/model/score.h"
#include "core/settings/settings_records.h"
#include "output/metronome_options.h"

namespace brevino {

// Which characters braille text (".txt") is written in: Braille ASCII
// (Everest), the Czech set (Alva) or Unicode braille cells.
enum class BrailleCharacters { EVEREST, ALVA, UNICODE_BRAILLE };

// Choices that only some formats use; the defaults are the program's.
struct ScoreWriteOptions {
    BrailleCharacters braille_characters = BrailleCharacters::EVEREST;
    // Audio: the SoundFont setting ("" for the default) that ".mp3" renders
    // with, and the name ".mid" records ("" names the SoundFont of the
    // setting, "MuseScore_General.sf3" when that is empty).
    std::string soundfont_path{};
    std::string soundfont_name{};
    MetronomeOptions metronome{};
    // Paper, staff size and page numbers of ".ly" and ".pdf".
    PrintSettings print{};
    // The braille settings of ".brf" and of the braille in ".html".
    BrailleOptions braille{};
};

// Writes `score` to `path` in the format its extension names (case ignored):
// ".brv.json" native, ".musicxml"/".xml" MusicXML, ".mxl" compressed
// MusicXML, ".brf" Braille Ready Format (ASCII, CR LF), ".txt" braille text,
// ".ly" LilyPond source, ".pdf" typeset by LilyPond with the matching MIDI
// file beside it (same name, ".mid"), ".html" the accessible page
// (`export_html`, Czech), ".mid" MIDI and ".mp3" MP3 audio of the playback
// timeline.
//
// Throws ScoreFileError "Do formátu {extension} nelze partituru zapsat."
// (worded in every interface language) for any
// other extension, a file-system error when the file cannot be written,
// ValueError for print settings LilyPond cannot use, LilyPondError when
// typesetting fails and AudioExportError when MP3 rendering fails.
void write_score_file(const Score& score, const std::filesystem::path& path,
                      const ScoreWriteOptions& options = {});

// True when `write_score_file` writes the format the name of `path` calls
// for (case ignored).
bool has_score_writer(const std::filesystem::path& path);

// The files `write_score_file` writes beside `path`, besides `path` itself:
// the MIDI file of a ".pdf"; none for the other formats.
std::vector<std::filesystem::path> companion_files(const std::filesystem::path& path);

// The braille transcription as Braille Ready Format text: North American
// Braille ASCII on pages (a form feed between them), lines ended by CR LF; a
// character BRF cannot hold becomes "?".
std::string brf_text(const Score& score, const BrailleOptions& options = {});

// Line feeds as CR LF, the line ends braille editors and embossers expect.
std::string with_crlf(std::string_view text);

// Writes `text` to `path` unchanged, all or nothing (`write_file_bytes`);
// throws a file-system error on failure.
void write_text_file(const std::filesystem::path& path, std::string_view text);

}  // namespace brevino
