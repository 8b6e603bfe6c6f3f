/*
 * Keeps the voices on one measure grid: equal measure counts, numbers, meters, barlines, voltas,
 * navigation and rehearsal marks. _synchronize_measure_grid pads shorter voices from the longest,
 * merges the values found at an index through reconcile and writes them to the voices that differ.
 * _normalize_final_barline relies on that equality when it moves the final barline to where the
 * music ends. Clef and key changes are not among the merged values; the two queries at the end
 * work out which clef or key is in force.
 */
#include <algorithm>
#include <string_view>

#include "core/editor/editor.h"
#include "core/model/clef_changes.h"

namespace brevino {
namespace {

// Negative values would wrap to huge ones, so the functions below clamp to zero before converting
// an index that comes from a caller.
std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

// A later place in the list wins when voices disagree, so any repeat beats "final". An unknown
// name ranks as 0, like "normal".
int barline_priority(std::string_view barline) {
    static constexpr std::string_view kOrder[] = {
        "normal", "dotted", "double", "final", "repeat_start", "repeat_end", "repeat_both"};
    for (int i = 0; i < 7; ++i) {
        if (kOrder[i] == barline) {
            return i;
        }
    }
    return 0;
}

// The attributes every voice shares at one measure index.
struct GridValues {
    int numerator = 4;
    int denominator = 4;
    std::vector<int> numerator_groups;
    std::string time_symbol;
    int capacity_override_numerator = 0;
    int capacity_override_denominator = 1;
    bool time_signature_explicit = false;
    std::string end_barline;
    std::vector<int> volta_numbers;
    bool volta_open = false;
    std::string navigation_marker;
    std::string navigation_jump;
    std::string rehearsal_mark;

    // Must compare the same fields that apply() writes. A field added to only one of them would
    // leave differences unnoticed or never settled. The measure number is not among them; the
    // caller handles it.
    bool matches(const Measure& m) const {
        return m.numerator == numerator && m.denominator == denominator &&
               m.numerator_groups == numerator_groups && m.time_symbol == time_symbol &&
               m.capacity_override_numerator == capacity_override_numerator &&
               m.capacity_override_denominator == capacity_override_denominator &&
               m.time_signature_explicit == time_signature_explicit &&
               m.end_barline == end_barline && m.volta_numbers == volta_numbers &&
               m.volta_open == volta_open && m.navigation_marker == navigation_marker &&
               m.navigation_jump == navigation_jump && m.rehearsal_mark == rehearsal_mark;
    }

    void apply(Measure& m) const {
        m.numerator = numerator;
        m.denominator = denominator;
        m.numerator_groups = numerator_groups;
        m.time_symbol = time_symbol;
        m.capacity_override_numerator = capacity_override_numerator;
        m.capacity_override_denominator = capacity_override_denominator;
        m.time_signature_explicit = time_signature_explicit;
        m.end_barline = end_barline;
        m.volta_numbers = volta_numbers;
        m.volta_open = volta_open;
        m.navigation_marker = navigation_marker;
        m.navigation_jump = navigation_jump;
        m.rehearsal_mark = rehearsal_mark;
    }
};

// Reconciles the measures at one index, in voice order (step 3 of the grid rule).
GridValues reconcile(const std::vector<const Measure*>& measures) {
    const Measure* structural = measures.front();
    const Measure* barline = measures.front();
    int structural_barline = barline_priority(structural->end_barline);
    int best_barline = structural_barline;
    GridValues values;
    for (const Measure* m : measures) {
        const int priority = barline_priority(m->end_barline);
        // The pair puts an explicit time signature first and the barline rank second. If voice 1
        // has an inherited meter and "final", and voice 2 an explicit meter and "normal", the
        // meter comes from voice 2. On a tie the earlier voice stays.
        if (std::pair(m->time_signature_explicit, priority) >
            std::pair(structural->time_signature_explicit, structural_barline)) {
            structural = m;
            structural_barline = priority;
        }
        // The barline is chosen separately by rank alone, so in the same example "final" from
        // voice 1 survives beside the meter of voice 2.
        if (priority > best_barline) {
            barline = m;
            best_barline = priority;
        }
        // The first voice with volta numbers supplies both numbers and open flag, so the two
        // always come from one measure. The text marks below likewise take the first one that is
        // not empty, each on its own.
        if (values.volta_numbers.empty() && !m->volta_numbers.empty()) {
            values.volta_numbers = m->volta_numbers;
            values.volta_open = m->volta_open;
        }
        if (values.navigation_marker.empty()) {
            values.navigation_marker = m->navigation_marker;
        }
        if (values.navigation_jump.empty()) {
            values.navigation_jump = m->navigation_jump;
        }
        if (values.rehearsal_mark.empty()) {
            values.rehearsal_mark = m->rehearsal_mark;
        }
    }
    values.numerator = structural->numerator;
    values.denominator = structural->denominator;
    values.numerator_groups = structural->numerator_groups;
    values.time_symbol = structural->time_symbol;
    values.capacity_override_numerator = structural->capacity_override_numerator;
    values.capacity_override_denominator = structural->capacity_override_denominator;
    values.time_signature_explicit = structural->time_signature_explicit;
    values.end_barline = barline->end_barline;
    return values;
}

// An empty measure carrying the grid and staff attributes of `reference`.
Measure empty_copy(const Measure& reference) {
    Measure copy = reference;
    copy.events.clear();
    return copy;
}

}  // namespace

// Measures before `first_index` are taken to agree already and are skipped, unless a voice turns
// out to be shorter than that. Callers pass the earliest index they may have changed.
void Editor::_synchronize_measure_grid(int first_index) {
    const std::vector<VoiceAddress> voices = _voice_addresses();
    std::size_t target = 0;
    VoiceAddress reference = voices.front();
    for (const VoiceAddress& address : voices) {
        const std::size_t count = _voice_at(address.staff, address.voice).measures.size();
        // The strict comparison makes the first of several equally long voices the reference for
        // padding.
        if (count > target) {
            target = count;
            reference = address;
        }
    }

    std::size_t first = std::min(at(std::max(first_index, 0)), target);
    for (const VoiceAddress& address : voices) {
        const std::size_t count = _voice_at(address.staff, address.voice).measures.size();
        if (count == target) {
            continue;
        }
        // Padding has to be reconciled too. With 8 measures in the longest voice, 5 in another and
        // a first index of 7, the work starts at index 5.
        first = std::min(first, count);
        for (std::size_t i = count; i < target; ++i) {
            Measure copy = empty_copy(_voice_at(reference.staff, reference.voice).measures[i]);
            _writable_voice(address.staff, address.voice).measures.push_back(std::move(copy));
        }
    }

    std::vector<const Measure*> at_index;
    // The pointers are collected anew for each index and not used once writing starts, because
    // getting a measure for writing may replace shared storage.
    for (std::size_t i = first; i < target; ++i) {
        at_index.clear();
        for (const VoiceAddress& address : voices) {
            at_index.push_back(&_voice_at(address.staff, address.voice).measures[i]);
        }
        const GridValues values = reconcile(at_index);
        const int number = static_cast<int>(i) + 1;
        for (const VoiceAddress& address : voices) {
            const Measure& current = _voice_at(address.staff, address.voice).measures[i];
            // Measures that already agree are never requested for writing, so their shared storage
            // stays shared.
            if (current.number != number || !values.matches(current)) {
                Measure& measure =
                    _writable_measure(address.staff, address.voice, static_cast<int>(i));
                measure.number = number;
                values.apply(measure);
            }
        }
    }
}

void Editor::_normalize_final_barline() {
    // Called on every keystroke, so it reads as little as it can: the music
    // ends at the highest index with events in any voice, found from each
    // voice's end; and since the grid keeps barlines equal across voices, the
    // first voice tells where final barlines stand.
    const std::vector<VoiceAddress> voices = _voice_addresses();
    std::optional<std::size_t> highest_music;
    for (const VoiceAddress& address : voices) {
        const CowVector<Measure>& measures = _voice_at(address.staff, address.voice).measures;
        // A voice is searched only above the best index so far: with music known at index 5, the
        // next voice is read down to index 6 and no further.
        const std::size_t floor = highest_music ? *highest_music + 1 : 0;
        for (std::size_t i = measures.size(); i > floor; --i) {
            if (!measures[i - 1].events.empty()) {
                highest_music = i - 1;
                break;
            }
        }
    }
    std::vector<std::size_t> finals;
    const CowVector<Measure>& first =
        _voice_at(voices.front().staff, voices.front().voice).measures;
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (first[i].end_barline == "final") {
            finals.push_back(i);
        }
    }
    // A score without a final barline is left without one; this method moves barlines and does not
    // introduce them.
    if (finals.empty()) {
        return;
    }
    // If no voice has any events, the last of the existing final barlines is the one kept.
    const std::size_t target = highest_music.value_or(finals.back());
    if (finals.size() == 1 && finals.front() == target) {
        return;
    }
    // With "final" at index 3 and music now reaching index 4, index 3 becomes "normal" and index 4
    // "final" in every voice, which keeps the grid equal. Surplus final barlines go the same way.
    for (const VoiceAddress& address : voices) {
        for (const std::size_t i : finals) {
            if (i != target) {
                _writable_measure(address.staff, address.voice, static_cast<int>(i)).end_barline =
                    "normal";
            }
        }
        const CowVector<Measure>& measures = _voice_at(address.staff, address.voice).measures;
        if (target < measures.size() && measures[target].end_barline != "final") {
            _writable_measure(address.staff, address.voice, static_cast<int>(target)).end_barline =
                "final";
        }
    }
}

// Without an argument the cursor's measure is used, and a negative index counts as 0.
std::string Editor::active_clef(std::optional<int> measure_index) const {
    // Changes inside earlier measures count as well as those at their starts.
    return clef_at_measure_start(staff(), at(std::max(measure_index.value_or(cursor_.measure), 0)));
}

// Starts from the staff's own key and lets each change up to and including the given measure
// replace it, so the latest one wins. The index is clamped to the existing measures, which
// requires the voice to have at least one. Only the current voice is read, so a staff's voices
// must carry the same key changes.
int Editor::active_key_signature(std::optional<int> measure_index) const {
    const CowVector<Measure>& measures = voice().measures;
    const std::size_t last =
        std::min(at(std::max(measure_index.value_or(cursor_.measure), 0)), measures.size() - 1);
    int key = staff().key_signature;
    for (std::size_t i = 0; i <= last; ++i) {
        if (measures[i].key_signature_change) {
            key = *measures[i].key_signature_change;
        }
    }
    return key;
}

}  // namespace brevino
