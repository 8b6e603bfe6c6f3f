// Reading the native document back into a score. Every value is checked for
// its JSON type as it is read, and any failure ends the whole load.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "core/catalogues/instruments.h"
#include "core/errors.h"
#include "io/file_bytes.h"
#include "io/native/json_values.h"
#include "io/native/native_bounds.h"
#include "io/native/native_format.h"
#include "io/worded_error.h"

namespace brevino {
namespace {

using json_values::NlohmannValue;
using json_values::SimdValue;

// The whole number a JSON number means, written as an integer or, as
// other tools do, as 120.0 or 1e2; nothing for any other value, for a
// fraction and for a number beyond 64 bits.
template <class Value>
std::optional<std::int64_t> whole_number(const Value& value) {
    // An integer is returned without passing through double, which could not hold every 64-bit
    // value exactly. The result is empty when the view reports that the integer does not fit in
    // signed 64 bits.
    if (value.is_integer()) {
        return value.integer();
    }
    if (!value.is_real()) {
        return std::nullopt;
    }
    // 1e2 gives 100, while 1.5 gives nothing because its truncation, 1, differs from it. LIMIT
    // lies just below 2^63 (about 9.223e18), so the cast below stays in range; converting a larger
    // double to a 64-bit integer would be undefined behaviour.
    const double real = value.real();
    constexpr double LIMIT = 9.2e18;
    if (!std::isfinite(real) || std::trunc(real) != real || std::fabs(real) > LIMIT) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(real);
}

// The place "staves[1].voices[0].measures[13]" as the steps a user reads
// ("staff 2, voice 1, measure 14"); "the file" is no place.
std::vector<PlaceStep> steps_of(std::string_view place) {
    static constexpr std::pair<std::string_view, std::string_view> KINDS[] = {
        {"parts", "part"},   {"staves", "staff"},  {"voices", "voice"},     {"measures", "measure"},
        {"events", "event"}, {"pitches", "pitch"}, {"more_lyrics", "lyric"}};
    std::vector<PlaceStep> steps;
    // Each round takes one "key[index]" off the front. For "staves[1].voices[0]" the brackets are
    // at 6 and 8, the step is staff 2, and 10 characters are dropped, the dot included. A key that
    // is not in KINDS is dropped without a step, and a rest without brackets ends the loop.
    while (!place.empty()) {
        const std::size_t open = place.find('[');
        const std::size_t close = place.find(']', open);
        if (open == std::string_view::npos || close == std::string_view::npos) {
            break;
        }
        const std::string_view key = place.substr(0, open);
        for (const auto& [name, kind] : KINDS) {
            if (key == name) {
                const std::string_view digits = place.substr(open + 1, close - open - 1);
                steps.push_back({std::string(kind), std::atoi(std::string(digits).c_str()) + 1});
            }
        }
        // The last segment has no dot after its bracket, so close + 2 is one more than what is
        // left. The min keeps remove_prefix within the view, as removing more than its size is
        // undefined.
        place.remove_prefix(std::min(close + 2, place.size()));
    }
    return steps;
}

ImportMessage placed(ImportMessage message, std::string_view place) {
    message.place = steps_of(place);
    return message;
}

Worded<ValueError> value_error(const std::string& text, std::string_view place,
                               ImportMessage message) {
    return Worded<ValueError>(text, placed(std::move(message), place));
}

// Builds a model record; its own validation failure names the place.
template <class Make>
auto validated(std::string_view place, Make make) {
    // `make` runs exactly once, so the callers' lambdas may move their captured locals into the
    // record. Those locals must not be read again after the call.
    try {
        return make();
    } catch (const std::invalid_argument& error) {
        throw value_error(error.what(), place, model_message(error.what()));
    }
}

// One JSON object being read, with its place in the document for messages
// such as `Missing key "numerator" in staves[0].voices[0].measures[3]`.
template <class Value>
class Fields {
  public:
    Fields(const Value& object, std::string place) : object_(object), place_(std::move(place)) {
        // Looking up a member is only allowed on objects, so this check in the constructor is what
        // lets the methods below call `find` without testing the type again. Code that walks the
        // members of a value itself should build its Fields first.
        if (!object_.is_object()) {
            throw Worded<TypeError>("Expected an object at " + place_,
                                    placed(ImportMessage{"native_not_an_object"}, place_));
        }
    }

    const std::string& place() const { return place_; }

    // The member, or nothing when it is absent (null counts as absent).
    std::optional<Value> find(const char* key) const {
        // Since null counts as absent, "title": null takes the fallback, and a required key that
        // holds null is reported as missing.
        std::optional<Value> value = object_.member(key);
        if (value && value->is_null()) {
            return std::nullopt;
        }
        return value;
    }

    Value required(const char* key) const {
        std::optional<Value> value = find(key);
        if (!value) {
            throw value_error("Missing key \"" + std::string(key) + "\" in " + place_, place_,
                              ImportMessage{"native_missing_key", {{"key", key}}});
        }
        return *value;
    }

    // Whether a fallback is given decides if the key is required. Without one, `required` throws
    // for an absent key, so `*fallback` is reached only when there is a value in it. The fallback
    // covers absence alone: a present value of the wrong type still throws.
    int integer(const char* key, std::optional<int> fallback = std::nullopt) const {
        const std::optional<Value> value = fallback ? find(key) : required(key);
        return value ? to_int(*value, key) : *fallback;
    }

    // An integer from `low` to `high`: numbers beyond what music needs would
    // make later work (braille, playback, exact lengths) grow without bound.
    // Without `low`, only the upper bound is checked here.
    int bounded(const char* key, std::optional<int> low, int high,
                std::optional<int> fallback = std::nullopt) const {
        // The fallback passes through the same range test as a value from the file, so a default
        // must lie within the limits given. For example, "dots": 3 with limits 0 and 2 ends the
        // load with "(allowed: 0 to 2)"; without `low` the text says "at most" and the upper
        // limit.
        const int number = integer(key, fallback);
        if ((low && number < *low) || number > high) {
            const std::string allowed =
                low ? "allowed: " + std::to_string(*low) + " to " : std::string("at most ");
            ImportMessage message =
                low ? ImportMessage{"native_out_of_range_between",
                                    {{"key", key}, {"low", *low}, {"high", high}}}
                    : ImportMessage{"native_out_of_range_at_most", {{"key", key}, {"high", high}}};
            throw value_error("Number out of range for \"" + std::string(key) + "\" in " + place_ +
                                  " (" + allowed + std::to_string(high) + ")",
                              place_, std::move(message));
        }
        return number;
    }

    // Works like `integer`: a fallback makes the key optional but does not excuse a wrong type, so
    // "title": 5 throws although the title has a fallback. Use lenient_text where such a value
    // should count as none.
    std::string text(const char* key, std::optional<std::string> fallback = std::nullopt) const {
        const std::optional<Value> value = fallback ? find(key) : required(key);
        if (!value) {
            return *fallback;
        }
        if (!value->is_string()) {
            throw wrong_type(key, "a string");
        }
        return value->text();
    }

    bool flag(const char* key) const {
        const std::optional<Value> value = find(key);
        if (!value) {
            return false;
        }
        if (value->is_bool()) {
            return value->flag();
        }
        // Other tools write flags as 0 and 1.
        const std::optional<std::int64_t> number = whole_number(*value);
        // Going through whole_number means that 1.0 is accepted like 1. For a string or an array
        // whole_number gives nothing, so these are refused together with numbers such as 2.
        if (!number || (*number != 0 && *number != 1)) {
            throw wrong_type(key, "a boolean");
        }
        return *number == 1;
    }

    // A string or nothing; any other JSON value reads as nothing.
    std::optional<std::string> lenient_text(const char* key) const {
        const std::optional<Value> value = find(key);
        if (!value || !value->is_string()) {
            return std::nullopt;
        }
        return value->text();
    }

    std::optional<int> optional_integer(const char* key) const {
        const std::optional<Value> value = find(key);
        // Only absence (or null) gives nothing; a present value that is not a whole number still
        // throws in to_int.
        return value ? std::optional<int>(to_int(*value, key)) : std::nullopt;
    }

    // Calls `visit` with each item of the array and its index; nothing when
    // the key is absent.
    template <class Visit>
    void for_each(const char* key, Visit visit) const {
        const std::optional<Value> value = find(key);
        if (!value) {
            return;
        }
        if (!value->is_array()) {
            throw wrong_type(key, "an array");
        }
        std::size_t index = 0;
        // The index is passed before it is raised, so the first item gets 0, as the places in
        // messages count. Null items are not skipped: they reach `visit`, which has to refuse or
        // accept them itself.
        value->for_each_item([&](const Value& item) { visit(item, index++); });
    }

    std::vector<int> integers(const char* key) const {
        std::vector<int> out;
        // A bad item is reported under the key of the whole array, without its index.
        for_each(key, [&](const Value& item, std::size_t) { out.push_back(to_int(item, key)); });
        return out;
    }

    std::vector<std::string> texts(const char* key) const {
        std::vector<std::string> out;
        for_each(key, [&](const Value& item, std::size_t) {
            if (!item.is_string()) {
                throw wrong_type(key, "an array of strings");
            }
            out.push_back(item.text());
        });
        return out;
    }

    int to_int(const Value& value, const char* key) const {
        // Two failures are kept apart here. A value such as 1.5 or "3" has the wrong type, while
        // 3000000000 or 1e30 is a whole number that is merely too large, and is reported as out of
        // range.
        if (!value.is_integer() && !value.is_real()) {
            throw wrong_type(key, "an integer");
        }
        const std::optional<std::int64_t> number = whole_number(value);
        // whole_number gives nothing both for 1.5 and for 1e30, so the truncation test tells them
        // apart: 1.5 differs from its truncation and has the wrong type, 1e30 equals its own and
        // falls through to the range error.
        if (value.is_real() && !number && std::trunc(value.real()) != value.real()) {
            throw wrong_type(key, "an integer");
        }
        // `!number` has to come first, as the comparisons after it read the optional.
        if (!number || *number < std::numeric_limits<int>::min() ||
            *number > std::numeric_limits<int>::max()) {
            throw value_error("Number out of range for \"" + std::string(key) + "\" in " + place_,
                              place_, ImportMessage{"native_out_of_range", {{"key", key}}});
        }
        return static_cast<int>(*number);
    }

  private:
    // Returns the exception rather than throwing it, so that the `throw` stands at the call and
    // the compiler sees that the path ends there.
    Worded<TypeError> wrong_type(const char* key, const char* expected) const {
        return Worded<TypeError>(
            "Expected " + std::string(expected) + " for \"" + key + "\" in " + place_,
            placed(ImportMessage{"native_wrong_type", {{"key", key}}}, place_));
    }

    // A view and not a copy of the JSON: for NlohmannValue it is one pointer. The parsed document
    // must therefore outlive every Fields made from it.
    Value object_;
    std::string place_;
};

// Builds the form that steps_of takes apart, so the two must change together. An empty parent
// gives "staves[1]" for a top-level array; with that as parent, "voices" and 0 give
// "staves[1].voices[0]".
std::string item_place(const std::string& parent, const char* key, std::size_t index) {
    std::string place = parent.empty() ? std::string(key) : parent + "." + key;
    return place + "[" + std::to_string(index) + "]";
}

template <class Value>
Pitch pitch_from(const Value& data, const std::string& place) {
    const Fields<Value> fields(data, place);
    // Runs after Fields has made sure that `data` is an object, which walking its members needs.
    // Pitches are strict about their keys, whereas event_from and measure_from simply do not look
    // at keys they do not know.
    data.for_each_member([&](std::string_view key, const Value&) {
        if (key != "step" && key != "octave" && key != "accidental") {
            throw value_error("Unknown key \"" + std::string(key) + "\" in " + place, place,
                              ImportMessage{"native_unknown_key", {{"key", key}}});
        }
    });
    const std::string step = fields.text("step");
    // Only the step is required; a pitch without the other two keys is read with octave 4 and
    // accidental 0. No range is tested here: a refusal by Pitch is turned into an error that names
    // the place.
    const int octave = fields.integer("octave", 4);
    const int accidental = fields.integer("accidental", 0);
    return validated(place, [&] { return Pitch(std::string_view(step), octave, accidental); });
}

// How a syllable joins its word; an unknown value reads as a whole word.
std::string syllabic_from(std::string text) {
    for (const std::string_view kind : {SYLLABLE_BEGIN, SYLLABLE_MIDDLE, SYLLABLE_END}) {
        if (text == kind) {
            return text;
        }
    }
    return "";
}

template <class Value>
std::vector<LyricSyllable> more_lyrics_from(const Fields<Value>& fields, const std::string& place) {
    std::vector<LyricSyllable> lines;
    fields.for_each("more_lyrics", [&](const Value& item, std::size_t index) {
        const Fields<Value> line(item, item_place(place, "more_lyrics", index));
        // The three fields differ in strictness: a "text" that is not a string becomes empty, but
        // a "syllabic" that is not a string, or an "extend" that is neither a boolean nor 0 or 1,
        // ends the load.
        lines.push_back({line.lenient_text("text").value_or(""),
                         syllabic_from(line.text("syllabic", "")), line.flag("extend")});
    });
    return lines;
}

template <class Value>
Event event_from(const Value& data, const std::string& place) {
    const Fields<Value> fields(data, place);
    const std::string type = fields.text("type");
    const std::string name = fields.text("duration");
    const std::optional<Duration> duration = duration_from_name(name);
    // The name is looked up before anything else of the event is built, so the message can quote
    // it as the file has it. Further down, `*duration` relies on this check.
    if (!duration) {
        throw value_error("Unknown duration \"" + name + "\" in " + place, place,
                          ImportMessage{"native_unknown_duration", {{"name", name}}});
    }
    // Files from before double dots know only the "dotted" flag.
    const int dots = std::max(fields.bounded("dots", 0, 2, 0), fields.flag("dotted") ? 1 : 0);
    // A double-dotted event carries both flags. "dotted": true without "dots" gives max(0, 1) = 1,
    // a single dot; "dots": 2 gives two dots whatever "dotted" says.
    const bool dotted = dots > 0;
    const bool double_dotted = dots == 2;
    // The key must be there, but an empty string passes, since `required` looks for presence and
    // not for content.
    std::string id = fields.text("id");
    // Below 1 the model refuses a tuplet with its own message.
    const int tuplet_actual = fields.bounded("tuplet_actual", std::nullopt, MAX_TUPLET_NUMBER, 1);
    const int tuplet_normal = fields.bounded("tuplet_normal", std::nullopt, MAX_TUPLET_NUMBER, 1);
    // Files from before clef changes inside measures have no such key.
    std::optional<std::string> clef_before;
    // The test comes first because clef_before must stay empty for an absent or null key. When the
    // key is there, `text` is called without a fallback, so a value that is not a string throws.
    if (fields.find("clef_before")) {
        clef_before = fields.text("clef_before");
    }
    // A rest takes only the fields listed here; pitches, lyrics and other note fields in its
    // object are left unread. Any other type string goes on to be read as a note.
    if (type == "rest") {
        return validated(place, [&] {
            return Rest(RestFields{.duration = *duration,
                                   .dotted = dotted,
                                   .id = std::move(id),
                                   .tuplet_actual = tuplet_actual,
                                   .tuplet_normal = tuplet_normal,
                                   .double_dotted = double_dotted,
                                   .hidden = fields.flag("hidden"),
                                   .clef_before = std::move(clef_before)});
        });
    }
    // The pitches are read before the note is put together, and each reports its failure under its
    // own place, such as "events[2].pitches[0]", instead of that of the whole event.
    std::vector<Pitch> pitches;
    fields.for_each("pitches", [&](const Value& item, std::size_t index) {
        pitches.push_back(pitch_from(item, item_place(place, "pitches", index)));
    });
    return validated(place, [&] {
        // Designated initialisers must follow the order in which NoteFields declares its members,
        // so a new field has to be inserted at its place in that order. Lyric, chord symbol, text
        // and fingering use lenient_text, where a wrong type reads as none; the fields read with
        // `text`, such as "grace", throw instead.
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
                               .fingering = fields.lenient_text("fingering"),
                               .double_dotted = double_dotted,
                               .grace = fields.text("grace", ""),
                               .hairpin_start = fields.text("hairpin_start", ""),
                               .hairpin_stop = fields.flag("hairpin_stop"),
                               .lyric_syllabic = syllabic_from(fields.text("lyric_syllabic", "")),
                               .lyric_extend = fields.flag("lyric_extend"),
                               .more_lyrics = more_lyrics_from(fields, place),
                               .clef_before = std::move(clef_before),
                               .more_texts = fields.texts("more_texts"),
                               .octave_shift_start = fields.text("octave_shift_start", ""),
                               .octave_shift_stop = fields.flag("octave_shift_stop"),
                               .pedal_start = fields.flag("pedal_start"),
                               .pedal_stop = fields.flag("pedal_stop")});
    });
}

// The beat groups of a composite time signature; they must add up to the
// numerator, or the signature would say something else than the capacity.
template <class Value>
std::vector<int> numerator_groups(const Fields<Value>& fields, int numerator,
                                  const std::string& place) {
    std::vector<int> groups = fields.integers("numerator_groups");
    // The sum is wider than the groups, so a long array cannot overflow it. For a numerator of 7
    // the groups 2, 2, 3 pass and 3, 3 are refused with a sum of 6; an absent or empty array means
    // no groups and skips the comparison.
    long long total = 0;
    for (const int group : groups) {
        if (group < 1 || group > MAX_TIME_NUMBER) {
            throw value_error(
                "Number out of range for \"numerator_groups\" in " + place, place,
                ImportMessage{
                    "native_out_of_range_between",
                    {{"key", "numerator_groups"}, {"low", 1}, {"high", MAX_TIME_NUMBER}}});
        }
        total += group;
    }
    if (!groups.empty() && total != numerator) {
        throw value_error("The beat groups do not add up to the numerator in " + place, place,
                          ImportMessage{"native_beat_groups"});
    }
    return groups;
}

template <class Value>
std::vector<Pitch> pitch_list(const Fields<Value>& fields, const char* key,
                              const std::string& place) {
    std::vector<Pitch> pitches;
    fields.for_each(key, [&](const Value& item, std::size_t index) {
        // Keys such as "tie_start_pitches" are not among the KINDS of steps_of, so a failure here
        // names the full path in its English text while the steps of the message end at the event.
        pitches.push_back(pitch_from(item, item_place(place, key, index)));
    });
    return pitches;
}

// The fields added to the format later (courtesy accidentals, the tied
// tones of a chord, two-note tremolos, further chord symbols, the print of
// a tuplet group), written only where present, added to the event read;
// an event without any is returned as it is.
template <class Value>
Event with_later_fields(Event event, const Value& data, const std::string& place) {
    const Fields<Value> fields(data, place);
    constexpr const char* NOTE_KEYS[] = {"printed_accidentals", "tie_start_pitches",
                                         "tie_stop_pitches",    "tremolo_start",
                                         "tremolo_stop",        "more_chord_symbols"};
    // Note keys found on a rest do not count, so a rest with only such keys comes back unchanged.
    // One key present is enough to go on; the others are then read as empty, 0 or false.
    const bool note_keys =
        event.is_note() &&
        std::any_of(std::begin(NOTE_KEYS), std::end(NOTE_KEYS),
                    [&](const char* key) { return fields.find(key).has_value(); });
    const bool display_keys = fields.find("tuplet_bracket") || fields.find("tuplet_number");
    if (!note_keys && !display_keys) {
        return event;
    }
    const TupletDisplay display{fields.text("tuplet_bracket", ""),
                                fields.text("tuplet_number", "")};
    // The event is seen through a pointer to const, so the display is set on a copy and a new
    // Event is made from it. The note below goes the same way.
    if (const Rest* rest = event.as_rest()) {
        Rest shown = *rest;
        shown.tuplet_display = display;
        return Event(std::move(shown));
    }
    Note marked = event.note();
    marked.printed_accidentals = pitch_list(fields, "printed_accidentals", place);
    marked.tie_start_pitches = pitch_list(fields, "tie_start_pitches", place);
    marked.tie_stop_pitches = pitch_list(fields, "tie_stop_pitches", place);
    // Absent gives 0, which is also the lowest value allowed; more strokes than
    // MAX_TREMOLO_STROKES end the load, naming the event.
    marked.tremolo_start = fields.bounded("tremolo_start", 0, MAX_TREMOLO_STROKES, 0);
    marked.tremolo_stop = fields.flag("tremolo_stop");
    marked.more_chord_symbols = fields.texts("more_chord_symbols");
    marked.tuplet_display = display;
    return validated(place, [&] { return Event(std::move(marked)); });
}

template <class Value>
Measure measure_from(const Value& data, const std::string& place) {
    const Fields<Value> fields(data, place);
    Measure measure;
    // The number is shown and written in braille, which has no form for
    // zero or negative numbers.
    measure.number = fields.bounded("number", 1, std::numeric_limits<int>::max());
    measure.numerator = fields.bounded("numerator", 1, MAX_TIME_NUMBER);
    measure.denominator = fields.bounded("denominator", 1, MAX_TIME_NUMBER);
    // The numerator has to be read before this, because the groups are compared with it.
    measure.numerator_groups = numerator_groups(fields, measure.numerator, place);
    // Only the symbols print has for a time signature; anything else shows the numbers.
    if (const std::string symbol = fields.text("time_symbol", "");
        symbol == "common" || symbol == "cut") {
        measure.time_symbol = symbol;
    }
    measure.end_barline = fields.text("end_barline", "normal");
    if (fields.find("clef_change")) {
        measure.clef_change = fields.text("clef_change");
    }
    measure.time_signature_explicit = fields.flag("time_signature_explicit");
    // Stays an optional so that a change to key 0 is kept apart from no change at all.
    measure.key_signature_change = fields.optional_integer("key_signature_change");
    // The limits are the same that check_native_bounds applies, so the two must be changed
    // together. A denominator of 0 is refused here, before the capacity is used in any sum.
    measure.capacity_override_numerator =
        fields.bounded("capacity_override_numerator", 0, MAX_CAPACITY_NUMBER, 0);
    measure.capacity_override_denominator =
        fields.bounded("capacity_override_denominator", 1, MAX_CAPACITY_NUMBER, 1);
    measure.volta_numbers = fields.integers("volta_numbers");
    measure.volta_open = fields.flag("volta_open");
    measure.navigation_marker = fields.text("navigation_marker", "");
    measure.navigation_jump = fields.text("navigation_jump", "");
    measure.rehearsal_mark = fields.text("rehearsal_mark", "");
    fields.for_each("events", [&](const Value& item, std::size_t index) {
        // Each item is read twice: event_from builds the event, then with_later_fields looks at
        // the same object again for the newer keys. Both get the same place, so their messages
        // point to the same event.
        measure.events.push_back(
            with_later_fields(event_from(item, item_place(place, "events", index)), item,
                              item_place(place, "events", index)));
    });
    return measure;
}

// Every length of the voice must add up exactly: tuplets of many different
// kinds could overflow the exact arithmetic, which would otherwise fail only
// later, in the middle of a review or an export, with an internal message.
void check_lengths_add_up(const CowVector<Measure>& measures, const std::string& place) {
    // Only the attempt counts; the total is thrown away. Fractions with unlike denominators need
    // an ever larger common one: 1/3 + 1/5 + 1/7 is already 71/105, and every further prime factor
    // multiplies it. Capacity and used length are both added, since either can bring in new
    // denominators.
    try {
        Fraction total;
        for (const Measure& measure : measures) {
            total += measure.capacity();
            total += measure.used();
        }
    } catch (const std::overflow_error&) {
        throw value_error("The note lengths in " + place + " are too complex to add up exactly",
                          place, ImportMessage{"lengths_too_complex"});
    }
}

template <class Value>
Voice voice_from(const Value& data, const std::string& place) {
    const Fields<Value> fields(data, place);
    const int number = fields.integer("number");
    const std::string stem_direction = fields.text("stem_direction", "auto");
    CowVector<Measure> measures;
    fields.for_each("measures", [&](const Value& item, std::size_t index) {
        measures.push_back(measure_from(item, item_place(place, "measures", index)));
    });
    // The editor needs at least one measure in every voice.
    if (measures.empty()) {
        measures.push_back(Measure{});
    }
    // Must come before the next line, which moves the measures into the voice.
    check_lengths_add_up(measures, place);
    return validated(place, [&] { return Voice(number, std::move(measures), stem_direction); });
}

template <class Value>
PercussionMap percussion_map_from(const Fields<Value>& fields) {
    PercussionMap map;
    const std::optional<Value> data = fields.find("percussion_map");
    if (!data) {
        return map;
    }
    if (!data->is_object()) {
        throw TypeError("Expected an object for \"percussion_map\" in " + fields.place());
    }
    // The members are free names, so none is refused. Pairs are appended in the order of the
    // document, and a bad number is reported under "percussion_map", not under its own name.
    data->for_each_member([&](std::string_view key, const Value& value) {
        map.emplace_back(std::string(key), fields.to_int(value, "percussion_map"));
    });
    return map;
}

template <class Value>
Staff staff_from(const Value& data, const std::string& place) {
    const Fields<Value> fields(data, place);
    StaffFields staff;
    staff.number = fields.integer("number");
    staff.name = fields.text("name");
    staff.clef = fields.text("clef");
    staff.key_signature = fields.integer("key_signature");
    // The fallback is worked out from the name, so the name must have been read by now. A program
    // given in the file takes precedence over the inferred one.
    staff.midi_program = fields.integer("midi_program", infer_program(staff.name));
    staff.transposition = fields.integer("transposition", 0);
    staff.percussion = fields.flag("percussion");
    staff.percussion_map = percussion_map_from(fields);
    staff.notation_style = fields.text("notation_style", "standard");
    // Without the key the tuning keeps what StaffFields starts with; an empty array is a value of
    // its own and replaces it with an empty list.
    if (fields.find("tuning")) {
        staff.tuning = fields.integers("tuning");
    }
    staff.volume = fields.integer("volume", 100);
    staff.pan = fields.integer("pan", 64);
    staff.muted = fields.flag("muted");
    staff.solo = fields.flag("solo");
    staff.part_group = fields.text("part_group", "");
    // Drops any voices a new StaffFields starts with, so that those of the file are not added
    // behind them and the test for an empty list below sees the file's voices alone.
    staff.voices.clear();
    fields.for_each("voices", [&](const Value& item, std::size_t index) {
        staff.voices.push_back(voice_from(item, item_place(place, "voices", index)));
    });
    // The editor needs at least one voice in every staff.
    if (staff.voices.empty()) {
        staff.voices.push_back(Voice());
    }
    return validated(place, [&] { return Staff(std::move(staff)); });
}

template <class Value>
bool holds(const std::optional<Value>& value, std::string_view text) {
    // A value of another type simply does not match; testing is_string first keeps `text` from
    // being called on it.
    return value && value->is_string() && value->text() == text;
}

template <class Value>
bool holds(const std::optional<Value>& value, std::int64_t number) {
    // An empty result of whole_number is unequal to any number, so "version": "1" does not match,
    // while 1 and 1.0 both do.
    return value && whole_number(*value) == number;
}

template <class Value>
Score read_score(const Value& data) {
    // Comes before Fields, whose constructor would also refuse a non-object, but with the general
    // "Expected an object" text.
    if (!data.is_object()) {
        throw Worded<TypeError>("Invalid Brevino file", ImportMessage{"native_invalid_file"});
    }
    const Fields<Value> fields(data, "the file");
    // Format and version are settled before any other key is read, so a foreign document gets this
    // one message and not a complaint about some missing field.
    if (!holds(fields.find("format"), "brevino") || !holds(fields.find("version"), 1)) {
        throw Worded<ValueError>("Unsupported Brevino file", ImportMessage{"native_unsupported"});
    }
    Score score;
    score.title = fields.text("title", "");
    score.subtitle = fields.text("subtitle", "");
    score.authors = fields.text("authors", "");
    score.tempo_bpm = fields.integer("tempo_bpm", 120);
    score.tempo_marked = fields.flag("tempo_marked");
    score.concert_pitch = fields.flag("concert_pitch");
    score.braille_source_everest = fields.text("braille_source_everest", "");
    score.braille_source_format = fields.text("braille_source_format", "");
    fields.for_each("parts", [&](const Value& item, std::size_t index) {
        // Parts are placed from an empty parent, giving "parts[0]" without "the file" in front,
        // which steps_of can turn into a step.
        const Fields<Value> part(item, item_place("", "parts", index));
        const std::string name = part.text("name", "");
        std::vector<int> staff_numbers = part.integers("staff_numbers");
        score.parts.push_back(validated(
            part.place(), [&] { return PartDefinition(name, std::move(staff_numbers)); }));
    });
    // A new Score may bring staves of its own; clearing them makes the emptiness test below speak
    // about the file. Unlike a voice without measures or a staff without voices, a score without
    // staves is refused and not filled in.
    score.staves.clear();
    fields.for_each("staves", [&](const Value& item, std::size_t index) {
        score.staves.push_back(staff_from(item, item_place("", "staves", index)));
    });
    if (score.staves.empty()) {
        throw Worded<ValueError>("A score must contain at least one staff",
                                 model_message("A score must contain at least one staff"));
    }
    return score;
}

template <class Value>
Score read_checked(const Value& data) {
    try {
        return read_score(data);
    } catch (const std::invalid_argument& error) {
        // The model's own validation texts, as value errors of the file.
        throw Worded<ValueError>(error.what(), model_message(error.what()));
    }
}

}  // namespace

Score score_from_dict(const nlohmann::ordered_json& data) {
    return read_checked(NlohmannValue(data));
}

Event event_from_dict(const nlohmann::ordered_json& data, const std::string& place) {
    try {
        // The default place "event" has no index in brackets, so steps_of finds no step in it; the
        // place then shows only in the English text.
        return event_from(NlohmannValue(data), place);
    } catch (const std::invalid_argument& error) {
        throw ValueError(error.what());
    }
}

namespace {

// Parses with simdjson, several times faster than a general DOM on large
// files. `padded` says the bytes after `text` are readable padding, which
// spares the parser a copy of the whole file.
Score parse_and_read(std::string_view text, bool padded) {
    // The parser would skip a byte-order mark; the format has none.
    if (text.starts_with("\xEF\xBB\xBF")) {
        throw Worded<ValueError>("Unexpected UTF-8 byte-order mark at the start of the file",
                                 ImportMessage{"native_byte_order_mark"});
    }
    // The parser owns the memory that `root` and all views made from it point into, so it has to
    // live until read_checked returns. The score can outlive it because SimdValue::text copies
    // each string.
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    // The third argument asks the parser to copy the text into a padded buffer of its own. It may
    // be false only if SIMDJSON_PADDING bytes after the text can be read, because the parser reads
    // past the end in large blocks.
    if (const auto error = parser.parse(text.data(), text.size(), !padded).get(root);
        error != simdjson::SUCCESS) {
        throw Worded<ValueError>(
            std::string("Invalid JSON: ") + simdjson::error_message(error),
            ImportMessage{"native_invalid_json", {{"error", simdjson::error_message(error)}}});
    }
    return read_checked(SimdValue(root));
}

}  // namespace

Score load_score(const std::filesystem::path& path) {
    // The extra room is requested when reading, and the capacity is then tested instead of
    // assumed. If the string has less spare room than the padding, the parser makes its own copy,
    // which costs time but does not read past the allocation.
    const std::string bytes = read_file_bytes(path, simdjson::SIMDJSON_PADDING);
    return parse_and_read(bytes, bytes.capacity() >= bytes.size() + simdjson::SIMDJSON_PADDING);
}

Score score_from_json_text(std::string_view text) {
    // A string view tells nothing about the bytes behind its end, so the text is never declared
    // padded here and the parser works on a copy.
    return parse_and_read(text, false);
}

}  // namespace brevino
