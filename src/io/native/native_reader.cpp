// Reading the native document back into a score. Every value is checked for
// its JSON type as it is read, and any failure ends the whole load.
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <system_error>

#include "core/catalogues/instruments.h"
#include "core/errors.h"
#include "io/native/native_format.h"

namespace brevino {
namespace {

using Json = nlohmann::ordered_json;

// One JSON object being read, with its place in the document for messages
// such as `Missing key "numerator" in staves[0].voices[0].measures[3]`.
class Fields {
  public:
    Fields(const Json& object, std::string place) : object_(object), place_(std::move(place)) {
        if (!object_.is_object()) {
            throw TypeError("Expected an object at " + place_);
        }
    }

    const std::string& place() const { return place_; }

    // The member, or null when it is absent (null counts as absent).
    const Json* find(const char* key) const {
        const auto found = object_.find(key);
        if (found == object_.end() || found->is_null()) {
            return nullptr;
        }
        return &*found;
    }

    const Json& required(const char* key) const {
        const Json* value = find(key);
        if (value == nullptr) {
            throw ValueError("Missing key \"" + std::string(key) + "\" in " + place_);
        }
        return *value;
    }

    int integer(const char* key, std::optional<int> fallback = std::nullopt) const {
        const Json* value = fallback ? find(key) : &required(key);
        return value == nullptr ? *fallback : to_int(*value, key);
    }

    std::string text(const char* key, std::optional<std::string> fallback = std::nullopt) const {
        const Json* value = fallback ? find(key) : &required(key);
        if (value == nullptr) {
            return *fallback;
        }
        if (!value->is_string()) {
            throw wrong_type(key, "a string");
        }
        return value->get<std::string>();
    }

    bool flag(const char* key) const {
        const Json* value = find(key);
        if (value == nullptr) {
            return false;
        }
        if (!value->is_boolean()) {
            throw wrong_type(key, "a boolean");
        }
        return value->get<bool>();
    }

    // A string or nothing; any other JSON value reads as nothing.
    std::optional<std::string> lenient_text(const char* key) const {
        const Json* value = find(key);
        if (value == nullptr || !value->is_string()) {
            return std::nullopt;
        }
        return value->get<std::string>();
    }

    std::optional<int> optional_integer(const char* key) const {
        const Json* value = find(key);
        return value == nullptr ? std::nullopt : std::optional<int>(to_int(*value, key));
    }

    // The array's items; empty when the key is absent.
    const Json& array(const char* key) const {
        static const Json empty = Json::array();
        const Json* value = find(key);
        if (value == nullptr) {
            return empty;
        }
        if (!value->is_array()) {
            throw wrong_type(key, "an array");
        }
        return *value;
    }

    std::vector<int> integers(const char* key) const {
        std::vector<int> out;
        for (const Json& item : array(key)) {
            out.push_back(to_int(item, key));
        }
        return out;
    }

    std::vector<std::string> texts(const char* key) const {
        std::vector<std::string> out;
        for (const Json& item : array(key)) {
            if (!item.is_string()) {
                throw wrong_type(key, "an array of strings");
            }
            out.push_back(item.get<std::string>());
        }
        return out;
    }

    int to_int(const Json& value, const char* key) const {
        if (!value.is_number_integer()) {
            throw wrong_type(key, "an integer");
        }
        if (value.is_number_unsigned()) {
            if (value.get<std::uint64_t>() >
                static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                throw out_of_range(key);
            }
            return static_cast<int>(value.get<std::uint64_t>());
        }
        const auto number = value.get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            throw out_of_range(key);
        }
        return static_cast<int>(number);
    }

  private:
    TypeError wrong_type(const char* key, const char* expected) const {
        return TypeError("Expected " + std::string(expected) + " for \"" + key + "\" in " + place_);
    }
    ValueError out_of_range(const char* key) const {
        return ValueError("Number out of range for \"" + std::string(key) + "\" in " + place_);
    }

    const Json& object_;
    std::string place_;
};

std::string item_place(const std::string& parent, const char* key, std::size_t index) {
    std::string place = parent.empty() ? std::string(key) : parent + "." + key;
    return place + "[" + std::to_string(index) + "]";
}

Pitch pitch_from_dict(const Json& data, const std::string& place) {
    const Fields fields(data, place);
    for (const auto& [key, value] : data.items()) {
        if (key != "step" && key != "octave" && key != "accidental") {
            throw ValueError("Unknown key \"" + key + "\" in " + place);
        }
    }
    return Pitch(std::string_view(fields.text("step")), fields.integer("octave", 4),
                 fields.integer("accidental", 0));
}

Event event_from_dict(const Json& data, const std::string& place) {
    const Fields fields(data, place);
    const std::string type = fields.text("type");
    const std::string name = fields.text("duration");
    const std::optional<Duration> duration = duration_from_name(name);
    if (!duration) {
        throw ValueError("Unknown duration \"" + name + "\" in " + place);
    }
    const bool dotted = fields.flag("dotted");
    std::string id = fields.text("id");
    const int tuplet_actual = fields.integer("tuplet_actual", 1);
    const int tuplet_normal = fields.integer("tuplet_normal", 1);
    if (type == "rest") {
        return Rest(RestFields{.duration = *duration,
                               .dotted = dotted,
                               .id = std::move(id),
                               .tuplet_actual = tuplet_actual,
                               .tuplet_normal = tuplet_normal});
    }
    std::vector<Pitch> pitches;
    const Json& items = fields.array("pitches");
    for (std::size_t index = 0; index < items.size(); ++index) {
        pitches.push_back(pitch_from_dict(items[index], item_place(place, "pitches", index)));
    }
    return Note(NoteFields{.pitches = std::move(pitches),
                           .duration = *duration,
                           .dotted = dotted,
                           .id = std::move(id),
                           .articulations = fields.texts("articulations"),
                           .lyric = fields.lenient_text("lyric"),
                           .tie_start = fields.flag("tie_start"),
                           .tie_stop = fields.flag("tie_stop"),
                           .slur_start = fields.flag("slur_start"),
                           .slur_stop = fields.flag("slur_stop"),
                           .dynamics = fields.texts("dynamics"),
                           .chord_symbol = fields.lenient_text("chord_symbol"),
                           .text = fields.lenient_text("text"),
                           .tuplet_actual = tuplet_actual,
                           .tuplet_normal = tuplet_normal,
                           .fingering = fields.lenient_text("fingering")});
}

Measure measure_from_dict(const Json& data, const std::string& place) {
    const Fields fields(data, place);
    Measure measure;
    measure.number = fields.integer("number");
    measure.numerator = fields.integer("numerator");
    measure.denominator = fields.integer("denominator");
    measure.end_barline = fields.text("end_barline", "normal");
    if (fields.find("clef_change") != nullptr) {
        measure.clef_change = fields.text("clef_change");
    }
    measure.time_signature_explicit = fields.flag("time_signature_explicit");
    measure.key_signature_change = fields.optional_integer("key_signature_change");
    measure.capacity_override_numerator = fields.integer("capacity_override_numerator", 0);
    measure.capacity_override_denominator = fields.integer("capacity_override_denominator", 1);
    measure.volta_numbers = fields.integers("volta_numbers");
    measure.navigation_marker = fields.text("navigation_marker", "");
    measure.navigation_jump = fields.text("navigation_jump", "");
    const Json& events = fields.array("events");
    for (std::size_t index = 0; index < events.size(); ++index) {
        measure.events.push_back(
            event_from_dict(events[index], item_place(place, "events", index)));
    }
    return measure;
}

Voice voice_from_dict(const Json& data, const std::string& place) {
    const Fields fields(data, place);
    const int number = fields.integer("number");
    const std::string stem_direction = fields.text("stem_direction", "auto");
    CowVector<Measure> measures;
    const Json& items = fields.array("measures");
    for (std::size_t index = 0; index < items.size(); ++index) {
        measures.push_back(measure_from_dict(items[index], item_place(place, "measures", index)));
    }
    // The editor needs at least one measure in every voice.
    if (measures.empty()) {
        measures.push_back(Measure{});
    }
    return Voice(number, std::move(measures), stem_direction);
}

PercussionMap percussion_map_from(const Fields& fields) {
    PercussionMap map;
    const Json* data = fields.find("percussion_map");
    if (data == nullptr) {
        return map;
    }
    if (!data->is_object()) {
        throw TypeError("Expected an object for \"percussion_map\" in " + fields.place());
    }
    for (const auto& [key, value] : data->items()) {
        map.emplace_back(key, fields.to_int(value, "percussion_map"));
    }
    return map;
}

Staff staff_from_dict(const Json& data, const std::string& place) {
    const Fields fields(data, place);
    StaffFields staff;
    staff.number = fields.integer("number");
    staff.name = fields.text("name");
    staff.clef = fields.text("clef");
    staff.key_signature = fields.integer("key_signature");
    staff.midi_program = fields.integer("midi_program", infer_program(staff.name));
    staff.transposition = fields.integer("transposition", 0);
    staff.percussion = fields.flag("percussion");
    staff.percussion_map = percussion_map_from(fields);
    staff.notation_style = fields.text("notation_style", "standard");
    if (fields.find("tuning") != nullptr) {
        staff.tuning = fields.integers("tuning");
    }
    staff.volume = fields.integer("volume", 100);
    staff.pan = fields.integer("pan", 64);
    staff.muted = fields.flag("muted");
    staff.solo = fields.flag("solo");
    staff.voices.clear();
    const Json& voices = fields.array("voices");
    for (std::size_t index = 0; index < voices.size(); ++index) {
        staff.voices.push_back(voice_from_dict(voices[index], item_place(place, "voices", index)));
    }
    // The editor needs at least one voice in every staff.
    if (staff.voices.empty()) {
        staff.voices.push_back(Voice());
    }
    return Staff(std::move(staff));
}

Score read_score(const Json& data) {
    const Fields fields(data, "the file");
    const Json* format = fields.find("format");
    const Json* version = fields.find("version");
    if (format == nullptr || *format != "brevino" || version == nullptr || *version != 1) {
        throw ValueError("Unsupported Brevino file");
    }
    Score score;
    score.title = fields.text("title", "");
    score.subtitle = fields.text("subtitle", "");
    score.authors = fields.text("authors", "");
    score.tempo_bpm = fields.integer("tempo_bpm", 120);
    score.concert_pitch = fields.flag("concert_pitch");
    score.braille_source_everest = fields.text("braille_source_everest", "");
    score.braille_source_format = fields.text("braille_source_format", "");
    const Json& parts = fields.array("parts");
    for (std::size_t index = 0; index < parts.size(); ++index) {
        const Fields part(parts[index], item_place("", "parts", index));
        score.parts.emplace_back(part.text("name", ""), part.integers("staff_numbers"));
    }
    score.staves.clear();
    const Json& staves = fields.array("staves");
    for (std::size_t index = 0; index < staves.size(); ++index) {
        score.staves.push_back(staff_from_dict(staves[index], item_place("", "staves", index)));
    }
    if (score.staves.empty()) {
        throw ValueError("A score must contain at least one staff");
    }
    return score;
}

}  // namespace

Score score_from_dict(const nlohmann::ordered_json& data) {
    if (!data.is_object()) {
        throw TypeError("Invalid Brevino file");
    }
    try {
        return read_score(data);
    } catch (const std::invalid_argument& error) {
        // The model's own validation texts, as value errors of the file.
        throw ValueError(error.what());
    }
}

Score load_score(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::filesystem::filesystem_error("cannot open for reading", path,
                                                std::error_code(errno, std::generic_category()));
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        throw std::filesystem::filesystem_error("cannot read", path,
                                                std::error_code(errno, std::generic_category()));
    }
    return score_from_json_text(text);
}

Score score_from_json_text(std::string_view text) {
    // The parser would skip a byte-order mark; the format has none.
    if (text.starts_with("\xEF\xBB\xBF")) {
        throw ValueError("Unexpected UTF-8 byte-order mark at the start of the file");
    }
    Json data;
    try {
        data = Json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        throw ValueError(error.what());
    }
    return score_from_dict(data);
}

}  // namespace brevino
