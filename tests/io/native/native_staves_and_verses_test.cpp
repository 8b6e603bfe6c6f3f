// Staves grouped into one instrument part and lyric verses in the native
// file, and files written before the file knew them.
#include <gtest/gtest.h>

#include "io/native/native_format.h"

namespace brevino {
namespace {

// Builds two staves that share the part group "piano", with a word split over two notes of the
// upper staff. The lower staff is copied before the group and the notes are set, so it needs its
// own group assignment and does not receive the notes.
Score grouped_score_with_verses() {
    Score score = Score::blank();
    Staff lower = score.staves[0];
    lower.number = 2;
    lower.clef = "bass";
    score.staves[0].part_group = "piano";
    lower.part_group = "piano";
    score.staves.push_back(lower);
    // The first extra verse is empty and holds its place, so "Sun" stays at index 1 of the extra
    // verses. "Hal" and "lo" are marked as the beginning and end of one word.
    score.staves[0].voices[0].measures[0].events = {
        Note(NoteFields{.pitches = {Pitch("c", 5)},
                        .lyric = "Hal",
                        .lyric_syllabic = std::string(SYLLABLE_BEGIN),
                        .more_lyrics = {{"", "", false}, {"Sun", "", true}}}),
        Note(NoteFields{.pitches = {Pitch("d", 5)},
                        .lyric = "lo",
                        .lyric_syllabic = std::string(SYLLABLE_END),
                        .lyric_extend = true}),
    };
    return score;
}

TEST(NativeStavesAndVerses, SaveAndLoadKeepThem) {
    const Score score = grouped_score_with_verses();
    // Compares the whole score, so both staves and the empty verse must survive the text form.
    EXPECT_EQ(score_from_json_text(score_json_text(score)), score);
    const nlohmann::ordered_json event =
        event_to_dict(score.staves[0].voices[0].measures[0].events[0]);
    EXPECT_EQ(event["lyric_syllabic"], "begin");
    EXPECT_EQ(event["more_lyrics"][1]["text"], "Sun");
    EXPECT_EQ(score_to_dict(score)["staves"][1]["part_group"], "piano");
}

TEST(NativeStavesAndVerses, OlderFilesReadAsBefore) {
    nlohmann::ordered_json document = score_to_dict(grouped_score_with_verses());
    nlohmann::ordered_json& event = document["staves"][0]["voices"][0]["measures"][0]["events"][0];
    // Starts from a current document and takes the newer keys away. "lyric" stays, since the
    // syllable must still be read without them.
    for (const char* key : {"lyric_syllabic", "lyric_extend", "more_lyrics"}) {
        event.erase(key);
    }
    // Only the upper staff loses its group. A missing key reads as the empty string, which is also
    // the value for the missing syllable kind.
    document["staves"][0].erase("part_group");
    const Score score = score_from_dict(document);
    const Note& note = score.staves[0].voices[0].measures[0].events[0].note();
    EXPECT_EQ(note.lyric, "Hal");
    EXPECT_EQ(note.lyric_syllabic, "");
    EXPECT_FALSE(note.lyric_extend);
    EXPECT_TRUE(note.more_lyrics.empty());
    EXPECT_EQ(score.staves[0].part_group, "");
}

TEST(NativeStavesAndVerses, AnUnknownSyllableKindReadsAsAWholeWord) {
    nlohmann::ordered_json document = score_to_dict(grouped_score_with_verses());
    nlohmann::ordered_json& event = document["staves"][0]["voices"][0]["measures"][0]["events"][0];
    // The same unknown word goes into the event's own key and into an extra verse, as the two are
    // stored in different places.
    event["lyric_syllabic"] = "sideways";
    event["more_lyrics"][1]["syllabic"] = "sideways";
    const Note& note = score_from_dict(document).staves[0].voices[0].measures[0].events[0].note();
    EXPECT_EQ(note.lyric_syllabic, "");
    EXPECT_EQ(note.more_lyrics[1].syllabic, "");
}

}  // namespace
}  // namespace brevino
