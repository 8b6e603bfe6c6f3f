// The `brevino` table: facts about the program and the document's review,
// braille, performance order and playback timeline, and file access.
#include <set>

#include "core/braille/score_braille.h"
#include "core/errors.h"
#include "core/files/utf8_path.h"
#include "core/review/review.h"
#include "io/native/native_format.h"
#include "io/score_files/score_files.h"
#include "output/score_writer.h"
#include "playback/measure_order.h"
#include "playback/score_events.h"
#include "scripting/fraction_text.h"
#include "scripting/lua_call.h"
#include "scripting/lua_json.h"
#include "scripting/script_globals.h"

namespace brevino {
namespace {

using Json = nlohmann::ordered_json;

// The version of the script interface described in the README; scripts may
// check it. Additions keep the major number, changes raise it.
constexpr const char* API_VERSION = "2.0";

// An empty optional becomes JSON null, so the key stays in the object. The test is on presence,
// not on the number: index 0 comes out as 0.
Json optional_json(const std::optional<int>& value) {
    return value ? Json(*value) : Json(nullptr);
}

// Keeps the order of the issues it is given; no issues give an empty array, not null.
Json review_json(const std::vector<ReviewIssue>& issues) {
    Json items = Json::array();
    for (const ReviewIssue& issue : issues) {
        items.push_back(Json{{"severity", issue.severity},
                             {"code", issue.code},
                             {"message", issue.message},
                             {"staff_index", optional_json(issue.staff_index)},
                             {"voice_index", optional_json(issue.voice_index)},
                             {"measure_index", optional_json(issue.measure_index)}});
    }
    return items;
}

// One object per playback event, in the order `score_events` returns them. The keys are the field
// names scripts read, so renaming one here changes the script interface.
Json playback_json(const std::vector<PlaybackEvent>& events) {
    Json items = Json::array();
    for (const PlaybackEvent& event : events) {
        items.push_back(Json{{"start", event.start},
                             {"duration", event.duration},
                             {"notes", event.notes},
                             {"program", event.program},
                             {"channel", event.channel},
                             {"velocity", event.velocity},
                             {"volume", event.volume},
                             {"pan", event.pan},
                             {"staff_index", event.staff_index},
                             {"voice_index", event.voice_index},
                             {"measure_index", event.measure_index},
                             {"event_index", event.event_index},
                             {"sustain_pedal", event.sustain_pedal}});
    }
    return items;
}

// Collects the indices of a filter option. Order and duplicates are dropped: [2, 0, 2] gives {0,
// 2}. Whether an index exists in the score is not checked here.
std::set<int> index_set(const Json& value, const std::string& key) {
    std::set<int> indices;
    if (!value.is_array()) {
        throw TypeError("Playback option \"" + key + "\" must be an array of integers");
    }
    // An item stored as a JSON float, even 1.0, is refused, and one bad item rejects the whole
    // option.
    for (const Json& item : value) {
        if (!item.is_number_integer()) {
            throw TypeError("Playback option \"" + key + "\" must be an array of integers");
        }
        indices.insert(item.get<int>());
    }
    return indices;
}

// The caller passes the type test as `valid`, because `get<T>` alone is too lenient: `get<int>`
// would turn true into 1 and 2.5 into 2 without an error.
template <class T>
T checked(const Json& value, const std::string& key, bool valid) {
    if (!valid) {
        throw TypeError("Playback option \"" + key + "\" has the wrong type");
    }
    return value.get<T>();
}

// Starts from the default options and overwrites those the table names. An exception leaves no
// half-filled result behind, since `options` is local.
ScoreEventsOptions playback_options(const Json& table) {
    ScoreEventsOptions options;
    // An empty array carries no keys, so it counts as an empty options table; without this case it
    // would fail the object test below.
    if (table.is_null() || (table.is_array() && table.empty())) {
        return options;
    }
    if (!table.is_object()) {
        throw TypeError("bad argument #1 to 'playback_events' (options table expected)");
    }
    for (const auto& [key, value] : table.items()) {
        if (key == "staff_indices") {
            options.staff_indices = index_set(value, key);
        } else if (key == "voice_indices") {
            options.voice_indices = index_set(value, key);
        } else if (key == "measure_index") {
            options.measure_index = checked<int>(value, key, value.is_number_integer());
        } else if (key == "start_measure_index") {
            options.start_measure_index = checked<int>(value, key, value.is_number_integer());
        } else if (key == "start_position") {
            // A whole number n becomes the fraction n; text goes through the fraction parser, so
            // "6/8" arrives as 3/4. A float such as 0.375 is neither and gets the wrong type
            // error. Text like "3/0" passes the type test and is then refused by the parser.
            options.start_position =
                value.is_number_integer()
                    ? Fraction(value.get<std::int64_t>())
                    : parse_fraction_text(checked<std::string>(value, key, value.is_string()));
        } else if (key == "metronome") {
            options.metronome = checked<bool>(value, key, value.is_boolean());
        } else if (key == "accent_first_beat") {
            options.accent_first_beat = checked<bool>(value, key, value.is_boolean());
        } else if (key == "count_in_measures") {
            options.count_in_measures = checked<int>(value, key, value.is_number_integer());
        } else {
            // Unknown keys raise an error rather than being skipped, so a misspelt option cannot
            // silently leave its default in force.
            throw ValueError("Unknown playback option: " + key);
        }
    }
    return options;
}

// Each function returns how many results it leaves for Lua. `load` hands the file's score back as
// data and does not touch the editor's score, while `save` writes the score the editor holds.
constexpr LuaFunction FUNCTIONS[] = {
    {"review",
     [](LuaCall& c) {
         const std::string language = c.optional_text(1).value_or(c.context().settings.language);
         return c.push(review_json(review_score(c.editor().score(), language)));
     }},
    {"braille",
     [](LuaCall& c) {
         return c.push(score_to_braille(c.editor().score(), c.context().settings.braille));
     }},
    {"measure_order",
     [](LuaCall& c) { return c.push(playback_measure_order(c.editor().score())); }},
    {"playback_events",
     [](LuaCall& c) {
         // Options are parsed before any event is computed, so a bad one fails early.
         const ScoreEventsOptions options = playback_options(c.json(1));
         return c.push(playback_json(score_events(c.editor().score(), options)));
     }},
    {"load",
     [](LuaCall& c) { return c.push(score_to_dict(load_score_file(path_from_utf8(c.text(1))))); }},
    {"save",
     [](LuaCall& c) {
         write_score_file(c.editor().score(), path_from_utf8(c.text(1)),
                          {.braille = c.context().settings.braille});
         return 0;
     }},
};

}  // namespace

// Needs the script context to be in place already, as the language is read from it. The new table
// stays on top of the stack until `lua_setglobal` pops it.
void install_brevino_module(lua_State* L) {
    lua_newtable(L);
    add_functions(L, FUNCTIONS, CallStyle::FUNCTION, "brevino");
    lua_pushstring(L, BREVINO_VERSION);
    lua_setfield(L, -2, "version");
    lua_pushstring(L, API_VERSION);
    lua_setfield(L, -2, "api_version");
    const std::string& language = script_context(L).settings.language;
    // Lua keeps its own copy, so `brevino.language` holds the value from installation, whereas
    // `review` reads the setting at call time.
    lua_pushlstring(L, language.data(), language.size());
    lua_setfield(L, -2, "language");
    lua_setglobal(L, "brevino");
}

}  // namespace brevino
