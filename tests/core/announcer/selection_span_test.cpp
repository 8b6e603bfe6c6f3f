// A selection is said by its first and last events and their measures.
#include "core/announcer/selection_span.h"

#include <gtest/gtest.h>

#include "announcer_test_support.h"
#include "core/announcer/object_announcer.h"

namespace brevino {
namespace {

using testing::bar;
using testing::editor_at;
using testing::one_staff;
using testing::plain;

// Measures 1 and 2 hold c d e f and g a b c5.
Score two_measures() {
    return one_staff({bar({plain("c", 4), plain("d", 4), plain("e", 4), plain("f", 4)}),
                      bar({plain("g", 4), plain("a", 4), plain("b", 4), plain("c", 5)})});
}

TEST(SelectionSpan, EndsAndTheirMeasuresInBothLanguages) {
    struct Case {
        const char* what;
        int from_measure;
        int from_index;
        int events;  // extended by one event at a time
        const char* english;
        const char* czech;
    };
    const Case cases[] = {
        {"across a barline", 0, 2, 4, "From 4e4 in measure 1 to 4a4 in measure 2.",
         "Od 4e4 v taktu 1 po 4a4 v taktu 2."},
        {"one event", 1, 3, 1, "5c4 in measure 2.", "5c4 v taktu 2."},
        {"nothing", 0, 0, 0, "", ""},
    };
    for (const Case& c : cases) {
        Editor editor = editor_at(two_measures(), c.from_measure, c.from_index);
        for (int step = 0; step < c.events; ++step) {
            editor.extend_selection_by_event(1);
        }
        const ObjectAnnouncer english("en");
        const ObjectAnnouncer czech("cs");
        EXPECT_EQ(
            selection_span(editor, "en", [&](const Event& e) { return english._event_name(e); }),
            c.english)
            << c.what;
        EXPECT_EQ(
            selection_span(editor, "cs", [&](const Event& e) { return czech._event_name(e); }),
            c.czech)
            << c.what;
    }
}

}  // namespace
}  // namespace brevino
