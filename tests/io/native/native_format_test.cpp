/*
 * Checks the native JSON format from both ends: the text and file that saving produces, and what
 * reading accepts, adjusts or refuses. The table-driven tests start from minimal_document, change
 * it through the first_ helpers, and then compare either the resulting score or the error. The
 * read and refusal tables run through both score_from_dict and score_from_json_text, so the two
 * readers cannot drift apart. The remaining tests work on real files in a scratch directory,
 * covering names, line endings, encoding and saves that fail midway.
 */
#include "io/native/native_format.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/files/pending_file.h"
#include "i18n/translator.h"
#include "io/file_failure.h"
#include "core/files/utf8_path.h"
#include "support/test_scores.h"

namespace brevino {
namespace {

using Json = nlohmann::ordered_json;
using testing::ScratchDirectory;

Json minimal_document() {
    // Keys such as the title, tempo, volume, MIDI program and tuplet numbers are left out on
    // purpose: the default cases below rely on their absence. Adding one here changes what those
    // cases test.
    return Json::parse(R"({
      "format": "brevino", "version": 1,
      "staves": [{"number": 1, "name": "Flute", "clef": "treble", "key_signature": 0,
        "voices": [{"number": 1, "measures": [{"number": 1, "numerator": 4, "denominator": 4,
          "events": [{"type": "note", "duration": "QUARTER", "id": "abc",
                      "pitches": [{"step": "c", "octave": 4, "accidental": 0}]}]}]}]}]
    })");
}

Json& first_staff(Json& data) {
    // Returns a reference into the document, so that a case can assign through it. On a mutable
    // document the subscript operator inserts a missing key as null, which is why the cases that
    // remove a key call erase instead.
    return data["staves"][0];
}
Json& first_measure(Json& data) {
    return first_staff(data)["voices"][0]["measures"][0];
}
Json& first_event(Json& data) {
    return first_measure(data)["events"][0];
}

TEST(NativeFormat, SaveAndLoadGiveAnEqualScore) {
    const ScratchDirectory dir;
    const Score score = testing::rich_score();
    save_score(score, dir / "song.brv.json");
    EXPECT_EQ(load_score(dir / "song.brv.json"), score);
    // Saving must not leave a temporary file beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(dir / "song.brv.json.tmp"));
}

// Saved through the ANSI code page, "Píseň-čtvrť" would be listed as
// "PÃ­seÅˆ-Ä…" and could not be opened by its own name.
TEST(NativeFormat, ACzechNamedScoreIsSavedUnderItsName) {
    const ScratchDirectory dir;
    const Score score = testing::rich_score();
    const std::filesystem::path path = dir / "Píseň-čtvrť.brv.json";
    save_score(score, path);
    // The whole directory is listed, not just probed for the expected path. Opening a file by the
    // same path could succeed even if the name were stored garbled, whereas the listing shows the
    // name really on the disk and also reveals stray files.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        names.push_back(path_to_utf8(entry.path().filename()));
    }
    EXPECT_EQ(names, std::vector<std::string>{"Píseň-čtvrť.brv.json"});
    EXPECT_EQ(load_score(path), score);
}

TEST(NativeFormat, FileIsIndentedUtf8WithKeysInOrder) {
    const ScratchDirectory dir;
    save_score(testing::rich_score(), dir / "song.brv.json");
    std::string text = testing::read_text(dir / "song.brv.json");
#ifdef _WIN32
    // Windows text files end their lines with CR LF.
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
    // With the carriage returns gone, the checks below can use the same expected text on every
    // platform.
    std::erase(text, '\r');
#endif
    EXPECT_TRUE(
        text.starts_with("{\n  \"format\": \"brevino\",\n  \"version\": 1,\n  \"title\": "
                         "\"Píseň o třech měsících\",\n  \"subtitle\""))
        << text.substr(0, 200);
    // Unset values and empty lists are written out, not dropped.
    EXPECT_NE(text.find("\"clef_change\": null"), std::string::npos);
    EXPECT_NE(text.find("\"volta_numbers\": []"), std::string::npos);
}

TEST(NativeFormat, TextIsTheStandardTwoSpaceDumpOfTheMapping) {
    Score score = testing::rich_score();
    // The title mixes the characters that JSON escapes in different ways (a tab, quotes, a
    // backslash, a control character) with a letter outside ASCII, so the text writer has to agree
    // with the library's dump on each of them.
    score.title = "tab\t \"quote\" back\\slash \x01 ž";
    EXPECT_EQ(score_json_text(score), score_to_dict(score).dump(2));
}

TEST(NativeFormat, EventKeysFollowTheFixedOrder) {
    // The value is copied out, since the mapping it belongs to is a temporary that ends with this
    // statement. Index 2 has to stay a rest in rich_score, because the expected list holds no keys
    // for pitches.
    const Json rest =
        score_to_dict(testing::rich_score())["staves"][0]["voices"][0]["measures"][0]["events"][2];
    // The ordered JSON type iterates in insertion order, so this sees the order in which the keys
    // were written. The plain JSON type would sort them and hide a change.
    std::vector<std::string> keys;
    for (const auto& [key, value] : rest.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"type", "duration", "dotted", "dots", "id",
                                              "tuplet_actual", "tuplet_normal"}));
}

// One change to the minimal document together with the check of the score read from it. The check
// runs once per reader, so it must not depend on which one produced the score.
struct ReadCase {
    const char* name;
    std::function<void(Json&)> change;
    std::function<void(const Score&)> check;
};

TEST(NativeFormat, ReadsDefaultsAndLenientValues) {
    const std::vector<ReadCase> cases = {
        {"lyric that is no string reads as none", [](Json& d) { first_event(d)["lyric"] = 5; },
         [](const Score& s) {
             EXPECT_FALSE(s.staves[0].voices[0].measures[0].events[0].note().lyric);
         }},
        {"type chord reads as a note", [](Json& d) { first_event(d)["type"] = "chord"; },
         [](const Score& s) {
             EXPECT_TRUE(s.staves[0].voices[0].measures[0].events[0].is_note());
         }},
        {"missing program is inferred from the name", [](Json&) {},
         [](const Score& s) { EXPECT_EQ(s.staves[0].midi_program, 73); }},
        {"upper-case step, missing accidental",
         [](Json& d) {
             // Replaces the whole pitch, so the accidental key is really absent and not merely
             // zero. The step is expected back in lower case and the accidental as 0.
             first_event(d)["pitches"][0] = Json::parse(R"({"step": "C", "octave": 4})");
         },
         [](const Score& s) {
             EXPECT_EQ(s.staves[0].voices[0].measures[0].events[0].note().pitches[0],
                       Pitch('c', 4, 0));
         }},
        {"override numerator 0 means no pickup",
         [](Json& d) {
             // A numerator of 0 switches the override off even with a denominator beside it: the
             // capacity stays that of the 4/4 signature, 4/4 = 1, and not 0/8.
             first_measure(d)["capacity_override_numerator"] = 0;
             first_measure(d)["capacity_override_denominator"] = 8;
         },
         [](const Score& s) {
             EXPECT_EQ(s.staves[0].voices[0].measures[0].capacity(), Fraction(1));
         }},
        {"defaults of a staff", [](Json&) {},
         [](const Score& s) {
             EXPECT_EQ(s.staves[0].volume, 100);
             EXPECT_EQ(s.staves[0].pan, 64);
             EXPECT_EQ(s.staves[0].tuning, (std::vector<int>{40, 45, 50, 55, 59, 64}));
             EXPECT_EQ(s.tempo_bpm, 120);
         }},
        {"mixer values are clamped", [](Json& d) { first_staff(d)["volume"] = 300; },
         [](const Score& s) { EXPECT_EQ(s.staves[0].volume, 127); }},
        {"a staff without voices gets one empty voice",
         [](Json& d) { first_staff(d).erase("voices"); },
         [](const Score& s) { EXPECT_EQ(s.staves[0].voices.size(), 1U); }},
        {"numbers that mean a whole number or a flag",
         [](Json& d) {
             // Real numbers with a whole value count as integers, so 96.0 reads as 96 and 1e2 as
             // 100. The refusal table holds the opposite cases, such as 120.5.
             d["tempo_bpm"] = 96.0;
             first_staff(d)["volume"] = 1e2;
             first_event(d)["dotted"] = 1;
             // The second event is copied after the first has become dotted, then gets its own
             // value. One document thus covers 1 as true and 0.0 as false.
             first_measure(d)["events"].push_back(first_event(d));
             first_measure(d)["events"][1]["dotted"] = 0.0;
         },
         [](const Score& s) {
             EXPECT_EQ(s.tempo_bpm, 96);
             EXPECT_EQ(s.staves[0].volume, 100);
             EXPECT_TRUE(s.staves[0].voices[0].measures[0].events[0].note().dotted);
             EXPECT_FALSE(s.staves[0].voices[0].measures[0].events[1].note().dotted);
         }},
        {"repeated pitches collapse",
         [](Json& d) { first_event(d)["pitches"].push_back(first_event(d)["pitches"][0]); },
         [](const Score& s) {
             // The pitch was listed twice in the document; the note keeps it once.
             EXPECT_EQ(s.staves[0].voices[0].measures[0].events[0].note().pitches.size(), 1U);
         }},
    };
    for (const ReadCase& item : cases) {
        SCOPED_TRACE(item.name);
        // Each case gets a new document, so a change cannot leak into the next one.
        Json data = minimal_document();
        item.change(data);
        item.check(score_from_dict(data));
        // Dumping the changed document sends the same data through the text parser, which must
        // lead to the same score.
        item.check(score_from_json_text(data.dump()));
    }
}

// Pairs a change with the exact error it must cause. The kind is compared apart from the text,
// because the message alone does not say whether the reader saw a wrong type or a wrong value.
struct FailureCase {
    const char* name;
    std::function<void(Json&)> change;
    const char* kind;
    const char* text;
};

TEST(NativeFormat, RefusesInvalidDocumentsAsAWhole) {
    const std::vector<FailureCase> cases = {
        {"array at the top", [](Json& d) { d = Json::array(); }, "TypeError",
         "Invalid Brevino file"},
        {"version 2", [](Json& d) { d["version"] = 2; }, "ValueError", "Unsupported Brevino file"},
        {"other format", [](Json& d) { d["format"] = "other"; }, "ValueError",
         "Unsupported Brevino file"},
        {"no staves", [](Json& d) { d["staves"] = Json::array(); }, "ValueError",
         "A score must contain at least one staff"},
        {"chord without pitches",
         [](Json& d) {
             // A chord is read as a note, so it falls under the same rule of at least one pitch,
             // and the message speaks of a note.
             first_event(d)["type"] = "chord";
             first_event(d).erase("pitches");
         },
         "ValueError", "A note must contain at least one pitch"},
        {"bad step", [](Json& d) { first_event(d)["pitches"][0]["step"] = "h"; }, "ValueError",
         "Invalid pitch step: h"},
        {"octave 10", [](Json& d) { first_event(d)["pitches"][0]["octave"] = 10; }, "ValueError",
         "Octave must be between 0 and 9"},
        {"accidental 3", [](Json& d) { first_event(d)["pitches"][0]["accidental"] = 3; },
         "ValueError", "Accidental must be between double-flat and double-sharp"},
        {"tuplet 0", [](Json& d) { first_event(d)["tuplet_actual"] = 0; }, "ValueError",
         "Tuplet values must be positive"},
        {"stem", [](Json& d) { first_staff(d)["voices"][0]["stem_direction"] = "sideways"; },
         "ValueError", "Invalid stem direction: sideways"},
        {"blank part name",
         [](Json& d) { d["parts"] = Json::parse(R"([{"name": " ", "staff_numbers": [1]}])"); },
         "ValueError", "A part must have a name"},
        {"part without staves", [](Json& d) { d["parts"] = Json::parse(R"([{"name": "A"}])"); },
         "ValueError", "A part must contain at least one staff"},
        {"missing required key", [](Json& d) { first_measure(d).erase("numerator"); }, "ValueError",
         "Missing key \"numerator\" in staves[0].voices[0].measures[0]"},
        {"missing step", [](Json& d) { first_event(d)["pitches"][0].erase("step"); }, "ValueError",
         "Missing key \"step\" in staves[0].voices[0].measures[0].events[0].pitches[0]"},
        {"extra pitch key", [](Json& d) { first_event(d)["pitches"][0]["alter"] = 1; },
         "ValueError",
         "Unknown key \"alter\" in staves[0].voices[0].measures[0].events[0].pitches[0]"},
        {"unknown duration", [](Json& d) { first_event(d)["duration"] = "CROTCHET"; }, "ValueError",
         "Unknown duration \"CROTCHET\" in staves[0].voices[0].measures[0].events[0]"},
        {"string for an integer", [](Json& d) { first_measure(d)["numerator"] = "4"; }, "TypeError",
         "Expected an integer for \"numerator\" in staves[0].voices[0].measures[0]"},
        {"float for an integer", [](Json& d) { first_staff(d)["key_signature"] = 1.5; },
         "TypeError", "Expected an integer for \"key_signature\" in staves[0]"},
        {"object for an array", [](Json& d) { first_measure(d)["events"] = Json::object(); },
         "TypeError", "Expected an array for \"events\" in staves[0].voices[0].measures[0]"},
        {"number other than 0 or 1 for a flag", [](Json& d) { first_event(d)["dotted"] = 2; },
         "TypeError",
         "Expected a boolean for \"dotted\" in staves[0].voices[0].measures[0].events[0]"},
        {"fraction for a flag", [](Json& d) { first_event(d)["dotted"] = 0.5; }, "TypeError",
         "Expected a boolean for \"dotted\" in staves[0].voices[0].measures[0].events[0]"},
        {"fraction for a tempo", [](Json& d) { d["tempo_bpm"] = 120.5; }, "TypeError",
         "Expected an integer for \"tempo_bpm\" in the file"},
        {"huge real number", [](Json& d) { first_staff(d)["volume"] = 1e30; }, "ValueError",
         "Number out of range for \"volume\" in staves[0]"},
        {"huge number", [](Json& d) { first_staff(d)["volume"] = 1LL << 40; }, "ValueError",
         "Number out of range for \"volume\" in staves[0]"},
        {"event that is no object", [](Json& d) { first_measure(d)["events"][0] = 3; }, "TypeError",
         "Expected an object at staves[0].voices[0].measures[0].events[0]"},
        // Numbers no music needs, which would make exports run for minutes
        // or break the exact arithmetic of lengths.
        {"huge time signature", [](Json& d) { first_measure(d)["numerator"] = 2147483647; },
         "ValueError",
         "Number out of range for \"numerator\" in staves[0].voices[0].measures[0] (allowed: 1 "
         "to 1024)"},
        {"negative measure number", [](Json& d) { first_measure(d)["number"] = -3; },
         "ValueError",
         "Number out of range for \"number\" in staves[0].voices[0].measures[0] (allowed: 1 to "
         "2147483647)"},
        {"zero denominator", [](Json& d) { first_measure(d)["denominator"] = 0; }, "ValueError",
         "Number out of range for \"denominator\" in staves[0].voices[0].measures[0] (allowed: "
         "1 to 1024)"},
        {"zero capacity denominator",
         [](Json& d) {
             // The numerator is 1 here because 0 would mean no override at all, as the read cases
             // show.
             first_measure(d)["capacity_override_numerator"] = 1;
             first_measure(d)["capacity_override_denominator"] = 0;
         },
         "ValueError",
         "Number out of range for \"capacity_override_denominator\" in "
         "staves[0].voices[0].measures[0] (allowed: 1 to 65536)"},
        {"huge tuplet", [](Json& d) { first_event(d)["tuplet_normal"] = 1000000; }, "ValueError",
         "Number out of range for \"tuplet_normal\" in staves[0].voices[0].measures[0].events[0] "
         "(at most 128)"},
        {"lengths beyond exact arithmetic",
         [](Json& d) {
             Json& measures = first_staff(d)["voices"][0]["measures"];
             // Each prime is below 128 and passes the bound on tuplet numbers by itself. Together
             // they need a common denominator divisible by their product, about 9.8e19, which is
             // more than 64 bits can hold (about 1.8e19 unsigned). The error therefore names the
             // voice and not a single event.
             for (const int prime : {127, 113, 109, 107, 103, 101, 97, 89, 83, 79}) {
                 // A copy, not a reference: the original measure stays unchanged as the pattern
                 // for the next round, and appending to the array may move its elements.
                 Json measure = measures[0];
                 measure["events"][0]["tuplet_actual"] = prime;
                 measures.push_back(measure);
             }
         },
         "ValueError", "The note lengths in staves[0].voices[0] are too complex to add up exactly"},
    };
    for (const FailureCase& item : cases) {
        SCOPED_TRACE(item.name);
        Json data = minimal_document();
        item.change(data);
        // Both readers, the mapping one and the file one, fail alike.
        for (const auto& read : std::vector<std::function<void()>>{
                 [&] { score_from_dict(data); }, [&] { score_from_json_text(data.dump()); }}) {
            try {
                read();
                // Records the failure without leaving the loop, so the other reader and the later
                // cases still run.
                ADD_FAILURE() << "no error";
            } catch (const std::exception& error) {
                // Catching the common base class lets a wrong kind of error show up as a readable
                // mismatch here.
                EXPECT_EQ(error_kind(error), item.kind);
                EXPECT_STREQ(error.what(), item.text);
            }
        }
    }
}

TEST(NativeFormat, LoadRefusesTextThatIsNotUtf8Json) {
    const ScratchDirectory dir;
    // The first text is valid JSON behind a byte order mark, which is refused too. Another stops
    // in the middle of an object, and in another the byte C3 announces a two-byte character but 28
    // is no continuation byte.
    const std::vector<std::string> texts = {
        "\xEF\xBB\xBF" + minimal_document().dump(),
        "{\"format\": ", "{\"format\": \"brevino\", \"title\": \"\xC3\x28\"}", ""};
    for (const std::string& text : texts) {
        testing::write_text(dir / "bad.brv.json", text);
        EXPECT_THROW(load_score(dir / "bad.brv.json"), ValueError) << text;
    }
    // A file that cannot be opened is a file system error and not a ValueError, so callers can
    // tell it from bad content.
    EXPECT_THROW(load_score(dir / "missing.brv.json"), std::filesystem::filesystem_error);
}

TEST(NativeFormat, FailuresAreWordedInEitherLanguageWithTheirPlace) {
    // The same error object is worded twice, so the language is chosen when the text is made and
    // not when the error is thrown. Places count from 1 for the user, while the raw messages count
    // from 0: pitches[0] becomes pitch 1. A measure is named by its position, so the one whose
    // stored number is -3 is still measure 1.
    const struct {
        const char* name;
        std::function<void(Json&)> change;
        const char* english;
        const char* czech;
    } cases[] = {
        {"octave 10", [](Json& d) { first_event(d)["pitches"][0]["octave"] = 10; },
         "The octave must be from 0 to 9. Place in the file: staff 1, voice 1, measure 1, event "
         "1, pitch 1.",
         "Oktáva musí být od 0 do 9. Místo v souboru: osnova 1, hlas 1, takt 1, událost 1, výška "
         "1."},
        {"negative measure number", [](Json& d) { first_measure(d)["number"] = -3; },
         "The number \"number\" must be from 1 to 2147483647. Place in the file: staff 1, voice "
         "1, measure 1.",
         "Číslo „number“ musí být od 1 do 2147483647. Místo v souboru: osnova 1, hlas 1, takt "
         "1."},
        {"version 2", [](Json& d) { d["version"] = 2; },
         "This Brevino file is of a format or version this program cannot read.",
         "Tento soubor Brevino má formát nebo verzi, kterou program neumí číst."},
        {"no staves", [](Json& d) { d["staves"] = Json::array(); }, "The score has no staff.",
         "Partitura nemá žádnou osnovu."},
        {"stem", [](Json& d) { first_staff(d)["voices"][0]["stem_direction"] = "sideways"; },
         "The stem direction sideways is unknown. Place in the file: staff 1, voice 1.",
         "Směr nožičky sideways není znám. Místo v souboru: osnova 1, hlas 1."},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        Json data = minimal_document();
        item.change(data);
        try {
            score_from_json_text(data.dump());
            ADD_FAILURE() << "no error";
        } catch (const std::exception& error) {
            EXPECT_EQ(failure_reason(error, Translator("en")), item.english);
            EXPECT_EQ(failure_reason(error, Translator("cs")), item.czech);
        }
    }
}

TEST(NativeFormat, AcceptsAnyLineEnding) {
    const ScratchDirectory dir;
    std::string text = minimal_document().dump(2);
    // The search resumes two characters on, past the pair just written. Resuming at the next
    // character would find the same line feed again and never end.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) {
        text.replace(at, 1, "\r\n");
    }
    testing::write_text(dir / "crlf.brv.json", text);
    EXPECT_EQ(load_score(dir / "crlf.brv.json").staves[0].name, "Flute");
}

TEST(NativeFormat, FailedSaveLeavesThePreviousFile) {
    const ScratchDirectory dir;
    // Existing content is needed to tell a save that leaves the old file alone from one that
    // truncates it before writing.
    testing::write_text(dir / "song.brv.json", "previous");
    {
        // A disk that fills up halfway makes the write fail.
        const SimulatedFullDisk full(10);
        // The inner block limits the simulated disk to this one save, so the steps after it run
        // without it.
        EXPECT_THROW(save_score(Score::blank(), dir / "song.brv.json"),
                     std::filesystem::filesystem_error);
    }
    EXPECT_EQ(testing::read_text(dir / "song.brv.json"), "previous");

    // Text that cannot be serialised fails before any file is touched.
    Score broken = Score::blank();
    // The byte FF never occurs in valid UTF-8, so the title cannot be turned into JSON text. The
    // test accepts any exception here; what matters is that the old file keeps its content.
    broken.title = "\xFF";
    EXPECT_ANY_THROW(save_score(broken, dir / "song.brv.json"));
    EXPECT_EQ(testing::read_text(dir / "song.brv.json"), "previous");
}

}  // namespace
}  // namespace brevino
