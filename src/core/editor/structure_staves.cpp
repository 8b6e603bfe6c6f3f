// Staves: adding, moving and removing them (with the part definitions that
// name them by number), and their name, instrument, transposition and
// notation.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/catalogues/instruments.h"
#include "core/editor/editor.h"

namespace brevino {
namespace {

std::string trimmed(const std::string& text) {
    constexpr const char* kSpace = " \t\n\r\f\v";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string::npos) {
        return "";
    }
    // Once a first non-space exists, a last one does too. For "  Oboe " they are at 2 and 5, which
    // gives a length of 4.
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::string staff_name_or_default(const std::string& name, int number) {
    std::string result = trimmed(name);
    return result.empty() ? "unnamed" + std::to_string(number) : result;
}

void check_program(int program) {
    if (program < 0 || program > 127) {
        throw std::invalid_argument("MIDI program must be between 0 and 127");
    }
}

// Rewrites every part's staff numbers through `renumber`, which returns 0 for
// a staff that no longer exists; a part left without staves is dropped.
template <class Renumber>
std::vector<PartDefinition> renumbered_parts(const std::vector<PartDefinition>& parts,
                                             Renumber&& renumber) {
    std::vector<PartDefinition> result;
    for (const PartDefinition& part : parts) {
        std::vector<int> numbers;
        for (const int number : part.staff_numbers()) {
            if (const int changed = renumber(number); changed > 0) {
                numbers.push_back(changed);
            }
        }
        if (!numbers.empty()) {
            result.emplace_back(part.name(), std::move(numbers));
        }
    }
    return result;
}

// The key `fifths` moved by `semitones` (one semitone is seven fifths),
// spelled with at most six sharps or five flats.
int transposed_key(int fifths, int semitones) {
    // The remainder of a negative number is negative in C++, hence the added 12 and second modulo.
    // One flat up two semitones is -1 + 14 = 13, which becomes 1; no accidentals down one semitone
    // is -7, which becomes 5.
    const int moved = ((fifths + 7 * semitones) % 12 + 12) % 12;
    // The results 7 to 11 turn into -5 to -1, so 7 sharps are written as 5 flats, while 6 stays 6
    // sharps.
    return moved > 6 ? moved - 12 : moved;
}

}  // namespace

// The new staff goes last, with one voice whose empty measures follow the grid of the longest
// voice in the score, and the cursor moves to its start. A bad program is refused before the
// transaction opens.
Staff Editor::add_staff(const std::string& name, std::optional<int> midi_program) {
    if (midi_program) {
        check_program(*midi_program);
    }
    Transaction transaction(*this);
    _checkpoint();
    const Score& score = score_;
    const int number = static_cast<int>(score.staves.size()) + 1;
    VoiceAddress reference{};
    std::size_t longest = 0;
    for (const VoiceAddress& address : _voice_addresses()) {
        const std::size_t count = _voice_at(address.staff, address.voice).measures.size();
        // The strict comparison keeps the first of several equally long voices as the reference.
        if (count > longest) {
            longest = count;
            reference = address;
        }
    }
    CowVector<Measure> measures = _voice_at(reference.staff, reference.voice).measures;
    // Clef changes belong to the reference's staff and its instrument; key
    // changes are the score's and are taken over, written for the new
    // staff, which does not transpose.
    const int shift = score.staves[static_cast<std::size_t>(reference.staff)].transposition;
    for (std::size_t i = 0; i < measures.size(); ++i) {
        const Measure& model = std::as_const(measures)[i];
        // A measure is opened for writing only if it has something to clear or respell; without a
        // shift, its key change can stay as it was copied.
        if (!model.events.empty() || model.clef_change ||
            (shift != 0 && model.key_signature_change)) {
            Measure& copy = measures[i];
            copy.events.clear();
            copy.clef_change.reset();
            if (shift != 0 && copy.key_signature_change) {
                copy.key_signature_change = transposed_key(*copy.key_signature_change, shift);
            }
        }
    }
    StaffFields fields;
    fields.number = number;
    fields.name = staff_name_or_default(name, number);
    fields.voices = {Voice(1, std::move(measures))};
    // The program is inferred from the name as given, not from the "unnamed" default stored above.
    fields.midi_program = midi_program.value_or(infer_program(trimmed(name)));
    score_.staves.push_back(Staff(std::move(fields)));

    cursor_.staff = number - 1;
    cursor_.voice = 0;
    cursor_.measure = 0;
    cursor_.insertion_index = 0;
    cursor_.metadata_position.reset();
    cursor_.boundary_event.reset();
    cursor_.after_boundary_event.reset();
    return staff();
}

int Editor::move_staff(int amount) {
    // With steps of one, just two neighbours change places, so renumbering the staves at from and
    // to is enough.
    if (amount != 1 && amount != -1) {
        throw std::invalid_argument("Unsupported staff move amount: " + std::to_string(amount));
    }
    const Score& score = score_;
    const int from = cursor_.staff;
    const int to = from + amount;
    if (to < 0 || static_cast<std::size_t>(to) >= score.staves.size()) {
        throw EditorError("no_more_staves");
    }
    Transaction transaction(*this);
    _checkpoint();
    score_.staves.move(static_cast<std::size_t>(from), static_cast<std::size_t>(to));
    for (const int index : {from, to}) {
        _writable_staff(index).number = index + 1;
    }
    const int old_number = from + 1;
    const int new_number = to + 1;
    // Parts refer to staves by number and must follow the move. When staff 2 moves down, 2 becomes
    // 3 and 3 becomes 3 - 1 = 2; numbers outside that pair stay as they are.
    score_.parts = renumbered_parts(score.parts, [&](int number) {
        if (number == old_number) {
            return new_number;
        }
        // The staff passed over takes the moved staff's old number.
        const int low = std::min(old_number, new_number);
        const int high = std::max(old_number, new_number);
        if (number >= low && number <= high) {
            return number + (old_number > new_number ? 1 : -1);
        }
        return number;
    });
    cursor_.staff = to;
    clear_selection();
    return new_number;
}

std::string Editor::remove_staff() {
    const Score& score = score_;
    if (score.staves.size() <= 1) {
        throw EditorError("last_staff_required");
    }
    Transaction transaction(*this);
    _checkpoint();
    const std::string name = staff().name;
    const int removed = cursor_.staff + 1;
    score_.staves.erase(static_cast<std::size_t>(cursor_.staff));
    // score refers to score_ itself, so its size is already the reduced one. The erased index now
    // holds the next staff, where the numbering starts to be off by one.
    for (std::size_t i = static_cast<std::size_t>(cursor_.staff); i < score.staves.size(); ++i) {
        _writable_staff(static_cast<int>(i)).number = static_cast<int>(i) + 1;
    }
    // Removing staff 2 turns a part with staves 1, 2 and 3 into one with 1 and 2; a part that had
    // staff 2 alone disappears.
    score_.parts = renumbered_parts(score.parts, [&](int number) {
        return number == removed ? 0 : number > removed ? number - 1 : number;
    });
    // The staff index is clamped first because staff() on the next line reads it, and the staff
    // now under the cursor may have fewer voices.
    cursor_.staff = std::min(cursor_.staff, static_cast<int>(score.staves.size()) - 1);
    cursor_.voice = std::min(cursor_.voice, static_cast<int>(staff().voices.size()) - 1);
    // A focused object of the removed staff is gone with it.
    cursor_.boundary_event.reset();
    cursor_.after_boundary_event.reset();
    _clamp_cursor();
    clear_selection();
    return name;
}

void Editor::set_staff_name(const std::string& name) {
    Transaction transaction(*this);
    _checkpoint();
    Staff& current = _writable_staff(cursor_.staff);
    current.name = staff_name_or_default(name, current.number);
}

void Editor::set_staff_instrument(int program, const std::string& language) {
    check_program(program);
    Transaction transaction(*this);
    _checkpoint();
    Staff& current = _writable_staff(cursor_.staff);
    current.midi_program = program;
    // The catalogue name replaces whatever name the staff had, including one set through
    // set_staff_name.
    current.name = std::string(instrument_by_program(program).name(language));
}

void Editor::set_staff_transposition(int semitones) {
    if (semitones < -48 || semitones > 48) {
        throw EditorError("invalid_transposition");
    }
    Transaction transaction(*this);
    _checkpoint();
    // Only the staff's setting changes here; neither notes nor key changes are rewritten.
    _writable_staff(cursor_.staff).transposition = semitones;
}

// An argument left empty keeps the current setting. All given values are checked before the
// transaction opens, so one bad value rejects the whole call and no setting is changed.
void Editor::set_staff_notation(std::optional<std::string> style, std::optional<bool> percussion,
                                std::optional<std::vector<int>> tuning,
                                std::optional<PercussionMap> percussion_map) {
    const auto midi_range = [](int value) { return value >= 0 && value <= 127; };
    if (style && *style != "standard" && *style != "tablature" && *style != "standard_and_tab") {
        throw EditorError("invalid_notation_style");
    }
    // The test for emptiness is needed because all_of is true for an empty list. Each string's
    // value must lie between 0 and 127.
    if (tuning && (tuning->empty() || !std::all_of(tuning->begin(), tuning->end(), midi_range))) {
        throw EditorError("invalid_tuning");
    }
    if (percussion_map) {
        for (const auto& [key, number] : *percussion_map) {
            if (!midi_range(number)) {
                throw EditorError("invalid_percussion_map");
            }
        }
    }
    Transaction transaction(*this);
    _checkpoint();
    Staff& current = _writable_staff(cursor_.staff);
    if (style) {
        current.notation_style = std::move(*style);
    }
    if (percussion) {
        current.percussion = *percussion;
    }
    if (tuning) {
        current.tuning = std::move(*tuning);
    }
    if (percussion_map) {
        current.percussion_map = std::move(*percussion_map);
    }
}

}  // namespace brevino
