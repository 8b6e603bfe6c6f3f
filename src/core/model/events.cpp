/*
 * Brings notes and rests into one checked, normalised form and wraps them as events. Field sets
 * pass through validate() on their way into a Note or Rest, which throws std::invalid_argument on
 * bad values and settles redundant ones, such as repeated pitches, tie lists and dots. An Event
 * then holds the result behind a shared pointer to const, so its accessors only read. The tie,
 * lyric and fragment helpers work on plain field sets and rely on the same conventions, above all
 * that an empty tie list with its flag on means every tone.
 */
#include "core/model/events.h"

#include <algorithm>
#include <stdexcept>

#include "core/model/identifiers.h"

namespace brevino {
namespace {

void check_tuplet(int actual, int normal) {
    if (actual < 1 || normal < 1) {
        throw std::invalid_argument("Tuplet values must be positive");
    }
}

// An empty value means the note has no such marking and passes; any other text must equal one of
// the two kinds exactly.
void check_kind(const std::string& value, std::string_view first, std::string_view second,
                const char* message) {
    if (!value.empty() && value != first && value != second) {
        throw std::invalid_argument(message + value);
    }
}

// Keeps the listed tones that are tones of `pitches`, each once. A list
// naming every tone, or one whose flag is off, becomes empty (the flag
// covers every tone); a list none of whose tones is left turns the flag off.
void keep_tied_tones(bool& flag, std::vector<Pitch>& tones, const std::vector<Pitch>& pitches) {
    if (tones.empty()) {
        return;
    }
    if (!flag) {
        tones.clear();
        return;
    }
    // Walking the pitches rather than the list gives the result the note's own order: for pitches
    // C, E, G and a list G, C it is C, G.
    std::vector<Pitch> kept;
    for (const Pitch& pitch : pitches) {
        if (std::find(tones.begin(), tones.end(), pitch) != tones.end()) {
            kept.push_back(pitch);
        }
    }
    flag = !kept.empty();
    if (kept.size() == pitches.size()) {
        kept.clear();
    }
    tones = std::move(kept);
}

// An identifier already present is kept, so validating an event again does not change which one it
// is.
void ensure_id(std::string& id) {
    if (id.empty()) {
        id = new_id();
    }
}

}  // namespace

Fraction event_length(Duration duration, bool dotted, int tuplet_actual, int tuplet_normal,
                      bool double_dotted) {
    if (tuplet_actual == tuplet_normal && !dotted && !double_dotted) {
        // Most events: the plain value, with no arithmetic to do.
        return fraction(duration);
    }
    // A dotted quarter in a 3:2 triplet gives 1/4 * 2/3 = 1/6, then 1/6 * 3/2 = 1/4.
    Fraction length = fraction(duration) * Fraction(tuplet_normal, tuplet_actual);
    // Tested before the single dot because validation also sets `dotted` on double-dotted events;
    // the other order would give them 3/2 instead of 7/4.
    if (double_dotted) {
        return length * Fraction(7, 4);
    }
    return dotted ? length * Fraction(3, 2) : length;
}

Note::Note(const NoteFields& fields) : NoteFields(fields) {
    validate();
}

Note::Note(NoteFields&& fields) : NoteFields(std::move(fields)) {
    validate();
}

Note::Note(std::vector<Pitch> pitches, Duration duration, bool dotted)
    : Note(NoteFields{.pitches = std::move(pitches), .duration = duration, .dotted = dotted}) {}

void Note::validate() {
    if (pitches.empty()) {
        throw std::invalid_argument("A note must contain at least one pitch");
    }
    // Repeated pitches are dropped in place, keeping the first of each.
    auto kept = pitches.begin() + 1;
    // Everything before `kept` is already free of repeats, and `next` runs ahead of it: C, E, C, G
    // becomes C, E, G, with G moved into the third place and the leftover tail erased below.
    for (auto next = kept; next != pitches.end(); ++next) {
        if (std::find(pitches.begin(), kept, *next) == kept) {
            if (kept != next) {
                *kept = *next;
            }
            ++kept;
        }
    }
    pitches.erase(kept, pitches.end());
    check_tuplet(tuplet_actual, tuplet_normal);
    check_kind(grace, ACCIACCATURA, APPOGGIATURA, "Invalid grace note kind: ");
    check_kind(hairpin_start, CRESCENDO, DIMINUENDO, "Invalid hairpin: ");
    if (tremolo_start < 0 || tremolo_start > MAX_TREMOLO_STROKES) {
        throw std::invalid_argument("Tremolo strokes must be between 0 and 8");
    }
    // Has to follow the removal of repeated pitches, since a tie list counts as complete when it
    // is as long as `pitches`.
    keep_tied_tones(tie_start, tie_start_pitches, pitches);
    keep_tied_tones(tie_stop, tie_stop_pitches, pitches);
    dotted = dotted || double_dotted;
    ensure_id(id);
}

std::vector<Pitch> tie_start_tones(const NoteFields& note) {
    if (!note.tie_start) {
        return {};
    }
    return note.tie_start_pitches.empty() ? note.pitches : note.tie_start_pitches;
}

std::vector<Pitch> tie_stop_tones(const NoteFields& note) {
    if (!note.tie_stop) {
        return {};
    }
    return note.tie_stop_pitches.empty() ? note.pitches : note.tie_stop_pitches;
}

// True when the tones tied out of `from` are the very tones tied into `to`.
bool tie_joins(const NoteFields& from, const NoteFields& to) {
    if (!from.tie_start || !to.tie_stop) {
        return false;
    }
    if (from.tie_start_pitches.empty() && to.tie_stop_pitches.empty()) {
        return from.pitches == to.pitches;
    }
    // With a partial list on either side, the sounding tones decide: a chord C, E, G that ties
    // only C and E joins a following note C, E whose own list is empty. Sorting copies makes the
    // order of the tones irrelevant here.
    std::vector<Pitch> leaving = tie_start_tones(from);
    std::vector<Pitch> reaching = tie_stop_tones(to);
    std::sort(leaving.begin(), leaving.end());
    std::sort(reaching.begin(), reaching.end());
    return leaving == reaching;
}

std::vector<LyricSyllable> lyric_lines(const NoteFields& note) {
    std::vector<LyricSyllable> lines;
    // A note with only later lines still gets a first entry with empty text, so that the second
    // line stays at index 1.
    if (note.lyric || !note.more_lyrics.empty()) {
        lines.push_back({note.lyric.value_or(""), note.lyric_syllabic, note.lyric_extend});
    }
    lines.insert(lines.end(), note.more_lyrics.begin(), note.more_lyrics.end());
    return lines;
}

void set_lyric_lines(NoteFields& note, std::vector<LyricSyllable> lines) {
    // Only trailing empty lines go, even if their extend flag is set; an empty line before a
    // filled one holds its place. For "", "la" the note ends up with no `lyric` and "la" in
    // `more_lyrics`, which lyric_lines() turns back into the same two texts.
    while (!lines.empty() && lines.back().text.empty()) {
        lines.pop_back();
    }
    const LyricSyllable first = lines.empty() ? LyricSyllable{} : lines.front();
    note.lyric = first.text.empty() ? std::nullopt : std::optional<std::string>(first.text);
    note.lyric_syllabic = first.syllabic;
    note.lyric_extend = first.extend;
    // The size test keeps `begin() + 1` from being formed on an empty vector.
    note.more_lyrics.assign(lines.size() > 1 ? lines.begin() + 1 : lines.end(), lines.end());
}

Rest::Rest(const RestFields& fields) : RestFields(fields) {
    validate();
}

Rest::Rest(RestFields&& fields) : RestFields(std::move(fields)) {
    validate();
}

Rest::Rest(Duration duration, bool dotted)
    : Rest(RestFields{.duration = duration, .dotted = dotted}) {}

void Rest::validate() {
    check_tuplet(tuplet_actual, tuplet_normal);
    dotted = dotted || double_dotted;
    ensure_id(id);
}

Event::Event(Note note) {
    // The fields may have been changed since the note was constructed, so they are checked once
    // more before they become const.
    note.validate();
    value_ = std::make_shared<const std::variant<Note, Rest>>(std::move(note));
}

Event::Event(Rest rest) {
    rest.validate();
    value_ = std::make_shared<const std::variant<Note, Rest>>(std::move(rest));
}

// Builds the Note in place from the fields; its constructor validates, so no further call is
// needed.
Event::Event(NoteFields&& fields)
    : value_(std::make_shared<const std::variant<Note, Rest>>(std::in_place_type<Note>,
                                                              std::move(fields))) {}

Event::Event(RestFields&& fields)
    : value_(std::make_shared<const std::variant<Note, Rest>>(std::in_place_type<Rest>,
                                                              std::move(fields))) {}

const std::string& Event::id() const {
    return std::visit([](const auto& event) -> const std::string& { return event.id; }, *value_);
}

Duration Event::duration() const {
    return std::visit([](const auto& event) { return event.duration; }, *value_);
}

bool Event::dotted() const {
    return std::visit([](const auto& event) { return event.dotted; }, *value_);
}

int Event::dots() const {
    return std::visit([](const auto& event) { return event.dots(); }, *value_);
}

bool Event::is_grace() const {
    const Note* note = as_note();
    return note != nullptr && note->is_grace();
}

int Event::tuplet_actual() const {
    return std::visit([](const auto& event) { return event.tuplet_actual; }, *value_);
}

int Event::tuplet_normal() const {
    return std::visit([](const auto& event) { return event.tuplet_normal; }, *value_);
}

const TupletDisplay& Event::tuplet_display() const {
    return std::visit(
        [](const auto& event) -> const TupletDisplay& { return event.tuplet_display; }, *value_);
}

Fraction Event::length() const {
    return std::visit([](const auto& event) { return event.length(); }, *value_);
}

Fraction Event::written_length() const {
    return std::visit([](const auto& event) { return event.written_length(); }, *value_);
}

bool operator==(const Event& a, const Event& b) {
    // Copies of an event share one value, which settles the comparison without looking at the
    // fields.
    if (a.value_ == b.value_) {
        return true;
    }
    if (a.is_note() != b.is_note()) {
        return false;
    }
    if (a.is_note()) {
        return static_cast<const NoteFields&>(a.note()) == static_cast<const NoteFields&>(b.note());
    }
    return static_cast<const RestFields&>(a.rest()) == static_cast<const RestFields&>(b.rest());
}

// Sets the ends of one piece of a note that is split into tied pieces. Of three, the first keeps
// the note's incoming tie, the last its outgoing one, and all the inner ends are tied. Slur,
// hairpin, octave shift and pedal stops go to the last piece only, so those spans still reach the
// note's end. A piece that is both first and last keeps everything as the note has it.
void set_fragment_ends(NoteFields& fragment, const Note& note, bool first, bool last) {
    fragment.tie_stop = first ? note.tie_stop : true;
    fragment.tie_start = last ? note.tie_start : true;
    // Between the fragments every tone is tied.
    fragment.tie_stop_pitches = first ? note.tie_stop_pitches : std::vector<Pitch>{};
    fragment.tie_start_pitches = last ? note.tie_start_pitches : std::vector<Pitch>{};
    fragment.slur_stop = last && note.slur_stop;
    fragment.hairpin_stop = last && note.hairpin_stop;
    fragment.octave_shift_stop = last && note.octave_shift_stop;
    fragment.pedal_stop = last && note.pedal_stop;
}

}  // namespace brevino
