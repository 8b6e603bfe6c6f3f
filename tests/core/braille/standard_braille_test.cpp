// Standard music braille, one small case per rule family: the measure's
// cells as the staff transcription writes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/braille/braille_cells.h"
#include "core/braille/braille_console.h"
#include "core/braille/braille_words.h"
#include "core/braille/score_braille.h"
#include "core/braille/staff_signs.h"
#include "core/braille/standard_braille.h"
#include "core/braille/unicode_text.h"

namespace brevino {
namespace {

// The defaults make note('c') a quarter c4 without accidental, so a row spells out only what its
// rule is about.
Note note(char step, int octave = 4, Duration value = Duration::QUARTER, int accidental = 0) {
    return Note({Pitch(step, octave, accidental)}, value);
}

// Takes the note by value and returns it, so that a table row can build a changed note in place.
// The change writes to the fields directly, hence the validate() call before the note is used.
Note with(Note base, const std::function<void(Note&)>& change) {
    change(base);
    base.validate();
    return base;
}

Staff staff_of(std::vector<std::vector<Event>> voices, int key = 0, int numerator = 4,
               int denominator = 4, std::string clef = "treble") {
    StaffFields fields;
    fields.key_signature = key;
    fields.clef = std::move(clef);
    // Removes whatever voices the default fields bring, so that the staff holds just the given
    // ones, numbered from 1 in the order of the argument. Each inner vector fills a single
    // measure.
    fields.voices.clear();
    int number = 1;
    for (auto& events : voices) {
        Measure measure;
        measure.numerator = numerator;
        measure.denominator = denominator;
        measure.events = std::move(events);
        fields.voices.push_back(Voice(number++, {measure}));
    }
    return Staff(std::move(fields));
}

// Measures 1 to `count`, each with the events `events_of(number)` gives.
CowVector<Measure> numbered_measures(int count,
                                     const std::function<std::vector<Event>(int)>& events_of) {
    // The signature of each measure stays at its default; a test in another meter has to set it
    // afterwards, as the one with 3/4 does.
    CowVector<Measure> measures;
    for (int number = 1; number <= count; ++number) {
        Measure measure;
        measure.number = number;
        measure.events = events_of(number);
        measures.push_back(measure);
    }
    return measures;
}

// Joins the cells of the signs alone. Navigation marks are kept in the measure's `before` and
// `after`, so they do not show up here, and at(0) throws if the staff gives no measure.
std::string first_measure(const Staff& staff, BrailleOptions options = {}) {
    const StaffBraille braille = transcribe_staff(staff, options, {});
    std::u32string out;
    for (const BrailleSign& sign : braille.measures.at(0).signs) {
        out += sign.cells;
    }
    return to_utf8(out);
}

// `dots` names each cell by its raised dots, with blanks between cells: "5 1456" is the octave
// mark of dot 5 and then the quarter c of dots 1, 4, 5 and 6.
struct Case {
    const char* rule;
    Staff staff;
    const char* dots;
};

TEST(StandardBraille, FollowsTheRulesOfEachFamily) {
    // The octave rule can be followed through the first rows. From c4 to d4 is a second and from
    // d4 to f4 a third, so neither takes a mark. From c4 to a4 is a sixth, which takes dot 5
    // although the octave is the same. From b4 to e5 is a fourth that crosses into octave 5, so
    // dots 4 and 6 come first.
    const Case cases[] = {
        {"first note has its octave; a second and a third need none",
         staff_of({{note('c'), note('d'), note('f'), note('e')}}), "5 1456 156 12456 1246"},
        {"a sixth always takes a mark", staff_of({{note('c'), note('a')}}), "5 1456 5 246"},
        {"a fourth within the octave takes none, across it one",
         staff_of({{note('c'), note('f'), note('b'), note('e', 5)}}), "5 1456 12456 2456 46 1246"},
        {"octaves 0 and 8 have doubled marks",
         staff_of({{note('a', 0, Duration::HALF), note('c', 8, Duration::HALF)}}),
         "4 4 234 6 6 1345"},
        {"the key signature implies its sharps; a natural is written",
         staff_of({{note('f', 4, Duration::QUARTER, 1), note('f'),
                    note('f', 4, Duration::QUARTER, 1), note('g')}},
                  1),
         "5 12456 16 12456 146 12456 1256"},
        {"an accidental holds to the end of the measure",
         staff_of({{note('f', 4, Duration::QUARTER, 1), note('f', 4, Duration::QUARTER, 1),
                    note('f'), note('g')}}),
         "146 5 12456 12456 16 12456 1256"},
        {"a courtesy accidental stands where print shows it",
         staff_of({{note('c', 4, Duration::HALF),
                    with(note('c', 4, Duration::HALF),
                         [](Note& n) { n.printed_accidentals = {Pitch('c', 4)}; })}}),
         "5 1345 16 1345"},
        {"a treble chord is its top note and intervals downward",
         staff_of({{Note({Pitch('c', 4), Pitch('e', 4), Pitch('g', 4)}, Duration::WHOLE)}}),
         "5 12356 346 35"},
        {"a bass chord reads upward",
         staff_of({{Note({Pitch('c', 3), Pitch('g', 3)}, Duration::WHOLE)}}, 0, 4, 4, "bass"),
         "456 13456 35"},
        {"the dot comes before the tie",
         staff_of({{with(note('c', 4, Duration::HALF),
                         [](Note& n) {
                             // Both marks sit on one note to fix their order: the half c, dot 3
                             // for the lengthening, then the two cells of the tie.
                             n.dotted = true;
                             n.tie_start = true;
                         }),
                    note('c')}}),
         "5 1345 3 4 14 1456"},
        {"a measure of rest is the whole rest in any meter",
         staff_of({{Rest(Duration::HALF, true)}}, 0, 3, 4), "134"},
        {"a triplet sign stands before its group only",
         staff_of({{with(note('c', 4, Duration::EIGHTH),
                         [](Note& n) {
                             // Three in the time of two makes each eighth 1/12, so the group lasts
                             // 1/4 and fills the 4/4 with the half and the quarter after it. The
                             // sign of dots 2 and 3 is expected once, before the first of the
                             // three notes.
                             n.tuplet_actual = 3;
                             n.tuplet_normal = 2;
                         }),
                    with(note('d', 4, Duration::EIGHTH),
                         [](Note& n) {
                             n.tuplet_actual = 3;
                             n.tuplet_normal = 2;
                         }),
                    with(note('e', 4, Duration::EIGHTH),
                         [](Note& n) {
                             n.tuplet_actual = 3;
                             n.tuplet_normal = 2;
                         }),
                    note('f', 4, Duration::HALF, 0), note('g')}}),
         "23 5 145 15 124 12345 1256"},
        {"a grace note has its sign and its own value",
         staff_of({{with(note('d', 5, Duration::EIGHTH),
                         [](Note& n) { n.grace = std::string(ACCIACCATURA); }),
                    note('c', 5, Duration::WHOLE)}}),
         "26 46 15 13456"},
        {"articulations stand before the note, the fermata after it",
         staff_of({{with(note('c'), [](Note& n) { n.articulations = {"staccato"}; }),
                    with(note('d'), [](Note& n) { n.articulations = {"accent"}; }),
                    with(note('e', 4, Duration::HALF),
                         [](Note& n) { n.articulations = {"fermata"}; })}}),
         "236 5 1456 46 236 156 1234 126 123"},
        {"fingering follows the note",
         staff_of({{with(note('c', 4, Duration::WHOLE), [](Note& n) { n.fingering = "3"; })}}),
         "5 13456 123"},
        {"each tone of a chord keeps its finger after its own sign",
         staff_of({{with(Note({Pitch('c', 4), Pitch('e', 4), Pitch('g', 4)}, Duration::WHOLE),
                         [](Note& n) { n.fingering = "1 3 5"; })}}),
         "5 12356 13 346 123 35 1"},
        {"a single note's two fingers are a change of finger",
         staff_of({{with(note('e', 4, Duration::WHOLE), [](Note& n) { n.fingering = "4 5"; })}}),
         "5 12346 2 14 13"},
        {"a short slur follows each slurred note but the last",
         staff_of({{with(note('c'), [](Note& n) { n.slur_start = true; }), note('d'),
                    with(note('e', 4, Duration::HALF), [](Note& n) { n.slur_stop = true; })}}),
         "5 1456 14 156 14 1234"},
        {"a dynamic takes the word sign, and the next note its octave",
         staff_of({{with(note('c', 4, Duration::WHOLE), [](Note& n) { n.dynamics = {"p"}; })}}),
         "345 1234 5 13456"},
        {"each further text of a note is a word of its own",
         staff_of({{with(note('c', 4, Duration::WHOLE),
                         [](Note& n) {
                             // The expected cells hold dots 3, 4 and 5 twice, once before the
                             // letters of each text. The note comes after both and takes its
                             // octave mark.
                             n.text = "dolce";
                             n.more_texts = {"legato"};
                         })}}),
         "345 145 135 123 14 15 345 123 15 1245 1 2345 135 5 13456"},
        {"the pedal goes down before its first note and comes up after its last",
         staff_of({{with(note('c', 4, Duration::HALF), [](Note& n) { n.pedal_start = true; }),
                    with(note('d', 4, Duration::HALF), [](Note& n) { n.pedal_stop = true; })}}),
         "345 1234 15 145 3 5 1345 135 345 35 35"},
        {"a beat of 16ths shows their value on the first only",
         staff_of({{note('c', 5, Duration::SIXTEENTH), note('d', 5, Duration::SIXTEENTH),
                    note('e', 5, Duration::SIXTEENTH), note('f', 5, Duration::SIXTEENTH),
                    note('g', 5, Duration::QUARTER), note('a', 5, Duration::HALF)}}),
         "46 13456 15 124 1245 1256 234"},
        {"so does a beat of 32nds after a rest",
         staff_of({{Rest(Duration::THIRTY_SECOND), note('c', 5, Duration::THIRTY_SECOND),
                    note('d', 5, Duration::THIRTY_SECOND), note('e', 5, Duration::THIRTY_SECOND),
                    note('f', 5, Duration::THIRTY_SECOND), note('g', 5, Duration::THIRTY_SECOND),
                    note('a', 5, Duration::THIRTY_SECOND), note('b', 5, Duration::THIRTY_SECOND),
                    note('c', 6, Duration::HALF, 0), note('c', 6)}}),
         "136 46 145 15 124 1245 125 24 245 1345 1456"},
        {"an articulation on four notes or more is doubled on the first, single on the last",
         staff_of({{with(note('c'), [](Note& n) { n.articulations = {"staccato"}; }),
                    with(note('d'), [](Note& n) { n.articulations = {"staccato"}; }),
                    with(note('e'), [](Note& n) { n.articulations = {"staccato"}; }),
                    with(note('f'), [](Note& n) { n.articulations = {"staccato"}; })}}),
         "236 236 5 1456 156 1246 236 12456"},
        {"a voice printed over part of the measure is a part-measure in-accord",
         staff_of({{note('c', 5), note('d', 5), note('e', 5, Duration::HALF)},
                   {Rest(RestFields{.duration = Duration::QUARTER, .hidden = true}), note('b', 4),
                    Rest(RestFields{.duration = Duration::HALF, .hidden = true})}}),
         "46 1456 46 13 46 156 5 2 5 2456 46 13 46 1234"},
        {"a second voice is an in-accord with its own octave mark",
         staff_of({{note('e', 5, Duration::WHOLE)}, {note('c', 5, Duration::WHOLE)}}),
         "46 12346 126 345 46 13456"},
    };
    // A mismatch is reported with the name of its rule and the loop goes on, so one run shows each
    // row that fails.
    for (const Case& c : cases) {
        EXPECT_EQ(first_measure(c.staff), cells(c.dots)) << c.rule;
    }
}

// The cells of every measure of a staff, measures joined by blanks.
std::string all_measures(const Staff& staff, const StaffStyle& style = {}) {
    BrailleOptions options;
    // A measure number would stand among the cells and hide what the rules themselves write.
    options.show_measure_numbers = false;
    std::u32string out;
    // The loop takes `measures` straight from the returned object, which the language keeps alive
    // until the loop ends.
    for (const BrailleMeasure& measure : transcribe_staff(staff, options, style).measures) {
        if (!out.empty()) {
            out.push_back(U'\u2800');
        }
        for (const BrailleSign& sign : measure.signs) {
            out += sign.cells;
        }
    }
    return to_utf8(out);
}

TEST(StandardBraille, InAccordsStandInTheOrderOfTheirVoicesPlace) {
    // Voice 1 lies below voice 2 here; it keeps its place where they cross.
    StaffFields fields;
    // Voice 1 has b4, b4 and g4; voice 2 rests unseen in the first measure and then has d5 and f5.
    // The hidden rest writes no cells, so the first measure is a single part without the in-accord
    // sign.
    fields.voices = {
        Voice(1, numbered_measures(3,
                                   [](int number) {
                                       return std::vector<Event>{Note(
                                           {Pitch(number == 3 ? 'g' : 'b', 4)}, Duration::WHOLE)};
                                   })),
        Voice(2, numbered_measures(3, [](int number) {
                  if (number == 1) {
                      RestFields rest{.duration = Duration::WHOLE};
                      rest.hidden = true;
                      return std::vector<Event>{Rest(rest)};
                  }
                  return std::vector<Event>{
                      Note({Pitch(number == 2 ? 'd' : 'f', 5)}, Duration::WHOLE)};
              }))};
    // In a right-hand reading d5 comes first in the second measure, a third from the b4 before it.
    // In the left-hand reading b4 comes first there and repeats the pitch before it, so it goes
    // unmarked as well, and the mark moves to the d5 after the in-accord sign.
    const Staff staff(fields);
    // The upper voice first; the first part goes on from the measure before
    // (a third, no mark), the next part and the measure after restate it.
    EXPECT_EQ(all_measures(staff), cells("5 23456") + cell({}) + cells("1356 126 345 5 23456") +
                                       cell({}) + cells("46 123456 126 345 5 12356"));
    // A left hand reads its lowest voice first.
    EXPECT_EQ(all_measures(staff, {.hand = BrailleHand::LEFT}),
              cells("5 23456") + cell({}) + cells("23456 126 345 46 1356") + cell({}) +
                  cells("5 12356 126 345 46 123456"));
}

TEST(StandardBraille, ATiedChordToneKeepsItsSignOnlyWhereTheTieReachesTheSamePitch) {
    // A flat tied over the bar line repeats none; a tie that print draws to
    // the natural of that step joins no continuation, so the natural stands.
    StaffFields fields;
    fields.key_signature = -1;
    fields.voices = {Voice(1, numbered_measures(3, [](int number) {
                               // The flat of the first two measures is the one in the key
                               // signature, so no sign is written for it. The third measure has b
                               // natural, which goes against the key.
                               NoteFields held{.pitches = {Pitch('b', 4, number == 3 ? 0 : -1)},
                                               .duration = Duration::WHOLE};
                               // The ties run from measure 1 to 2 and from 2 to 3. The first joins
                               // equal pitches; the second leads from b flat to b natural, so the
                               // natural sign has to be written although the note is marked as the
                               // end of a tie.
                               held.tie_start = number == 1 || number == 2;
                               held.tie_stop = number > 1;
                               return std::vector<Event>{Note(std::move(held))};
                           }))};
    // (The second measure repeats the first.)
    EXPECT_EQ(all_measures(Staff(fields)),
              cells("5 23456 4 14") + cell({}) + cells("2356") + cell({}) + cells("16 23456"));
}

TEST(StandardBraille, ClefSignsWhenAskedForAtTheStartAndWhereTheClefChanges) {
    // The treble clef comes before a step that needs its octave mark anyway
    // and before a third, which without the clef would need none.
    const Staff staff = staff_of({{note('d', 3), note('c', 3), note('e', 4),
                                   with(note('g', 4), [](Note& n) { n.clef_before = "treble"; })}},
                                 0, 4, 4, "bass");
    BrailleOptions options;
    // Without the option the clef change leaves no trace: g4 is a third above e4 and follows it
    // without an octave mark.
    EXPECT_EQ(first_measure(staff, options), cells("456 156 1456 5 1246 1256"));
    options.show_clef_signs = true;
    // After a clef the note restates its octave, whatever its distance.
    EXPECT_EQ(first_measure(staff, options),
              cells("345 3456 123 456 156 1456 5 1246 345 34 123 5 1256"));
    // A G clef in a left hand, an F clef in a right hand, end in dots 1 and 3.
    const StaffBraille left = transcribe_staff(staff, options, {.hand = BrailleHand::LEFT});
    // A clef belongs to the sign of the note it precedes, so the treble clef is found with the
    // fourth note, at index 3, and the opening bass clef below at index 0.
    EXPECT_EQ(to_utf8(left.measures.at(0).signs.at(3).cells), cells("345 34 13 5 1256"));
    const StaffBraille right = transcribe_staff(staff, options, {.hand = BrailleHand::RIGHT});
    EXPECT_EQ(to_utf8(right.measures.at(0).signs.at(0).cells), cells("345 3456 13 456 156"));
}

TEST(StandardBraille, RehearsalMarksAndTempoStandBeforeTheirMusic) {
    Score score;
    CowVector<Measure> measures = numbered_measures(2, [](int number) {
        // From c4 to d4 is a second, which needs no octave mark by itself; the mark expected
        // before d4 is therefore the work of the rehearsal mark between them.
        return std::vector<Event>{Note({Pitch(number == 1 ? 'c' : 'd', 4)}, Duration::WHOLE)};
    });
    measures[1].rehearsal_mark = "B";
    score.staves[0].voices = {Voice(1, measures)};
    score.tempo_bpm = 96;
    BrailleOptions options;
    options.show_measure_numbers = false;
    const std::vector<std::u32string> lines = score_braille_lines(score, options).lines;
    // One line is the heading and the other the music. The indexes below depend on that count, so
    // the check is fatal.
    ASSERT_EQ(lines.size(), 2U);
    // The heading: the metronome mark before the signature.
    EXPECT_NE(
        to_utf8(lines[0]).find(cells("1456 2356 3456 24 124") + cell({}) + cells("3456 145 256")),
        std::string::npos);
    // The mark is a word before its measure; the note after it restates its octave.
    EXPECT_EQ(to_utf8(lines[1]), cells("5 13456") + cell({}) + to_utf8(U"\u281C") +
                                     to_utf8(literary_cells("B", options)) + cell({}) +
                                     cells("5 1356"));
}

TEST(StandardBraille, NavigationMarksAndJumpsStandAroundTheirMeasures) {
    CowVector<Measure> measures = numbered_measures(4, [](int number) {
        // The whole notes alternate between c4 and d4, so that no measure turns into a repeat of
        // the one before and no octave mark is due from the distance alone.
        return std::vector<Event>{Note({Pitch(number % 2 == 0 ? 'd' : 'c', 4)}, Duration::WHOLE)};
    });
    measures[1].navigation_marker = "segno";
    // The third measure carries a marker and a jump, to show that they part: the marker is written
    // before the music and the jump after it.
    measures[2].navigation_marker = "coda";
    measures[2].navigation_jump = "ds_al_coda";
    StaffFields fields;
    fields.voices = {Voice(1, measures)};
    const StaffBraille braille = transcribe_staff(Staff(fields), {}, {});
    ASSERT_EQ(braille.measures.size(), 4U);
    // The vector counts from 0, so index 1 is measure 2. The segno is a sign of its own, while the
    // coda below is spelled out after the word sign.
    EXPECT_EQ(to_utf8(braille.measures[1].before), cells("346"));
    EXPECT_EQ(to_utf8(braille.measures[2].before), cells("345 14 135 145 1"));
    // Several words are closed by a second word sign.
    EXPECT_EQ(to_utf8(braille.measures[2].after), cells("345 145 3 234 3") + cell({}) +
                                                      cells("1 123") + cell({}) +
                                                      cells("14 135 145 1 345"));
    // After the marks the next note restates its octave.
    EXPECT_EQ(to_utf8(braille.measures[2].signs.at(0).cells), cells("5 13456"));
    // The jump closes measure 3, so the d4 of measure 4 takes its mark too, although it lies a
    // second from the c4 before.
    EXPECT_EQ(to_utf8(braille.measures[3].signs.at(0).cells), cells("5 1356"));
}

TEST(StandardBraille, KeyboardPartsKeepTheirSignatureChanges) {
    Score score;
    StaffFields right;
    right.part_group = "P1";
    // The third argument dots the half, so each note lasts 3/4 and fills the measure once the
    // numerator is set to 3 below.
    CowVector<Measure> measures = numbered_measures(
        2, [](int) { return std::vector<Event>{Note({Pitch('c', 5)}, Duration::HALF, true)}; });
    for (Measure& measure : measures) {
        measure.numerator = 3;
    }
    measures[1].key_signature_change = 1;
    right.voices = {Voice(1, measures)};
    // Copied after the voices are in place, so the left hand gets the same measures and the same
    // signature change, and differs in its clef alone.
    StaffFields left = right;
    left.clef = "bass";
    score.staves = {Staff(right), Staff(left)};
    // The pattern sought is a blank, the new sharp, a blank and then the dotted half with its
    // octave mark. The pitch has not changed, so the mark is there because of the signature.
    const std::string text = braille_lines_text(part_braille_lines(score, {}, 0));
    // The sharp of the new key opens the second measure of each hand.
    EXPECT_NE(text.find(cell({}) + cells("146") + cell({}) + cells("46 1345 3")), std::string::npos)
        << text;
}

TEST(StandardBraille, WritesSignaturesBarlinesAndMeasureNumbers) {
    StaffFields fields;
    fields.key_signature = 2;
    Measure first;
    first.events = {Note({Pitch('d', 4)}, Duration::WHOLE)};
    // Copying the first measure hands on its settings; the number, the notes and the barline are
    // then set for the second.
    Measure second = first;
    second.number = 2;
    second.events = {Note({Pitch('e', 4)}, Duration::WHOLE)};
    second.end_barline = "final";
    fields.voices = {Voice(1, {first, second})};
    Score score;
    score.staves = {Staff(fields)};
    // The number stands before the first measure of the line and not before the second. From d4 to
    // e4 is a second, so e4 has no mark, and the final barline follows it directly.
    const std::string text = score_to_braille(score, {});
    // Key and time centred in the heading, the measure number, blanks between measures.
    EXPECT_EQ(text, to_utf8(std::u32string(17, U'\u2800')) + cells("146 146 3456 145 256") + "\n" +
                        cells("3456 1") + cell({}) + cells("5 1356") + cell({}) +
                        cells("12346 126 13"));
}

// Tells the two codes apart by one interval: "brevino" marks the octave of both notes, while the
// default code leaves it out before d4, a second above c4.
TEST(StandardBraille, ProfileBrevinoKeepsTheFirstDialect) {
    Score score;
    score.staves[0].voices[0].measures[0].events = {Note({Pitch('c', 4)}, Duration::QUARTER),
                                                    Note({Pitch('d', 4)}, Duration::QUARTER)};
    BrailleOptions options;
    const std::string standard = score_to_braille(score, options);
    options.code = "brevino";
    const std::string first = score_to_braille(score, options);
    EXPECT_NE(standard, first);
    EXPECT_NE(first.find(cells("5 1456 5 156")), std::string::npos);
    EXPECT_NE(standard.find(cells("5 1456 156")), std::string::npos);
}

TEST(StandardBraille, RepeatsAMeasureThatReadsAsTheOneBefore) {
    StaffFields fields;
    fields.voices = {Voice(1, numbered_measures(7, [](int number) {
                               // Measures 2 to 6 hold g and the first and last c, so one g is
                               // written out and four measures are left to repeat. Seven measures
                               // thus come back as four units.
                               const char step = number == 1 || number == 7 ? 'c' : 'g';
                               return std::vector<Event>{Note({Pitch(step, 4)}, Duration::WHOLE)};
                           }))};
    BrailleOptions options;
    options.show_measure_numbers = false;
    const StaffBraille braille = transcribe_staff(Staff(fields), options, {});
    std::u32string text;
    for (const BrailleMeasure& measure : braille.measures) {
        for (const BrailleSign& sign : measure.signs) {
            text += sign.cells;
        }
        // The blank goes after each unit, the last included, so the expected text ends in a blank
        // as well.
        text += U'\u2800';
    }
    // c, g, then four more g as one repeat sign with its number, then c.
    const std::string blank = cell({});
    // The repeat sign is followed by the number sign and a 4. The last c is a fifth below g4 in
    // the same octave and takes no mark, so the repeat has not reset the octave rule.
    EXPECT_EQ(to_utf8(text), cells("5 13456") + blank + cells("12356") + blank +
                                 cells("2356 3456 145") + blank + cells("13456") + blank);
}

TEST(StandardBraille, CommonAndCutTimeAreTheirSigns) {
    Measure measure;
    measure.time_symbol = "common";
    EXPECT_EQ(to_utf8(time_signature_cells(measure)), cells("46 14"));
    measure.time_symbol = "cut";
    // One measure is changed step by step, and the symbol has to agree with the numbers: "cut" is
    // set together with 2 over 2.
    measure.numerator = 2;
    measure.denominator = 2;
    EXPECT_EQ(to_utf8(time_signature_cells(measure)), cells("456 14"));
    // A symbol left from another signature is not shown.
    measure.numerator = 3;
    measure.denominator = 4;
    EXPECT_EQ(to_utf8(time_signature_cells(measure)), cells("3456 14 256"));
}

TEST(StandardBraille, KeyChangesCancelTheAccidentalsTheyDrop) {
    // The arguments are the new key and then the old one. Going from four sharps to one drops
    // three, hence three naturals and then the sharp that is left.
    EXPECT_EQ(to_utf8(key_signature_cells(1, 4)), cells("16 16 16 146"));
    // The old key is one sharp, so one natural cancels it before the three flats.
    EXPECT_EQ(to_utf8(key_signature_cells(-3, 1)), cells("16 126 126 126"));
    // Three equal signs are written out above, but five become a number and one sign: here a 5 and
    // a natural for the dropped flats.
    EXPECT_EQ(to_utf8(key_signature_cells(0, -5)), cells("3456 15 16"));
    // Nothing is dropped when two sharps grow to five, so no natural is written, and the new key
    // is given whole, not just the three added sharps.
    EXPECT_EQ(to_utf8(key_signature_cells(5, 2)), cells("3456 15 146"));
}

TEST(StandardBraille, WritesRunsOfRestMeasuresAsOneRest) {
    StaffFields fields;
    fields.voices = {Voice(1, numbered_measures(8, [](int number) {
                               // The notes in measures 1 and 4 part the rests into a run of two
                               // and a run of four, one for each way of writing them.
                               if (number == 1 || number == 4) {
                                   return std::vector<Event>{
                                       Note({Pitch('c', 4)}, Duration::WHOLE)};
                               }
                               return std::vector<Event>{Rest(Duration::WHOLE)};
                           }))};
    BrailleOptions options;
    options.show_measure_numbers = false;
    const StaffBraille braille = transcribe_staff(Staff(fields), options, {});
    std::vector<std::string> units;
    for (const BrailleMeasure& measure : braille.measures) {
        // A whole run is held in the first sign of its unit. The c in the third unit has no octave
        // mark, as the last note before the rests was the same c4.
        units.push_back(to_utf8(measure.signs.at(0).cells));
    }
    // Two measures of rest as two whole rests, four as the number and one rest.
    EXPECT_EQ(units, (std::vector<std::string>{cells("5 13456"), cells("134 134"), cells("13456"),
                                               cells("3456 145 134")}));
}

TEST(StandardBraille, WordsAreLiteraryBrailleOfTheLanguageOrProfile) {
    // Inside music: uncontracted letters after the word sign, the period as dot 3.
    EXPECT_EQ(to_utf8(music_word_cells("rit.")), cells("1235 24 2345 3"));
#ifdef BREVINO_HAVE_LIBLOUIS
    BrailleOptions czech;
    // The language picks the table: the accented letters come out as single cells of Czech
    // braille, after the capital sign of dot 6.
    czech.language = "cs";
    EXPECT_EQ(to_utf8(literary_cells("Píseň", czech)), cells("6 1234 34 234 15 1246"));
    // The same kind of word outside music: the period is dots 2, 5 and 6 here, against dot 3 in
    // the musical word above.
    BrailleOptions english;
    EXPECT_EQ(to_utf8(literary_cells("Andante.", english)),
              cells("6 1 1345 145 1 1345 2345 15 256"));
    // The German profile reads words with the German table whatever the language.
    BrailleOptions german = czech;
    german.code = "german";
    EXPECT_NE(literary_cells("Píseň", german), literary_cells("Píseň", czech));
#endif
}

TEST(StandardBraille, KeyboardPartsStandBarOverBar) {
    Score score;
    StaffFields right;
    right.part_group = "P1";
    Measure measure;
    measure.events = {Note({Pitch('c', 5)}, Duration::WHOLE)};
    right.voices = {Voice(1, {measure})};
    StaffFields left = right;
    left.clef = "bass";
    // The measure is used again for the left hand; the right-hand voice already has its own copy
    // with c5.
    measure.events = {Note({Pitch('c', 3)}, Duration::WHOLE)};
    left.voices = {Voice(1, {measure})};
    score.staves = {Staff(right), Staff(left)};
    const BrailleConsoleView view = staff_to_braille_console(score, {}, 1);
    // The ranges of the view count characters, one to a cell, so the text has to be in UTF-32
    // before it is cut; in UTF-8 each braille cell takes three bytes.
    const std::u32string text = to_utf32(view.text);
    EXPECT_NE(view.text.find(cells("1") + cell({}) + cells("46 345 46 13456")), std::string::npos)
        << view.text;
    // Two blanks stand in place of the measure number and the blank after it, which puts the left
    // hand's sign under the right hand's.
    EXPECT_NE(view.text.find(cell({}) + cell({}) + cells("456 345 456 13456")), std::string::npos)
        << view.text;
    // The view maps each event to its cells.
    const auto& range = view.event_ranges.at(score.staves[1].voices[0].measures[0].events[0].id());
    // The second value is the end, not the length. The octave mark belongs to the event's cells,
    // the hand sign before it does not.
    EXPECT_EQ(text.substr(range.first, range.second - range.first), to_utf32(cells("456 13456")));
}

TEST(StandardBraille, KeyboardFormatsPlaceTheHandsMeasures) {
    Score score;
    StaffFields right;
    right.part_group = "P1";
    right.voices = {Voice(1, numbered_measures(2, [](int number) {
                              if (number == 1) {
                                  return std::vector<Event>{Note({Pitch('c', 5)}, Duration::WHOLE)};
                              }
                              return std::vector<Event>{Note({Pitch('d', 5)}, Duration::HALF),
                                                        Note({Pitch('e', 5)}, Duration::HALF)};
                          }))};
    StaffFields left = right;
    left.clef = "bass";
    left.voices = {Voice(1, numbered_measures(2, [](int number) {
                             return std::vector<Event>{
                                 Note({Pitch(number == 1 ? 'c' : 'g', 3)}, Duration::WHOLE)};
                         }))};
    score.staves = {Staff(right), Staff(left)};
    BrailleOptions options;
    const std::string blank = cell({});
    const auto lines = [&](const std::string& format) {
        options.keyboard_format = format;
        const auto all = part_braille_lines(score, options, 0).lines;
        return std::vector<std::string>{to_utf8(all.at(1)), to_utf8(all.at(2))};
    };
    // Bar-over-bar: corresponding measures in one column, each with its octave.
    EXPECT_EQ(lines("bar_over_bar"),
              (std::vector<std::string>{
                  cells("1") + blank + cells("46 345 46 13456") + blank + cells("46 135 1234"),
                  blank + blank + cells("456 345 456 13456") + blank + cells("456 12356")}));
    // Line-by-line: each hand runs on, octaves by the melodic rule.
    EXPECT_EQ(lines("line_by_line"),
              (std::vector<std::string>{
                  cells("1") + blank + cells("46 345 46 13456") + blank + cells("135 1234"),
                  blank + blank + cells("456 345 456 13456") + blank + cells("12356")}));
}

TEST(StandardBraille, NoLineIsLongerThanTheWidth) {
    // A title of many words, and a right-hand measure longer than a line:
    // sixteenths that leap by octaves, so that every one has its octave mark.
    Score score;
    score.title = "Variations on a theme that has a rather long name indeed";
    StaffFields right;
    right.part_group = "P1";
    Measure measure;
    // Sixteen notes of two cells each make 32, which cannot fit into the 20 cells of a line
    // whatever stands before them.
    for (int i = 0; i < 16; ++i) {
        measure.events.push_back(Note({Pitch('c', i % 2 == 0 ? 4 : 5)}, Duration::SIXTEENTH));
    }
    right.voices = {Voice(1, {measure})};
    StaffFields left = right;
    left.clef = "bass";
    measure.events = {Note({Pitch('c', 3)}, Duration::WHOLE)};
    left.voices = {Voice(1, {measure})};
    score.staves = {Staff(right), Staff(left)};
    BrailleOptions options;
    options.cells_per_line = 20;
    const std::vector<std::u32string> lines = score_braille_lines(score, options).lines;
    // The limit holds for every line, the ones with the title among them, so the title of 56
    // characters has to be broken too.
    for (const std::u32string& line : lines) {
        EXPECT_LE(line.size(), 20U) << to_utf8(line);
    }
    // The right hand runs on after the music hyphen; the left hand follows.
    const auto hand = std::find_if(lines.begin(), lines.end(), [](const std::u32string& line) {
        return line.find(to_utf32(cells("46 345"))) != std::u32string::npos;
    });
    ASSERT_NE(hand, lines.end());
    // The line breaks inside the measure, so its last cell must be dot 5, the hyphen that tells
    // the reader the measure goes on.
    EXPECT_EQ(hand->back(), to_utf32(cells("5"))[0]);
    ASSERT_LT(hand + 2, lines.end());
    // The next line must not hold the left hand's sign, which shows that the right hand finishes
    // its measure before the other hand begins.
    EXPECT_EQ(hand[1].find(to_utf32(cells("456 345"))), std::u32string::npos);
}

TEST(StandardBraille, BreaksLongLinesAndNumbersPages) {
    Score score;
    // Neighbours differ, so that no measure repeats the one before.
    const CowVector<Measure> measures = numbered_measures(60, [](int number) {
        return std::vector<Event>{Note({Pitch(number % 2 == 0 ? 'c' : 'd', 4)}, Duration::HALF),
                                  Note({Pitch('e', 4)}, Duration::HALF)};
    });
    score.staves[0].voices = {Voice(1, measures)};
    BrailleOptions options;
    options.cells_per_line = 20;
    options.lines_per_page = 5;
    const BrailleLines lines = score_braille_lines(score, options);
    // With five lines to a page, more than eight lines are sure to need a second page, which the
    // checks at the end rely on.
    ASSERT_GT(lines.lines.size(), 8U);
    // Starts at 1 to leave out the heading, which follows other rules than the music lines.
    for (std::size_t i = 1; i < lines.lines.size(); ++i) {
        EXPECT_LE(lines.lines[i].size(), 20U);
        if (i == 1) {
            continue;  // the first music line opens with the measure number
        }
        // Every runover line restates the octave of its first note.
        EXPECT_EQ(lines.lines[i].substr(0, 3), to_utf32(cell({}) + cell({}) + cells("5")));
    }
    const std::string pages = braille_pages_text(lines, options);
    // Pages are parted by a form feed, so finding one shows that the text was really split.
    EXPECT_NE(pages.find("\f"), std::string::npos);
    EXPECT_NE(pages.find(cells("3456 12")), std::string::npos);  // page 2's number
}

}  // namespace
}  // namespace brevino
