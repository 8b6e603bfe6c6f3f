// The persisted user settings: interface language, note naming, the five
// sub-records, the shortcut table and diagnostic mode, with reading and
// writing settings.json.
//
// One instance per process is shared by every window. Loading never fails
// (any problem gives the defaults); saving replaces the file in one step, so
// a failed save leaves the previous file as it was.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/settings/settings_records.h"
#include "core/settings/shortcut_table.h"

namespace brevino {

// The note naming a user of `language` expects before choosing one:
// "english" (a to g) for "en", "czech" (with h) for every other language.
std::string default_note_naming(std::string_view language);

// The fields of the settings, in storage order, for designated initialisers.
struct AppSettingsFields {
    std::string language = "cs";        // "cs" or "en"; any other value means Czech
    std::string note_naming = "czech";  // "czech": c d e f g a h; anything else: a to g
    AnnouncementSettings announcements;
    SoundSettings sound;
    MetronomeSettings metronome = MetronomeSettings();
    BrailleSettings braille = BrailleSettings();
    PrintSettings printing;
    ShortcutMap shortcuts = default_shortcuts();
    bool diagnostic_mode = false;

    friend bool operator==(const AppSettingsFields&, const AppSettingsFields&) = default;
};

struct AppSettings : AppSettingsFields {
    // Applies the shortcut migrations (see migrate_shortcuts); the
    // sub-records have repaired themselves on their own construction.
    explicit AppSettings(AppSettingsFields fields = {});

    // The settings stored in `path`, or the defaults when the file is
    // missing, unreadable, not UTF-8, not JSON, not an object at the top,
    // holds a sub-record member the record does not know or a value that
    // cannot be converted. Never throws (short of running out of memory);
    // never creates the file.
    static AppSettings load(const std::filesystem::path& path);

    // Writes the settings as JSON (UTF-8, two-space indentation, members in
    // storage order, non-ASCII unescaped) through a PendingFile, creating
    // the directory first if needed. Throws std::filesystem::filesystem_error
    // when any step fails; the previous file is then untouched and the
    // temporary file removed where possible.
    void save(const std::filesystem::path& path) const;
};

}  // namespace brevino
