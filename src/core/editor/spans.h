// The marks that reach over several events of a voice (slurs, tie chains,
// hairpins, octave lines, pedal marks, tuplets) or several measures
// (voltas), found from the flags the notes and measures carry.
//
// A slur, hairpin, octave line or pedal mark starts at a note with its start
// flag and ends at the next note with its stop flag; a note with both flags
// ends the open one and starts the next, and with none open it is a span of
// its own. Rests between the ends lie under the span. A tie chain runs from
// a note that starts a tie over every following note that continues it. A
// tuplet is a run of events of one measure with the same ratio, ending when
// its time fills whole spans of `normal` of its shortest value (grace notes
// take no part). A volta is a run of measures with the same pass numbers.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/editor/cursor.h"
#include "core/model/voice.h"

namespace brevino {

enum class SpanKind { SLUR, TIE, HAIRPIN, OCTAVE_LINE, PEDAL, TUPLET, VOLTA };

// Every kind, in the order a cursor's spans are listed.
inline constexpr SpanKind SPAN_KINDS[] = {SpanKind::SLUR,        SpanKind::TIE,
                                          SpanKind::HAIRPIN,     SpanKind::OCTAVE_LINE,
                                          SpanKind::PEDAL,       SpanKind::TUPLET,
                                          SpanKind::VOLTA};

struct Span {
    SpanKind kind = SpanKind::SLUR;
    // The first and last event under it; for a volta the first event place
    // (index 0) of its first and last measure.
    EventLocation start;
    // Absent when nothing ends it before the voice does.
    std::optional<EventLocation> end;

    friend bool operator==(const Span&, const Span&) = default;
};

// Every span of `kind` in `voice`, in the order they start.
std::vector<Span> spans_of(const Voice& voice, SpanKind kind);

// The span of `kind` that starts at, ends at or passes over the event at
// `at` (for a volta: the measure `at.measure`); absent when none does.
std::optional<Span> span_through(const Voice& voice, const EventLocation& at, SpanKind kind);

}  // namespace brevino
