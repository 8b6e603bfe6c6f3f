/*
 * Checks a score and returns its problems as one list in the order they are found: title and
 * authors, navigation, parts, then staff by staff and voice by voice. A first pass, gather,
 * collects what later checks compare against, so it must run before them. Each voice then gets its
 * own VoiceWalk, fed measure by measure in order and closed with finish, because ties, slurs and
 * tuplets may cross barlines. The checks write to one shared Findings, which is emptied once at
 * the end.
 */
#include "core/review/review.h"

#include <algorithm>
#include <set>

namespace brevino {
namespace {

bool blank(std::string_view text) {
    return text.find_first_not_of(" \t\n\r\f\v") == std::string_view::npos;
}

// Searching resumes behind the inserted value, so a value that contains the placeholder itself,
// such as a part named "{name}", is not expanded again. The placeholder must not be empty: it
// would match at every position and the loop would not end.
std::string replace_all(std::string text, std::string_view placeholder, std::string_view value) {
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
    return text;
}

// Zero-based indexes of where a finding belongs; members left unset mean that it concerns the
// whole score or a part.
struct Place {
    std::optional<int> staff, voice, measure;
};

// Collects findings, choosing the message language once.
class Findings {
  public:
    // Only the exact code "cs" selects Czech; other values, "cs-CZ" included, give English.
    explicit Findings(std::string_view language) : czech_(language == "cs") {}

    // Placeholders are filled one after another in the chosen text, so an inserted value that
    // holds a later placeholder would have it replaced too.
    void add(std::string_view severity, std::string_view code, std::string_view czech,
             std::string_view english, const Place& place = {},
             std::initializer_list<std::pair<std::string_view, std::string>> values = {}) {
        std::string message(czech_ ? czech : english);
        for (const auto& [placeholder, value] : values) {
            message = replace_all(std::move(message), placeholder, value);
        }
        issues_.push_back(ReviewIssue{std::string(severity), std::string(code), std::move(message),
                                      place.staff, place.voice, place.measure});
    }

    std::vector<ReviewIssue> take() { return std::move(issues_); }

  private:
    bool czech_;
    std::vector<ReviewIssue> issues_;
};

struct Gathered {
    std::size_t expected_measures = 0;
    std::vector<Fraction> reference_capacities;
    std::set<std::string> markers;
    std::set<std::string> jumps;
};

// The longest voice sets the expected count: with voices of 12 and 10 measures it is 12, and the
// second voice is reported later. Capacities come from the first voice found, so there may be
// fewer of them than expected measures.
Gathered gather(const Score& score) {
    Gathered result;
    bool first_voice = true;
    for (const Staff& staff : score.staves) {
        for (const Voice& voice : staff.voices) {
            result.expected_measures = std::max(result.expected_measures, voice.measures.size());
            for (const Measure& measure : voice.measures) {
                if (first_voice) {
                    result.reference_capacities.push_back(measure.capacity());
                }
                if (!measure.navigation_marker.empty()) {
                    result.markers.insert(measure.navigation_marker);
                }
                if (!measure.navigation_jump.empty()) {
                    result.jumps.insert(measure.navigation_jump);
                }
            }
            first_voice = false;
        }
    }
    return result;
}

// Jumps are matched by the start and end of their names, so "ds_al_coda" needs the segno as well
// as both coda names. Each check adds at most one finding, however many jumps fail it.
void review_navigation(const Gathered& gathered, Findings& findings) {
    const auto any_jump = [&](auto predicate) {
        return std::any_of(gathered.jumps.begin(), gathered.jumps.end(), predicate);
    };
    if (any_jump([](const std::string& jump) { return jump.starts_with("ds"); }) &&
        !gathered.markers.contains("segno")) {
        findings.add("error", "missing_segno", "Skok D.S. nemá značku Segno.",
                     "A D.S. jump has no Segno marker.");
    }
    if (any_jump([](const std::string& jump) { return jump.ends_with("al_coda"); }) &&
        (!gathered.markers.contains("coda") || !gathered.jumps.contains("to_coda"))) {
        findings.add("error", "incomplete_coda", "Skok al Coda vyžaduje značky To Coda i Coda.",
                     "An al Coda jump requires both To Coda and Coda markers.");
    }
}

// Staff numbers in a part count from 1: with 3 staves, 1 to 3 pass while 0 and 4 fail. A part gets
// one finding even if several of its numbers are wrong.
void review_parts(const Score& score, Findings& findings) {
    const int staff_count = static_cast<int>(score.staves.size());
    for (const PartDefinition& part : score.parts) {
        const auto& numbers = part.staff_numbers();
        if (std::any_of(numbers.begin(), numbers.end(),
                        [&](int n) { return n < 1 || n > staff_count; })) {
            findings.add("error", "invalid_part", "Part {name} odkazuje na neexistující osnovu.",
                         "Part {name} refers to a missing staff.", {}, {{"{name}", part.name()}});
        }
    }
}

// Taking each byte as unsigned char matters, as std::tolower is undefined for other negative
// values than EOF.
std::string lower_ascii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The walk through one voice's events; its state carries across measures.
class VoiceWalk {
  public:
    VoiceWalk(Findings& findings, int staff, int voice)
        : findings_(findings), staff_(staff), voice_(voice) {}

    // Call once for each measure in score order, as its events continue the ties, slurs and
    // tuplets left by the measure before. The messages count staves and voices from 1 and show the
    // measure's own number, while the place keeps zero-based indexes.
    void measure(const Measure& measure, int index, bool last, const Gathered& gathered) {
        const Place place{staff_, voice_, index};
        const std::string staff_text = std::to_string(staff_ + 1);
        const std::string voice_text = std::to_string(voice_ + 1);
        const std::string measure_text = std::to_string(measure.number);
        const Fraction capacity = measure.capacity();
        const Fraction used = measure.used();
        // The bound matters when this voice is longer than the first one: the extra measures have
        // no reference and are not compared.
        if (static_cast<std::size_t>(index) < gathered.reference_capacities.size() &&
            gathered.reference_capacities[static_cast<std::size_t>(index)] != capacity) {
            findings_.add(
                "error", "measure_capacity_mismatch",
                "Osnova {staff}, hlas {voice}, takt {measure}: nesouhlasí délka taktu.",
                "Staff {staff}, voice {voice}, measure {measure}: measure capacity differs.", place,
                {{"{staff}", staff_text}, {"{voice}", voice_text}, {"{measure}", measure_text}});
        }
        if (used > capacity) {
            findings_.add(
                "error", "overfull_measure",
                "Osnova {staff}, hlas {voice}, takt {measure}: přeplněn o {amount} celé noty.",
                "Staff {staff}, voice {voice}, measure {measure}: overfull by {amount} whole "
                "notes.",
                place,
                {{"{staff}", staff_text},
                 {"{voice}", voice_text},
                 {"{measure}", measure_text},
                 {"{amount}", (used - capacity).str()}});
        } else if (!measure.events.empty() && used < capacity && !last) {
            // A short measure is accepted at the end of the voice, and one with no events is not
            // reported either. With 3/4 used of a capacity of 1, the amount is 1/4.
            findings_.add("warning", "incomplete_measure",
                          "Osnova {staff}, hlas {voice}, takt {measure}: chybí rytmická hodnota "
                          "{amount} celé noty.",
                          "Staff {staff}, voice {voice}, measure {measure}: {amount} whole notes "
                          "are missing.",
                          place,
                          {{"{staff}", staff_text},
                           {"{voice}", voice_text},
                           {"{measure}", measure_text},
                           {"{amount}", (capacity - used).str()}});
        }
        for (const Event& event : measure.events) {
            this->event(event, place, measure_text);
        }
    }

    // Reports what no later event can settle any more, so it must follow the last measure. For a
    // voice without events the ratio is still 1:1, previous_ is null and no slur is open, so
    // nothing is added.
    void finish(int last_index) {
        const Place place{staff_, voice_, last_index};
        if (tuplet_incomplete()) {
            findings_.add(
                "warning", "incomplete_tuplet",
                "Na konci hlasu zůstává neúplný tuplet {actual}:{normal}.",
                "An incomplete tuplet {actual}:{normal} remains at the end of the voice.", place,
                {{"{actual}", std::to_string(actual_)}, {"{normal}", std::to_string(normal_)}});
        }
        if (previous_ && previous_->tie_start) {
            findings_.add("warning", "open_tie", "Na konci hlasu zůstává otevřená ligatura.",
                          "A tie remains open at the end of the voice.", place);
        }
        if (slur_open_) {
            findings_.add("warning", "open_slur", "Na konci hlasu zůstává otevřené legato.",
                          "A slur remains open at the end of the voice.", place);
        }
    }

  private:
    // A group is complete when its time is whole spans of `normal_` of its
    // shortest value: a triplet quarter and eighth fill a 3:2 group of
    // eighths as three eighths do, while three notes of mixed values may not.
    bool tuplet_incomplete() const {
        if (actual_ == 1 && normal_ == 1) {
            return false;
        }
        // Three triplet eighths last 3 * 1/12 = 1/4 and the span is 1/8 * 2 = 1/4, so the quotient
        // is 1 and the group is complete. With only two of them, 1/6 over 1/4 leaves 2/3, whose
        // denominator 3 marks it incomplete. Two full groups in a row give 2, so they need no
        // boundary between them.
        return (tuplet_time_ / (tuplet_unit_ * normal_)).denominator() != 1;
    }

    // Adds one event to the running group. A change of ratio ends the group, so the finding
    // carries the old ratio but the measure of the event that follows, which may lie past the
    // barline. Rests count as well as notes, as event calls this before it looks for a note.
    void count_tuplet(const Event& event, const Place& place, const std::string& measure_text) {
        if (event.tuplet_actual() != actual_ || event.tuplet_normal() != normal_) {
            if (tuplet_incomplete()) {
                findings_.add("warning", "incomplete_tuplet",
                              "Takt {measure}: neúplný tuplet {actual}:{normal}.",
                              "Measure {measure}: incomplete tuplet {actual}:{normal}.", place,
                              {{"{measure}", measure_text},
                               {"{actual}", std::to_string(actual_)},
                               {"{normal}", std::to_string(normal_)}});
            }
            actual_ = event.tuplet_actual();
            normal_ = event.tuplet_normal();
            tuplet_time_ = 0;
            tuplet_unit_ = 1;
        }
        if (actual_ != 1 || normal_ != 1) {
            tuplet_time_ += event.length();
            tuplet_unit_ = std::min(tuplet_unit_, fraction(event.duration()));
        }
    }

    // The tie checks need previous_ to hold the preceding event, so it is replaced only at the
    // end. Slurs need no more than a flag, as they may span many notes.
    void event(const Event& event, const Place& place, const std::string& measure_text) {
        // Grace notes take no time, so they neither break nor fill a tuplet.
        if (!event.is_grace()) {
            count_tuplet(event, place, measure_text);
        }
        const Note* note = event.as_note();
        if (note == nullptr) {
            if (previous_ && previous_->tie_start) {
                findings_.add("warning", "broken_tie",
                              "Takt {measure}: ligatura končí před pomlkou.",
                              "Measure {measure}: tie ends before a rest.", place,
                              {{"{measure}", measure_text}});
            }
            // Clearing the pointer keeps the next note or finish from reporting the same tie
            // again; a tie stop right after the rest counts as orphaned. The slur flag is left
            // alone, so a slur may span rests.
            previous_ = nullptr;
            return;
        }
        if (note->tie_stop && (!previous_ || !tie_joins(*previous_, *note))) {
            findings_.add("warning", "orphan_tie_stop",
                          "Takt {measure}: ligatura nemá odpovídající předchozí notu.",
                          "Measure {measure}: tie has no matching previous note.", place,
                          {{"{measure}", measure_text}});
        }
        // Judges the pair from the earlier note's side. If that note starts a tie, this one ends a
        // tie and the two do not join, both warnings are given.
        if (previous_ && previous_->tie_start && !tie_joins(*previous_, *note)) {
            findings_.add("warning", "broken_tie",
                          "Takt {measure}: ligatura nepokračuje stejným tónem.",
                          "Measure {measure}: tie does not continue with the same pitch.", place,
                          {{"{measure}", measure_text}});
        }
        // A note with both ends first closes the slur that is open, then
        // starts the next one (chained phrases); with none open it opens and
        // closes a slur of its own.
        const bool closes_open = note->slur_stop && slur_open_;
        if (note->slur_stop && !slur_open_ && !note->slur_start) {
            findings_.add(
                "warning", "orphan_slur_stop", "Takt {measure}: konec legata nemá začátek.",
                "Measure {measure}: slur end has no start.", place, {{"{measure}", measure_text}});
        }
        if (note->slur_stop) {
            slur_open_ = false;
        }
        // Must run after the flag is cleared above. With a slur open, a note with both ends leaves
        // the flag set for the next slur; with none open, it leaves the flag clear.
        if (note->slur_start && (!note->slur_stop || closes_open)) {
            slur_open_ = true;
        }
        previous_ = note;
    }

    Findings& findings_;
    int staff_;
    int voice_;
    bool slur_open_ = false;
    const Note* previous_ = nullptr;  // points into the reviewed score
    int actual_ = 1;
    int normal_ = 1;
    Fraction tuplet_time_ = 0;
    Fraction tuplet_unit_ = 1;  // the group's shortest written value, undotted
};

}  // namespace

// A partial place gives nothing, so findings on the title, navigation or parts have no location.
std::optional<std::tuple<int, int, int>> ReviewIssue::location() const {
    if (staff_index && voice_index && measure_index) {
        return std::tuple{*staff_index, *voice_index, *measure_index};
    }
    return std::nullopt;
}

std::vector<ReviewIssue> review_score(const Score& score, std::string_view language) {
    Findings findings(language);
    if (blank(score.title)) {
        findings.add("info", "missing_title", "Partitura nemá název.", "The score has no title.");
    }
    if (blank(score.authors)) {
        findings.add("info", "missing_author", "Partitura nemá autora.",
                     "The score has no author.");
    }
    const Gathered gathered = gather(score);
    review_navigation(gathered, findings);
    review_parts(score, findings);

    for (std::size_t s = 0; s < score.staves.size(); ++s) {
        const Staff& staff = score.staves[s];
        const int staff_index = static_cast<int>(s);
        if (blank(staff.name) || lower_ascii(staff.name).starts_with("unnamed")) {
            // Voice and measure 0 complete the place, so that location() returns one for a finding
            // on the staff.
            findings.add("warning", "unnamed_staff", "Osnova {staff} nemá název nástroje.",
                         "Staff {staff} has no instrument name.", {staff_index, 0, 0},
                         {{"{staff}", std::to_string(s + 1)}});
        }
        for (std::size_t v = 0; v < staff.voices.size(); ++v) {
            const Voice& voice = staff.voices[v];
            const int voice_index = static_cast<int>(v);
            const std::size_t count = voice.measures.size();
            // The count is unsigned, so count - 1 would wrap around for an empty voice; the index
            // is 0 then.
            const int last_index = count == 0 ? 0 : static_cast<int>(count - 1);
            if (count != gathered.expected_measures) {
                findings.add(
                    "error", "measure_count_mismatch",
                    "Osnova {staff}, hlas {voice}: počet taktů {count}, očekáváno {expected}.",
                    "Staff {staff}, voice {voice}: {count} measures, expected {expected}.",
                    {staff_index, voice_index, last_index},
                    {{"{staff}", std::to_string(s + 1)},
                     {"{voice}", std::to_string(v + 1)},
                     {"{count}", std::to_string(count)},
                     {"{expected}", std::to_string(gathered.expected_measures)}});
            }
            // A fresh walk for each voice keeps an open tie, slur or tuplet from running into the
            // next voice.
            VoiceWalk walk(findings, staff_index, voice_index);
            for (std::size_t m = 0; m < count; ++m) {
                walk.measure(voice.measures[m], static_cast<int>(m), m + 1 == count, gathered);
            }
            walk.finish(last_index);
        }
    }
    return findings.take();
}

}  // namespace brevino
