/*
 * Checks exported LilyPond source as text, by looking for expected fragments. Most tests build a
 * small score, with score_with when one measure is enough and by hand otherwise, and pass it to
 * export_lilypond. The voice and lyrics test also calls lilypond_voice and lilypond_lyrics
 * directly to see one voice at a time. The fragments include the spaces between commands, so they
 * fix the order in which clef, key, time, marks and notes are written.
 */
#include "output/lilypond_export.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "output/lilypond_music.h"

namespace brevino {
namespace {

// A one-staff score whose single measure holds `events`.
Score score_with(std::vector<Event> events, StaffFields staff = {}, Measure measure = {}) {
    // Events in `measure` and voices in `staff` are overwritten, while their other fields survive.
    // That lets a test pass a name, key or transposition through `staff`.
    measure.events = std::move(events);
    staff.voices = {Voice(1, {measure})};
    Score score;
    score.staves = {Staff(std::move(staff))};
    return score;
}

std::string contains_message(const std::string& text, std::string_view part) {
    return "expected \"" + std::string(part) + "\" in:\n" + text;
}

// These are macros so that a failure is reported at the line of the test that uses them. The
// statement stays open after the message, so a caller can append more with <<. The text expression
// is evaluated a second time only when the check fails.
#define EXPECT_CONTAINS(text, part) \
    EXPECT_NE((text).find(part), std::string::npos) << contains_message(text, part)
#define EXPECT_LACKS(text, part) \
    EXPECT_EQ((text).find(part), std::string::npos) << contains_message(text, part)

TEST(LilyPondExportTest, EventsInAMeasure) {
    const Pitch c4('c', 4);
    // Three of these sound in the time of two, so an eighth lasts 1/8 * 2/3 = 1/12 of a whole note
    // and a quarter 1/6.
    const auto triplet_c4 = [&](Duration duration) {
        return Note(NoteFields{
            .pitches = {c4}, .duration = duration, .tuplet_actual = 3, .tuplet_normal = 2});
    };
    // Each case is one 4/4 measure, and time its events leave open is filled with a spacer. A half
    // and a dotted quarter rest make 7/8, so s1*1/8 follows. In the split triplets, 1/12 + 1/6
    // fills a quarter and closes the first group. The next two eighths open another, and the sum
    // of 5/12 leaves s1*7/12.
    const struct {
        const char* name;
        // In the tremolo case each half is written 2:1 and so lasts a quarter. The pair fills a
        // half note, which is four rounds of two sixteenths, hence \repeat tremolo 4. In the slur
        // case a stop with no open slur prints nothing, and neither does a start while another
        // slur is open.
        std::vector<Event> events;
        // Every fragment ends with the bar check, so it pins the music up to the end of the
        // measure, while anything may stand before it, such as clef and time.
        std::string_view music;
    } cases[] = {
        {"note and rests",
         {Note({c4}, Duration::HALF), Rest(Duration::QUARTER, true)},
         "c'2 r4. s1*1/8 |"},
        {"chord",
         {Note({c4, Pitch('e', 4, -1), Pitch('g', 4)}, Duration::WHOLE)},
         "<c' ees' g'>1 |"},
        {"hidden rests are spacers, in a tuplet too",
         {Rest(RestFields{.duration = Duration::QUARTER, .dotted = true, .hidden = true}),
          Note({c4}, Duration::EIGHTH),
          Rest(RestFields{.duration = Duration::EIGHTH,
                          .tuplet_actual = 3,
                          .tuplet_normal = 2,
                          .hidden = true}),
          triplet_c4(Duration::EIGHTH), triplet_c4(Duration::EIGHTH),
          Note({c4}, Duration::QUARTER)},
         "s4. c'8 \\tuplet 3/2 { s8 c'8 c'8 } c'4 |"},
        {"empty measure", {}, "R1 |"},
        {"triplets split into groups",
         {triplet_c4(Duration::EIGHTH), triplet_c4(Duration::QUARTER), triplet_c4(Duration::EIGHTH),
          triplet_c4(Duration::EIGHTH)},
         "\\tuplet 3/2 { c'8 c'4 } \\tuplet 3/2 { c'8 c'8 } s1*7/12 |"},
        {"a tuplet printed without bracket, with its ratio",
         {Note(NoteFields{.pitches = {c4},
                          .duration = Duration::QUARTER,
                          .tuplet_actual = 3,
                          .tuplet_normal = 2,
                          .tuplet_display = {"no", "both"}}),
          triplet_c4(Duration::QUARTER), triplet_c4(Duration::QUARTER), Note({c4}, Duration::HALF)},
         "\\once \\omit TupletBracket \\once \\override TupletNumber.text = "
         "#tuplet-number::calc-fraction-text \\tuplet 3/2 { c'4 c'4 c'4 } c'2 |"},
        {"a two-note tremolo",
         {Note(NoteFields{.pitches = {c4},
                          .duration = Duration::HALF,
                          .tuplet_actual = 2,
                          .tuplet_normal = 1,
                          .tremolo_start = 2}),
          Note(NoteFields{.pitches = {Pitch('e', 4)},
                          .duration = Duration::HALF,
                          .tuplet_actual = 2,
                          .tuplet_normal = 1,
                          .tremolo_stop = true}),
          Note({c4}, Duration::HALF)},
         "\\repeat tremolo 4 { c'16 e'16 } c'2 |"},
        {"a tie on one tone of a chord, several chord symbols",
         {Note(NoteFields{.pitches = {c4, Pitch('e', 4)},
                          .duration = Duration::HALF,
                          .tie_start = true,
                          .chord_symbol = "C",
                          .tie_start_pitches = {Pitch('e', 4)},
                          .more_chord_symbols = {"G7"}}),
          Note({Pitch('e', 4)}, Duration::HALF)},
         "<c' e'~>2^\\markup \\bold \"C\"^\\markup \\bold \"G7\" e'2 |"},
        {"tie, slur and marks",
         {Note(NoteFields{.pitches = {c4},
                          .articulations = {"tremolo", "accent", "breath"},
                          .tie_start = true,
                          .slur_start = true,
                          .dynamics = {"pp"},
                          .chord_symbol = "Am7",
                          .text = "rit.",
                          .fingering = "p"}),
          Note(NoteFields{.pitches = {c4}, .tie_stop = true, .slur_stop = true})},
         "c'4:32~(->-\\finger \\markup \\normal-text \"p\"\\pp^\\markup \\italic \"rit.\""
         "^\\markup \\bold \"Am7\" \\breathe c'4) s1*1/2 |"},
        {"unmatched slur ends are left out",
         {Note(NoteFields{.pitches = {c4}, .slur_stop = true}),
          Note(NoteFields{.pitches = {c4}, .slur_start = true}),
          Note(NoteFields{.pitches = {c4}, .slur_start = true})},
         "c'4 c'4( c'4 s1*1/4 |"},
        {"grace notes grouped by kind before their principal",
         {Note(NoteFields{.pitches = {Pitch('d', 5)},
                          .duration = Duration::SIXTEENTH,
                          .grace = std::string(ACCIACCATURA)}),
          Note(NoteFields{.pitches = {Pitch('e', 5)},
                          .duration = Duration::SIXTEENTH,
                          .grace = std::string(ACCIACCATURA)}),
          Note({c4}, Duration::HALF, true),
          Note(NoteFields{.pitches = {Pitch('b', 4)},
                          .duration = Duration::EIGHTH,
                          .grace = std::string(APPOGGIATURA)}),
          Note({c4}, Duration::QUARTER)},
         "\\acciaccatura { d''16 e''16 } c'2. \\appoggiatura { b'8 } c'4 |"},
        {"double dots and hairpins",
         {Note(NoteFields{.pitches = {c4},
                          .duration = Duration::HALF,
                          .double_dotted = true,
                          .hairpin_start = std::string(CRESCENDO)}),
          Note(NoteFields{.pitches = {c4}, .duration = Duration::EIGHTH, .hairpin_stop = true})},
         "c'2..\\< c'8\\! |"},
        {"a hairpin the score never closes ends on the last note",
         {Note(NoteFields{.pitches = {c4},
                          .duration = Duration::HALF,
                          .hairpin_start = std::string(CRESCENDO)}),
          Note({c4}, Duration::HALF)},
         "c'2\\< c'2\\! |"},
        {"one that starts on the last note only ends the one before",
         {Note(NoteFields{.pitches = {c4},
                          .duration = Duration::HALF,
                          .hairpin_start = std::string(CRESCENDO)}),
          Note(NoteFields{.pitches = {c4},
                          .duration = Duration::HALF,
                          .hairpin_start = std::string(DIMINUENDO)})},
         "c'2\\< c'2\\! |"},
    };
    // A hairpin needs a later note to end on. One still open at the end of the music gets \! on
    // the last note, and one that starts on that last note is not printed, though it still ends
    // the one before.
    for (const auto& [name, events, music] : cases) {
        EXPECT_CONTAINS(export_lilypond(score_with(events)), music) << name;
    }
}

TEST(LilyPondExportTest, HeaderAndPrintSettings) {
    // The measure is empty because only the header and the paper settings matter here.
    Score score = score_with({});
    score.title = "Píseň";
    score.authors = "A. Dvořák";
    std::string text = export_lilypond(score);
    EXPECT_TRUE(text.starts_with("\\version \"2.24.0\"\n"));
    EXPECT_CONTAINS(text, "title = \"Píseň\"");
    EXPECT_CONTAINS(text, "composer = \"A. Dvořák\"");
    // An empty subtitle leaves out the whole field instead of printing an empty string.
    EXPECT_LACKS(text, "subtitle");
    EXPECT_CONTAINS(text, "#(set-global-staff-size 20)");
    EXPECT_CONTAINS(text, "#(set-default-paper-size \"a4\")");
    EXPECT_CONTAINS(text, "print-page-number = ##t");

    // The paper name is given with a capital and must come out in lower case, and landscape adds a
    // symbol after it.
    text = export_lilypond(
        score,
        {.paper_size = "Letter", .landscape = true, .staff_size = 14, .page_numbers = false});
    EXPECT_CONTAINS(text, "#(set-global-staff-size 14)");
    EXPECT_CONTAINS(text, "#(set-default-paper-size \"letter\" 'landscape)");
    EXPECT_CONTAINS(text, "print-page-number = ##f");

    // The paper size ends up inside a Scheme expression. A name that would close the string is
    // refused with an error, not escaped.
    EXPECT_THROW(export_lilypond(score, {.paper_size = "a4\") (system \"x"}), ValueError);
    // Staff sizes are limited at both ends: 0 and 101 are refused, while 14 and 20 pass above.
    EXPECT_THROW(export_lilypond(score, {.staff_size = 0}), ValueError);
    EXPECT_THROW(export_lilypond(score, {.staff_size = 101}), ValueError);
}

TEST(LilyPondExportTest, UserTextsStayInsideLiterals) {
    // The quote, #, $ and backslash all mean something to LilyPond outside a string literal. The
    // same text goes into each user field, so one field written without escaping is enough to fail
    // the test.
    const std::string attack = "\" #(system \"touch /tmp/x\") $(y) \\markup {";
    Score score = score_with({Note(NoteFields{.pitches = {Pitch('c')},
                                              .duration = Duration::WHOLE,
                                              .articulations = {attack},
                                              .lyric = attack,
                                              .dynamics = {attack},
                                              .chord_symbol = attack,
                                              .text = attack,
                                              .fingering = attack})},
                             {.name = attack});
    score.title = score.subtitle = score.authors = attack;
    const std::string text = export_lilypond(score);
    // Only quotes and backslashes need a backslash in front. # and $ are plain characters within a
    // literal and stay as they are.
    const std::string escaped = "\"\\\" #(system \\\"touch /tmp/x\\\") $(y) \\\\markup {\"";
    // The escaped form has a backslash before the second quote and cannot match this, so a hit
    // means that some field was written raw.
    EXPECT_LACKS(text, "\" #(system \"touch");
    EXPECT_CONTAINS(text, "title = " + escaped);
    EXPECT_CONTAINS(text, "instrumentName = " + escaped);
    EXPECT_CONTAINS(text, escaped + "1 % 1");  // the lyric
}

TEST(LilyPondExportTest, MeasureGrid) {
    Measure pickup{.number = 1, .numerator = 3, .denominator = 4};
    // The override makes this 3/4 measure one quarter long. In the first measure that becomes
    // \partial 1*1/4, and the empty measure is written as r4.
    pickup.capacity_override_numerator = 1;
    pickup.capacity_override_denominator = 4;
    pickup.navigation_marker = "segno";
    Measure middle{.number = 2, .numerator = 3, .denominator = 4};
    middle.clef_change = "bass";
    middle.key_signature_change = -2;
    middle.volta_numbers = {1};
    // A shortened measure later in the piece cannot use \partial the same way: here
    // Timing.measureLength is set to 1/2. The time signature is still 3/4, so \time is not
    // repeated.
    middle.capacity_override_numerator = 1;
    middle.capacity_override_denominator = 2;
    middle.end_barline = "repeat_end";
    // The change to 2/4 prints a new \time although time_signature_explicit is not set. With no
    // override, the empty measure is a full-measure rest, R1*1/2.
    Measure last{.number = 3, .numerator = 2, .denominator = 4};
    last.navigation_jump = "dc_al_fine";
    last.end_barline = "repeat_start";
    Staff staff;
    staff.voices = {Voice(1, {pickup, middle, last})};
    Score score;
    score.staves = {staff};
    score.tempo_bpm = 96;
    const std::string text = export_lilypond(score);
    EXPECT_CONTAINS(text,
                    "\\clef \"treble\" \\key c \\major \\time 3/4 \\partial 1*1/4 \\tempo 4 = 96 "
                    "\\textMark \\markup \\musicglyph \"scripts.segno\" r4 | % 1");
    // The volta bracket opens before the rest and is closed with #f before the barline, since the
    // next measure has no volta number.
    EXPECT_CONTAINS(text,
                    "\\clef \"bass\" \\key bes \\major \\set Timing.measureLength = "
                    "#(ly:make-moment 1/2) \\set Score.repeatCommands = #'((volta \"1.\")) r2 "
                    "\\set Score.repeatCommands = #'((volta #f)) \\bar \":|.\" | % 2");
    // No start repeat after the last measure.
    EXPECT_CONTAINS(text, "\\time 2/4 R1*1/2 \\textEndMark \\markup { \"D.C. al Fine\" } | % 3");
}

// A score that marks no tempo prints none; one read with a mark, or set to
// another tempo, prints it, even the default one.
TEST(LilyPondExportTest, TempoOnlyWhereTheScoreMarksOne) {
    Score score = score_with({Event(Note({Pitch('c', 5)}, Duration::WHOLE))});
    // The default tempo is 120, as the next check prints, so here nothing but tempo_marked decides
    // whether it appears.
    EXPECT_LACKS(export_lilypond(score), "\\tempo");
    score.tempo_marked = true;
    EXPECT_CONTAINS(export_lilypond(score), "\\time 4/4 \\tempo 4 = 120 c''1 |");
    score.tempo_marked = false;
    score.tempo_bpm = 72;
    EXPECT_CONTAINS(export_lilypond(score), "\\time 4/4 \\tempo 4 = 72 c''1 |");
}

TEST(LilyPondExportTest, RehearsalMarksOctaveLinesAndPedals) {
    Measure first{.number = 1};
    first.rehearsal_mark = "A";
    first.events = {Event(Note(NoteFields{.pitches = {Pitch('c', 6)},
                                          .duration = Duration::HALF,
                                          .octave_shift_start = "8va",
                                          .pedal_start = true})),
                    Event(Note(NoteFields{.pitches = {Pitch('d', 6)},
                                          .duration = Duration::HALF,
                                          .octave_shift_stop = true,
                                          .pedal_stop = true}))};
    Staff staff;
    staff.voices = {Voice(1, {first})};
    Score score;
    score.staves = {staff};
    const std::string text = export_lilypond(score);
    EXPECT_CONTAINS(text, "\\mark \\markup \\box \"A\" ");
    // Pitches stay as stored, octave 6 being c''', and \ottava only changes how they are drawn.
    // The pedal release hangs on an empty chord after the second note, so the pedal lifts when
    // that note ends, not when it begins.
    EXPECT_CONTAINS(text, "\\ottava #1 c'''2\\sustainOn d'''2 \\ottava #0 <>\\sustainOff ");
}

TEST(LilyPondExportTest, GraceNotesThatEndTheMusicFollowTheLastNote) {
    Measure last{.number = 1};
    // Grace notes normally go before their principal, but nothing follows these. \afterGrace
    // therefore takes the last real note first and the grace notes after it.
    last.events = {Event(Note({Pitch('g')}, Duration::WHOLE)),
                   Event(Note(NoteFields{.pitches = {Pitch('a')},
                                         .duration = Duration::SIXTEENTH,
                                         .grace = std::string(ACCIACCATURA)}))};
    Staff staff;
    staff.voices = {Voice(1, {last})};
    Score score;
    score.staves = {staff};
    EXPECT_CONTAINS(export_lilypond(score), "\\afterGrace g'1 { a'16 } ");
}

TEST(LilyPondExportTest, TranspositionClefsAndTablature) {
    const Note d5({Pitch('d', 5)}, Duration::WHOLE);
    // A written C sounds two semitones lower, as B flat, which gives \transposition bes. At
    // concert pitch the same shift turns D major into C major and d'' into c'', and the
    // \transposition command has to go.
    const StaffFields clarinet{.key_signature = 2, .midi_program = 71, .transposition = -2};
    Score score = score_with({d5}, clarinet);
    std::string text = export_lilypond(score);
    EXPECT_CONTAINS(text, "\\transposition bes\n");
    EXPECT_CONTAINS(text, "\\key d \\major \\time 4/4 d''1 |");
    score.concert_pitch = true;
    text = export_lilypond(score);
    EXPECT_LACKS(text, "\\transposition");
    EXPECT_CONTAINS(text, "\\key c \\major \\time 4/4 c''1 |");

    // A flat concert key spells the sounding pitches with flats.
    const Note e4({Pitch('e', 4)}, Duration::WHOLE);
    // Nine semitones below C is E flat, the new key, and nine below E4 is G3, written g.
    score = score_with({e4}, {.key_signature = 0, .midi_program = 65, .transposition = -9});
    score.concert_pitch = true;
    EXPECT_CONTAINS(export_lilypond(score), "\\key ees \\major \\time 4/4 g1 |");

    // A guitar is written an octave above its sound: the octave clef shows
    // the written note from the pitch an octave below.
    const StaffFields guitar{.name = "Guitar",
                             .midi_program = 24,
                             .transposition = -12,
                             .notation_style = "standard_and_tab"};
    text = export_lilypond(score_with({d5}, guitar));
    EXPECT_CONTAINS(text, "\\new StaffGroup <<");
    EXPECT_LACKS(text, "\\transposition");
    EXPECT_CONTAINS(text, "\\clef \"treble_8\" \\key c \\major \\time 4/4 d'1 |");
    // The staff sets no tuning, so the six strings of a standard guitar are expected, lowest
    // first.
    EXPECT_CONTAINS(text, "stringTunings = \\stringTuning <e, a, d g b e'>");
    EXPECT_CONTAINS(text, "\\new TabVoice {\n      \\time 4/4 d'1 |");

    StaffFields tab = guitar;
    tab.notation_style = "tablature";
    // These are MIDI note numbers. With c' at 60, 28 is e,, and 43 is g,, and the number of
    // strings follows the list.
    tab.tuning = {28, 33, 38, 43};
    text = export_lilypond(score_with({d5}, tab));
    // The space after Staff matters: without it the search would also match \new StaffGroup.
    EXPECT_LACKS(text, "\\new Staff ");
    EXPECT_CONTAINS(text,
                    "\\new TabStaff \\with { instrumentName = \"Guitar\" stringTunings = "
                    "\\stringTuning <e,, a,, d, g,> }");

    // The percussion flag wins over the treble clef, and no \key is printed.
    text = export_lilypond(score_with({e4}, {.clef = "treble", .percussion = true}));
    EXPECT_CONTAINS(text, "\\clef percussion \\time 4/4 e'1 |");
}

TEST(LilyPondExportTest, VoicesAndLyrics) {
    // The notes last 1/4 + 1/12 = 1/3 of a whole note, so a 2/4 measure has 1/6 left. The lyrics
    // must skip exactly that much to stay aligned with the music.
    Measure upper{.number = 1, .numerator = 2, .denominator = 4};
    upper.events = {
        Note(NoteFields{.pitches = {Pitch('g', 4)}, .lyric = "Ah"}),
        Note(NoteFields{.pitches = {Pitch('a', 4)},
                        .duration = Duration::EIGHTH,
                        .lyric = "le",
                        .tuplet_actual = 3,
                        .tuplet_normal = 2}),
    };
    Measure lower{.number = 1, .numerator = 2, .denominator = 4};
    Staff staff;
    staff.voices = {Voice(1, {upper}, "up"), Voice(2, {lower}, "down")};
    const std::string voice_one = lilypond_voice(staff, 0, {});
    EXPECT_TRUE(voice_one.starts_with("      \\voiceOne \\stemUp\n")) << voice_one;
    EXPECT_CONTAINS(lilypond_voice(staff, 1, {}), "\\voiceTwo \\stemDown\n");
    // An empty measure in a second voice becomes a spacer, whereas a lone voice shows a
    // full-measure rest.
    EXPECT_CONTAINS(lilypond_voice(staff, 1, {}), "\\time 2/4 s1*1/2 |");
    // Voice indexes count from zero, and one past the last voice gives an empty string, not an
    // error.
    EXPECT_EQ(lilypond_voice(staff, 2, {}), "");

    EXPECT_EQ(lilypond_lyrics(staff, 0), "      \"Ah\"4 \"le\"8*2/3 \\skip 1*1/6 % 1\n");
    EXPECT_EQ(lilypond_lyrics(staff, 1), "");

    Score score;
    score.staves = {staff};
    EXPECT_CONTAINS(export_lilypond(score), "\\new Lyrics \\lyricmode {\n      \"Ah\"4");
    // With no staves there is no music to write, so an empty markup takes its place.
    score.staves.clear();
    EXPECT_CONTAINS(export_lilypond(score), "\\markup \\null");
}

}  // namespace
}  // namespace brevino
