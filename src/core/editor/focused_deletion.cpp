/*
 * Deletes the non-event object that the cursor's focus token names. delete_focused_object splits
 * the token and sends note attachments to _delete_attachment and everything else to
 * _delete_measure_object. Both compare the token with the current music before taking a
 * checkpoint, so a stale token gives an empty result and changes nothing. On success the token is
 * returned and the focus cleared, in that order, because _delete_attachment still reads the focus
 * for its result.
 */
#include <utility>

#include "core/editor/editor.h"
#include "core/editor/focus_tokens.h"

namespace brevino {
namespace {

std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

// Clears the attachment `kind` (with `index` for a dynamic or articulation)
// of `note`; false when the note has no such attachment, so a stale token
// changes nothing.
bool remove_attachment(Note& note, const std::string& kind, std::optional<std::size_t> index) {
    // Clears the flag and returns its former value, so a flag that was not set reports that
    // nothing was deleted.
    auto clear_flag = [](bool& flag) { return std::exchange(flag, false); };
    auto clear_value = [](std::optional<std::string>& value) {
        const bool had = value.has_value();
        value.reset();
        return had;
    };
    // A missing or out-of-range index refuses the deletion. Later items move down by one, so their
    // old tokens then name a different item.
    auto erase_at = [&](std::vector<std::string>& items) {
        if (!index || *index >= items.size()) {
            return false;
        }
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(*index));
        return true;
    };
    if (kind == "tie_start")
        return clear_flag(note.tie_start);
    if (kind == "tie_stop")
        return clear_flag(note.tie_stop);
    if (kind == "slur_start")
        return clear_flag(note.slur_start);
    if (kind == "slur_stop")
        return clear_flag(note.slur_stop);
    if (kind == "dynamic")
        return erase_at(note.dynamics);
    if (kind == "articulation")
        return erase_at(note.articulations);
    // With text "a" and further texts "b" and "c", the note ends up with "b" and the further text
    // "c". A single text falls through to the plain clearing below.
    if (kind == "text" && note.text && !note.more_texts.empty()) {
        // The next text takes the place of the one deleted.
        note.text = note.more_texts.front();
        note.more_texts.erase(note.more_texts.begin());
        return true;
    }
    if (kind == "text")
        return clear_value(note.text);
    if (kind == "lyric")
        return clear_value(note.lyric);
    if (kind == "chord_symbol" && note.chord_symbol && !note.more_chord_symbols.empty()) {
        // The next symbol takes the place of the one deleted, as texts do.
        note.chord_symbol = note.more_chord_symbols.front();
        note.more_chord_symbols.erase(note.more_chord_symbols.begin());
        return true;
    }
    if (kind == "chord_symbol")
        return clear_value(note.chord_symbol);
    return false;
}

// Dynamics and articulations are lists on the note, so their tokens need a fourth field; the other
// kinds must not have one.
bool takes_index(const std::string& kind) {
    return kind == "dynamic" || kind == "articulation";
}

}  // namespace

std::optional<std::string> Editor::delete_focused_object() {
    if (!cursor_.boundary_event) {
        return std::nullopt;
    }
    const std::string token = *cursor_.boundary_event;
    const std::vector<std::string> fields = token_fields(token);
    Transaction transaction(*this);
    // Taking the first field needs no check, because token_fields gives one empty field even for
    // an empty token.
    const std::optional<std::string> deleted =
        fields.front() == "attachment" ? _delete_attachment(fields) : _delete_measure_object(token);
    if (deleted) {
        cursor_.boundary_event.reset();
    }
    return deleted;
}

std::optional<std::string> Editor::_delete_attachment(const std::vector<std::string>& fields) {
    // "attachment:n1:lyric" and "attachment:n1:dynamic:1" pass; "attachment:n1:dynamic" and
    // "attachment:n1:lyric:0" are refused.
    if (fields.size() < 3 || fields.size() > 4 || takes_index(fields[2]) != (fields.size() == 4)) {
        return std::nullopt;
    }
    const std::optional<ScoreLocation> where = _event_location_by_id(fields[1]);
    if (!where) {
        return std::nullopt;
    }
    const Voice& voice = _voice_at(where->voice.staff, where->voice.voice);
    const Note* found =
        voice.measures[at(where->event.measure)].events[at(where->event.index)].as_note();
    // Only notes carry attachments, so an id that now belongs to a rest is refused.
    if (found == nullptr) {
        return std::nullopt;
    }
    // The removal is tried on a copy. If it fails, the score is untouched and no checkpoint has
    // been taken.
    Note note = *found;
    const std::string& kind = fields[2];
    // A fourth field that is not a plain number parses to an absent index, which the removal then
    // refuses.
    if (!remove_attachment(note, kind,
                           fields.size() == 4 ? token_index(fields[3]) : std::nullopt)) {
        return std::nullopt;
    }

    _checkpoint();
    _replace_note(*where, note);
    // The other end of a tie or slur goes with it.
    const Voice& current = _voice_at(where->voice.staff, where->voice.voice);
    std::optional<NoteAt> partner;
    if (kind == "tie_start") {
        partner = _note_after(current, where->event);
        // Tie ends are matched by neighbouring notes with identical pitches. If a two-tone chord
        // is followed by one of its tones, the neighbour is left as it is here, and `partner` is
        // reset so that nothing is written for it.
        if (partner && partner->note.pitches == note.pitches) {
            partner->note.tie_stop = false;
        } else {
            partner.reset();
        }
    } else if (kind == "tie_stop") {
        partner = _note_before(current, where->event);
        if (partner && partner->note.pitches == note.pitches) {
            partner->note.tie_start = false;
        } else {
            partner.reset();
        }
    } else if (kind == "slur_start") {
        // Unlike a tie, a slur can span several notes, so the partner is sought by its flag and
        // pitches play no part.
        partner = _note_after(current, where->event, NoteFlag::slur_stop);
        if (partner) {
            partner->note.slur_stop = false;
        }
        // A slur still waiting for its end would otherwise refer to a note whose start has just
        // been removed.
        input_.pending_slur_note_id.reset();
    } else if (kind == "slur_stop") {
        partner = _note_before(current, where->event, NoteFlag::slur_start);
        if (partner) {
            partner->note.slur_start = false;
        }
    }
    if (partner) {
        _replace_note(ScoreLocation{where->voice, partner->location}, partner->note);
    }
    // Runs once both ends are written, so that it sees the finished state of the voice.
    _repair_spanners(where->voice);
    return *cursor_.boundary_event;
}

// Each branch requires both a matching token and the object's presence in the cursor's measure,
// and takes its checkpoint only then. Tokens with a suffix, such as "barline:final", are matched
// by prefix; the suffix is not compared with the measure.
std::optional<std::string> Editor::_delete_measure_object(const std::string& token) {
    const Measure& current = measure();
    const int index = cursor_.measure;
    // Voices hold their own copies of these attributes, so a deletion must reach several measures
    // at this index. Clef and key changes are removed from the voices of the cursor's staff;
    // barlines, voltas, navigation and rehearsal marks from the whole score.
    auto for_each_measure = [&](bool whole_score, auto&& change) {
        for (const VoiceAddress& address : _voice_addresses()) {
            if (whole_score || address.staff == cursor_.staff) {
                change(_writable_measure(address.staff, address.voice, index));
            }
        }
    };
    if (token == "clef_change" && current.clef_change) {
        _checkpoint();
        for_each_measure(false, [](Measure& m) { m.clef_change.reset(); });
    } else if (token == "key_signature_change" && current.key_signature_change) {
        _checkpoint();
        for_each_measure(false, [](Measure& m) { m.key_signature_change.reset(); });
    } else if (token == "time_signature_change" && current.time_signature_explicit) {
        // Only a measure with an explicit time signature gets here; one that merely continues the
        // earlier meter has nothing to delete.
        _checkpoint();
        _delete_time_signature_change();
    } else if (token.starts_with("barline:") && current.end_barline != "normal") {
        _checkpoint();
        for_each_measure(true, [](Measure& m) { m.end_barline = "normal"; });
    } else if (token == "volta" && !current.volta_numbers.empty()) {
        _checkpoint();
        for_each_measure(true, [](Measure& m) {
            // The numbers and the open flag describe one bracket, so they are cleared together.
            m.volta_numbers.clear();
            m.volta_open = false;
        });
    } else if (token.starts_with("navigation_marker:") && !current.navigation_marker.empty()) {
        _checkpoint();
        for_each_measure(true, [](Measure& m) { m.navigation_marker.clear(); });
    } else if (token.starts_with("navigation_jump:") && !current.navigation_jump.empty()) {
        _checkpoint();
        for_each_measure(true, [](Measure& m) { m.navigation_jump.clear(); });
    } else if (token == "rehearsal_mark" && !current.rehearsal_mark.empty()) {
        _checkpoint();
        for_each_measure(true, [](Measure& m) { m.rehearsal_mark.clear(); });
    } else {
        return std::nullopt;
    }
    return token;
}

// Deleting a meter change means returning to the meter before it. A 3/4 change at index 4 after a
// 4/4 measure restores 4/4 from index 3; at index 0 there is no predecessor, so 4/4 is used.
void Editor::_delete_time_signature_change() {
    const int index = cursor_.measure;
    const CowVector<Measure>& measures = voice().measures;
    int numerator = 4;
    int denominator = 4;
    if (index > 0) {
        numerator = measures[at(index - 1)].numerator;
        denominator = measures[at(index - 1)].denominator;
    }
    _change_meter(index, numerator, denominator, false);
    // Changing the meter can leave the cursor at a position that no longer exists, so it is
    // clamped afterwards.
    _clamp_cursor();
}

}  // namespace brevino
