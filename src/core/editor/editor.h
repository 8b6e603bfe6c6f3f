// The `Editor`: the one facade through which a score is changed.
//
// It owns the document's `Score`, the `Cursor`, the input state that shapes
// the next note, the selection and an undo history of full snapshots (cheap:
// the score's containers are shared until written, and a step below the top
// keeps a reflowed voice only as a patch against the step above) kept within
// a memory budget. Its members live in several files by concern: editor.cpp
// (construction), input.cpp, position.cpp, history.cpp, history_size.cpp, grid.cpp,
// decomposition.cpp, chord.cpp, reflow.cpp, rebar.cpp, compaction.cpp, entry.cpp,
// structure_time.cpp, structure_marks.cpp, structure_staves.cpp, structure_voices.cpp,
// score_settings.cpp,
// structure_measures.cpp, navigation.cpp, navigation_jumps.cpp,
// navigation_objects.cpp, event_lookup.cpp, note_lookup.cpp, attachments.cpp,
// slurs.cpp, spanners.cpp, focused_deletion.cpp, transposition.cpp, selection.cpp,
// clipboard.cpp, range_deletion.cpp and span_navigation.cpp.
//
// Contracts that every member keeps:
// - Reads go through `score()` and the const accessors; writes go through the
//   `_writable_*` helpers, which copy only the path from the score down to the
//   changed staff, voice or measure. An untouched container stays shared with
//   every snapshot.
// - An operation that changes the score takes exactly one `_checkpoint()`,
//   after its validations, and runs inside a `Transaction`: when it throws
//   (an `EditorError` or anything else), score, cursor, input state and
//   history are put back as they were before the call.
// - The score always has a staff, every staff a voice, every voice a measure
//   (see `ensure_editable`), and the cursor addresses an existing measure.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/editor/cursor.h"
#include "core/editor/editor_error.h"
#include "core/editor/focus.h"
#include "core/editor/history_patch.h"
#include "core/editor/input_state.h"
#include "core/editor/spans.h"
#include "core/model/duration.h"
#include "core/model/events.h"
#include "core/model/fraction.h"
#include "core/model/measure.h"
#include "core/model/pitch.h"
#include "core/model/score.h"

namespace brevino {

// Completes a score read from a file so that the editor can address it: a
// score without staves gets one blank staff, a staff without voices one empty
// voice, and when no voice has a measure every voice gets one empty 4/4
// measure. (Voices without measures beside voices with measures are filled by
// grid synchronisation.) Never removes anything.
void ensure_editable(Score& score);

// A (note value, dotted) pair of a decomposition.
struct DurationPart {
    Duration duration;
    bool dotted;

    Fraction value() const;
    friend bool operator==(const DurationPart&, const DurationPart&) = default;
};

// The staff and voice index of one voice of the score.
struct VoiceAddress {
    int staff = 0;
    int voice = 0;

    friend bool operator==(const VoiceAddress&, const VoiceAddress&) = default;
};

// Where an event stands in the score: its voice and its place in that voice.
struct ScoreLocation {
    VoiceAddress voice;
    EventLocation event;

    friend bool operator==(const ScoreLocation&, const ScoreLocation&) = default;
};

// A note found by a lookup, with its place in the voice searched.
struct NoteAt {
    Note note;
    EventLocation location;
};

// The start and stop flags of ties and slurs, for neighbour lookups.
enum class NoteFlag { tie_start, tie_stop, slur_start, slur_stop };

// What a slur command did: started, ended or removed the slur of one note,
// or added or removed the slurs over a selection.
enum class SlurState { START, END, REMOVED, SELECTION_ADDED, SELECTION_REMOVED };
// The state's name as scripts receive it: "slur_start", "slur_end",
// "slur_removed", "slur_selection_added" or "slur_selection_removed".
std::string_view slur_state_name(SlurState state);

// A note returned with the state the slur command reports.
struct SlurResult {
    Note note;
    SlurState state = SlurState::START;
};

// Notes whose tie or slur start loses its other end when notes are removed,
// by identifier (their places may move).
struct SpannerStarts {
    std::vector<std::string> tie_starts;
    std::vector<std::string> slur_starts;
};

struct SelectionSlurResult {
    std::vector<Note> notes;
    SlurState state = SlurState::SELECTION_ADDED;
};

class Editor {
  public:
    // Takes the score (a blank one by default), completes it (`ensure_editable`),
    // brings it onto one measure grid and normalises the final barline,
    // without an undo step.
    explicit Editor(Score score = Score::blank());

    // --- State (editor.cpp) ---
    const Score& score() const { return score_; }
    // For core's own tests and readers only: the window changes the score
    // through the operations below. Writing through it copies what it
    // touches from the snapshots.
    Score& mutable_score() { return score_; }
    const Cursor& cursor() const { return cursor_; }
    // Places the cursor and clamps it to the score (`_clamp_cursor`); the staff
    // and voice indices are limited to existing ones.
    void set_cursor(const Cursor& cursor);
    const InputState& input() const { return input_; }
    const Selection& selection() const { return selection_; }
    // Empties the selection.
    void clear_selection();

    // --- Accessors, computed from the cursor (position.cpp) ---
    const Staff& staff() const;
    const Voice& voice() const;
    const Measure& measure() const;
    // The event at `insertion_index`, or absent at the measure's end.
    std::optional<Event> event_to_right() const;
    // The event at `insertion_index` - 1, or absent at index 0 (never looks
    // across a barline).
    std::optional<Event> event_to_left() const;

    // --- Input state (input.cpp) ---
    // Throws std::invalid_argument "Unsupported duration shortcut: {digit}"
    // outside 1..9.
    void set_duration(int digit);
    void toggle_dot();
    // Throws std::invalid_argument outside -2..2.
    void set_accidental(int value);
    // Throws std::invalid_argument "Tuplet values must be positive" below 1
    // and "Tuplet values must be at most 128" above MAX_TUPLET_NUMBER.
    void set_tuplet(int actual = 1, int normal = 1);
    // Adds the signed amount, clamped to 0..9.
    void shift_base_octave(int amount);
    // Without an argument toggles; always forgets the chord anchor; switching
    // on switches overwrite mode off. Returns the new state.
    bool set_chord_mode(std::optional<bool> enabled = std::nullopt);
    // Switching on switches chord mode off and forgets the anchor.
    bool toggle_overwrite_mode();
    // Clears dot, accidental, chord mode (and anchor) and overwrite mode;
    // true when any of them was active.
    bool cancel_pending_input();
    void _forget_chord_anchor() { input_.chord_anchor_id.reset(); }

    // --- Positions in time (position.cpp) ---
    // Sum of the current measure's event lengths before `index` (default: the
    // insertion index); an index past the end counts every event.
    Fraction position_in_measure(std::optional<int> index = std::nullopt) const;
    DisplayPosition display_position() const;
    // Sum of the capacities of the measures before `measure_index`.
    static Fraction _measure_start(const Voice& voice, int measure_index);
    Fraction _cursor_position() const;
    // Every place of the cursor in the current voice, keyed by its time from
    // the voice's start; a later place replaces an earlier one at equal time.
    std::map<Fraction, CursorPlace> _cursor_boundaries() const;
    // Moves the cursor to the place `_cursor_boundaries()` gives for
    // `position` (for a time that is no place: the last place before it) and
    // clears metadata position, both focus tokens and the auto-advance flag.
    // With `first_measure`, the position counts from that measure's start
    // and is not before it; the walk then spares the measures before it.
    void _set_cursor_at_boundary(const Fraction& position, int first_measure = 0);
    // Limits the measure to the voice's last and the insertion index to the
    // measure's event count.
    void _clamp_cursor();

    // --- Score-wide settings (score_settings.cpp) ---
    // Switches between concert and written pitch and returns the new
    // setting; one undo step.
    bool toggle_concert_pitch();
    // Sets the playback tempo; one undo step. The window keeps it within
    // 20 to 400 BPM; any value is stored.
    void set_tempo(int bpm);
    // Applies a change to score-wide records that a dialog edited as a whole
    // (properties, linked parts, mixer) as one undo step; when `change`
    // throws, the score is as it was.
    void change_score(const std::function<void(Score&)>& change);
    // Forgets the braille text the score was read from, so that braille
    // exports transcribe the music afresh. No undo step: the music does
    // not change.
    void forget_braille_source();

    // --- History (history.cpp) ---
    // Pushes a snapshot of score and cursor, empties the redo stack and
    // forgets the braille text the score was read from.
    void _checkpoint();
    // Runs several operations as one: the undo steps they record become a
    // single step, and when one of them throws, everything they did is
    // undone and the exception passes on.
    void as_one_step(const std::function<void()>& operations);
    // False with an empty stack. Otherwise restores the snapshot, forgets the
    // pending slur start and clears the selection.
    bool undo();
    bool redo();
    std::size_t undo_depth() const { return undo_.size(); }
    std::size_t redo_depth() const { return redo_.size(); }
    // The history keeps the steps it can within a memory budget: when an
    // operation takes it over, the oldest undo steps are dropped (the newest
    // one always stays).
    static constexpr std::size_t kDefaultHistoryBudget = std::size_t{64} << 20;
    void set_history_budget(std::size_t bytes) { history_budget_ = bytes; }
    // An estimate of the memory the undo and redo steps hold apart from the
    // current score.
    std::size_t history_bytes() const;
    // True once, after the budget first made the history drop steps, so
    // that the user can be told that the oldest changes can no longer be
    // undone.
    bool take_history_budget_notice();

    // --- Measure grid (grid.cpp) ---
    // Gives every voice the same measure count and, at each index, the same
    // grid attributes. Indices below `first_index` are taken as already in
    // agreement (true after any editing operation that did not touch them);
    // 0 reconciles the whole score. Writes only measures whose values change.
    void _synchronize_measure_grid(int first_index = 0);
    // Keeps at most one measure index with a "final" barline: the last one
    // holding music. Expects the grid in agreement (it reads the barlines of
    // the first voice only). Writes only measures whose barline changes.
    void _normalize_final_barline();
    // Clef and key in force at a measure of the current voice (default: the
    // cursor's); an index past the voice counts every measure. The clef is
    // the one at the measure's start: changes inside earlier measures, in
    // any voice of the staff, count.
    std::string active_clef(std::optional<int> measure_index = std::nullopt) const;
    int active_key_signature(std::optional<int> measure_index = std::nullopt) const;

    // --- Decomposition and fragments (decomposition.cpp) ---
    // Greedy decomposition into plain and dotted values, longest first; empty
    // for 0. Throws MeasureOverflow "event_does_not_fit" when none exists.
    static std::vector<DurationPart> _duration_parts(const Fraction& length);
    // New rests for `length`; throws std::invalid_argument "Cannot represent
    // measure capacity {capacity} with rests" when it has no decomposition.
    static std::vector<Event> _measure_rests(const Fraction& length);
    // One fragment per part; the first keeps the identifier and the
    // attachments, ties join note fragments.
    static std::vector<Event> _event_fragments(const Event& event,
                                               const std::vector<DurationPart>& parts);
    // Fragments of the first `left_length` and of the rest; throws
    // MeasureOverflow when either has no decomposition.
    static std::pair<std::vector<Event>, std::vector<Event>> _split_event(
        const Event& event, const Fraction& left_length);

    // --- Reflow and compaction (reflow.cpp, compaction.cpp) ---
    // Pushes overflowing music of `voice` on from `measure_index`; stops at
    // the first measure that no longer overflows. Throws MeasureOverflow when
    // music cannot be placed (the caller's transaction undoes partial work).
    void _reflow_from_measure(int measure_index, Voice& voice);
    void _reflow_from_measure(int measure_index);
    void _reflow_voice_from(Voice& voice, int measure_index) {
        _reflow_from_measure(measure_index, voice);
    }
    // Pulls the music of `voice` back from `measure_index` to close gaps, up
    // to the next silent measure after it (`_stretch_end`, or `stretch_end`
    // when given): a voice that rests while others play keeps that measure as
    // its structure, so its music after it stays in line with the other
    // voices. Only music that cannot be placed within the stretch flows on
    // through the rest of the voice. Never removes a measure; returns the
    // index after the last measure it packed. Throws MeasureOverflow like
    // reflow.
    int _compact_from_measure(int measure_index, Voice& voice,
                              std::optional<int> stretch_end = std::nullopt);
    int _compact_from_measure(int measure_index);
    // The index of the first measure after `measure_index` that is empty in
    // `voice` while another voice of the score has music there (a silent
    // measure), or the measure count. A measure empty in every voice is only
    // a gap and does not end the stretch.
    int _stretch_end(const Voice& voice, int measure_index) const;
    // Moves events from the front of `queue` to the end of `events` while
    // they fit in `capacity`; the first plain event that crosses the barline
    // is split there (its right fragments go back to the queue's front), a
    // tuplet event stays queued whole. Throws MeasureOverflow when a split
    // has no decomposition.
    static void _fill_measure(std::vector<Event>& events, const Fraction& capacity,
                              std::deque<Event>& queue);
    // Re-bars every voice from `first` up to `end` (the next explicit time
    // signature, or the end of the score) to the measures' capacities, as
    // reflow does but through every measure of the stretch, not only up to
    // the first that fits. Music carried past the stretch is pushed on from
    // `end` by the ordinary reflow (into a new measure of the stretch's meter
    // at the end of the voice). Throws MeasureOverflow when music cannot be
    // placed.
    void _rebar(int first, int end);
    // The index of the first measure after `first` with an explicit time
    // signature, or the measure count.
    int _next_explicit_meter(int first) const;
    // Gives the measures from `first` up to the next explicit time signature
    // the meter in every voice (explicit at `first` as asked), writes measure
    // rests anew for the new length, re-bars the music (`_rebar`) and keeps
    // the grid and the final barline.
    void _change_meter(int first, int numerator, int denominator, bool explicit_first);

    // --- Entry (entry.cpp, chord.cpp) ---
    // Enters a note (or, in chord mode, toggles a pitch of the chord note) and
    // returns the note that now holds the pitch. Throws std::invalid_argument
    // for a bad step, EditorError "chord_needs_one_pitch", MeasureOverflow.
    Note insert_pitch(std::string_view step, int octave_offset = 0);
    Rest insert_rest();
    // Places any event at the cursor (insert or overwrite mode) and returns
    // the element of the voice that carries its identifier.
    Event _insert_event(const Event& event);
    Event _overwrite_event(const Event& event);
    // The event to the left, or at index 0 the last event of the previous
    // measure; absent at the very start and when that measure is empty.
    std::optional<Event> _event_immediately_before_cursor() const;
    std::optional<EventLocation> _chord_anchor_location() const;
    // Adds or removes one pitch of the note at that place of the current
    // voice. Throws EditorError "chord_needs_one_pitch" when it would remove
    // the only pitch, std::invalid_argument when the place holds no note.
    Note _toggle_chord_pitch_at(int measure_index, int event_index, const Pitch& pitch);

    // --- Score structure: measure settings (structure_time.cpp, structure_marks.cpp) ---
    // Each acts at the cursor's measure index, validates first (a refused call
    // changes nothing) and takes one checkpoint.
    //
    // Sets the time signature from the cursor's measure up to the next later
    // explicit one, in every voice, and re-flows every voice from there. Not
    // explicit at measure index 0, offset 0. Throws std::invalid_argument
    // "Invalid time signature" (numerator < 1 or above MAX_TIME_NUMBER,
    // denominator not a power of two up to 64) and MeasureOverflow when the music cannot be re-flowed.
    void set_time_signature(int numerator, int denominator);
    // Shortens the first measure of every voice to `length`; absent restores
    // the regular length. EditorError "invalid_pickup" unless 0 < length <
    // regular length, "pickup_too_short" when a first measure holds more
    // music; std::invalid_argument "Cannot represent measure capacity {c}
    // with rests" when a first measure of rests cannot be refilled.
    void set_pickup(std::optional<Fraction> length);
    // "final", "dotted", "double", "repeat_start", "repeat_end" or
    // "repeat_both", else std::invalid_argument "Unsupported barline: {b}".
    // At index 0 of an empty measure it goes on the last measure with music
    // before it; "final" always goes on the last measure with music.
    void set_barline(const std::string& barline);
    // "" (none), "segno", "coda" or "fine"; else EditorError
    // "invalid_navigation_marker".
    void set_navigation_marker(const std::string& marker);
    // "" (none), "dc", "ds", "to_coda", "dc_al_coda", "dc_al_fine",
    // "ds_al_coda" or "ds_al_fine"; else EditorError "invalid_navigation_jump".
    void set_navigation_jump(const std::string& jump);
    // Numbers 1..16, stored without repetitions; an empty list removes the
    // volta. Else EditorError "invalid_volta".
    void set_volta_numbers(const std::vector<int>& numbers);
    // At measure index 0, offset 0 the staff's own clef (key), elsewhere a
    // change at the start of the cursor's measure in every voice of the
    // staff. std::invalid_argument "Unsupported clef: {clef}" / "Key signature
    // must be between seven flats and seven sharps".
    void set_clef(const std::string& clef);
    void set_key_signature(int fifths);

    // --- Score structure: staves and voices (structure_staves.cpp, structure_voices.cpp) ---
    // Appends a staff with the grid of the longest voice and puts the cursor
    // on it. A blank name becomes "unnamed{n}"; without a program the
    // catalogue infers one from the name. std::invalid_argument "MIDI program
    // must be between 0 and 127".
    Staff add_staff(const std::string& name, std::optional<int> midi_program = std::nullopt);
    // Moves the current staff by +1 or -1 (else std::invalid_argument) and
    // returns its new number; EditorError "no_more_staves" at either end.
    // Part definitions follow the renumbering; the selection is cleared.
    int move_staff(int amount);
    // Returns the removed staff's name; EditorError "last_staff_required" for
    // the only staff. Parts lose the staff; an emptied part is removed.
    std::string remove_staff();
    // `position` "above" or "below" (else std::invalid_argument "Invalid voice
    // position: {p}"), `stem_direction` "auto", "up" or "down".
    Voice add_voice(const std::string& position = "below",
                    const std::string& stem_direction = "auto");
    // Returns the removed voice's number; EditorError "last_voice_required".
    int remove_voice();
    // Trimmed; a blank name becomes "unnamed{n}".
    void set_staff_name(const std::string& name);
    // Sets the program and the catalogue name (Czech for "cs", else English);
    // std::invalid_argument for a program outside 0..127. Clef and
    // transposition stay as they are.
    void set_staff_instrument(int program, const std::string& language = "cs");
    // -48..48 semitones, else EditorError "invalid_transposition".
    void set_staff_transposition(int semitones);
    // Absent arguments stay unchanged. EditorError "invalid_notation_style",
    // "invalid_tuning" (no string, or a value outside 0..127),
    // "invalid_percussion_map" (a value outside 0..127).
    void set_staff_notation(std::optional<std::string> style,
                            std::optional<bool> percussion = std::nullopt,
                            std::optional<std::vector<int>> tuning = std::nullopt,
                            std::optional<PercussionMap> percussion_map = std::nullopt);

    // --- Score structure: measures (structure_measures.cpp) ---
    // Inserts an empty measure in every voice before or after the cursor's
    // and returns its number; the cursor goes to it.
    int insert_measure(bool after = true);
    // Removes the cursor's measure from every voice that has more than one
    // and returns its number; EditorError "last_measure_required" when no
    // voice has two. Later music moves up; nothing is re-flowed.
    int delete_measure();
    // Marks the time signature of measure `index` explicit in every voice when
    // its meter differs from the measure before and it has no marker yet.
    void _mark_meter_change(int index);

    // --- Navigation (navigation.cpp, navigation_jumps.cpp, navigation_objects.cpp) ---
    // Every move forgets the chord anchor and clears the auto-advance flag
    // (switch_voice reads it first). Left and right never throw: at either end
    // they return absent and leave the cursor in place (or, to the right, at
    // the start of an empty last measure). A left walk visits exactly the
    // stops of a right walk, in reverse.
    std::optional<Focus> move_left();
    std::optional<Focus> move_right();
    // Index 0 of the current measure; the event to the right or absent.
    std::optional<Event> move_measure_start();
    void move_measure_end();
    std::optional<Event> move_score_start();
    void move_score_end();
    // Index 0 of the measure `amount` away; EditorError "no_more_measures"
    // outside the voice (cursor unchanged) and, moving forward, onto an empty
    // last measure without start objects or barline (cursor moved there).
    std::optional<Event> move_measure(int amount);
    // Keep the place in time; EditorError "no_more_voices" / "no_more_staves"
    // outside the staff / score, without moving.
    void switch_voice(int amount);
    void switch_staff(int amount);
    // The first event of the score with that identifier, or absent.
    std::optional<Event> event_by_id(const std::string& identifier) const;
    // The start objects of the current (or the given) measure, in reading order.
    std::vector<std::string> _measure_start_objects() const;
    static std::vector<std::string> _measure_start_objects(const Measure& measure);
    // The attachment tokens of a note in reading order; empty for a rest or
    // an absent event. Ties are not stops.
    static std::vector<std::string> _attachment_objects(const std::optional<Event>& event);
    // True (and "insertion_point" focused) when the unfilled end of the
    // current measure is a stop after `passed`.
    bool _mark_writable_gap(const std::optional<std::string>& passed);
    // The current measure's barline, or the first stop of a later measure.
    // Absent at the end: the cursor then stands at the start of the empty
    // last measure, or stays in place with `passed` remembered in
    // `after_boundary_event` for the next move left.
    std::optional<Focus> _right_boundary_or_next(const std::optional<std::string>& passed);
    // Whether the unfilled end of measure `measure_index` of the current voice
    // is one of the stops of a walk through it.
    bool _insertion_point_is_stop(int measure_index) const;
    // With the cursor after the last event of its measure: focuses the last
    // stop of that measure, as a right walk leaves it.
    std::optional<Focus> _focus_last_stop();
    std::optional<Focus> _focus_token(const std::string& token);
    void _start_move();

    // --- Spans (span_navigation.cpp) ---
    // The spans (spans.h) through what the cursor focuses, in the order of
    // SPAN_KINDS: through the note of a focused attachment, else the event
    // right of the cursor, else the one left of it; and the volta of the
    // cursor's measure. Empty when there is none.
    std::vector<Span> spans_at_cursor() const;
    // Moves the cursor before the other end of the first span at the cursor
    // (the first of `kind` when given): to its last event when the cursor
    // is on its first, else to its first; a focused slur end becomes the
    // focused other end of the slur, and a volta's end is the start of its
    // last measure. Returns the span. No undo step: the score is unchanged.
    // EditorError "no_span_at_cursor" when no span is there and
    // "span_without_end" when it has no end to move to; the cursor then
    // stays.
    Span move_to_span_end(std::optional<SpanKind> kind = std::nullopt);
    // The place of the event the spans at the cursor pass through; absent
    // in an empty measure and on the opening clef or time signature.
    std::optional<EventLocation> _span_anchor() const;

    // --- Event lookup (event_lookup.cpp) ---
    // Where the first event with `id` stands (the event `event_by_id` finds),
    // or absent.
    std::optional<ScoreLocation> _event_location_by_id(const std::string& id) const;

    // --- Note lookups (note_lookup.cpp) ---
    // The event to the right of the cursor if it is a note, else the one to
    // the left if it is a note; throws EditorError "note_required" otherwise.
    NoteAt _focused_note() const;
    // The event to the left, or at index 0 the last event of the previous
    // measure; throws EditorError "note_required" at the start of the voice,
    // after an empty measure, on the opening clef or time signature and when
    // that event is a rest.
    NoteAt _note_immediately_before_cursor() const;
    // The first note after (`direction` +1) or before (-1) `from` in `voice`,
    // across barlines, skipping rests and, with a `flag`, notes without that
    // flag set; absent when there is none.
    static std::optional<EventLocation> _next_note_location(const Voice& voice,
                                                            const EventLocation& from,
                                                            int direction,
                                                            std::optional<NoteFlag> flag = {});
    static std::optional<NoteAt> _note_after(const Voice& voice, const EventLocation& from,
                                             std::optional<NoteFlag> flag = {});
    static std::optional<NoteAt> _note_before(const Voice& voice, const EventLocation& from,
                                              std::optional<NoteFlag> flag = {});

    // --- Attachments (attachments.cpp, slurs.cpp) ---
    // Each acts on the note named in its comment, takes one undo step and
    // returns the changed note; a missing note is EditorError "note_required"
    // before any change. Most move the focus to the attachment they made (see
    // each), so that Delete removes it again.
    //
    // Toggles the tie from the note immediately before the cursor to the next
    // note (rests skipped) when that one has the same pitches; focuses the
    // tie while it is on, else clears the focus.
    Note toggle_tie();
    // Enters, with the normal entry, a copy of the note immediately before
    // the cursor (pitches, value, dot, tuplet) tied to it; one undo step for
    // both changes. Returns the inserted note. MeasureOverflow as for entry.
    Note insert_tied_continuation();
    // Starts, ends or removes a slur on the focused note using the pending
    // slur start; state START, END or REMOVED.
    SlurResult toggle_slur();
    // Adds (or, when every voice group already has one, removes) one slur per
    // voice over the selected notes. EditorError "slur_selection_required",
    // "slur_selection_notes_only" or "slur_selection_two_notes" before any
    // change. State SELECTION_ADDED or SELECTION_REMOVED.
    SelectionSlurResult toggle_slur_on_selection();
    // Replaces the focused dynamic of the focused note, else appends the mark
    // unless the note has it. Any text is accepted.
    Note add_dynamic(const std::string& dynamic);
    // Removes the articulation from the focused note when it has it, else
    // appends it. Any text is accepted.
    Note toggle_articulation(const std::string& articulation);
    // Gives the focused note this ornament in place of any other, or removes
    // it when the note has it. Throws std::invalid_argument "Unsupported
    // melodic ornament: {ornament}" for a key outside ORNAMENT_KEYS.
    Note toggle_ornament(const std::string& ornament);
    // Stores the trimmed text on the focused note, absent when blank.
    Note set_chord_symbol(std::string_view symbol);
    Note set_text(std::string_view text);
    // Stores the trimmed text (absent when blank) on every selected note, or
    // without a selection on the focused note; "note_required" when none is
    // found. The focus is not changed.
    std::vector<Note> set_lyric(std::string_view text);

    // --- Ties and slurs kept paired (spanners.cpp) ---
    // The starts whose other end is among the notes at `removed` of a voice:
    // the tie start before a removed tie stop, the slur start that a removed
    // slur stop closes. Read before the removal.
    SpannerStarts _detached_starts(const VoiceAddress& voice,
                                   const std::vector<EventLocation>& removed) const;
    // After notes of a voice were removed or changed: clears the `detached`
    // starts unless the music now continues the tie, then every tie stop
    // without a matching tie start before it (rests skipped) and every slur
    // stop without an open slur. Writes only the notes it changes.
    void _repair_spanners(const VoiceAddress& voice, const SpannerStarts& detached = {});
    void _repair_spanners();
    // The pending slur start in the current voice, when its note still
    // carries the start.
    std::optional<EventLocation> _pending_slur_location() const;
    // Joins the note at `start` (chosen first) and the note at `end` of the
    // current voice by one slur, from the earlier to the later; returns the
    // note at `end` as changed and focuses the slur end it got.
    Note _close_slur(const EventLocation& start, const EventLocation& end);

    // --- Focused deletion (focused_deletion.cpp) ---
    // Deletes the non-event object named by the cursor's `boundary_event`,
    // clears the focus and returns the token. Returns absent and changes
    // nothing when there is no focus, when the token is malformed or names an
    // object that no longer exists. A time-signature deletion whose reflow
    // cannot place the music throws MeasureOverflow and changes nothing.
    std::optional<std::string> delete_focused_object();

    // --- Transposition (transposition.cpp) ---
    // Moves every pitch of every selected note by `semitones`, spelled with
    // sharps; pitches that then coincide merge. Returns the number of notes.
    // EditorError "selection_notes_required" without a selected note,
    // "transpose_out_of_range" when a result leaves octaves 0..9 (nothing is
    // changed then). The selection stays.
    int transpose_selection(int semitones);
    // The pitch moved by `semitones` and spelled with sharps, or absent when
    // the result falls outside octaves 0..9.
    static std::optional<Pitch> _transpose_pitch(const Pitch& pitch, int semitones);

    // --- Selection (selection.cpp) ---
    // Extend the range from the cursor by one cursor place or one whole
    // measure of the current voice (`amount` +1 right, -1 left) over the
    // current staff, or every staff with `all_staves`, and move the cursor to
    // the range's moving end. A selection made otherwise is replaced by a new
    // range. Return the number of selected events; std::invalid_argument
    // "Unsupported selection amount: {amount}" for another amount.
    int extend_selection_by_event(int amount, bool all_staves = false);
    int extend_selection_by_measure(int amount, bool all_staves = false);
    // Select every event of the score, the current voice or the current staff
    // and return the count.
    int select_all();
    int select_voice();
    int select_staff();
    // The selected events in score order; empty without a selection.
    std::vector<Event> selected_events() const;
    // Where the selected events stand, in score order.
    std::vector<ScoreLocation> _selected_locations() const;
    // The selected notes (rests left out) with where they stand, in score order.
    std::vector<std::pair<ScoreLocation, Note>> _selected_notes() const;

    // --- Clipboard (clipboard.cpp) ---
    // Clears the selection and enters copies of `events` (new identifiers,
    // every other field kept) at the cursor with the normal entry, one undo
    // step each. Returns the number entered; when one fails, those before it
    // stay entered and the failure propagates.
    int paste_events(const std::vector<Event>& events);
    // The same as one command: all the copies are one undo step, and when
    // one cannot be entered nothing is pasted (the failure propagates).
    int paste_as_one_step(const std::vector<Event>& events);

    // --- Range deletion (range_deletion.cpp) ---
    // Removes every selected event and closes the gaps; one undo step.
    // Returns the deleted events in score order; empty (and nothing changed)
    // without a selection. MeasureOverflow when compaction cannot place the
    // music (nothing is changed then).
    std::vector<Event> delete_selected();
    // Remove the event before (after) the cursor, across empty measures, and
    // close the gap; the cursor stays at the time where the deleted event
    // began (at its own time). EditorError "nothing_to_delete" when there is
    // no such event.
    Event delete_back();
    Event delete_forward();

    // --- Helpers for members (editor.cpp) ---
    const Voice& _voice_at(int staff, int voice) const;
    // Every voice of the score, staff by staff, voice by voice.
    std::vector<VoiceAddress> _voice_addresses() const;
    Staff& _writable_staff(int staff);
    Voice& _writable_voice(int staff, int voice);
    Voice& _writable_voice();
    Measure& _writable_measure(int staff, int voice, int measure);

  private:
    // Fills the selection from its anchor, extent and scope.
    void _select_time_range();
    // Starts a new range at `start` unless the selection is a range of this
    // unit, scope and staff already.
    void _begin_range(const std::string& unit, bool all_staves, const Fraction& start);
    // Moves the range's moving end to the nearest candidate time in the
    // direction of `amount` and selects the range.
    int _extend_range(int amount, const std::vector<Fraction>& candidates);
    // Replaces the note at `where` by `note` (same identifier expected).
    void _replace_note(const ScoreLocation& where, const Note& note);
    void _replace_note(const EventLocation& where, const Note& note);
    std::optional<std::string> _delete_attachment(const std::vector<std::string>& fields);
    std::optional<std::string> _delete_measure_object(const std::string& token);
    void _delete_time_signature_change();
    Event _delete_event_and_compact(const EventLocation& where, int compact_from,
                                    const Fraction& cursor_time);

    // Every step of a stack but the top is kept compact: as a patch against
    // the step above it (see history_patch.h), expanded again when it
    // becomes the top. The top step is always whole.
    struct Snapshot {
        Score score;
        Cursor cursor;
        // What this step holds apart from its neighbour (`bytes_apart`).
        std::size_t bytes = 0;
        bool compact = false;
        StepPatch patch{};
    };

    // Measures the newest step and drops the oldest ones over the budget.
    void _keep_history_within_budget();

    // Makes one operation all-or-nothing. Built at the start of an operation;
    // when the operation leaves by an exception, the destructor restores
    // score, cursor, input state and both history stacks. Nesting is fine.
    class Transaction {
      public:
        explicit Transaction(Editor& editor);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

      private:
        Editor& editor_;
        Score score_;
        Cursor cursor_;
        InputState input_;
        std::size_t undo_depth_;
        std::vector<Snapshot> redo_;
        int exceptions_;
    };

    // The element with `id` in the current voice, searched from `from_measure`.
    std::pair<Event, EventLocation> _locate_inserted(const std::string& id, int from_measure) const;
    void _append_measure_if_last_full(Voice& voice);

    Score score_;
    Cursor cursor_;
    InputState input_;
    Selection selection_;
    std::deque<Snapshot> undo_;
    std::vector<Snapshot> redo_;
    std::size_t history_budget_ = kDefaultHistoryBudget;
    int open_transactions_ = 0;
    bool history_budget_reached_ = false;
    bool history_budget_notice_ = false;
};

}  // namespace brevino
