// Marks set at the cursor's measure: barlines, navigation marks, voltas,
// clefs and key signatures.
#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "core/editor/editor.h"

namespace brevino {
namespace {

template <std::size_t N>
bool one_of(const std::array<std::string_view, N>& names, std::string_view value) {
    return std::find(names.begin(), names.end(), value) != names.end();
}

constexpr std::array<std::string_view, 6> kBarlines = {"final",        "dotted",     "double",
                                                       "repeat_start", "repeat_end", "repeat_both"};
constexpr std::array<std::string_view, 4> kMarkers = {"", "segno", "coda", "fine"};
constexpr std::array<std::string_view, 8> kJumps = {
    "", "dc", "ds", "to_coda", "dc_al_coda", "dc_al_fine", "ds_al_coda", "ds_al_fine"};
constexpr std::array<std::string_view, 4> kClefs = {"treble", "bass", "alto", "tenor"};

}  // namespace

// Writes the barline to the chosen measure in all voices of the score. The measure is the cursor's
// own unless one of the two searches below moves it, and the cursor then moves along.
void Editor::set_barline(const std::string& barline) {
    if (!one_of(kBarlines, barline)) {
        throw std::invalid_argument("Unsupported barline: " + barline);
    }
    Transaction transaction(*this);
    _checkpoint();
    const CowVector<Measure>& measures = voice().measures;
    int target = cursor_.measure;
    // Places the cursor behind the last event of that measure in its own voice, which must have a
    // measure at this index.
    const auto move_to_end_of = [&](int index) {
        target = index;
        cursor_.measure = index;
        cursor_.insertion_index =
            static_cast<int>(measures[static_cast<std::size_t>(index)].events.size());
    };
    // If measures 0 to 2 hold music and the cursor stands at the start of empty measure 3, the
    // barline goes to measure 2. If no earlier measure of this voice has events, the target stays
    // where it is.
    if (measure().events.empty() && cursor_.insertion_index == 0) {
        // A barline typed at the start of the empty measure after the music
        // belongs at the end of the music.
        for (int i = cursor_.measure; i >= 0; --i) {
            if (!measures[static_cast<std::size_t>(i)].events.empty()) {
                move_to_end_of(i);
                break;
            }
        }
    }
    // A final barline belongs after the last music of any voice, so this search overrides the one
    // above, which looked at the cursor's voice only.
    if (barline == "final") {
        std::optional<int> last_music;
        for (const VoiceAddress& address : _voice_addresses()) {
            const CowVector<Measure>& other = _voice_at(address.staff, address.voice).measures;
            // Each voice is searched from its end down to the latest music found so far. If that
            // is measure 4, a voice of eight measures is only checked at 7, 6 and 5. The -1 lets
            // the first search reach measure 0.
            for (int i = static_cast<int>(other.size()) - 1; i > last_music.value_or(-1); --i) {
                if (!other[static_cast<std::size_t>(i)].events.empty()) {
                    last_music = i;
                    break;
                }
            }
        }
        if (last_music) {
            move_to_end_of(*last_music);
        }
    }
    for (const VoiceAddress& address : _voice_addresses()) {
        _writable_measure(address.staff, address.voice, target).end_barline = barline;
    }
    _normalize_final_barline();
    cursor_.metadata_position.reset();
    cursor_.after_boundary_event.reset();
    cursor_.boundary_event = "barline:" + barline;
}

// The name is checked before the checkpoint, so a refused marker changes nothing. An accepted one
// goes to the cursor's measure in all voices, since each voice has its own measures.
void Editor::set_navigation_marker(const std::string& marker) {
    if (!one_of(kMarkers, marker)) {
        throw EditorError("invalid_navigation_marker");
    }
    Transaction transaction(*this);
    _checkpoint();
    for (const VoiceAddress& address : _voice_addresses()) {
        _writable_measure(address.staff, address.voice, cursor_.measure).navigation_marker = marker;
    }
    // The cursor can only rest on a marker that exists, so an empty one resets the boundary event.
    cursor_.boundary_event =
        marker.empty() ? std::nullopt : std::optional<std::string>("navigation_marker:" + marker);
}

// Works like set_navigation_marker but fills a separate field, so a measure can carry both a
// marker and a jump.
void Editor::set_navigation_jump(const std::string& jump) {
    if (!one_of(kJumps, jump)) {
        throw EditorError("invalid_navigation_jump");
    }
    Transaction transaction(*this);
    _checkpoint();
    for (const VoiceAddress& address : _voice_addresses()) {
        _writable_measure(address.staff, address.voice, cursor_.measure).navigation_jump = jump;
    }
    cursor_.boundary_event =
        jump.empty() ? std::nullopt : std::optional<std::string>("navigation_jump:" + jump);
}

// Accepts numbers from 1 to 16 and drops repeats while keeping the order of first appearance, so
// 2, 1, 2 is stored as 2, 1. An empty list removes the volta from the measure.
void Editor::set_volta_numbers(const std::vector<int>& numbers) {
    std::vector<int> unique;
    for (const int number : numbers) {
        if (number < 1 || number > 16) {
            throw EditorError("invalid_volta");
        }
        if (std::find(unique.begin(), unique.end(), number) == unique.end()) {
            unique.push_back(number);
        }
    }
    Transaction transaction(*this);
    _checkpoint();
    for (const VoiceAddress& address : _voice_addresses()) {
        _writable_measure(address.staff, address.voice, cursor_.measure).volta_numbers = unique;
    }
    cursor_.boundary_event = unique.empty() ? std::nullopt : std::optional<std::string>("volta");
}

// At the very start of the score the clef becomes the staff's own; anywhere else it is stored as a
// change on the cursor's measure. Other staves are not touched.
void Editor::set_clef(const std::string& clef) {
    if (!one_of(kClefs, clef)) {
        throw std::invalid_argument("Unsupported clef: " + clef);
    }
    Transaction transaction(*this);
    _checkpoint();
    const int voices = static_cast<int>(staff().voices.size());
    if (cursor_.measure == 0 && position_in_measure() == 0) {
        _writable_staff(cursor_.staff).clef = clef;
        // Every voice of the staff, so that no voice keeps reading the old
        // clef from a change at its first measure.
        for (int v = 0; v < voices; ++v) {
            // Reading first means that only measures that really hold a change are asked for as
            // writable.
            if (_voice_at(cursor_.staff, v).measures[0].clef_change) {
                _writable_measure(cursor_.staff, v, 0).clef_change.reset();
            }
        }
        cursor_.boundary_event.reset();
        return;
    }
    // All voices of the staff get the change, so that they agree on the clef from this measure on.
    for (int v = 0; v < voices; ++v) {
        _writable_measure(cursor_.staff, v, cursor_.measure).clef_change = clef;
    }
    cursor_.boundary_event = "clef_change";
}

// Negative values count flats and positive ones sharps, so -3 means three flats and 2 means two
// sharps. As with set_clef, the start of the score sets the staff's own value and any other
// position sets a change on the measure.
void Editor::set_key_signature(int fifths) {
    if (fifths < -7 || fifths > 7) {
        throw std::invalid_argument("Key signature must be between seven flats and seven sharps");
    }
    Transaction transaction(*this);
    _checkpoint();
    const int voices = static_cast<int>(staff().voices.size());
    if (cursor_.measure == 0 && position_in_measure() == 0) {
        _writable_staff(cursor_.staff).key_signature = fifths;
        // A change left on the first measure would override the new key of the staff, so it is
        // removed in each voice.
        for (int v = 0; v < voices; ++v) {
            if (_voice_at(cursor_.staff, v).measures[0].key_signature_change) {
                _writable_measure(cursor_.staff, v, 0).key_signature_change.reset();
            }
        }
        cursor_.boundary_event.reset();
        return;
    }
    for (int v = 0; v < voices; ++v) {
        // Only the cursor's staff is written, so staves can have different key signatures.
        _writable_measure(cursor_.staff, v, cursor_.measure).key_signature_change = fifths;
    }
    cursor_.boundary_event = "key_signature_change";
}

}  // namespace brevino
