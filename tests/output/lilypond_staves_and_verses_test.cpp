// The staves of one instrument part joined by a brace, and lyric verses
// with hyphens and extenders.
#include <gtest/gtest.h>

#include "output/lilypond_export.h"
#include "output/lilypond_music.h"

namespace brevino {
namespace {

// Gives the note one syllable per verse, in verse order; a shorter list leaves the later verses
// without a syllable on this note.
Note sung(const std::string& step, Duration duration, std::vector<LyricSyllable> lines) {
    NoteFields fields{.pitches = {Pitch(step, 5)}, .duration = duration};
    set_lyric_lines(fields, std::move(lines));
    return Note(std::move(fields));
}

TEST(LilyPondStavesAndVerses, EachVerseIsALyricsLineWithHyphensAndExtenders) {
    Measure measure;
    measure.numerator = 3;
    // Each syllable holds its text, its place in a word and an extender flag. "begin" produces the
    // hyphen -- after the syllable, and true produces __. The empty entry on the last note holds
    // the first verse's place so that "shine" lands in the second.
    measure.events = {sung("c", Duration::QUARTER, {{"Hal", "begin", false}, {"Sun", "", true}}),
                      sung("d", Duration::QUARTER, {{"lo", "end", true}}),
                      sung("e", Duration::QUARTER, {{}, {"shine", "", false}})};
    const Staff staff(StaffFields{.voices = {Voice(1, {measure})}});
    // The last argument is the verse index from 0. A note without a syllable in that verse becomes
    // a skip of its own length, which keeps later syllables under their notes.
    EXPECT_EQ(lilypond_lyrics(staff, 0, 0), "      \"Hal\"4 -- \"lo\"4 __ \\skip 4 % 1\n");
    EXPECT_EQ(lilypond_lyrics(staff, 0, 1), "      \"Sun\"4 __ \\skip 4 \"shine\"4 % 1\n");
    // Verse index 2 does not exist, and the result is empty.
    EXPECT_EQ(lilypond_lyrics(staff, 0, 2), "");

    Score score;
    score.staves = {staff};
    const std::string text = export_lilypond(score);
    const std::size_t first = text.find("\\new Lyrics");
    ASSERT_NE(first, std::string::npos);
    // Starting one character after the first match finds a second Lyrics block, one for each
    // verse.
    EXPECT_NE(text.find("\\new Lyrics", first + 1), std::string::npos);
}

TEST(LilyPondStavesAndVerses, StavesOfOnePartShareAPianoStaffAndOneName) {
    Score score;
    const auto staff = [](int number, const char* name, const char* clef, const char* group) {
        return Staff(
            StaffFields{.number = number, .name = name, .clef = clef, .part_group = group});
    };
    // Staves 2 and 3 share the group P2 and should be braced together; the empty group leaves the
    // outer two on their own.
    score.staves = {staff(1, "Voice", "treble", ""), staff(2, "Piano", "treble", "P2"),
                    staff(3, "Piano", "bass", "P2"), staff(4, "Cello", "bass", "")};
    const std::string text = export_lilypond(score);
    const std::string header = "\\new PianoStaff \\with { instrumentName = \"Piano\" } <<";
    const std::size_t brace = text.find(header);
    ASSERT_NE(brace, std::string::npos) << text;
    EXPECT_LT(text.find("instrumentName = \"Voice\""), brace);
    // Searching from the end of the header shows that the name is given once, on the brace, and
    // not again on the staves.
    EXPECT_EQ(text.find("instrumentName = \"Piano\"", brace + header.size()), std::string::npos)
        << text;
    // The backslash and space in the pattern keep it from matching \new PianoStaff itself.
    const std::size_t first = text.find("\\new Staff", brace);
    const std::size_t second = text.find("\\new Staff", first + 1);
    const std::size_t cello = text.find("instrumentName = \"Cello\"");
    EXPECT_LT(second, cello);
    EXPECT_NE(text.find("\\clef \"bass\"", second), std::string::npos);
    EXPECT_NE(text.rfind("  >>\n", cello), std::string::npos);
}

}  // namespace
}  // namespace brevino
