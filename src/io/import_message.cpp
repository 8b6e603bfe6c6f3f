/*
 * Turns a message key and its values into wording through a translator, and adds where in the file
 * the message applies. Model texts enter through model_message, which swaps a known English text
 * for its table key. The text methods translate the message first, then pass the result as a value
 * into a second translated phrase that holds the place.
 */
#include "io/import_message.h"

#include <array>
#include <utility>

namespace brevino {
namespace {

// The model's validation texts; those ending in ": " carry a value after it.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> MODEL_TEXTS = {{
    {"A score must contain at least one staff", "model_score_without_staff"},
    {"A note must contain at least one pitch", "import_note_without_pitch"},
    {"Invalid pitch step: ", "model_invalid_step"},
    {"Octave must be between 0 and 9", "model_octave_range"},
    {"Accidental must be between double-flat and double-sharp", "model_accidental_range"},
    {"Tuplet values must be positive", "model_tuplet_not_positive"},
    {"Invalid stem direction: ", "model_invalid_stem"},
    {"A part must have a name", "model_part_without_name"},
    {"A part must contain at least one staff", "model_part_without_staff"},
    {"Invalid grace note kind: ", "model_invalid_grace"},
    {"Invalid hairpin: ", "model_invalid_hairpin"},
    {"Fraction denominator must not be zero", "zero_denominator"},
}};

std::string place_text(const std::vector<PlaceStep>& place, const Translator& translate) {
    std::string text;
    for (const PlaceStep& step : place) {
        if (!text.empty()) {
            text += ", ";
        }
        // Each kind selects its own table key, so staff 2 then measure 14 looks up "place_staff"
        // and "place_measure" and joins the results with a comma.
        text += translate("place_" + step.kind, {{"number", step.number}});
    }
    return text;
}

}  // namespace

ImportMessage model_message(std::string_view text) {
    for (const auto& [model_text, key] : MODEL_TEXTS) {
        // Texts ending in ": " match by prefix, the others only as a whole. "Invalid pitch step:
        // h" gives the key "model_invalid_step" with the value "h"; a whole match gives an empty
        // value.
        if (model_text.ends_with(": ") ? text.starts_with(model_text) : text == model_text) {
            return ImportMessage{
                std::string(key),
                {{"value", text.substr(std::min(model_text.size(), text.size()))}}};
        }
    }
    return ImportMessage{std::string(text)};
}

std::string ImportMessage::text(const Translator& translate) const {
    const std::string message = translate(key, values);
    if (!place.empty()) {
        return translate("import_place",
                         {{"message", message}, {"place", place_text(place, translate)}});
    }
    // Reached only without place steps; part 0 leaves the message bare, whatever part_name and
    // measure hold.
    if (part == 0) {
        return message;
    }
    return translate(
        "import_location",
        {{"message", message}, {"part", part}, {"name", part_name}, {"measure", measure}});
}

std::string ImportMessage::text() const {
    return text(Translator("cs"));
}

}  // namespace brevino
