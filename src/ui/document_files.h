// File names of a window's documents: the file-dialog filters, the names that
// Save as settles on, and the names of automatic backups.
//
// Pure functions over paths and text, and replacing a file in one step.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brevino {

// One filter of a file dialog: the label shown and its patterns ("*.a;*.b").
struct FileFilter {
    std::string_view label;
    std::string_view patterns;
};

// The Open dialog's filters, in order (the same in both languages).
extern const std::array<FileFilter, 10> OPEN_FILTERS;

// The Save as dialog's filters; the index chooses the format.
extern const std::array<FileFilter, 6> SAVE_AS_FILTERS;

// The export format of Save as filter `index`: "" for the native file (0),
// then "ly", "pdf", "brf", "musicxml", "mxl". Nothing for any other index.
std::optional<std::string_view> save_as_format(int index);

// The filters as a wxWidgets wildcard ("label|patterns|label|patterns").
std::string file_dialog_wildcard(const FileFilter* first, std::size_t count);

// A menu label without its accelerator text (from the first tab on) and
// without the mnemonic marks: "Uložit &jako…\tCtrl+Shift+S" gives
// "Uložit jako…". A doubled "&&" stays as one "&".
std::string plain_menu_label(std::string_view label);

// `path` with its last extension replaced by "." + `format` when that
// extension, in lower case, differs; a name without extension gets it added.
// So "piece.txt" with "pdf" gives "piece.pdf" and "piece.PDF" stays.
std::filesystem::path with_export_extension(const std::filesystem::path& path,
                                            std::string_view format);

// `path` unchanged when its name ends with ".brv.json" (case ignored), else
// with ".brv.json" completed ("song.json" and "song.brv" give
// "song.brv.json") or appended to the whole name ("my.song" gives
// "my.song.brv.json").
std::filesystem::path native_save_path(const std::filesystem::path& path);

// The stem of a backup name: `title` trimmed of white space, every run of
// characters other than ASCII letters and digits, "_", "-" and U+00C0 to
// U+017E replaced by one "-", and "-" stripped from both ends. An empty
// result gives "nova-partitura" for `language` "cs" and "new-score" otherwise.
// Bytes that are not valid UTF-8 count as characters to replace.
std::string backup_stem(std::string_view title, std::string_view language);

// The backup file of a document: `document_path` + ".bak" when the document
// has a native file, else "{stem}-{backup_id}.brv.json.bak" in
// `backups_directory`.
std::filesystem::path backup_file(const std::optional<std::filesystem::path>& document_path,
                                  std::string_view title, std::string_view backup_id,
                                  std::string_view language,
                                  const std::filesystem::path& backups_directory);

// A backup that holds work its document does not: the backup's file, the
// name the user knows the document by, and when the backup was written.
struct BackupOffer {
    std::filesystem::path path;
    std::string name;
    std::filesystem::file_time_type written;
};

// The backups to offer when the program starts, newest first: those in
// `backups_directory` (of scores never saved natively, named by
// `backup_file`; the name is the backup's stem without its identifier), and
// those beside `documents` ("{document}.bak", named by the document's file
// name) that are newer than their document or whose document is gone.
std::vector<BackupOffer> backups_to_offer(const std::filesystem::path& backups_directory,
                                          const std::vector<std::filesystem::path>& documents);

}  // namespace brevino
