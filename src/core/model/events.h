// The musical events of a measure: notes (one pitch or a chord) and rests.
//
// `Note` and `Rest` are plain records that validate on construction. Inside a
// score they live in an `Event`, an immutable handle that copies share; a
// change is made by copying the record out, changing the copy and putting a
// new `Event` in the old one's place (normally with the same `id`).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/model/duration.h"
#include "core/model/fraction.h"
#include "core/model/pitch.h"

namespace brevino {

// The written length of an event in whole notes: fraction(duration) * (3/2
// when dotted, 7/4 when double dotted) * tuplet_normal / tuplet_actual.
Fraction event_length(Duration duration, bool dotted, int tuplet_actual, int tuplet_normal,
                      bool double_dotted = false);

// The kinds of grace note: a short, struck-through one and a leaning one.
inline constexpr std::string_view ACCIACCATURA = "acciaccatura";
inline constexpr std::string_view APPOGGIATURA = "appoggiatura";
// The directions of a hairpin (a dynamic wedge).
inline constexpr std::string_view CRESCENDO = "crescendo";
inline constexpr std::string_view DIMINUENDO = "diminuendo";

// How a sung syllable joins its word.
inline constexpr std::string_view SYLLABLE_SINGLE = "single";
inline constexpr std::string_view SYLLABLE_BEGIN = "begin";
inline constexpr std::string_view SYLLABLE_MIDDLE = "middle";
inline constexpr std::string_view SYLLABLE_END = "end";

// One syllable of a lyric line: its text, its place in the word (one of the
// SYLLABLE_ kinds, "" standing for a whole word) and whether a line extends
// it over the following notes.
struct LyricSyllable {
    std::string text{};
    std::string syllabic{};
    bool extend = false;

    friend bool operator==(const LyricSyllable&, const LyricSyllable&) = default;
};

// How the tuplet group that an event begins is printed, as its source said:
// the bracket "yes" or "no", the number "actual", "both" (as a ratio) or
// "none"; "" leaves each to the program that prints it.
struct TupletDisplay {
    std::string bracket{};
    std::string number{};

    bool empty() const { return bracket.empty() && number.empty(); }
    friend bool operator==(const TupletDisplay&, const TupletDisplay&) = default;
};

// The most strokes a two-note tremolo is written with.
inline constexpr int MAX_TREMOLO_STROKES = 8;

// The fields of a note, in declaration order, for designated initialisers.
struct NoteFields {
    std::vector<Pitch> pitches{};
    Duration duration = Duration::QUARTER;
    bool dotted = false;
    std::string id{};  // empty: a new identifier is given on construction
    std::vector<std::string> articulations{};
    std::optional<std::string> lyric{};
    bool tie_start = false;
    bool tie_stop = false;
    bool slur_start = false;
    bool slur_stop = false;
    std::vector<std::string> dynamics{};
    std::optional<std::string> chord_symbol{};
    std::optional<std::string> text{};
    int tuplet_actual = 1;
    int tuplet_normal = 1;
    std::optional<std::string> fingering{};
    // A second augmentation dot; it implies `dotted`.
    bool double_dotted = false;
    // "" for an ordinary note, else ACCIACCATURA or APPOGGIATURA: a grace
    // note keeps its written value but takes no time from the measure.
    std::string grace{};
    // A hairpin starts on this note ("", CRESCENDO or DIMINUENDO) ...
    std::string hairpin_start{};
    // ... or the open hairpin ends on it.
    bool hairpin_stop = false;
    // How the first lyric line's syllable (`lyric`) joins its word, and
    // whether it is extended.
    std::string lyric_syllabic{};
    bool lyric_extend = false;
    // The syllables of the second and later lyric lines (verses), in line
    // order; an empty text leaves that line without a syllable here.
    std::vector<LyricSyllable> more_lyrics{};
    // A clef that takes effect on the staff just before this note, in the
    // middle of a measure (a change at a measure's start is the measure's
    // `clef_change`). It moves with the note when the music is edited.
    std::optional<std::string> clef_before{};
    // The pitches whose accidental sign the print shows although the key
    // and the measure would imply it (a courtesy accidental); braille
    // writes them as print does.
    std::vector<Pitch> printed_accidentals{};
    // Texts after the first (`text`) attached to the note, in order.
    std::vector<std::string> more_texts{};
    // An octave line starts at this note: "8va" or "15ma" (played one or two
    // octaves above the written note), "8vb" or "15mb" (below); "" none.
    // The stored pitches are the sounding ones either way.
    std::string octave_shift_start{};
    // The open octave line ends with this note (the last under it).
    bool octave_shift_stop = false;
    // The sustain pedal goes down at this note, and comes up after the note
    // marked as its end (the last under it).
    bool pedal_start = false;
    bool pedal_stop = false;
    // When only some tones of a chord are tied: the tones the tie leaves
    // (with `tie_start`) and those the tie from the previous note reaches
    // (with `tie_stop`). Empty: the flag covers every tone. Construction
    // keeps only tones of `pitches`, empties a list naming them all or
    // whose flag is off, and turns the flag off when none is left.
    std::vector<Pitch> tie_start_pitches{};
    std::vector<Pitch> tie_stop_pitches{};
    // A two-note tremolo: this note alternates with the voice's next one,
    // written with this many strokes between them (1 to
    // MAX_TREMOLO_STROKES; 0 none) ...
    int tremolo_start = 0;
    // ... and this note is the second of such a pair. Each of the two is
    // written with the value of the whole and takes half of it (a tuplet of
    // 2 in the time of 1).
    bool tremolo_stop = false;
    // Chord symbols after the first (`chord_symbol`), in order.
    std::vector<std::string> more_chord_symbols{};
    TupletDisplay tuplet_display{};

    friend bool operator==(const NoteFields&, const NoteFields&) = default;
};

struct Note : NoteFields {
    // Validates: throws std::invalid_argument "A note must contain at least
    // one pitch", "Tuplet values must be positive", "Invalid grace note kind:
    // {grace}", "Invalid hairpin: {hairpin_start}" or "Tremolo strokes must
    // be between 0 and 8"; removes repeated pitches keeping first
    // occurrences; keeps the tied tones to the note's own (see
    // `tie_start_pitches`); sets `dotted` under a second dot; gives a new id
    // when none is set.
    explicit Note(const NoteFields& fields);
    explicit Note(NoteFields&& fields);
    Note(std::vector<Pitch> pitches, Duration duration, bool dotted = false);

    bool is_grace() const { return !grace.empty(); }
    int dots() const { return double_dotted ? 2 : (dotted ? 1 : 0); }
    // The time the note takes in its measure: 0 for a grace note.
    Fraction length() const { return is_grace() ? Fraction(0) : written_length(); }
    // The length its written value stands for, grace notes included.
    Fraction written_length() const {
        return event_length(duration, dotted, tuplet_actual, tuplet_normal, double_dotted);
    }

    // Runs the construction checks again, for a copy whose fields were changed.
    void validate();

  private:
    friend class Event;
    // A note with the default fields and no checks, which only Event can
    // make, to fill in place and validate.
    struct Blank {};

  public:
    explicit Note(Blank) {}
};

// Every lyric line of the note, the first one from `lyric`, `lyric_syllabic`
// and `lyric_extend` (text "" when absent); empty when the note has none.
std::vector<LyricSyllable> lyric_lines(const NoteFields& note);
// Stores `lines` the other way round; a first line with empty text leaves
// `lyric` absent. Trailing lines without text are dropped.
void set_lyric_lines(NoteFields& note, std::vector<LyricSyllable> lines);

// The tones a note's tie leaves, or those the tie from the previous note
// reaches: every pitch, or the listed ones; none without the flag.
std::vector<Pitch> tie_start_tones(const NoteFields& note);
std::vector<Pitch> tie_stop_tones(const NoteFields& note);
// Whether the tie `from` starts is the one `to` ends: both are marked and
// the tones it leaves are the tones it reaches (for ties of whole chords,
// the two have the same pitches in the same order).
bool tie_joins(const NoteFields& from, const NoteFields& to);

// For one of the tied fragments a note is split into: ties join the
// fragments, and the marks that leave the note (its tie, slur, hairpin and
// lines ending there) go to the last fragment only.
void set_fragment_ends(NoteFields& fragment, const Note& note, bool first, bool last);

struct RestFields {
    Duration duration = Duration::QUARTER;
    bool dotted = false;
    std::string id{};
    int tuplet_actual = 1;
    int tuplet_normal = 1;
    bool double_dotted = false;  // implies `dotted`
    // Silent time the source does not print (a gap another staff's notes
    // leave, a skipped stretch): it still takes its time and is silent,
    // but typeset output leaves it blank.
    bool hidden = false;
    // A clef taking effect just before this rest (see NoteFields).
    std::optional<std::string> clef_before{};
    TupletDisplay tuplet_display{};

    friend bool operator==(const RestFields&, const RestFields&) = default;
};

struct Rest : RestFields {
    // Throws std::invalid_argument "Tuplet values must be positive"; gives a
    // new id when none is set.
    explicit Rest(const RestFields& fields);
    explicit Rest(RestFields&& fields);
    explicit Rest(Duration duration, bool dotted = false);

    int dots() const { return double_dotted ? 2 : (dotted ? 1 : 0); }
    Fraction length() const { return written_length(); }
    Fraction written_length() const {
        return event_length(duration, dotted, tuplet_actual, tuplet_normal, double_dotted);
    }
    void validate();
};

// An immutable note or rest, shared by every copy of the measure holding it.
class Event {
  public:
    // Both validate the record again (see Note::validate).
    Event(Note note);  // NOLINT: a note is an event
    Event(Rest rest);  // NOLINT: a rest is an event
    // Build the record in place from its fields, validating it once (as the
    // record's constructor does): the way for readers making many events.
    explicit Event(NoteFields&& fields);
    explicit Event(RestFields&& fields);
    // Builds a note where the event keeps it: `fill` sets the fields of a
    // note that has only the defaults, and the note is validated once. The
    // way for readers making many notes: the record is never copied or moved.
    template <class Fill>
    static Event note_built_by(Fill&& fill) {
        auto value =
            std::make_shared<std::variant<Note, Rest>>(std::in_place_type<Note>, Note::Blank{});
        Note& note = std::get<Note>(*value);
        fill(static_cast<NoteFields&>(note));
        note.validate();
        return Event(std::move(value));
    }

    bool is_note() const { return std::holds_alternative<Note>(*value_); }
    bool is_rest() const { return !is_note(); }
    // Throw std::bad_variant_access for the other kind.
    const Note& note() const { return std::get<Note>(*value_); }
    const Rest& rest() const { return std::get<Rest>(*value_); }
    // Null for the other kind.
    const Note* as_note() const { return std::get_if<Note>(value_.get()); }
    const Rest* as_rest() const { return std::get_if<Rest>(value_.get()); }

    const std::string& id() const;
    Duration duration() const;
    bool dotted() const;
    int dots() const;  // 0, 1 or 2
    bool is_grace() const;
    int tuplet_actual() const;
    int tuplet_normal() const;
    const TupletDisplay& tuplet_display() const;
    // The time taken in the measure (0 for a grace note) and the length the
    // written value stands for.
    Fraction length() const;
    Fraction written_length() const;

    // Equal when kind and every field are equal.
    friend bool operator==(const Event& a, const Event& b);

  private:
    explicit Event(std::shared_ptr<const std::variant<Note, Rest>> value)
        : value_(std::move(value)) {}

    std::shared_ptr<const std::variant<Note, Rest>> value_{};
};

}  // namespace brevino
