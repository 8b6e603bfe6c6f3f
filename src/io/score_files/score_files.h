// Opening any score file the editor accepts: the native file, MusicXML (plain
// and compressed), braille-music text (".txt"), and other notation formats and MIDI through an
// installed MuseScore that converts them to MusicXML. The reader is chosen by the file name alone.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/model/score.h"
#include "io/import_message.h"
#include "io/worded_error.h"

namespace brevino {

// The error kind of file loading and conversion; its texts are Czech, its
// messages (when given) worded in every interface language.
class ScoreFileError : public ValueError, public WordedError {
  public:
    using ValueError::ValueError;
    explicit ScoreFileError(ImportMessage message)
        : ValueError(message.text()), WordedError(std::move(message)) {}
    const char* kind() const noexcept override { return "ScoreFileError"; }
};

// The file name of `path` (and its last extension, dot included) with ASCII
// letters in lower case: readers and writers are chosen by these.
std::string lower_case_file_name(const std::filesystem::path& path);
std::string lower_case_extension(const std::filesystem::path& path);

// True when the name, in lower case, ends with ".brv.json" or its last
// extension is ".json": such a file can be saved back to.
bool is_native_score_file(const std::filesystem::path& path);

// True when the last extension, in lower case, is ".bak": the automatic
// backups ("song.brv.json.bak"), complete native files. They open with the
// native reader but are no save path: saving a recovered score asks for a
// name, so the backup is never mistaken for the document.
bool is_backup_file(const std::filesystem::path& path);

// True when `load_score_file` has a reader for the file's name: the native
// file and its backups, MusicXML, braille text and the formats the external
// converter opens. Says nothing of whether the file exists or reads.
bool has_score_reader(const std::filesystem::path& path);

// Reads the file with the reader its name calls for; ".bak" files are read
// as native files. Throws ScoreFileError "Nepodporovaný formát souboru:
// {suffix}" for an unknown name, the readers' own errors (ValueError,
// TypeError, MusicXMLError, BrailleTextError, filesystem_error) unchanged,
// ValueError for a score beyond the bounds of the native file (every format
// is held to them), and ScoreFileError for every failure of an external
// conversion and for any other failure inside a reader (lack of memory,
// lengths too complex to add up): nothing else leaves it.
Score load_score_file(const std::filesystem::path& path);

// A score as loaded, with what its reader had to approximate to read it
// (such as a MusicXML length that fits no note value), each said once with
// its staff and measure. Formats whose readers approximate nothing give no
// warnings.
struct LoadedScore {
    Score score;
    std::vector<ImportMessage> warnings{};
};

// As load_score_file, keeping the warnings for the user.
LoadedScore load_score_file_reporting(const std::filesystem::path& path);

}  // namespace brevino
