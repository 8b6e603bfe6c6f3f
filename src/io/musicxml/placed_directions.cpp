#include "io/musicxml/placed_directions.h"

#include <array>
#include <optional>
#include <utility>

#include "io/musicxml/note_reader.h"
#include "io/musicxml/xml_access.h"

namespace brevino {
namespace {

// The note a mark at `time` belongs to in `list`: the first ordinary note
// starting there or later, else a grace note there or later, else the last
// note starting before it.
std::optional<std::size_t> note_at(const std::vector<Event>& list, Fraction time) {
    std::optional<std::size_t> grace;
    std::optional<std::size_t> before;
    Fraction start = 0;
    for (std::size_t index = 0; index < list.size(); ++index) {
        const Event& event = list[index];
        if (event.is_note()) {
            if (start < time) {
                before = index;
            } else if (!event.is_grace()) {
                return index;
            } else if (!grace) {
                grace = index;
            }
        }
        start += event.length();
    }
    return grace ? grace : before;
}

// The note a line's end at `time` belongs to: the last note starting before
// it (the last under the line), else the one there.
std::optional<std::size_t> note_before(const std::vector<Event>& list, Fraction time) {
    std::optional<std::size_t> before;
    Fraction start = 0;
    for (std::size_t index = 0; index < list.size() && start < time; ++index) {
        if (list[index].is_note()) {
            before = index;
        }
        start += list[index].length();
    }
    return before ? before : note_at(list, time);
}

// The figures of a figured bass as one text, top figure first: "6/#4".
std::string figures_text(const pugi::xml_node& figured_bass) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> SIGNS = {{
        {"sharp", "#"}, {"flat", "b"}, {"natural", "\xE2\x99\xAE"},
        {"double-sharp", "x"}, {"flat-flat", "bb"}}};
    const auto sign = [](const std::string& name) {
        for (const auto& [word, mark] : SIGNS) {
            if (word == name) {
                return std::string(mark);
            }
        }
        return name;
    };
    std::string text;
    for (const pugi::xml_node& figure : xml::children(figured_bass, "figure")) {
        text += text.empty() ? "" : "/";
        text += sign(xml::child_text(figure, "prefix")) + xml::child_text(figure, "figure-number") +
                sign(xml::child_text(figure, "suffix"));
    }
    return text;
}

// Adds what `pending` holds to `note`: a second text or chord symbol goes
// after the first, dynamics after the note's own.
void add_marks(PendingAttachments& pending, Note& note) {
    if (pending.words) {
        if (!note.text) {
            note.text = std::move(pending.words);
        } else {
            note.more_texts.push_back(std::move(*pending.words));
        }
    }
    note.dynamics.insert(note.dynamics.end(), pending.dynamics.begin(), pending.dynamics.end());
    if (pending.chord_symbol && !note.chord_symbol) {
        note.chord_symbol = std::move(pending.chord_symbol);
    } else if (pending.chord_symbol) {
        note.more_chord_symbols.push_back(std::move(*pending.chord_symbol));
    }
    attach_pending_hairpin(pending, note);
    if (!pending.octave_shift_start.empty()) {
        note.octave_shift_start = std::move(pending.octave_shift_start);
    }
    note.pedal_start = note.pedal_start || pending.pedal_start;
    note.octave_shift_stop = note.octave_shift_stop || pending.octave_shift_stop;
    note.pedal_stop = note.pedal_stop || pending.pedal_stop;
}

bool holds_nothing(const PendingAttachments& pending) {
    return !pending.words && pending.dynamics.empty() && !pending.chord_symbol &&
           pending.hairpin_start.empty() && !pending.hairpin_stop &&
           pending.octave_shift_start.empty() && !pending.pedal_start;
}

// Changes the note at `index` of `list` by `change`.
template <class Change>
void change_note(std::vector<Event>& list, std::size_t index, Change change) {
    Note note = list[index].note();
    change(note);
    list[index] = Event(std::move(note));
}

}  // namespace

void PlacedDirections::add(const pugi::xml_node& element, Fraction time, std::string_view voice) {
    marks_.push_back({element, time, std::string(voice)});
    if (!voice.empty() && waiting_ == marks_.size() - 1) {
        waiting_ = marks_.size();
    }
}

void PlacedDirections::note_read(std::string_view voice) {
    for (; waiting_ < marks_.size(); ++waiting_) {
        if (marks_[waiting_].voice.empty()) {
            marks_[waiting_].voice = std::string(voice);
        }
    }
}

void PlacedDirections::attach(VoiceTable<std::vector<Event>>& events,
                              std::string_view last_voice) {
    std::vector<Mark> carried;
    for (Mark& mark : marks_) {
        if (mark.voice.empty()) {
            mark.voice = std::string(last_voice);
        }
        std::vector<Event>* list = events.find(mark.voice);
        std::optional<std::size_t> index = list != nullptr ? note_at(*list, mark.time) : std::nullopt;
        for (auto it = events.begin(); !index && it != events.end(); ++it) {
            list = &it->second;
            index = note_at(*list, mark.time);
        }
        if (!index) {
            // A measure without notes (rests only): the mark waits for the
            // first note of the next measure.
            mark.time = 0;
            carried.push_back(std::move(mark));
            continue;
        }
        PendingAttachments pending;
        if (xml::local_name(mark.element) == "harmony") {
            read_harmony(mark.element, pending);
        } else if (xml::local_name(mark.element) == "figured-bass") {
            pending.words = figures_text(mark.element);
        } else {
            read_direction(mark.element, pending);
        }
        // The end of a line belongs to the note before it.
        PendingAttachments ends;
        ends.octave_shift_stop = std::exchange(pending.octave_shift_stop, false);
        ends.pedal_stop = std::exchange(pending.pedal_stop, false);
        if (ends.octave_shift_stop || ends.pedal_stop) {
            const std::size_t before = *note_before(*list, mark.time);
            change_note(*list, before, [&](Note& note) { add_marks(ends, note); });
        }
        // Most directions hold only a sound or a mark the notes do not keep.
        if (!holds_nothing(pending)) {
            change_note(*list, *index, [&](Note& note) { add_marks(pending, note); });
        }
    }
    marks_ = std::move(carried);
    waiting_ = marks_.size();
}

Fraction direction_offset(const pugi::xml_node& element, int divisions) {
    const std::optional<int> count = xml::parse_int(xml::child_text(element, "offset"));
    return count ? Fraction(*count, 4LL * std::max(divisions, 1)) : Fraction(0);
}

}  // namespace brevino
