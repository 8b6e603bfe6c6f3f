/*
 * Checks the steps between the raw bytes of a braille file and the reading of its music. Bytes are
 * decoded as UTF-8 or, failing that, as Windows-1250, with line breaks unified; characters are
 * converted between the Everest, Alva and Unicode sets; and the set in use is recognised from the
 * text. The tests work mainly on tables of literal input and expected output, and only the
 * ReadText one touches the disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/braille/braille_ascii.h"
#include "core/braille/unicode_text.h"
#include "io/braille_text/braille_formats.h"
#include "io/braille_text/braille_text_error.h"
#include "io/braille_text/text_reading.h"

namespace brevino {
namespace {

// Returns an empty string when decoding succeeds, so a comparison with the expected message fails
// then as well. Exceptions of other types pass through to the test.
std::string error_text(std::string_view bytes) {
    try {
        decode_braille_text(bytes);
    } catch (const BrailleTextError& error) {
        return error.what();
    }
    return "";
}

TEST(DecodeBrailleText, ReadsUtf8WithOrWithoutByteOrderMark) {
    EXPECT_EQ(decode_braille_text("\xEF\xBB\xBF"
                                  "Píseň\r\n#c4"),
              "Píseň\n#c4");
    EXPECT_EQ(decode_braille_text("Píseň\r\n#c4"), "Píseň\n#c4");
    // A lone \r is a line break, \r\n is one break and not two, and \r\r keeps its empty line.
    EXPECT_EQ(decode_braille_text("a\rb\r\rc\r\n"), "a\nb\n\nc\n");
    EXPECT_EQ(decode_braille_text(""), "");
}

// The choice is made for the whole input: one broken UTF-8 sequence has every byte read as
// Windows-1250. That is why the three bytes of the mark turn into letters in the last case.
TEST(DecodeBrailleText, FallsBackToWindows1250) {
    // "Píseň, žluťoučký kůň" in Windows-1250.
    EXPECT_EQ(decode_braille_text("P\xEDse\xF2, \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2\r\n"),
              "Píseň, žluťoučký kůň\n");
    // A byte-order mark followed by bad UTF-8 is Windows-1250 text as a whole.
    EXPECT_EQ(decode_braille_text("\xEF\xBB\xBF\xE8"), "ď»żč");
}

TEST(DecodeBrailleText, RefusesBytesUndefinedInBothEncodings) {
    // These five bytes have no character in Windows-1250, and in UTF-8 they cannot start a
    // sequence. One of them is enough to refuse the text, wherever it stands.
    for (const char* bytes : {"\x81", "abc\x83", "\x88", "\x90", "\x98\xE8"}) {
        EXPECT_EQ(error_text(bytes),
                  "Braillský textový soubor není v kódování UTF-8 ani Windows-1250.");
    }
    // Overlong and surrogate forms are not UTF-8.
    EXPECT_EQ(decode_braille_text("\xC0\xAF"), "ŔŻ");
    // Each byte is defined in Windows-1250, so the fallback accepts what UTF-8 forbids: 0xED, 0xA0
    // and 0x80 become í, a no-break space and €.
    EXPECT_EQ(decode_braille_text("\xED\xA0\x80"), "í\xC2\xA0€");
}

TEST(Windows1250Table, MapsTheCzechLettersAndLeavesFiveBytesUndefined) {
    const std::pair<unsigned char, char32_t> cases[] = {
        {0x80, U'€'}, {0x8A, U'Š'}, {0x8D, U'Ť'}, {0x8E, U'Ž'}, {0x9A, U'š'}, {0x9E, U'ž'},
        {0xA0, 0xA0}, {0xB7, U'·'}, {0xC8, U'Č'}, {0xCC, U'Ě'}, {0xCF, U'Ď'}, {0xD2, U'Ň'},
        {0xD8, U'Ř'}, {0xD9, U'Ů'}, {0xDD, U'Ý'}, {0xE1, U'á'}, {0xE8, U'č'}, {0xE9, U'é'},
        {0xEC, U'ě'}, {0xED, U'í'}, {0xEF, U'ď'}, {0xF2, U'ň'}, {0xF3, U'ó'}, {0xF8, U'ř'},
        {0xF9, U'ů'}, {0xFA, U'ú'}, {0xFD, U'ý'}, {0xFF, U'˙'}, {0x41, U'A'},
    };
    for (const auto& [byte, expected] : cases) {
        EXPECT_EQ(windows_1250_char(byte), expected) << int(byte);
    }
    int undefined = 0;
    // The counter is an int because an unsigned char would wrap from 0xFF to 0 and the loop would
    // not end. A result of 0 stands for an undefined byte.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        undefined += windows_1250_char(static_cast<unsigned char>(byte)) == 0 ? 1 : 0;
    }
    EXPECT_EQ(undefined, 5);
}

TEST(ReadText, ReadsFilesAndReportsMissingOnes) {
    const auto path = std::filesystem::temp_directory_path() / "brevino-read-text-test.txt";
    {
        // Binary mode keeps the \r bytes as given on every platform, and the enclosing block
        // closes the file before it is read.
        std::ofstream file(path, std::ios::binary);
        file << "\xEF\xBB\xBF,brevino\r\n#c4\r";
    }
    EXPECT_EQ(_read_text(path), ",brevino\n#c4\n");
    // Once removed, the same path serves as the missing file.
    std::filesystem::remove(path);
    EXPECT_THROW(_read_text(path), std::filesystem::filesystem_error);
}

TEST(BrailleCharacterSets, ConvertBetweenEverestAndAlva) {
    // Everest letters convert alike in either case, so w and W both give ř. Line and page breaks,
    // and characters that are the same in both sets, pass unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"ABC", "abc"},
        {"w", "ř"},
        {"W", "ř"},
        {",brevino", "·brevino"},
        {"_?:$]", "|ďšň/"},
        {"'@.^", ".'’‘"},
        {"8<#c4\n\f", "(ě´c+\n\f"},
        {"-6 xyz", "-6 xyz"},
        {"{}", "{}"},
    };
    for (const auto& [everest, alva] : cases) {
        EXPECT_EQ(everest_to_alva(everest), alva) << everest;
    }
    EXPECT_EQ(alva_to_everest("ř"), "w");
    EXPECT_EQ(alva_to_everest("·brevino |ďšň/ .'’‘"), ",brevino _?:$] '@.^");
    // The table is one-to-one: every Braille-ASCII character survives a round trip.
    std::string all;
    for (int pattern = 0; pattern < 64; ++pattern) {
        // Lower case, because converting back from Alva yields small letters.
        all.push_back(static_cast<char>(std::tolower(braille_ascii_char(pattern))));
    }
    EXPECT_EQ(alva_to_everest(everest_to_alva(all)), all);
    // Counted in code points, since some Alva letters take several bytes in UTF-8.
    EXPECT_EQ(to_utf32(everest_to_alva(all)).size(), 64U);
}

TEST(BrailleCharacterSets, ConvertEverestToUnicodeBraille) {
    EXPECT_EQ(everest_to_unicode("_?8v"), "\u2838\u2839\u2827\u2828");
    // Both cases share one cell, a blank becomes the empty cell U+2800 and the newline stays.
    EXPECT_EQ(everest_to_unicode("a A\n"), "\u2801\u2800\u2801\n");
    EXPECT_EQ(everest_to_unicode("ř"), "ř");
}

TEST(DetectBrailleTextFormat, RecognisesEachSetOrFails) {
    const std::pair<const char*, const char*> cases[] = {
        {"·BREVINO\n#c4", "alva"},
        {"Píseň ze studentského zpěvníku", "alva"},  // three accented Alva letters
        {",brevino\n", "everest"},
        {",Brevino", "everest"},
        {"#d4\n_?,'^n l _?,'^n", "everest"},  // , ' _ ^ eight times
        // Unicode braille cells, with or without a heading in plain letters.
        {"\u283c\u2819\u2832\n\u2838\u2839\u2820\u2804\u2818\u281d \u2807", "unicode"},
        {"Song\n\u283c\u2819\u2832\n\u2838\u2839\u2820\u2804\u2818\u281d\u2800\u2807", "unicode"},
    };
    for (const auto& [text, format] : cases) {
        EXPECT_EQ(detect_braille_text_format(text), format) << text;
    }
    // The first text has four of the signs , ' _ ^ where the accepted one above has eight. The #k4
    // line has no fewer than eight and still fails, so the count alone does not decide. A few
    // cells within a long plain title are not enough either.
    for (const char* text : {"#d4\n_?,'^n", "plain text", "", "#k4 ,',',',','",
                             "A long title with \u2801\u2803\u2809 cells"}) {
        try {
            detect_braille_text_format(text);
            // Reached only if nothing was thrown. It records the failure without leaving the loop,
            // so the remaining texts are still tried.
            ADD_FAILURE() << text;
        } catch (const BrailleTextError& error) {
            EXPECT_STREQ(error.what(),
                         "Soubor není rozpoznán jako hudební Braille Everest ani Braille Alva.");
            EXPECT_STREQ(error.kind(), "BrailleTextError");
        }
    }
}

}  // namespace
}  // namespace brevino
