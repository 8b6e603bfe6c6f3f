#include "playback/voice_timeline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "playback/grace_timing.h"
#include "playback/ornament_events.h"

namespace brevino {
namespace {

bool has_measure(const CowVector<Measure>& measures, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < measures.size();
}

// The length a measure slot takes in the timeline.
Fraction slot_capacity(const TimelineLayout& layout, const CowVector<Measure>& own, int index) {
    // The reference measure decides, so a voice whose own measure is shorter or longer still
    // starts its next measure together with the others. The fallback indexes `own` unchecked;
    // run() has tested the index by then.
    if (layout.reference != nullptr && has_measure(*layout.reference, index)) {
        return (*layout.reference)[static_cast<std::size_t>(index)].capacity();
    }
    return own[static_cast<std::size_t>(index)].capacity();
}

std::vector<int> sounding_notes(const Staff& staff, const Note& note) {
    std::vector<int> notes;
    notes.reserve(note.pitches.size());
    for (const Pitch& pitch : note.pitches) {
        notes.push_back(staff_midi_note(staff, pitch));
    }
    return notes;
}

std::vector<int> neighbour_notes(const Staff& staff, const Note& note, int direction, int fifths) {
    std::vector<int> notes;
    notes.reserve(note.pitches.size());
    for (const Pitch& pitch : note.pitches) {
        notes.push_back(staff_midi_note(staff, _diatonic_neighbor(pitch, direction, fifths)));
    }
    return notes;
}

std::optional<std::string> effective_ornament(const Staff& staff, const Note& note) {
    auto ornament = _active_ornament(note);
    // The two ornaments kept for percussion use just the note's own keys. Most others bring in
    // neighbouring pitches, which on a percussion map would be different instruments. Without an
    // ornament the note goes through the plain path, including ties and staccato.
    if (ornament && staff.percussion && *ornament != "tremolo" && *ornament != "arpeggio") {
        return std::nullopt;
    }
    return ornament;
}

const Note* first_note(const Measure& measure) {
    for (const Event& event : measure.events) {
        if (const Note* note = event.as_note()) {
            return note;
        }
    }
    return nullptr;
}

// For each position in the order, the first note this voice plays from that
// position on, so that finding a note's successor costs nothing.
std::vector<const Note*> first_notes_from(const std::vector<int>& order,
                                          const CowVector<Measure>& measures) {
    // The extra null entry at the end lets both the loop below and add_note's caller read
    // `position + 1` at the last position without a check.
    std::vector<const Note*> result(order.size() + 1, nullptr);
    // Filled from the back, so a measure without notes takes over the entry after it: in the order
    // 0, 1, 2 with rests in measure 1, entry 1 is the first note of measure 2. The test decrements
    // the unsigned counter, which ends the loop cleanly at 0.
    for (std::size_t position = order.size(); position-- > 0;) {
        const int index = order[position];
        const Note* here = has_measure(measures, index)
                               ? first_note(measures[static_cast<std::size_t>(index)])
                               : nullptr;
        result[position] = here != nullptr ? here : result[position + 1];
    }
    return result;
}

// The key in fifths at every measure index of the voice.
std::vector<int> keys_by_measure(const Staff& staff, const CowVector<Measure>& measures) {
    // Gives the same keys as _active_key_signature, but in one pass for the whole voice. The list
    // goes by measure index, not playing order, so a repeat back to an early measure gets that
    // measure's key again.
    std::vector<int> keys;
    keys.reserve(measures.size());
    int fifths = staff.key_signature;
    for (const Measure& measure : measures) {
        if (measure.key_signature_change) {
            fifths = *measure.key_signature_change;
        }
        keys.push_back(fifths);
    }
    return keys;
}

const Note* next_note_in_measure(const Measure& measure, std::size_t after) {
    for (std::size_t index = after + 1; index < measure.events.size(); ++index) {
        if (const Note* note = measure.events[index].as_note()) {
            return note;
        }
    }
    return nullptr;
}

// The walk of one voice through the order, keeping tie continuity.
class VoiceWalk {
  public:
    // Members are initialised in declaration order, and `measures_` has to stay ahead of
    // `next_notes_` and `keys_`, which are built from it. The voice index is used unchecked.
    // Layout and staff are held by reference and must outlive the walk.
    VoiceWalk(const TimelineLayout& layout, const Staff& staff, int staff_index, int voice_index)
        : layout_(layout),
          staff_(staff),
          measures_(staff.voices[static_cast<std::size_t>(voice_index)].measures),
          staff_index_(staff_index),
          voice_index_(voice_index),
          channel_(channel_for_staff(staff_index, staff.percussion)),
          next_notes_(first_notes_from(layout.order, measures_)),
          keys_(keys_by_measure(staff, measures_)) {}

    std::vector<PlaybackEvent> run() {
        Fraction measure_start = layout_.single_measure ? Fraction(0) : -layout_.start_offset;
        int previous_index = -2;
        Fraction played_end = measure_start;
        for (std::size_t position = 0; position < layout_.order.size(); ++position) {
            const int index = layout_.order[position];
            if (!has_measure(measures_, index)) {
                if (!layout_.single_measure && layout_.reference != nullptr &&
                    has_measure(*layout_.reference, index)) {
                    measure_start +=
                        (*layout_.reference)[static_cast<std::size_t>(index)].capacity();
                }
                continue;
            }
            if (index != previous_index + 1) {
                tied_from_ = nullptr;
            }
            previous_index = index;
            lay_out_measure(position, index, measure_start);
            const Fraction slot = slot_capacity(layout_, measures_, index);
            played_end = measure_start + slot;
            if (!layout_.single_measure) {
                measure_start += slot;
            }
        }
        // A pedal whose end the played stretch does not reach comes up
        // where the music stops.
        release_pedal(played_end);
        return std::move(events_);
    }

  private:
    void lay_out_measure(std::size_t order_position, int index, const Fraction& measure_start) {
        const Measure& measure = measures_[static_cast<std::size_t>(index)];
        Fraction position{};
        for (std::size_t event_index = 0; event_index < measure.events.size(); ++event_index) {
            const Event& event = measure.events[event_index];
            if (event.is_grace()) {
                graces_.push_back({&event.note(), static_cast<int>(event_index)});
                continue;
            }
            const double delay = play_graces(index, measure_start + position);
            const Note* note = event.as_note();
            if (note != nullptr && note->pedal_start) {
                press_pedal(index, static_cast<int>(event_index), measure_start + position);
            }
            const std::size_t first_added = events_.size();
            const Note* partner = tremolo_partner(measure, event_index);
            if (note != nullptr && note == sounded_partner_) {
                sounded_partner_ = nullptr;  // it sounded with the note before
            } else if (partner != nullptr) {
                add_tremolo(*note, *partner, index, static_cast<int>(event_index),
                            measure_start + position);
                sounded_partner_ = partner;
            } else if (note != nullptr) {
                const Note* next = next_note_in_measure(measure, event_index);
                if (next == nullptr) {
                    next = next_notes_[order_position + 1];
                }
                add_note(*note, next, index, static_cast<int>(event_index),
                         measure_start + position);
            }
            if (note != nullptr) {
                if (note->pedal_stop) {
                    release_pedal(measure_start + position + note->length());
                }
            } else {
                tied_from_ = nullptr;
            }
            delay_principal(first_added, delay);
            position += event.length();
        }
        // Grace notes closing the measure lead into the next beat.
        play_graces(index, measure_start + position);
    }

    // Plays the grace notes gathered before the beat at `at`; returns how
    // much later the principal note must start.
    double play_graces(int measure_index, const Fraction& at) {
        if (graces_.empty()) {
            return 0.0;
        }
        std::vector<double> written;
        for (const PendingGrace& grace : graces_) {
            written.push_back(grace.note->written_length().to_double() * layout_.whole_seconds);
        }
        std::optional<double> previous_start;
        if (!events_.empty()) {
            // Stays absent when the voice has not sounded yet, as there is no earlier note to take
            // time from.
            previous_start = events_.back().start;
        }
        const GraceTiming timing = grace_timing(written, seconds_at(at), previous_start);
        if (timing.previous_end && !events_.empty()) {
            PlaybackEvent& previous = events_.back();
            // The earlier note can be shortened but not lengthened: one at 1.0 lasting 0.9 with a
            // new end of 1.75 is cut to 0.75.
            previous.duration = std::min(previous.duration, *timing.previous_end - previous.start);
        }
        for (std::size_t i = 0; i < graces_.size(); ++i) {
            // Relies on the timing holding one start and one duration per grace note, in the same
            // order. Ornaments on grace notes are not realised.
            events_.push_back(sounding_event(*graces_[i].note, measure_index,
                                             graces_[i].event_index, timing.starts[i],
                                             timing.durations[i]));
        }
        graces_.clear();
        // The last event is now a grace note, and a tie continued from here would lengthen that
        // instead of the note it belongs to.
        tied_from_ = nullptr;
        return timing.principal_delay;
    }

    void delay_principal(std::size_t first_added, double delay) {
        // Nothing was added when the event after the graces was a rest, so there is no principal
        // to move.
        if (delay <= 0.0 || first_added >= events_.size()) {
            return;
        }
        // For an ornamented note this is its first stage; the later stages keep their times.
        PlaybackEvent& principal = events_[first_added];
        principal.start += delay;
        // The end stays in place, apart from the floor: start 2.0 and duration 0.45 delayed by 0.1
        // become 2.1 and 0.35.
        principal.duration = std::max(0.05, principal.duration - delay);
    }

    PlaybackEvent sounding_event(const Note& note, int measure_index, int event_index, double start,
                                 double duration) const {
        return PlaybackEvent{
            .start = start,
            .duration = duration,
            .notes = sounding_notes(staff_, note),
            .program = staff_.midi_program,
            .channel = channel_,
            .velocity = velocity_for_note(note, staff_.midi_program),
            .volume = staff_.volume,
            .pan = staff_.pan,
            .staff_index = staff_index_,
            .voice_index = voice_index_,
            .measure_index = measure_index,
            .event_index = event_index,
        };
    }

    // The second note of the two-note tremolo the event at `index` begins:
    // the next event of the measure, when it is a note ending the pair.
    static const Note* tremolo_partner(const Measure& measure, std::size_t index) {
        const Note* note = measure.events[index].as_note();
        if (note == nullptr || note->tremolo_start == 0 || note->is_grace() ||
            index + 1 >= measure.events.size()) {
            return nullptr;
        }
        const Note* next = measure.events[index + 1].as_note();
        return next != nullptr && next->tremolo_stop && !next->is_grace() ? next : nullptr;
    }

    // The two notes of a tremolo alternate over the time both take, in
    // strokes of the value its beams show (one beam eighths, two
    // sixteenths...), each stroke sounding for most of its time.
    void add_tremolo(const Note& first, const Note& second, int measure_index, int event_index,
                     const Fraction& at) {
        const Fraction total = first.length() + second.length();
        const Fraction stroke(1, std::int64_t{1} << (first.tremolo_start + 2));
        const std::int64_t count = std::max<std::int64_t>(2, ((total / stroke).floor() / 2) * 2);
        const Fraction each = total / Fraction(count);
        for (std::int64_t k = 0; k < count; ++k) {
            const Note& sounding = k % 2 == 0 ? first : second;
            const double start = seconds_at(at + each * Fraction(k));
            events_.push_back(sounding_event(
                sounding, measure_index, event_index + static_cast<int>(k % 2), start,
                std::max(0.05, each.to_double() * layout_.whole_seconds * 0.9)));
        }
        tied_from_ = nullptr;
        held_.clear();
    }

    // The pedal goes down with the note at `at`; one still down comes up
    // there first (a change of pedal). Its length is known when it comes up.
    void press_pedal(int measure_index, int event_index, const Fraction& at) {
        release_pedal(at);
        pedal_start_ = at;
        pedal_event_ = events_.size();
        events_.push_back(PlaybackEvent{
            .start = seconds_at(at),
            .duration = 0.0,
            .program = staff_.midi_program,
            .channel = channel_,
            .volume = staff_.volume,
            .pan = staff_.pan,
            .staff_index = staff_index_,
            .voice_index = voice_index_,
            .measure_index = measure_index,
            .event_index = event_index,
            .sustain_pedal = true,
        });
    }

    // Brings a pedal that is down up at `at`; nothing when none is down.
    void release_pedal(const Fraction& at) {
        if (!pedal_event_) {
            return;
        }
        PlaybackEvent& pedal = events_[*pedal_event_];
        pedal.duration = at > pedal_start_ ? duration_until(pedal.start, at) : 0.0;
        pedal_event_.reset();
    }

    // Every time comes from its exact position, so a tied chain ends on the
    // very value the next note starts at.
    double seconds_at(const Fraction& position) const {
        return position.to_double() * layout_.whole_seconds;
    }

    void add_note(const Note& note, const Note* next, int measure_index, int event_index,
                  const Fraction& at) {
        const double start = seconds_at(at);
        const double full = note.length().to_double() * layout_.whole_seconds;
        const auto ornament = effective_ornament(staff_, note);
        std::vector<HeldKey> continued;
        if (continues_tie(note, ornament.has_value())) {
            continued = hold_tied_keys(note, at + note.length());
        }
        tied_from_ = &note;
        tied_from_ornamented_ = ornament.has_value();

        const bool staccato = std::find(note.articulations.begin(), note.articulations.end(),
                                        "staccato") != note.articulations.end();
        PlaybackEvent base = sounding_event(note, measure_index, event_index, start,
                                            std::max(0.05, full * (staccato ? 0.45 : 0.9)));
        // The tones the tie holds sound on; only the others are struck.
        std::erase_if(base.notes, [&](int key) { return held_event(continued, key).has_value(); });
        std::optional<std::size_t> struck;
        if (!base.notes.empty() && !ornament) {
            struck = events_.size();
            events_.push_back(std::move(base));
        } else if (!base.notes.empty()) {
            const int fifths = keys_[static_cast<std::size_t>(measure_index)];
            const std::vector<int> next_notes =
                next != nullptr ? sounding_notes(staff_, *next) : std::vector<int>{};
            for (PlaybackEvent& event : _ornament_playback_events(
                     base, *ornament, full, next_notes, neighbour_notes(staff_, note, 1, fifths),
                     neighbour_notes(staff_, note, -1, fifths))) {
                events_.push_back(std::move(event));
            }
        }
        // The tones whose tie goes on, with the event that sounds each.
        held_.clear();
        if (ornament) {
            return;
        }
        for (const Pitch& pitch : tie_start_tones(note)) {
            const int key = staff_midi_note(staff_, pitch);
            if (const std::optional<std::size_t> holding = held_event(continued, key)) {
                held_.push_back({key, *holding});
            } else if (struck) {
                held_.push_back({key, *struck});
            }
        }
    }

    // A key the tie from the previous note holds, and the event sounding it.
    struct HeldKey {
        int key;
        std::size_t event;
    };

    static std::optional<std::size_t> held_event(const std::vector<HeldKey>& held, int key) {
        for (const HeldKey& entry : held) {
            if (entry.key == key) {
                return entry.event;
            }
        }
        return std::nullopt;
    }

    // Lengthens the events sounding the keys the note's tie reaches to its
    // end. An event that also sounds keys not tied on is split: the tied
    // keys go on in an event of their own, so the others end as written.
    std::vector<HeldKey> hold_tied_keys(const Note& note, const Fraction& end) {
        std::vector<HeldKey> continued;
        for (const Pitch& pitch : tie_stop_tones(note)) {
            const int key = staff_midi_note(staff_, pitch);
            if (const std::optional<std::size_t> holding = held_event(held_, key)) {
                if (!held_event(continued, key)) {
                    continued.push_back({key, *holding});
                }
            }
        }
        for (std::size_t first = 0; first < continued.size(); ++first) {
            const std::size_t source = continued[first].event;
            if (source >= events_.size() ||
                std::any_of(continued.begin(), continued.begin() + first,
                            [&](const HeldKey& earlier) { return earlier.event == source; })) {
                continue;  // an event split already
            }
            std::vector<int> tied_keys;
            for (const HeldKey& entry : continued) {
                if (entry.event == source) {
                    tied_keys.push_back(entry.key);
                }
            }
            const auto tied = [&](int key) {
                return std::find(tied_keys.begin(), tied_keys.end(), key) != tied_keys.end();
            };
            if (std::all_of(events_[source].notes.begin(), events_[source].notes.end(), tied)) {
                continue;
            }
            PlaybackEvent held = events_[source];
            held.notes = tied_keys;
            std::erase_if(events_[source].notes, tied);
            for (HeldKey& entry : continued) {
                entry.event =
                    entry.event == source && tied(entry.key) ? events_.size() : entry.event;
            }
            events_.push_back(std::move(held));
        }
        for (const HeldKey& entry : continued) {
            PlaybackEvent& held = events_[entry.event];
            held.duration = std::max(held.duration, duration_until(held.start, end));
        }
        return continued;
    }

    // The length from `start` to `end_position` such that start plus length
    // never passes the end: a note-off a rounding error late would come after
    // the next note-on of the same key and cut that note.
    double duration_until(double start, const Fraction& end_position) const {
        const double end = seconds_at(end_position);
        double duration = end - start;
        // Steps down one representable value at a time, so the result is shortened by no more than
        // the rounding error requires.
        while (duration > 0.0 && start + duration > end) {
            duration = std::nextafter(duration, 0.0);
        }
        return duration;
    }

    bool continues_tie(const Note& note, bool ornamented) const {
        return tied_from_ != nullptr && tie_joins(*tied_from_, note) && !tied_from_ornamented_ &&
               !ornamented && !events_.empty();
    }

    const TimelineLayout& layout_;
    const Staff& staff_;
    const CowVector<Measure>& measures_;
    int staff_index_;
    int voice_index_;
    int channel_;
    std::vector<const Note*> next_notes_;
    std::vector<int> keys_;
    std::vector<PlaybackEvent> events_{};
    const Note* tied_from_ = nullptr;  // the voice's previous event when it was a note
    bool tied_from_ornamented_ = false;
    // The keys whose tie leaves that note, with the event sounding each.
    std::vector<HeldKey> held_{};
    struct PendingGrace {
        const Note* note;
        int event_index;
    };
    std::vector<PendingGrace> graces_{};  // grace notes waiting for their principal
    std::optional<std::size_t> pedal_event_{};  // the event of the pedal now down
    const Note* sounded_partner_ = nullptr;     // a tremolo's second note, already played
    Fraction pedal_start_{};
};
// Compares with a strict less-than, as sorting requires, so equal starts count as equal and
// stable_sort keeps their order.
bool starts_earlier(const PlaybackEvent& a, const PlaybackEvent& b) {
    return a.start < b.start;
}

}  // namespace

std::vector<PlaybackEvent> voice_timeline(const TimelineLayout& layout, const Staff& staff,
                                          int staff_index, int voice_index) {
    return VoiceWalk(layout, staff, staff_index, voice_index).run();
}

// One k-way merge into one allocation, as a large score has hundreds of
// thousands of events.
std::vector<PlaybackEvent> merge_by_start(std::vector<std::vector<PlaybackEvent>> runs) {
    std::size_t total = 0;
    for (std::vector<PlaybackEvent>& run : runs) {
        // A voice is in time order unless ornament stages, stretched to their
        // minimum length, run past the next note.
        if (!std::is_sorted(run.begin(), run.end(), starts_earlier)) {
            // The merge below looks at just the next event of each run, so a run that is out of
            // order would give an unsorted result.
            std::stable_sort(run.begin(), run.end(), starts_earlier);
        }
        total += run.size();
    }
    // One read position per run. The heap holds run numbers, and `later` looks up their next
    // events through these positions.
    std::vector<std::size_t> next(runs.size(), 0);
    // Heap order: the run whose next event starts later (or, at the same
    // start, the later run) sinks.
    const auto later = [&](std::size_t a, std::size_t b) {
        const double start_a = runs[a][next[a]].start;
        const double start_b = runs[b][next[b]].start;
        // At equal starts the lower run number comes out first, which gives staff and voice order
        // and lets clicks inserted as run 0 sound before the notes.
        return start_a > start_b || (start_a == start_b && a > b);
    };
    std::vector<std::size_t> heap;
    for (std::size_t run = 0; run < runs.size(); ++run) {
        if (!runs[run].empty()) {
            heap.push_back(run);
        }
    }
    std::make_heap(heap.begin(), heap.end(), later);
    std::vector<PlaybackEvent> merged;
    merged.reserve(total);
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), later);
        const std::size_t run = heap.back();
        // The read position moves while this run is outside the heap, between pop_heap and
        // push_heap; changing it inside would break the heap order. Runs starting at 0, 2 and 0, 1
        // come out as run 0, run 1, run 1, run 0.
        merged.push_back(std::move(runs[run][next[run]++]));
        if (next[run] < runs[run].size()) {
            std::push_heap(heap.begin(), heap.end(), later);
        } else {
            // An exhausted run has to leave the heap, or `later` would read past its end.
            heap.pop_back();
        }
    }
    return merged;
}

}  // namespace brevino
