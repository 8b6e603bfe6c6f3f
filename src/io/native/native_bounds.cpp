/*
 * Walks a score from its staves down to voices, measures and events and throws at the first value
 * beyond the bounds. The place for the message grows on the way: staff and voice are set at the
 * top, while the measure and, for a tuplet, the event are added to copies, so steps of one item do
 * not leak into the next. Within a voice the single numbers are checked first, and only then are
 * the lengths added up.
 */
#include "io/native/native_bounds.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "core/errors.h"
#include "io/worded_error.h"

namespace brevino {
namespace {

bool within(int number, int low, int high) {
    return number >= low && number <= high;
}

// The place goes in first, then the English text is made while `message` is still whole, because
// the last line moves it into the exception.
[[noreturn]] void refuse(ImportMessage message, std::vector<PlaceStep> place) {
    message.place = std::move(place);
    const std::string english = message.text(Translator("en"));
    throw Worded<ValueError>(english, std::move(message));
}

// A time signature, or one beat group of it over the same denominator.
void check_time_numbers(int numerator, int denominator, const std::vector<PlaceStep>& place) {
    if (!within(numerator, 1, MAX_TIME_NUMBER) || !within(denominator, 1, MAX_TIME_NUMBER)) {
        refuse(ImportMessage{"bounds_time_signature",
                             {{"numerator", numerator},
                              {"denominator", denominator},
                              {"high", MAX_TIME_NUMBER}}},
               place);
    }
}

void check_measure(const Measure& measure, const std::vector<PlaceStep>& place) {
    check_time_numbers(measure.numerator, measure.denominator, place);
    for (const int group : measure.numerator_groups) {
        check_time_numbers(group, measure.denominator, place);
    }
    // The numerator may be 0 but the denominator starts at 1, so a zero denominator is refused
    // before check_voice asks for any capacity.
    if (!within(measure.capacity_override_numerator, 0, MAX_CAPACITY_NUMBER) ||
        !within(measure.capacity_override_denominator, 1, MAX_CAPACITY_NUMBER)) {
        refuse(ImportMessage{"bounds_capacity",
                             {{"numerator", measure.capacity_override_numerator},
                              {"denominator", measure.capacity_override_denominator},
                              {"high", MAX_CAPACITY_NUMBER}}},
               place);
    }
    int index = 0;
    for (const Event& event : measure.events) {
        ++index;
        if (!within(event.tuplet_actual(), 1, MAX_TUPLET_NUMBER) ||
            !within(event.tuplet_normal(), 1, MAX_TUPLET_NUMBER)) {
            // `place` ends at the measure, so the event step goes on a copy, made only when a
            // tuplet is refused. `index` was raised before the test, so the first event is named
            // as 1.
            std::vector<PlaceStep> at = place;
            at.push_back({"event", index});
            refuse(ImportMessage{"bounds_tuplet",
                                 {{"actual", event.tuplet_actual()},
                                  {"normal", event.tuplet_normal()},
                                  {"high", MAX_TUPLET_NUMBER}}},
                   std::move(at));
        }
    }
}

// Tuplets of many different kinds could overflow the exact arithmetic of a
// voice's lengths, which would otherwise fail only later, in the middle of a
// review or an export.
void check_voice(const Voice& voice, const std::vector<PlaceStep>& place) {
    int number = 0;
    for (const Measure& measure : voice.measures) {
        std::vector<PlaceStep> at = place;
        at.push_back({"measure", ++number});
        check_measure(measure, at);
    }
    try {
        Fraction total;
        for (const Measure& measure : voice.measures) {
            total += measure.capacity();
            total += measure.used();
        }
    } catch (const std::overflow_error&) {
        refuse(ImportMessage{"lengths_too_complex"}, place);
    }
}

}  // namespace

void check_native_bounds(const Score& score) {
    int staff_number = 0;
    for (const Staff& staff : score.staves) {
        ++staff_number;
        int voice_number = 0;
        for (const Voice& voice : staff.voices) {
            check_voice(voice, {{"staff", staff_number}, {"voice", ++voice_number}});
        }
    }
}

}  // namespace brevino
