// The marks that reach over several events: where each starts and ends,
// which ones pass the cursor, and moving the cursor to a span's other end.
#include <gtest/gtest.h>

#include "core/editor/editor.h"
#include "core/editor/focus_tokens.h"
#include "spans_fixture.h"

namespace brevino {
namespace {

using testing::spanned_score;

// Both numbers count from 0, while the fixture's diagram counts measures from 1: at(2, 5) is the
// half note d in its measure 3.
constexpr EventLocation at(int measure, int index) {
    return {measure, index};
}

// An absent end stands for a span that was started and never closed.
Span span(SpanKind kind, EventLocation start, std::optional<EventLocation> end) {
    return {kind, start, end};
}

TEST(Spans, EachKindIsFoundFromItsFlags) {
    const Voice& voice = spanned_score().staves[0].voices[0];
    // The three tied e's make one span from (0, 3) to (1, 1), because the middle note carries both
    // tie flags. The five triplet notes split where a group is full: three eighths of 1/12 give
    // 1/4, then a quarter of 1/6 and an eighth of 1/12 give 1/4 again. Measures 3 and 4 share
    // volta 1 and form one span; measure 5 stands alone, so its span starts and ends at the same
    // place.
    const struct {
        SpanKind kind;
        std::vector<Span> spans;
    } cases[] = {
        {SpanKind::SLUR,
         {span(SpanKind::SLUR, at(0, 0), at(0, 3)), span(SpanKind::SLUR, at(2, 5), std::nullopt)}},
        {SpanKind::TIE, {span(SpanKind::TIE, at(0, 3), at(1, 1))}},
        {SpanKind::HAIRPIN, {span(SpanKind::HAIRPIN, at(0, 0), at(1, 0))}},
        {SpanKind::OCTAVE_LINE, {span(SpanKind::OCTAVE_LINE, at(1, 2), at(1, 3))}},
        {SpanKind::PEDAL, {span(SpanKind::PEDAL, at(0, 0), at(1, 3))}},
        {SpanKind::TUPLET,
         {span(SpanKind::TUPLET, at(2, 0), at(2, 2)), span(SpanKind::TUPLET, at(2, 3), at(2, 4))}},
        {SpanKind::VOLTA,
         {span(SpanKind::VOLTA, at(2, 0), at(3, 0)), span(SpanKind::VOLTA, at(4, 0), at(4, 0))}},
    };
    for (const auto& [kind, spans] : cases) {
        EXPECT_EQ(spans_of(voice, kind), spans) << static_cast<int>(kind);
    }
}

TEST(Spans, AnEventBelongsToTheSpanItStartsEndsOrLiesUnder) {
    const Voice& voice = spanned_score().staves[0].voices[0];
    // The rows include neighbours just outside a span: (2, 4) must find the second triplet and not
    // the first, and the half note after it at (2, 5) belongs to none.
    const struct {
        SpanKind kind;
        EventLocation where;
        std::optional<EventLocation> start;  // absent: no span there
    } cases[] = {
        {SpanKind::SLUR, at(0, 2), at(0, 0)},  // a rest under the slur
        {SpanKind::SLUR, at(1, 0), std::nullopt},
        {SpanKind::SLUR, at(3, 0), at(2, 5)},  // under the slur left open
        {SpanKind::TIE, at(1, 0), at(0, 3)},   // the middle of a tie chain
        {SpanKind::TIE, at(1, 2), std::nullopt},
        {SpanKind::TUPLET, at(2, 1), at(2, 0)},
        {SpanKind::TUPLET, at(2, 4), at(2, 3)},
        {SpanKind::TUPLET, at(2, 5), std::nullopt},
        {SpanKind::VOLTA, at(3, 0), at(2, 0)},
        {SpanKind::VOLTA, at(1, 3), std::nullopt},
    };
    // The start is enough to tell the spans of one kind apart here, so the end is not compared.
    for (const auto& [kind, where, start] : cases) {
        const std::optional<Span> found = span_through(voice, where, kind);
        EXPECT_EQ(found ? std::optional(found->start) : std::nullopt, start)
            << static_cast<int>(kind) << " at " << where.measure << ":" << where.index;
    }
}

TEST(Spans, ANoteWithBothEndsClosesOneSlurAndOpensTheNext) {
    const auto slurred = [](bool start, bool stop) {
        NoteFields fields{.pitches = {Pitch("c", 4)}, .slur_start = start, .slur_stop = stop};
        return Event(Note(std::move(fields)));
    };
    Voice voice;
    Measure measure;
    // The second note closes one slur and opens another. The last has both flags with no slur open
    // before it, so it gives a slur that starts and ends on itself.
    measure.events = {slurred(true, false), slurred(true, true), slurred(false, true),
                      slurred(true, true)};
    voice.measures = {measure};
    EXPECT_EQ(spans_of(voice, SpanKind::SLUR),
              (std::vector<Span>{span(SpanKind::SLUR, at(0, 0), at(0, 1)),
                                 span(SpanKind::SLUR, at(0, 1), at(0, 2)),
                                 span(SpanKind::SLUR, at(0, 3), at(0, 3))}));
    // The shared note leads into the slur it opens.
    EXPECT_EQ(span_through(voice, at(0, 1), SpanKind::SLUR)->start, at(0, 1));
}

// Gives an editor on the fixture score with the cursor before the event at these indexes. A token
// puts the focus on one mark of an event; without it the cursor has no focus. Staff and voice keep
// the defaults of Cursor.
Editor editor_at(int measure, int index, std::optional<std::string> token = std::nullopt) {
    Editor editor(spanned_score());
    Cursor cursor;
    cursor.measure = measure;
    cursor.insertion_index = index;
    cursor.boundary_event = std::move(token);
    editor.set_cursor(cursor);
    return editor;
}

// Drops the positions, so that a test can compare just the kinds and their order.
std::vector<SpanKind> kinds(const std::vector<Span>& spans) {
    std::vector<SpanKind> found;
    for (const Span& span : spans) {
        found.push_back(span.kind);
    }
    return found;
}

TEST(SpanNavigation, TheCursorsSpansComeInOneOrderAndAFocusedEndFirst) {
    EXPECT_EQ(kinds(editor_at(0, 0).spans_at_cursor()),
              (std::vector{SpanKind::SLUR, SpanKind::HAIRPIN, SpanKind::PEDAL}));
    EXPECT_EQ(kinds(editor_at(3, 0).spans_at_cursor()),
              (std::vector{SpanKind::SLUR, SpanKind::VOLTA}));
    const Editor blank(Score::blank());
    EXPECT_TRUE(blank.spans_at_cursor().empty());
    // The fixture is built once and then copied, so an id read here names the same event inside
    // the editor. Without the token the slur comes first at this place, as the (0, 3) row of the
    // next test shows; the focused tie start moves the tie ahead of it.
    const std::string tied = spanned_score().staves[0].voices[0].measures[0].events[3].id();
    EXPECT_EQ(kinds(editor_at(0, 3, attachment_token(tied, "tie_start")).spans_at_cursor()),
              (std::vector{SpanKind::TIE, SpanKind::SLUR, SpanKind::HAIRPIN, SpanKind::PEDAL}));
}

TEST(SpanNavigation, MovesToTheOtherEndAndBack) {
    // From the start of a span the move goes to its end, and from anywhere else in it to its
    // start. With no kind given, the first span at the cursor is taken, which is the slur in these
    // rows.
    const struct {
        EventLocation from;
        std::optional<SpanKind> kind;
        EventLocation to;
    } cases[] = {
        {at(0, 0), std::nullopt, at(0, 3)},  // slur start to its end
        {at(0, 3), std::nullopt, at(0, 0)},  // and back
        {at(0, 2), std::nullopt, at(0, 0)},  // from under it to its start
        {at(0, 0), SpanKind::PEDAL, at(1, 3)},
        {at(1, 0), SpanKind::TIE, at(0, 3)},
        {at(2, 1), SpanKind::TUPLET, at(2, 0)},
        {at(2, 0), SpanKind::VOLTA, at(3, 0)},
        {at(3, 0), SpanKind::VOLTA, at(2, 0)},
    };
    for (const auto& [from, kind, to] : cases) {
        Editor editor = editor_at(from.measure, from.index);
        // Moving is not an edit, so the depth read here has to hold after the call.
        const std::size_t undo_depth = editor.undo_depth();
        editor.move_to_span_end(kind);
        EXPECT_EQ(at(editor.cursor().measure, editor.cursor().insertion_index), to)
            << from.measure << ":" << from.index;
        EXPECT_EQ(editor.undo_depth(), undo_depth);
    }
}

TEST(SpanNavigation, AFocusedSlurEndLandsOnTheOtherEnd) {
    const Score score = spanned_score();
    const auto& events = score.staves[0].voices[0].measures[0].events;
    Editor editor = editor_at(0, 3, attachment_token(events[3].id(), "slur_stop"));
    EXPECT_EQ(editor.move_to_span_end().kind, SpanKind::SLUR);
    // The focus crosses over with the cursor: from the slur_stop of the last event in the measure
    // to the slur_start of the first.
    EXPECT_EQ(editor.cursor().boundary_event, attachment_token(events[0].id(), "slur_start"));
    EXPECT_EQ(editor.cursor().insertion_index, 0);
}

TEST(SpanNavigation, RefusesWhereThereIsNoSpanOrNoEnd) {
    // Gives the error text of a refused move and checks on the way that the cursor stayed put. A
    // move that succeeds gives "moved", which matches no expected key.
    const auto refusal = [](Editor& editor, std::optional<SpanKind> kind) {
        const Cursor before = editor.cursor();
        try {
            editor.move_to_span_end(kind);
        } catch (const EditorError& error) {
            EXPECT_EQ(editor.cursor(), before);
            return std::string(error.what());
        }
        return std::string("moved");
    };
    // The three refusals differ: here a slur exists but has no end, the blank score has no span at
    // all, and (0, 0) has spans but no octave line.
    Editor open_slur = editor_at(2, 5);
    EXPECT_EQ(refusal(open_slur, SpanKind::SLUR), "span_without_end");
    Editor blank(Score::blank());
    EXPECT_EQ(refusal(blank, std::nullopt), "no_span_at_cursor");
    Editor no_octave = editor_at(0, 0);
    EXPECT_EQ(refusal(no_octave, SpanKind::OCTAVE_LINE), "no_span_at_cursor");
}

}  // namespace
}  // namespace brevino
