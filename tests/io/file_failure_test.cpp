/*
 * Checks the sentences a user reads when a file cannot be opened, in English and Czech. Each case
 * throws one kind of exception; reason_for catches it and passes it to file_failure_text, and the
 * result must match the whole expected sentence.
 */
#include "io/file_failure.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <system_error>

#include "io/musicxml/musicxml_error.h"

namespace brevino {
namespace {

// Runs the action and returns the text for what it throws. The path has a folder and accented
// letters, while the expected sentences contain the file name alone, with its accents intact.
std::string reason_for(const std::function<void()>& failing, const char* language) {
    try {
        failing();
    } catch (const std::exception& error) {
        return file_failure_text(FileAction::OPEN, std::filesystem::path(u8"písně/Valčík.txt"),
                                 error, Translator(language));
    }
    // Matches none of the expected sentences, so a case that throws nothing fails.
    return "no failure";
}

TEST(FileFailure, EveryFailureIsASentenceNamingTheFile) {
    const struct {
        // Called once for each language, so it has to throw anew every time.
        std::function<void()> failing;
        const char* english;
        const char* czech;
    } cases[] = {
        {[] { throw std::bad_alloc(); },
         "The file Valčík.txt could not be opened. There is not enough memory for it.",
         "Soubor Valčík.txt nelze otevřít. Na to není dost paměti."},
        {[] { throw std::overflow_error("Fraction overflow"); },
         "The file Valčík.txt could not be opened. The note lengths are too complex to add up "
         "exactly.",
         "Soubor Valčík.txt nelze otevřít. Délky not jsou příliš složité, aby se daly přesně "
         "sečíst."},
        {[] {
             // The expected reason follows the error code; the words given here do not appear in
             // it.
             throw std::filesystem::filesystem_error(
                 "cannot open file", std::make_error_code(std::errc::no_such_file_or_directory));
         },
         "The file Valčík.txt could not be opened. The file or folder does not exist.",
         "Soubor Valčík.txt nelze otevřít. Soubor nebo složka neexistuje."},
        {[] { throw std::invalid_argument("Octave must be between 0 and 9"); },
         "The file Valčík.txt could not be opened. The octave must be from 0 to 9.",
         "Soubor Valčík.txt nelze otevřít. Oktáva musí být od 0 do 9."},
        {[] { throw MusicXMLError(ImportMessage{"import_note_without_pitch", {}, 2, "Horn", 7}); },
         "The file Valčík.txt could not be opened. The note has no pitch. Part 2 (Horn), measure "
         "7.",
         "Soubor Valčík.txt nelze otevřít. Nota nemá výšku. Osnova 2 (Horn), takt 7."},
    };
    // Comparing whole sentences also covers the position of the last case, where part, name and
    // measure are added after the reason.
    for (const auto& item : cases) {
        EXPECT_EQ(reason_for(item.failing, "en"), item.english);
        EXPECT_EQ(reason_for(item.failing, "cs"), item.czech);
    }
}

}  // namespace
}  // namespace brevino
