/*
 * Turns dialog choices, titles and paths into file names, and finds the backups worth offering.
 * The Save as filters are built from the export table at start-up, and `save_as_format` looks an
 * index up in that same table, so a filter and its format agree. `backup_file` and
 * `backups_to_offer` are two ends of one naming scheme: the second matches the suffix and strips
 * the identifier that the first adds. Extensions are compared on a lower-cased copy, while results
 * are built from the path as given.
 */
#include "ui/document_files.h"

#include "core/files/utf8_path.h"
#include "ui/export_formats.h"

#include <algorithm>
#include <cctype>

namespace brevino {

// The first entry joins the patterns of the eight filters between it and "*.*", so a new file type
// belongs both there and in a filter of its own.
const std::array<FileFilter, 10> OPEN_FILTERS = {{
    {"Podporované partitury",
     "*.brv.json;*.musicxml;*.xml;*.mxl;*.mid;*.midi;*.txt;*.brl;*.brf;*.bmc;*.mscz;*.mscx;*.cap;"
     "*.capx;*.sib;*.bak"},
    {"Brevino (*.brv.json;*.bak)", "*.brv.json;*.bak"},
    {"Hudební Braille (*.brl;*.brf;*.bmc;*.txt)", "*.brl;*.brf;*.bmc;*.txt"},
    {"Hudební Braille Everest a Alva (*.txt)", "*.txt"},
    {"MusicXML (*.musicxml;*.xml;*.mxl)", "*.musicxml;*.xml;*.mxl"},
    {"MIDI (*.mid;*.midi)", "*.mid;*.midi"},
    {"MuseScore (*.mscz;*.mscx)", "*.mscz;*.mscx"},
    {"Capella (*.cap;*.capx)", "*.cap;*.capx"},
    {"Sibelius (*.sib)", "*.sib"},
    {"Všechny soubory", "*.*"},
}};

namespace {

// The native file, then the export formats in their Save as places.
std::array<FileFilter, 6> save_as_filters() {
    std::array<FileFilter, 6> filters{{{"Brevino (*.brv.json)", "*.brv.json"}}};
    // The array index is the `save_as` place, not the row in the table: "brf" is the fifth row but
    // lands at 3. The lookup is dereferenced unchecked, so each place from 1 to 5 needs a row.
    for (std::size_t position = 1; position < filters.size(); ++position) {
        filters[position] = save_as_export(static_cast<int>(position))->filter;
    }
    return filters;
}

}  // namespace

// Filled by a call during start-up, so static initialisers in other source files must not read it.
const std::array<FileFilter, 6> SAVE_AS_FILTERS = save_as_filters();

namespace {

std::string lower(std::string text) {
    // The lambda takes unsigned char because `std::tolower` is undefined for negative values,
    // which UTF-8 bytes may be as plain char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The length of the UTF-8 sequence at `at` and its code point, or length 1
// and no code point for a byte that starts no valid sequence.
std::pair<std::size_t, char32_t> decode(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        return {1, lead};
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        // The lead byte gives its low bits and each following byte six more: C4 8D starts as 4,
        // then (4 << 6) | 0x0D makes U+010D, "č".
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        return {1, 0xFFFFFFFF};
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (at + length > text.size()) {
        return {1, 0xFFFFFFFF};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            return {1, 0xFFFFFFFF};
        }
        code = (code << 6) | (next & 0x3F);
    }
    return {length, code};
}

// The code 0xFFFFFFFF that `decode` gives for a bad byte lies outside both ranges, so such bytes
// are replaced. The test below 0x80 also keeps `std::isalnum` within the values it accepts.
bool kept_in_stem(char32_t code) {
    return (code < 0x80 && (std::isalnum(static_cast<int>(code)) || code == '_' || code == '-')) ||
           (code >= 0xC0 && code <= 0x17E);
}

}  // namespace

std::optional<std::string_view> save_as_format(int index) {
    if (index == 0) {
        return "";
    }
    // The bound ties the answer to the dialog's own list; a negative index passes it and gets null
    // from `save_as_export`. The key returned views a literal in the table, so it stays valid.
    const ExportFormat* format =
        index < static_cast<int>(SAVE_AS_FILTERS.size()) ? save_as_export(index) : nullptr;
    if (format == nullptr) {
        return std::nullopt;
    }
    return format->key;
}

std::string file_dialog_wildcard(const FileFilter* first, std::size_t count) {
    std::string wildcard;
    for (std::size_t i = 0; i < count; ++i) {
        // Separators go between pairs only, so no empty entry trails the list, and a count of 0
        // gives an empty string.
        if (i > 0) {
            wildcard += '|';
        }
        wildcard += first[i].label;
        wildcard += '|';
        wildcard += first[i].patterns;
    }
    return wildcard;
}

std::string plain_menu_label(std::string_view label) {
    // Without a tab `find` gives npos and the whole label stays.
    label = label.substr(0, label.find('\t'));
    std::string plain;
    for (std::size_t at = 0; at < label.size(); ++at) {
        if (label[at] == '&') {
            // Skipping the second mark keeps it from being read as a new mnemonic: "&Save &&
            // close" gives "Save & close". A single mark at the very end is dropped.
            if (at + 1 < label.size() && label[at + 1] == '&') {
                plain += '&';
                ++at;
            }
            continue;
        }
        plain += label[at];
    }
    return plain;
}

std::filesystem::path with_export_extension(const std::filesystem::path& path,
                                            std::string_view format) {
    const std::string wanted = "." + std::string(format);
    // Only the path's side is lowered, so `format` must come in lower case.
    if (lower(path_to_utf8(path.extension())) == wanted) {
        return path;
    }
    std::filesystem::path result = path;
    result.replace_extension(wanted);
    return result;
}

std::filesystem::path native_save_path(const std::filesystem::path& path) {
    const std::string name = lower(path_to_utf8(path.filename()));
    if (name.ends_with(".brv.json")) {
        return path;
    }
    std::filesystem::path result = path;
    // The Windows file dialogs append a piece of the two-dot extension of
    // the filter themselves; completing it never doubles the extension.
    if (name.ends_with(".brv")) {
        result += ".json";
        return result;
    }
    // Dropping ".json" first keeps "song.json" from becoming "song.json.brv.json".
    if (name.ends_with(".json")) {
        result.replace_extension();
    }
    result += ".brv.json";
    return result;
}

std::string backup_stem(std::string_view title, std::string_view language) {
    constexpr std::string_view SPACE = " \t\r\n\f\v";
    const auto first = title.find_first_not_of(SPACE);
    title = first == std::string_view::npos
                ? std::string_view()
                : title.substr(first, title.find_last_not_of(SPACE) - first + 1);
    std::string stem;
    // True while the last thing written stands for replaced characters, so "a (b" gives "a-b". A
    // hyphen of the title itself is kept and ends the run, so "a - b" gives "a---b".
    bool in_run = false;
    for (std::size_t at = 0; at < title.size();) {
        const auto [length, code] = decode(title, at);
        if (kept_in_stem(code)) {
            stem.append(title.substr(at, length));
            in_run = false;
        } else if (!in_run) {
            stem += '-';
            in_run = true;
        }
        // `decode` returns a length of at least 1, so the loop always advances.
        at += length;
    }
    const auto start = stem.find_first_not_of('-');
    if (start == std::string::npos) {
        return language == "cs" ? "nova-partitura" : "new-score";
    }
    return stem.substr(start, stem.find_last_not_of('-') - start + 1);
}

std::filesystem::path backup_file(const std::optional<std::filesystem::path>& document_path,
                                  std::string_view title, std::string_view backup_id,
                                  std::string_view language,
                                  const std::filesystem::path& backups_directory) {
    if (document_path) {
        std::filesystem::path path = *document_path;
        // Appended rather than replacing the extension: "song.brv.json" gives "song.brv.json.bak",
        // the name `backups_to_offer` looks for beside a document.
        path += ".bak";
        return path;
    }
    return backups_directory /
           (backup_stem(title, language) + "-" + std::string(backup_id) + ".brv.json.bak");
}

namespace {

constexpr std::string_view BACKUP_SUFFIX = ".brv.json.bak";
// The identifier `backup_file` puts between the stem and the suffix.
constexpr std::size_t BACKUP_ID_LENGTH = 10;

// The stem of a backup in the backups folder: its name without the suffix
// and without "-{identifier}".
std::string backup_name(std::string name) {
    // The caller has checked that the name is longer than the suffix; otherwise this subtraction
    // would wrap around.
    name.resize(name.size() - BACKUP_SUFFIX.size());
    // "song-0123456789" has 15 characters, so the dash is expected at 15 - 10 - 1 = 4 and "song"
    // remains. A name too short or without a dash there is kept whole.
    const std::size_t dash =
        name.size() > BACKUP_ID_LENGTH ? name.size() - BACKUP_ID_LENGTH - 1 : std::string::npos;
    if (dash != std::string::npos && name[dash] == '-') {
        name.resize(dash);
    }
    return name;
}

}  // namespace

std::vector<BackupOffer> backups_to_offer(const std::filesystem::path& backups_directory,
                                          const std::vector<std::filesystem::path>& documents) {
    std::vector<BackupOffer> offers;
    std::error_code error;
    // With the error code a missing folder yields an empty iteration instead of an exception, and
    // the documents are still looked at.
    for (const auto& entry : std::filesystem::directory_iterator(backups_directory, error)) {
        const std::string name = path_to_utf8(entry.path().filename());
        std::error_code ignored;
        if (entry.is_regular_file(ignored) && name.size() > BACKUP_SUFFIX.size() &&
            lower(name).ends_with(BACKUP_SUFFIX)) {
            offers.push_back({entry.path(), backup_name(name), entry.last_write_time(ignored)});
        }
    }
    for (const std::filesystem::path& document : documents) {
        std::filesystem::path backup = document;
        backup += ".bak";
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(backup, ignored)) {
            continue;
        }
        const auto written = std::filesystem::last_write_time(backup, ignored);
        std::error_code missing;
        const auto saved = std::filesystem::last_write_time(document, missing);
        // A document whose time can't be read counts as gone, so its backup is offered. Equal
        // times are not, since the backup must be strictly newer.
        if (missing || written > saved) {
            offers.push_back({backup, path_to_utf8(document.filename()), written});
        }
    }
    std::sort(offers.begin(), offers.end(),
              [](const BackupOffer& a, const BackupOffer& b) { return a.written > b.written; });
    return offers;
}

}  // namespace brevino
