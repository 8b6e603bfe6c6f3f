// Keeping ties and slurs paired when notes leave a voice or change.
//
// A tie stop belongs to the note before it (rests skipped, as `toggle_tie`
// reaches) when that note starts a tie on the same pitches; a slur stop
// closes the slur that is open. A note with both slur ends closes the open
// slur and starts the next one. Stops without their start are cleared; a
// start that only lost its end when its partner was removed goes as well.
#include <algorithm>

#include "core/editor/editor.h"

namespace brevino {
namespace {

std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

std::optional<EventLocation> find_note(const Voice& voice, const std::string& id) {
    const CowVector<Measure>& measures = voice.measures;
    for (std::size_t m = 0; m < measures.size(); ++m) {
        const std::vector<Event>& events = measures[m].events;
        for (std::size_t k = 0; k < events.size(); ++k) {
            if (events[k].is_note() && events[k].id() == id) {
                return EventLocation{static_cast<int>(m), static_cast<int>(k)};
            }
        }
    }
    return std::nullopt;
}

bool removed_at(const std::vector<EventLocation>& removed, const EventLocation& where) {
    return std::find(removed.begin(), removed.end(), where) != removed.end();
}

}  // namespace

SpannerStarts Editor::_detached_starts(const VoiceAddress& address,
                                       const std::vector<EventLocation>& removed) const {
    SpannerStarts starts;
    const Voice& voice = _voice_at(address.staff, address.voice);
    for (const EventLocation& where : removed) {
        const Note* note = voice.measures[at(where.measure)].events[at(where.index)].as_note();
        if (note == nullptr) {
            continue;
        }
        if (note->tie_stop) {
            const std::optional<NoteAt> before = _note_before(voice, where);
            if (before && before->note.tie_start && before->note.pitches == note->pitches &&
                !removed_at(removed, before->location)) {
                starts.tie_starts.push_back(before->note.id);
            }
        }
        if (note->slur_stop) {
            const std::optional<NoteAt> opener = _note_before(voice, where, NoteFlag::slur_start);
            if (opener && !removed_at(removed, opener->location)) {
                starts.slur_starts.push_back(opener->note.id);
            }
        }
    }
    return starts;
}

void Editor::_repair_spanners(const VoiceAddress& address, const SpannerStarts& detached) {
    for (const std::string& id : detached.tie_starts) {
        const std::optional<EventLocation> where =
            find_note(_voice_at(address.staff, address.voice), id);
        if (!where) {
            continue;
        }
        const Voice& voice = _voice_at(address.staff, address.voice);
        Note note = voice.measures[at(where->measure)].events[at(where->index)].note();
        const std::optional<NoteAt> next = _note_after(voice, *where);
        // Kept when the music now continues it, as an overwrite with the same pitch does.
        if (note.tie_start && !(next && tie_joins(note, next->note))) {
            note.tie_start = false;
            _replace_note(ScoreLocation{address, *where}, note);
        }
    }
    for (const std::string& id : detached.slur_starts) {
        const std::optional<EventLocation> where =
            find_note(_voice_at(address.staff, address.voice), id);
        if (!where) {
            continue;
        }
        Note note = _voice_at(address.staff, address.voice)
                        .measures[at(where->measure)]
                        .events[at(where->index)]
                        .note();
        if (note.slur_start) {
            note.slur_start = false;
            _replace_note(ScoreLocation{address, *where}, note);
        }
    }

    // One reading pass finds the orphan stops; only their notes are written.
    struct Orphan {
        EventLocation where;
        bool tie;
        bool slur;
    };
    std::vector<Orphan> orphans;
    {
        const CowVector<Measure>& measures = _voice_at(address.staff, address.voice).measures;
        const Note* previous = nullptr;
        bool slur_open = false;
        for (std::size_t m = 0; m < measures.size(); ++m) {
            const std::vector<Event>& events = measures[m].events;
            for (std::size_t k = 0; k < events.size(); ++k) {
                const Note* note = events[k].as_note();
                if (note == nullptr) {
                    continue;
                }
                const bool tie_orphan =
                    note->tie_stop && !(previous && tie_joins(*previous, *note));
                const bool slur_orphan = note->slur_stop && !slur_open;
                if (note->slur_stop) {
                    slur_open = false;
                }
                if (note->slur_start) {
                    slur_open = true;
                }
                if (tie_orphan || slur_orphan) {
                    orphans.push_back(
                        {{static_cast<int>(m), static_cast<int>(k)}, tie_orphan, slur_orphan});
                }
                previous = note;
            }
        }
    }
    for (const Orphan& orphan : orphans) {
        Note note = _voice_at(address.staff, address.voice)
                        .measures[at(orphan.where.measure)]
                        .events[at(orphan.where.index)]
                        .note();
        note.tie_stop = note.tie_stop && !orphan.tie;
        note.slur_stop = note.slur_stop && !orphan.slur;
        _replace_note(ScoreLocation{address, orphan.where}, note);
    }
}

void Editor::_repair_spanners() {
    _repair_spanners(VoiceAddress{cursor_.staff, cursor_.voice});
}

}  // namespace brevino
