// Finding the spans at the cursor and moving to a span's other end, so that
// a user who cannot see where a slur or hairpin reaches can hear and visit
// both ends.
#include <algorithm>

#include "core/editor/editor.h"
#include "core/editor/focus_tokens.h"

namespace brevino {
namespace {

// The span kind of a focused attachment ("slur_start", "tie_stop"...), if
// it is one.
std::optional<SpanKind> token_span_kind(const std::vector<std::string>& fields) {
    // A token needs at least three fields, since the kind is read from the third.
    if (fields.size() < 3 || fields[0] != "attachment") {
        return std::nullopt;
    }
    if (fields[2] == "slur_start" || fields[2] == "slur_stop") {
        return SpanKind::SLUR;
    }
    if (fields[2] == "tie_start" || fields[2] == "tie_stop") {
        return SpanKind::TIE;
    }
    return std::nullopt;
}

// Positions are found by id at the time of asking, and an id absent from this voice gives nothing.
std::optional<EventLocation> place_of(const Voice& voice, const std::string& id) {
    for (std::size_t m = 0; m < voice.measures.size(); ++m) {
        const std::vector<Event>& events = voice.measures[m].events;
        for (std::size_t k = 0; k < events.size(); ++k) {
            if (events[k].id() == id) {
                return EventLocation{static_cast<int>(m), static_cast<int>(k)};
            }
        }
    }
    return std::nullopt;
}

std::vector<std::string> focused_fields(const Cursor& cursor) {
    return cursor.boundary_event ? token_fields(*cursor.boundary_event)
                                 : std::vector<std::string>{};
}

}  // namespace

// A focused attachment decides first, through its note's id. Otherwise the event right of the
// cursor is taken, or the last one when the cursor is at the measure's end: with 4 events,
// insertion index 2 gives event 2 and index 4 gives event 3. An empty measure has no anchor.
std::optional<EventLocation> Editor::_span_anchor() const {
    const std::vector<std::string> fields = focused_fields(cursor_);
    if (fields.size() >= 2 && fields[0] == "attachment") {
        if (const auto place = place_of(voice(), fields[1])) {
            return place;
        }
    }
    if (cursor_.metadata_position) {
        return std::nullopt;
    }
    const int count = static_cast<int>(measure().events.size());
    if (cursor_.insertion_index < count) {
        return EventLocation{cursor_.measure, cursor_.insertion_index};
    }
    if (cursor_.insertion_index > 0 && count > 0) {
        return EventLocation{cursor_.measure, count - 1};
    }
    return std::nullopt;
}

std::vector<Span> Editor::spans_at_cursor() const {
    const std::optional<EventLocation> anchor = _span_anchor();
    std::vector<Span> spans;
    for (const SpanKind kind : SPAN_KINDS) {
        // A volta is looked up by measure alone, so it is found even when there is no anchor
        // event.
        if (kind == SpanKind::VOLTA) {
            if (auto volta = span_through(voice(), {cursor_.measure, 0}, kind)) {
                spans.push_back(*volta);
            }
        } else if (anchor) {
            if (auto span = span_through(voice(), *anchor, kind)) {
                spans.push_back(*span);
            }
        }
    }
    // A focused slur or tie end means that span, whatever else passes there.
    if (const std::optional<SpanKind> focused = token_span_kind(focused_fields(cursor_))) {
        // The stable partition moves the focused kind to the front and keeps the others in
        // `SPAN_KINDS` order, so a caller that takes the first span gets the focused one.
        std::stable_partition(spans.begin(), spans.end(),
                              [&](const Span& span) { return span.kind == *focused; });
    }
    return spans;
}

// Jumps from the start to the end, and from anywhere else in the span to its start, so repeated
// calls go back and forth. Without a kind the first span found is used.
Span Editor::move_to_span_end(std::optional<SpanKind> kind) {
    const std::vector<Span> spans = spans_at_cursor();
    const auto chosen = std::find_if(spans.begin(), spans.end(), [&](const Span& span) {
        return !kind || span.kind == *kind;
    });
    if (chosen == spans.end()) {
        throw EditorError("no_span_at_cursor");
    }
    const Span span = *chosen;
    const bool on_start = span.kind == SpanKind::VOLTA ? cursor_.measure == span.start.measure
                                                       : _span_anchor() == span.start;
    const std::optional<EventLocation> target = on_start ? span.end : span.start;
    // Only a move from the start can fail here, because a span always has a start but its end may
    // be missing.
    if (!target) {
        throw EditorError("span_without_end");
    }
    // Must be read before the cursor changes, since the focused token is reset below.
    const bool slur_focused = token_span_kind(focused_fields(cursor_)) == SpanKind::SLUR &&
                              span.kind == SpanKind::SLUR;
    // Both errors are thrown before this point, so a refused move leaves the cursor where it was.
    _start_move();
    cursor_.measure = target->measure;
    cursor_.insertion_index = target->index;
    cursor_.metadata_position.reset();
    cursor_.boundary_event.reset();
    cursor_.after_boundary_event.reset();
    if (slur_focused) {
        // `measure()` already means the target's measure here, because the cursor was moved above.
        // The focus then passes to the matching slur flag at the other end.
        const Event& event = measure().events[static_cast<std::size_t>(target->index)];
        cursor_.boundary_event = attachment_token(event.id(), on_start ? "slur_stop" : "slur_start");
    }
    return span;
}

}  // namespace brevino
