// Where a span starts and ends, in words, in both languages.
#include <gtest/gtest.h>

#include "../editor/spans_fixture.h"
#include "core/announcer/object_announcer.h"

namespace brevino {
namespace {

// An end is given as measure, beat and note. A slur that is never closed says so in place of its
// end, and a volta gives measures alone, with no beat or note.
TEST(SpanEnds, NamesTheSpanAndTheMeasureBeatAndNoteOfEachEnd) {
    const Editor editor(testing::spanned_score());
    const Voice& voice = editor.voice();
    // The tie runs past the 4e4 at measure 2 plus 0, where the crescendo stops, to the 4e4 at plus
    // 1. In the tuplet, a quarter played 3 in the time of 2 lasts 2/3 of a beat, so after plus 1
    // comes 1 + 2/3 = 5/3. Its ratio is heard three times: as the head and with the note at either
    // end.
    const struct {
        SpanKind kind;
        int span;  // which span of the kind, in order
        std::string czech;
        std::string english;
    } cases[] = {
        {SpanKind::SLUR, 0, "legato, začátek takt 1 plus 0, 4c4, konec takt 1 plus 3, 4e4",
         "slur, start measure 1 plus 0, 4c4, end measure 1 plus 3, 4e4"},
        {SpanKind::SLUR, 1, "legato, začátek takt 3 plus 2, 4d2, konec chybí",
         "slur, start measure 3 plus 2, 4d2, no end"},
        {SpanKind::TIE, 0, "ligatura, začátek takt 1 plus 3, 4e4, konec takt 2 plus 1, 4e4",
         "tie, start measure 1 plus 3, 4e4, end measure 2 plus 1, 4e4"},
        {SpanKind::HAIRPIN, 0, "crescendo, začátek takt 1 plus 0, 4c4, konec takt 2 plus 0, 4e4",
         "crescendo, start measure 1 plus 0, 4c4, end measure 2 plus 0, 4e4"},
        {SpanKind::OCTAVE_LINE, 0,
         "oktávová čára 8va, začátek takt 2 plus 2, 4f4, konec takt 2 plus 3, 4g4",
         "octave line 8va, start measure 2 plus 2, 4f4, end measure 2 plus 3, 4g4"},
        {SpanKind::PEDAL, 0, "pedál, začátek takt 1 plus 0, 4c4, konec takt 2 plus 3, 4g4",
         "pedal, start measure 1 plus 0, 4c4, end measure 2 plus 3, 4g4"},
        {SpanKind::TUPLET, 1,
         "tuplet 3 ku 2, začátek takt 3 plus 1, 4c4, tuplet 3 ku 2, konec takt 3 plus 5/3, 4d8, "
         "tuplet 3 ku 2",
         "tuplet 3 in the time of 2, start measure 3 plus 1, 4c4, tuplet 3 in the time of 2, end "
         "measure 3 plus 5/3, 4d8, tuplet 3 in the time of 2"},
        {SpanKind::VOLTA, 0, "volta 1, začátek takt 3, konec takt 4",
         "volta ending 1, start measure 3, end measure 4"},
    };
    for (const auto& [kind, index, czech, english] : cases) {
        // The index counts within one kind, so SLUR 1 is the slur without an end. If there are too
        // few spans, at() throws and the test fails instead of reading past the end.
        const Span span = spans_of(voice, kind).at(static_cast<std::size_t>(index));
        EXPECT_EQ(ObjectAnnouncer("cs").span_ends(editor, span), czech);
        EXPECT_EQ(ObjectAnnouncer("en").span_ends(editor, span), english);
    }
}

}  // namespace
}  // namespace brevino
