/*
 * Turns a score into console text and maps selected events and the cursor to character positions
 * in it. A render walks staves, voices and measures, takes a measure line from the cache unless
 * its storage, the transposition or the naming key changed, then searches the finished text for
 * the selected names. The cache also records the byte offset where each line starts. The caret is
 * computed from those offsets and the stored names, so a caret request must follow the render
 * whose text it is given. Work is done in bytes and converted to code points for the results.
 */
#include "ui/notation_view.h"

#include <algorithm>
#include <string>

#include "core/model/clef_changes.h"
#include "core/model/fraction.h"
#include "core/model/pitch.h"
#include "i18n/translator.h"

namespace brevino {
namespace {

// Picks between the two wordings of a phrase; a language other than Czech reads as English. The
// returned view points at the argument's characters, so they must outlive it.
struct Words {
    bool czech;
    std::string_view pick(std::string_view cs, std::string_view en) const {
        return czech ? cs : en;
    }
};

// Zero counts as positive: 0 gives "+0", -2 gives "-2".
std::string signed_number(int value) {
    return (value < 0 ? "-" : "+") + std::to_string(value < 0 ? -value : value);
}

// Numbers arrive already counted from one. This line is written anew on each render, because
// volume, pan or mute can change while the measures, which decide what is cached, stay the same.
std::string header_line(const Staff& staff, int staff_number, int voice_number, const Words& w,
                        const ClefNamer& clef_name) {
    std::string line;
    line.reserve(160);
    line += w.pick("Nástroj ", "Instrument ");
    line += staff.name;
    line += w.pick(", osnova ", ", staff ");
    line += std::to_string(staff_number);
    line += w.pick(", hlas ", ", voice ");
    line += std::to_string(voice_number);
    line += w.pick(", klíč ", ", clef ");
    line += clef_name(staff.clef);
    line += w.pick(", předznamenání ", ", key signature ");
    line += std::to_string(staff.key_signature);
    line += w.pick(", transpozice ", ", transposition ");
    line += signed_number(staff.transposition);
    line += w.pick(", notace ", ", notation ");
    line += staff.notation_style;
    line += w.pick(", hlasitost ", ", volume ");
    line += std::to_string(staff.volume);
    line += w.pick(", panorama ", ", pan ");
    line += std::to_string(staff.pan);
    if (staff.muted) {
        line += w.pick(", ztlumeno", ", muted");
    }
    if (staff.solo) {
        line += w.pick(", sólo", ", solo");
    }
    return line;
}

std::string underscores_to_spaces(std::string text) {
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

// Everything after the content of a measure line.
std::string measure_suffix(const Measure& measure, const Words& w, const ClefNamer& clef_name) {
    std::string suffix;
    if (measure.clef_change) {
        suffix += w.pick(", klíč ", ", clef ");
        suffix += clef_name(*measure.clef_change);
    }
    // A numerator of zero means the measure has no capacity of its own, and no pickup is
    // mentioned.
    if (measure.capacity_override_numerator > 0) {
        suffix += w.pick(", předtaktí ", ", pickup ");
        suffix +=
            Fraction(measure.capacity_override_numerator, measure.capacity_override_denominator)
                .str();
    }
    if (!measure.volta_numbers.empty()) {
        suffix += ", volta ";
        for (std::size_t i = 0; i < measure.volta_numbers.size(); ++i) {
            // Numbers are joined without spaces, so 1 and 2 give ", volta 1,2".
            suffix += (i == 0 ? "" : ",") + std::to_string(measure.volta_numbers[i]);
        }
    }
    std::string navigation;
    // Marker and jump are collected separately first, so that the separator between them appears
    // only when both are set.
    for (const std::string* part : {&measure.navigation_marker, &measure.navigation_jump}) {
        if (!part->empty()) {
            navigation += (navigation.empty() ? "" : ", ") + underscores_to_spaces(*part);
        }
    }
    if (!navigation.empty()) {
        suffix += ", " + navigation;
    }
    if (measure.end_barline != "normal") {
        suffix += ", " + measure.end_barline;
    }
    return suffix;
}

// The name of an event as written: under concert pitch a transposing
// staff's notes sound, and are named, transposed.
std::string written_name(const Event& event, int transposition, const EventNamer& event_name) {
    // Rests and other events without pitches have nothing to transpose and go to the namer as they
    // are.
    if (transposition == 0 || !event.is_note()) {
        return event_name(event);
    }
    // The pitches are changed in a copy, and the namer gets a temporary event built from it.
    Note sounding = event.note();
    for (Pitch& pitch : sounding.pitches) {
        pitch = transpose_pitch(pitch, transposition);
    }
    return event_name(Event(sounding));
}

// Counts code points in [from, to) of UTF-8 text.
std::size_t code_points(std::string_view text, std::size_t from, std::size_t to) {
    std::size_t count = 0;
    for (std::size_t i = from; i < to; ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so the two bytes of
        // "ř" (C5 99) count as one character.
        count += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

// Writes one measure line and fills `names` with the exact text of each event in it, one entry per
// event. Highlighting searches for these texts and the caret adds up their lengths, so any change
// to how an event is written must reach `names` too.
std::string measure_line(const Measure& measure, int transposition, const Words& w,
                         const EventNamer& event_name, const ClefNamer& clef_name,
                         std::vector<std::string>& names) {
    std::string line;
    line += w.pick("Takt ", "Measure ");
    line += std::to_string(measure.number) + ", " + measure.numerator_text() + "/" +
            std::to_string(measure.denominator) + ": ";
    if (measure.events.empty()) {
        line += w.pick("prázdný", "empty");
    }
    names.clear();
    for (std::size_t e = 0; e < measure.events.size(); ++e) {
        // A clef change inside the measure is shown with the event it stands
        // before, so that the event's text holds it.
        std::string name;
        if (const std::optional<std::string>& clef = clef_before(measure.events[e])) {
            name = std::string(w.pick("klíč ", "clef ")) + clef_name(*clef) + " ";
        }
        names.push_back(name + written_name(measure.events[e], transposition, event_name));
        // The single space between names is what the caret calculation adds for each name it
        // passes.
        line += (e == 0 ? "" : " ") + names.back();
    }
    // The suffix is not part of `names`, which lets the caret stop behind the music and before it.
    line += measure_suffix(measure, w, clef_name);
    return line;
}

}  // namespace

NotationView NotationRenderer::render(const Score& score, const Selection& selection,
                                      const Translator& t, const EventNamer& event_name,
                                      const ClefNamer& clef_name, std::string_view names_key) {
    const Words w{t.language() == "cs"};
    const std::string key = t.language() + "|" + std::string(names_key);
    // Measures can be unchanged while their wording is not, so a new language or naming key
    // discards all cached lines.
    if (key != key_) {
        voices_.clear();
        key_ = key;
    }
    // The cache goes by position: removed staves drop theirs, and a staff that moves to another
    // index has its lines written again because the storage no longer matches.
    voices_.resize(score.staves.size());
    NotationView view;
    for (std::size_t s = 0; s < score.staves.size(); ++s) {
        const Staff& staff = score.staves[s];
        const int transposition = score.concert_pitch ? staff.transposition : 0;
        voices_[s].resize(staff.voices.size());
        for (std::size_t v = 0; v < staff.voices.size(); ++v) {
            if (!view.text.empty()) {
                view.text += '\n';
            }
            CachedVoice& cached = voices_[s][v];
            // Entry 0 is the header line, so measure m is found at entry m + 1.
            cached.line_starts.assign(1, view.text.size());
            view.text +=
                header_line(staff, static_cast<int>(s) + 1, static_cast<int>(v) + 1, w, clef_name);
            const CowVector<Measure>& measures = staff.voices[v].measures;
            // Switching concert pitch renames the notes without touching the measures, so shared
            // storage alone does not prove that a line still holds.
            const bool comparable = cached.transposition == transposition;
            const std::size_t kept =
                comparable ? std::min(cached.measures.size(), measures.size()) : 0;
            cached.lines.resize(measures.size());
            for (std::size_t m = 0; m < measures.size(); ++m) {
                // A measure still held in the very same storage is unchanged,
                // and so is its line.
                if (m >= kept || !cached.measures.shares_element(measures, m)) {
                    cached.lines[m].text = measure_line(measures[m], transposition, w, event_name,
                                                        clef_name, cached.lines[m].names);
                }
                view.text += '\n';
                cached.line_starts.push_back(view.text.size());
                view.text += cached.lines[m].text;
            }
            // Stored only after the loop, which needs the previous render's measures to compare
            // with. Holding them also keeps their storage alive, so a new measure cannot turn up
            // at the same place and pass for the old one.
            cached.measures = measures;
            cached.transposition = transposition;
        }
    }
    // Needs the complete text and the names cached above for this same score.
    _highlight(score, selection, view);
    return view;
}

void NotationRenderer::_highlight(const Score& score, const Selection& selection,
                                  NotationView& view) const {
    const auto& selected = selection.selected_event_ids;
    if (selected.empty()) {
        return;
    }
    // Each name is searched from the end of the previous match; character
    // positions are counted incrementally along the way.
    std::size_t search_from = 0;
    // `counted_chars` is the number of code points before `counted_bytes`. Both move only at a
    // highlight, so no stretch of text is counted twice. In "ř c4" the name starts at byte 3 but
    // at character 2.
    std::size_t counted_bytes = 0;
    std::size_t counted_chars = 0;
    for (std::size_t s = 0; s < score.staves.size(); ++s) {
        const Staff& staff = score.staves[s];
        for (std::size_t v = 0; v < staff.voices.size(); ++v) {
            const CachedVoice& cached = voices_[s][v];
            const CowVector<Measure>& measures = staff.voices[v].measures;
            for (std::size_t m = 0; m < measures.size(); ++m) {
                const std::vector<Event>& events = measures[m].events;
                for (std::size_t e = 0; e < events.size(); ++e) {
                    const std::string& name = cached.lines[m].names[e];
                    // An empty name would match right at the search position and give a highlight
                    // of no length.
                    if (name.empty()) {
                        continue;
                    }
                    const std::size_t found = view.text.find(name, search_from);
                    if (found == std::string::npos) {
                        // The search position stays put, so one missing name does not hide those
                        // after it.
                        continue;
                    }
                    // Moves past unselected names as well. In "c4 c4" with only the second
                    // selected, the first must be consumed, or its place would be highlighted
                    // instead.
                    search_from = found + name.size();
                    if (!selected.contains(events[e].id())) {
                        continue;
                    }
                    counted_chars += code_points(view.text, counted_bytes, found);
                    const std::size_t length = code_points(view.text, found, search_from);
                    view.highlights.push_back({counted_chars, counted_chars + length});
                    counted_chars += length;
                    counted_bytes = search_from;
                }
            }
        }
    }
}

std::size_t NotationRenderer::_offset_in_line(const Line& line, const Cursor& cursor) {
    const std::optional<std::string>& token = cursor.boundary_event;
    // An attachment belongs to the note before the cursor.
    const bool on_attachment = token && token->starts_with("attachment");
    const bool at_gap = token == "insertion_point";
    if (token && !on_attachment && !at_gap) {
        return 0;  // a measure-start object or the barline
    }
    // With an attachment focused the index already points behind its note, so one is taken off;
    // the lower bound keeps index 0 from going negative.
    const std::size_t focused =
        static_cast<std::size_t>(std::max(0, cursor.insertion_index - (on_attachment ? 1 : 0)));
    // At the insertion point the caret goes behind the last name whatever the index says.
    const bool after_music = at_gap || focused >= line.names.size();
    const std::size_t names = after_music ? line.names.size() : focused;
    // The first ": " closes the measure number and time signature; later ones could belong to a
    // name.
    std::size_t offset = line.text.find(": ") + 2;
    for (std::size_t e = 0; e < names; ++e) {
        offset += line.names[e].size() + 1;
    }
    // After the music: just behind the last name.
    return after_music && names > 0 ? offset - 1 : offset;
}

std::size_t NotationRenderer::caret(const Cursor& cursor, std::string_view text) const {
    const auto staff = static_cast<std::size_t>(cursor.staff);
    const auto voice = static_cast<std::size_t>(cursor.voice);
    // A negative index becomes a huge unsigned value and is caught here too.
    if (staff >= voices_.size() || voice >= voices_[staff].size()) {
        return 0;
    }
    const CachedVoice& cached = voices_[staff][voice];
    const auto measure = static_cast<std::size_t>(cursor.measure);
    std::size_t byte = 0;
    // A measure outside the last render falls back to the header line, like the opening clef and
    // time signature.
    if (cursor.metadata_position || measure >= cached.lines.size() ||
        measure + 1 >= cached.line_starts.size()) {
        byte = cached.line_starts.empty() ? 0 : cached.line_starts.front();
    } else {
        byte = cached.line_starts[measure + 1] + _offset_in_line(cached.lines[measure], cursor);
    }
    // The limit keeps the count inside `text` should it be shorter than the rendered one.
    return code_points(text, 0, std::min(byte, text.size()));
}

// A temporary renderer starts with an empty cache, so every line is written and nothing is kept
// for a later call.
NotationView render_notation_view(const Score& score, const Selection& selection,
                                  const Translator& t, const EventNamer& event_name,
                                  const ClefNamer& clef_name) {
    return NotationRenderer().render(score, selection, t, event_name, clef_name, {});
}

}  // namespace brevino
