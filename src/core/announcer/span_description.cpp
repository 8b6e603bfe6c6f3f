// Where a slur, tie, hairpin, octave line, pedal mark, tuplet or volta
// starts and ends, in words: lines that sound alike can be told apart by
// their ends.
#include "core/announcer/announcer_texts.h"
#include "core/announcer/beat_position.h"
#include "core/announcer/object_announcer.h"
#include "core/announcer/phrases.h"

namespace brevino {
namespace {

// Indexes without a range check of its own, so `where` must name an existing measure and event of
// `voice`.
const Event& event_at(const Voice& voice, const EventLocation& where) {
    return voice.measures[static_cast<std::size_t>(where.measure)]
        .events[static_cast<std::size_t>(where.index)];
}

std::string joined_numbers(const std::vector<int>& numbers) {
    std::string text;
    for (const int number : numbers) {
        text += (text.empty() ? "" : ", ") + std::to_string(number);
    }
    return text;
}

}  // namespace

std::string ObjectAnnouncer::span_end(const Editor& editor, const EventLocation& where) const {
    const Voice& voice = editor.voice();
    const Measure& measure = voice.measures[static_cast<std::size_t>(where.measure)];
    // Sums the lengths of the events ahead of `where`: for index 2 those of events 0 and 1, for
    // index 0 none. `beat_position` turns that sum into the spoken beat, so the loop must stop
    // short of the event itself.
    Fraction before;
    for (int i = 0; i < where.index; ++i) {
        before += measure.events[static_cast<std::size_t>(i)].length();
    }
    return measure_position(measure.number, beat_position(measure, before)) + ", " +
           _event_name(event_at(voice, where));
}

std::string ObjectAnnouncer::span_ends(const Editor& editor, const Span& span) const {
    const Voice& voice = editor.voice();
    const Event& first = event_at(voice, span.start);
    // Null for a volta, and also when the span begins on a rest, so the cases that read note
    // fields test it first.
    const Note* note = span.kind == SpanKind::VOLTA ? nullptr : first.as_note();
    std::string name;
    switch (span.kind) {
        case SpanKind::SLUR:
            name = say("legato", "slur");
            break;
        case SpanKind::TIE:
            name = say("ligatura", "tie");
            break;
        case SpanKind::HAIRPIN:
            // Without a note the name stays empty and `Phrases` drops it, so the text then opens
            // with the start.
            name = note ? note->hairpin_start : "";
            break;
        case SpanKind::OCTAVE_LINE:
            name = std::string(say("oktávová čára ", "octave line ")) +
                   (note ? note->octave_shift_start : "");
            break;
        case SpanKind::PEDAL:
            name = say("pedál", "pedal");
            break;
        case SpanKind::TUPLET:
            // Read from the event rather than from `note`, so a tuplet that opens with a rest is
            // named too.
            name = "tuplet " + std::to_string(first.tuplet_actual()) +
                   std::string(say(" ku ", " in the time of ")) +
                   std::to_string(first.tuplet_normal());
            break;
        case SpanKind::VOLTA:
            // Numbers 1 and 2 on the first measure give "volta ending 1, 2".
            name = std::string(say("volta ", "volta ending ")) +
                   joined_numbers(voice.measures[static_cast<std::size_t>(span.start.measure)]
                                      .volta_numbers);
            break;
    }
    // A volta is placed by measure number alone, without beat or note: one over measures 4 to 5
    // reads "volta ending 1, start measure 4, end measure 5".
    const auto place = [&](const EventLocation& where) {
        if (span.kind == SpanKind::VOLTA) {
            const int number = voice.measures[static_cast<std::size_t>(where.measure)].number;
            return std::string(say("takt ", "measure ")) + std::to_string(number);
        }
        return span_end(editor, where);
    };
    Phrases phrases;
    phrases.add(name);
    phrases.add(std::string(say("začátek ", "start ")) + place(span.start));
    phrases.add(span.end ? std::string(say("konec ", "end ")) + place(*span.end)
                         : std::string(say("konec chybí", "no end")));
    return phrases.joined();
}

}  // namespace brevino
