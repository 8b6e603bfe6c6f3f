/*
 * Converts the settings to a JSON document and back, driven by one table per sub-record that pairs
 * a member name with a pointer to the field. Writing walks a table in order; reading looks up each
 * stored name in it and picks a reader by the field's type. Whatever the document leaves out keeps
 * its default, and a value of the wrong kind throws TypeError, which abandons the whole
 * conversion. Constructing the final records then applies their repairs and the shortcut
 * migrations.
 */
#include "core/settings/settings_json.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "core/errors.h"

namespace brevino {

namespace {

using nlohmann::ordered_json;

// One stored field of a record: its member name in the file and the member.
template <class Record>
struct Field {
    std::string_view name;
    // The alternative held here selects both the reader and the writer. A field of a new type
    // needs an alternative here, a stored_value overload and a branch in read_member.
    std::variant<bool Record::*, int Record::*, std::string Record::*,
                 AnnouncementDetail Record::*, AnnouncementOrder Record::*>
        member;
};

// Row order is the order in the file. The count must equal the number of rows: too small does not
// compile, while too large leaves a row with an empty name and a null member pointer, which
// record_to_json would then follow.
constexpr std::array<Field<AnnouncementSettings>, 18> ANNOUNCEMENT_FIELDS = {{
    {"verbose_note_names", &AnnouncementSettings::verbose_note_names},
    {"measure_and_position", &AnnouncementSettings::measure_and_position},
    {"object_number", &AnnouncementSettings::object_number},
    {"voice_number", &AnnouncementSettings::voice_number},
    {"staff_and_instrument", &AnnouncementSettings::staff_and_instrument},
    {"key_signature", &AnnouncementSettings::key_signature},
    {"system_number", &AnnouncementSettings::system_number},
    {"attached_graphics", &AnnouncementSettings::attached_graphics},
    {"articulations", &AnnouncementSettings::articulations},
    {"ties_and_slurs", &AnnouncementSettings::ties_and_slurs},
    {"barlines", &AnnouncementSettings::barlines},
    {"text_content", &AnnouncementSettings::text_content},
    {"detailed_graphics", &AnnouncementSettings::detailed_graphics},
    {"suppress_key_signature_accidentals",
     &AnnouncementSettings::suppress_key_signature_accidentals},
    {"entry_detail", &AnnouncementSettings::entry_detail},
    {"entry_order", &AnnouncementSettings::entry_order},
    {"navigation_detail", &AnnouncementSettings::navigation_detail},
    {"navigation_order", &AnnouncementSettings::navigation_order},
}};

constexpr std::array<Field<SoundSettings>, 4> SOUND_FIELDS = {{
    {"play_on_insert", &SoundSettings::play_on_insert},
    {"play_on_navigation", &SoundSettings::play_on_navigation},
    {"play_whole_chord", &SoundSettings::play_whole_chord},
    {"soundfont", &SoundSettings::soundfont},
}};

// These rows point into the plain fields struct, not MetronomeSettings, so that values are read
// unrepaired first and the repair runs once, when the full record is constructed from them.
constexpr std::array<Field<MetronomeSettingsFields>, 4> METRONOME_FIELDS = {{
    {"during_playback", &MetronomeSettingsFields::during_playback},
    {"accent_first_beat", &MetronomeSettingsFields::accent_first_beat},
    {"count_in", &MetronomeSettingsFields::count_in},
    {"count_in_measures", &MetronomeSettingsFields::count_in_measures},
}};

constexpr std::array<Field<BrailleSettingsFields>, 10> BRAILLE_FIELDS = {{
    {"code", &BrailleSettingsFields::code},
    {"cells_per_line", &BrailleSettingsFields::cells_per_line},
    {"show_octave_signs", &BrailleSettingsFields::show_octave_signs},
    {"show_measure_numbers", &BrailleSettingsFields::show_measure_numbers},
    {"voice_separator", &BrailleSettingsFields::voice_separator},
    {"unicode_display", &BrailleSettingsFields::unicode_display},
    {"lines_per_page", &BrailleSettingsFields::lines_per_page},
    {"chord_direction", &BrailleSettingsFields::chord_direction},
    {"keyboard_format", &BrailleSettingsFields::keyboard_format},
    {"show_clef_signs", &BrailleSettingsFields::show_clef_signs},
}};

constexpr std::array<Field<PrintSettings>, 4> PRINT_FIELDS = {{
    {"paper_size", &PrintSettings::paper_size},
    {"landscape", &PrintSettings::landscape},
    {"staff_size", &PrintSettings::staff_size},
    {"page_numbers", &PrintSettings::page_numbers},
}};

// Booleans, and numbers as "not zero", the way a hand-edited file may say it.
bool read_bool(const ordered_json& value, std::string_view name) {
    if (value.is_boolean()) {
        return value.get<bool>();
    }
    // So 0 is false, while 0.5 and -1 are true; the text "true" and null are rejected.
    if (value.is_number()) {
        return value.get<double>() != 0.0;
    }
    throw TypeError(std::string(name) + " must be a boolean");
}

// Any finite number, truncated toward zero; values beyond the range of int
// are held at its ends (the records clamp further where they need to).
int read_whole_number(const ordered_json& value, std::string_view name) {
    constexpr double LOWEST = std::numeric_limits<int>::min();
    constexpr double HIGHEST = std::numeric_limits<int>::max();
    // The parser stores integers without a minus sign as unsigned, so this branch takes the
    // negative ones: -5 is read here, and 12 goes through double below. Both ends of int are exact
    // in a double, so the casts of the limits lose nothing.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        const auto number = value.get<std::int64_t>();
        return static_cast<int>(std::clamp<std::int64_t>(number, static_cast<std::int64_t>(LOWEST),
                                                         static_cast<std::int64_t>(HIGHEST)));
    }
    if (value.is_number()) {
        const double number = value.get<double>();
        // NaN would pass through the clamp unchanged, and converting it to int is undefined; it
        // falls to the throw instead.
        if (std::isfinite(number)) {
            // Clamping has to come before the cast, since a double outside the range of int has no
            // defined conversion. 25.9 gives 25, -3.7 gives -3 and 5000000000 gives 2147483647.
            return static_cast<int>(std::trunc(std::clamp(number, LOWEST, HIGHEST)));
        }
    }
    throw TypeError(std::string(name) + " must be a number");
}

std::string read_text(const ordered_json& value, std::string_view name) {
    if (!value.is_string()) {
        throw TypeError(std::string(name) + " must be a string");
    }
    return value.get<std::string>();
}

// A level or an order this version does not know (one a later version
// wrote) leaves the field at its default; the rest of the file still counts.
template <class Value>
void read_token(Value& field, const ordered_json& value, std::string_view name) {
    // Only unknown text is tolerated; a number or null in place of the token still throws and
    // rejects the document.
    const std::string token = read_text(value, name);
    std::optional<Value> known;
    if constexpr (std::is_same_v<Value, AnnouncementDetail>) {
        known = detail_from_token(token);
    } else {
        known = order_from_token(token);
    }
    if (known) {
        field = *known;
    }
}

ordered_json stored_value(bool value) {
    return value;
}
ordered_json stored_value(int value) {
    return value;
}
ordered_json stored_value(const std::string& value) {
    return value;
}
// Levels and orders are stored as tokens, not enum numbers, so reordering the enumerators does not
// change the meaning of existing files.
ordered_json stored_value(AnnouncementDetail value) {
    return std::string(detail_token(value));
}
ordered_json stored_value(AnnouncementOrder value) {
    return std::string(order_token(value));
}

template <class Record, std::size_t N>
ordered_json record_to_json(const Record& record, const std::array<Field<Record>, N>& fields) {
    ordered_json object = ordered_json::object();
    for (const Field<Record>& field : fields) {
        // Assigning a new name to an ordered_json object appends it, which is what carries the
        // table's order into the file.
        std::visit(
            [&](auto member) { object[std::string(field.name)] = stored_value(record.*member); },
            field.member);
    }
    return object;
}

// GCC 12 at -O2 warns about the text branch for records that have no text
// fields, although no such field can be visited there; the warning is false.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
template <class Record>
void read_member(Record& record, const Field<Record>& field, const ordered_json& value) {
    // The branches are chosen at compile time for each alternative of the variant, and the last
    // one takes whatever is not listed before it, which is std::string at present.
    std::visit(
        [&](auto member) {
            using Value = std::remove_cvref_t<decltype(record.*member)>;
            if constexpr (std::is_same_v<Value, bool>) {
                record.*member = read_bool(value, field.name);
            } else if constexpr (std::is_same_v<Value, int>) {
                record.*member = read_whole_number(value, field.name);
            } else if constexpr (std::is_same_v<Value, AnnouncementDetail> ||
                                 std::is_same_v<Value, AnnouncementOrder>) {
                read_token(record.*member, value, field.name);
            } else {
                record.*member = read_text(value, field.name);
            }
        },
        field.member);
}
#pragma GCC diagnostic pop

// Missing members keep their defaults; an unknown member rejects the file,
// since it means the file was not written for this record.
template <class Record, std::size_t N>
Record record_from_json(const ordered_json& object, const std::array<Field<Record>, N>& fields,
                        std::string_view record_name) {
    if (!object.is_object()) {
        throw TypeError(std::string(record_name) + " must be an object");
    }
    // Starts from the record's own defaults, so an empty object is valid and gives a default
    // record.
    Record record;
    for (const auto& item : object.items()) {
        const Field<Record>* found = nullptr;
        for (const Field<Record>& field : fields) {
            if (field.name == item.key()) {
                found = &field;
                break;
            }
        }
        // The exception leaves settings_from_json too, so one unknown name in a sub-record costs
        // the other sections as well, and AppSettings::load returns plain defaults.
        if (found == nullptr) {
            throw TypeError(std::string(record_name) + " has an unknown member " + item.key());
        }
        read_member(record, *found, item.value());
    }
    return record;
}

// Shortcut values are text; anything else a hand-edited file holds is kept
// as its JSON text (it simply never matches a key press).
std::string shortcut_text(const ordered_json& value) {
    // For example, null becomes "null" and the number 5 becomes "5", the same as if it had been
    // quoted.
    return value.is_string() ? value.get<std::string>() : value.dump();
}

ShortcutMap read_shortcuts(const ordered_json& object) {
    if (!object.is_object()) {
        throw TypeError("shortcuts must be an object");
    }
    // The stored entries are laid over the defaults. An action the file lacks, such as one added
    // since it was written, gets its default shortcut; an action not in the tables is appended and
    // so survives the next save. The order is that of the defaults, not of the file.
    ShortcutMap shortcuts = default_shortcuts();
    for (const auto& item : object.items()) {
        set_shortcut(shortcuts, item.key(), shortcut_text(item.value()));
    }
    return shortcuts;
}

// Null means the name is absent. A member stored as JSON null is still found, and the readers then
// reject it. The pointer leads into the document and is valid only while that lives unchanged.
const ordered_json* member(const ordered_json& document, const char* name) {
    const auto found = document.find(name);
    return found == document.end() ? nullptr : &*found;
}

}  // namespace

ordered_json settings_to_json(const AppSettings& settings) {
    ordered_json shortcuts = ordered_json::object();
    for (const auto& [action, shortcut] : settings.shortcuts) {
        shortcuts[action] = shortcut;
    }
    // The order of these assignments is the order of the members in the file.
    ordered_json document = ordered_json::object();
    document["language"] = settings.language;
    document["note_naming"] = settings.note_naming;
    document["announcements"] = record_to_json(settings.announcements, ANNOUNCEMENT_FIELDS);
    document["sound"] = record_to_json(settings.sound, SOUND_FIELDS);
    // The record type is named because the argument is the derived MetronomeSettings while the
    // table is for its base, and deduction from both would conflict. The same holds for braille.
    document["metronome"] =
        record_to_json<MetronomeSettingsFields>(settings.metronome, METRONOME_FIELDS);
    document["braille"] = record_to_json<BrailleSettingsFields>(settings.braille, BRAILLE_FIELDS);
    document["printing"] = record_to_json(settings.printing, PRINT_FIELDS);
    document["shortcuts"] = std::move(shortcuts);
    document["diagnostic_mode"] = settings.diagnostic_mode;
    return document;
}

// Unknown members at the top level are ignored, unlike those inside a sub-record.
AppSettings settings_from_json(const ordered_json& document) {
    if (!document.is_object()) {
        throw TypeError("settings must be an object");
    }
    AppSettingsFields fields;
    // The language has to be read before the note naming, whose default depends on it: a document
    // with just "language": "en" gives "english", an empty object gives "czech".
    if (const auto* value = member(document, "language")) {
        fields.language = read_text(*value, "language");
    }
    if (const auto* value = member(document, "note_naming")) {
        fields.note_naming = read_text(*value, "note_naming");
    } else {
        // Not chosen yet: the letters an English speaker knows in English
        // (a B key that inserts no note misleads), Czech H otherwise.
        fields.note_naming = default_note_naming(fields.language);
    }
    if (const auto* value = member(document, "announcements")) {
        fields.announcements = record_from_json(*value, ANNOUNCEMENT_FIELDS, "announcements");
    }
    if (const auto* value = member(document, "sound")) {
        fields.sound = record_from_json(*value, SOUND_FIELDS, "sound");
    }
    // Going through the constructor is what brings a stored count_in_measures of 40 down to 16;
    // assigning the field directly would skip that.
    if (const auto* value = member(document, "metronome")) {
        fields.metronome =
            MetronomeSettings(record_from_json(*value, METRONOME_FIELDS, "metronome"));
    }
    if (const auto* value = member(document, "braille")) {
        fields.braille = BrailleSettings(record_from_json(*value, BRAILLE_FIELDS, "braille"));
    }
    if (const auto* value = member(document, "printing")) {
        fields.printing = record_from_json(*value, PRINT_FIELDS, "printing");
    }
    if (const auto* value = member(document, "shortcuts")) {
        fields.shortcuts = read_shortcuts(*value);
    }
    if (const auto* value = member(document, "diagnostic_mode")) {
        fields.diagnostic_mode = read_bool(*value, "diagnostic_mode");
    }
    // The constructor migrates the shortcuts, so this must come after the stored ones are in
    // place.
    return AppSettings(std::move(fields));
}

}  // namespace brevino
