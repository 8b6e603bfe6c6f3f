/*
 * Drives the main window with keys through opening, saving, exporting, closing, undo and backups,
 * then compares the files on disk with what the window says and holds. Where a command asks
 * something, the test queues the answer in `prompts` before pressing the key, and answers are used
 * up in the order they were queued. Files live in the fixture's `directory`, written by the
 * program's own writers or by hand when they have to be broken. Failed writes come from a
 * `SimulatedFullDisk` kept in a block of its own, so that the checks after the block meet a normal
 * disk.
 */
#include <wx/menu.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/files/pending_file.h"
#include "frame_test_fixture.h"
#include "io/musicxml/musicxml_writer.h"
#include "io/native/native_format.h"

namespace brevino {
namespace {

using DocumentsTest = MainFrameTest;

// Binary mode keeps the bytes as they are, line ends included, so contents can be compared
// exactly. A file that cannot be opened gives an empty string and no error.
std::string file_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The title is the mark by which a test tells which score a file holds after it was loaded again.
Score titled(std::string title) {
    Score score = Score::blank();
    score.title = std::move(title);
    return score;
}

TEST_F(DocumentsTest, OpenLoadsIntoTheEmptyWindowAndShowsLoadErrorsInABox) {
    open();
    const std::filesystem::path native = directory / "song.brv.json";
    // The file has to exist before the key is pressed, and its path has to be waiting as the
    // answer of the open dialog.
    save_score(titled("Song"), native);
    prompts->open_answers.push_back(native);
    press({.code = 'O', .ctrl = true});
    EXPECT_EQ(prompts->titles.back(), "Open…");
    // `rfind` with position 0 tests the beginning only, so formats added further back do not
    // disturb this check.
    EXPECT_EQ(prompts->wildcards.back().rfind("Podporované partitury|*.brv.json;*.musicxml;", 0),
              0u);
    EXPECT_TRUE(frame->document_loaded());
    EXPECT_EQ(frame->document_path(), native);
    EXPECT_EQ(message(), "Opened: " + native.string());
    EXPECT_EQ(title(), "Brevino 0.8.21 \u2013 song.brv.json");

    // A file that fails to load changes nothing and opens no window.
    const std::filesystem::path broken = directory / "broken.musicxml";
    // The stream is a temporary and closes at the end of this statement, so the text is on disk
    // before the window reads it.
    std::ofstream(broken) << "<not-a-score";
    prompts->open_answers.push_back(broken);
    prompts->open_answers.push_back(std::nullopt);  // then a cancelled dialog
    // The two presses use the two answers in turn: first the broken file, then the cancelled
    // dialog. A single error afterwards means that cancelling is silent.
    press({.code = 'O', .ctrl = true});
    press({.code = 'O', .ctrl = true});
    EXPECT_EQ(prompts->errors.size(), 1u);
    EXPECT_EQ(MainFrame::_live_frames().size(), 1u);
    EXPECT_EQ(frame->document_path(), native);
}

TEST_F(DocumentsTest, OpeningSaysWhatTheReaderApproximatedAndWordsItsErrors) {
    open();
    // Wraps one note in the smallest part that has a name and a measure, so that the messages can
    // give the place. Two divisions make a quarter note.
    const auto part = [](const std::string& note) {
        return "<score-partwise><part-list><score-part id=\"P1\"><part-name>Horn</part-name>"
               "</score-part></part-list><part id=\"P1\"><measure><attributes><divisions>2"
               "</divisions></attributes>" +
               note + "</measure></part></score-partwise>";
    };
    const std::filesystem::path odd = directory / "odd.musicxml";
    // A duration of 15 at 2 divisions a quarter is 7.5 quarters, or 15/8 of a whole note. No
    // single value has that length, so the file opens with a remark and not with an error.
    std::ofstream(odd) << part(
        "<note><pitch><step>C</step><octave>4</octave></pitch><duration>15</duration></note>");
    prompts->open_answers.push_back(odd);
    press({.code = 'O', .ctrl = true});
    EXPECT_EQ(message(), "Opened: " + odd.string() +
                             " Note length 15/8 has no single note value; it is written as "
                             "tied notes. Part 1 (Horn), measure 1.");

    const std::filesystem::path broken = directory / "broken.musicxml";
    // Neither a pitch nor a rest is given, which the reader refuses instead of approximating.
    std::ofstream(broken) << part("<note><duration>2</duration><type>quarter</type></note>");
    prompts->open_answers.push_back(broken);
    press({.code = 'O', .ctrl = true});
    // Stops the test when there is no error, as `back()` must not be called on an empty list.
    ASSERT_EQ(prompts->errors.size(), 1u);
    EXPECT_EQ(prompts->errors.back(), "The file broken.musicxml could not be opened. The note "
                                      "has no pitch. Part 1 (Horn), measure 1.");
}

TEST_F(DocumentsTest, FilesThatOnceEndedTheProgramGiveAnErrorAndBackupsOpen) {
    open();
    // Writes the file and queues its path in one step, so the errors have to come in the order of
    // the calls.
    const auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(directory / name, std::ios::binary) << bytes;
        prompts->open_answers.push_back(directory / name);
    };
    // Found by the fuzzer: ASCII declared as two-byte text.
    write("ucs2.musicxml",
          "<?xml version=\"1.0\" encoding=\"ucs2\"?><score-partwise><part-list/>"
          "<part id=\"P1\"><measure/></part></score-partwis>");
    // A tuplet the native file cannot hold.
    write("tuplet.musicxml",
          "<score-partwise><part-list><score-part id=\"P1\"><part-name>Horn</part-name>"
          "</score-part></part-list><part id=\"P1\"><measure><note><pitch><step>C</step>"
          "<octave>4</octave></pitch><type>quarter</type><time-modification><actual-notes>129"
          "</actual-notes><normal-notes>128</normal-notes></time-modification></note></measure>"
          "</part></score-partwise>");
    // One press for each file. The first failure must leave the window able to open the next.
    press({.code = 'O', .ctrl = true});
    press({.code = 'O', .ctrl = true});
    // 129 is one above the limit named in the message, while 128 is just within it.
    EXPECT_EQ(prompts->errors, (std::vector<std::string>{
                                   "The file ucs2.musicxml could not be opened. The file is not "
                                   "text in the encoding it declares, ucs2.",
                                   "The file tuplet.musicxml could not be opened. The tuplet "
                                   "129:128 is beyond what a score can hold (numbers from 1 to "
                                   "128). Place in the file: staff 1, voice 1, measure 1, event 1.",
                               }));
    // A file refused this late must not leave half a document behind, nor a window opened for it.
    EXPECT_FALSE(frame->document_loaded());
    EXPECT_EQ(MainFrame::_live_frames().size(), 1u);

    // A backup opens as the score it holds; Save then asks for a name.
    const std::filesystem::path backup = directory / "song.brv.json.bak";
    // The backup is written in the native format; only the name ends differently.
    save_score(titled("Recovered"), backup);
    prompts->open_answers.push_back(backup);
    press({.code = 'O', .ctrl = true});
    EXPECT_TRUE(frame->document_loaded());
    // Loaded but without a path: this is what keeps Save from writing over the backup.
    EXPECT_EQ(frame->document_path(), std::nullopt);
    EXPECT_EQ(message(), "Opened: " + backup.string());
}

TEST_F(DocumentsTest, SaveOfAForeignFileRunsSaveAsAndLaterSavesGoToTheNativeFile) {
    open();
    const std::filesystem::path source = directory / "piece.musicxml";
    save_musicxml(titled("Piece"), source);
    prompts->open_answers.push_back(source);
    press({.code = 'O', .ctrl = true});
    // A path is kept for native files only. Its absence after opening a foreign file is what makes
    // the next Ctrl+S run Save as.
    EXPECT_FALSE(frame->document_path());

    // Filter 0 is the native format. The name is typed without an extension and completed to
    // "piece.brv.json".
    prompts->save_answers.push_back(SaveChoice{directory / "piece", 0});
    press({.code = 'S', .ctrl = true});
    const std::filesystem::path native = directory / "piece.brv.json";
    EXPECT_EQ(prompts->titles.back(), "Save as…");
    EXPECT_EQ(frame->document_path(), native);
    EXPECT_EQ(load_score(native).title, "Piece");
    EXPECT_EQ(title(), "Brevino 0.8.21 \u2013 piece.brv.json");
    EXPECT_EQ(message(), "piece.brv.json");
    EXPECT_EQ(speech.spoken.back(), "piece.brv.json");

    press({.code = 'C'});
    // The single save answer was used up above; the document now has a path, so Ctrl+S writes
    // straight to it.
    press({.code = 'S', .ctrl = true});  // no dialog this time
    EXPECT_FALSE(frame->modified());
    // Read back from disk: the one event is the note typed after the first save, so the second
    // save did reach the file.
    EXPECT_EQ(load_score(native).staves[0].voices[0].measures[0].events.size(), 1u);
}

TEST_F(DocumentsTest, SaveAsInAnExportFormatLeavesTheDocumentAsItWas) {
    // The filter picked in the dialog, the name typed there and the name the file must end up
    // with.
    struct Case {
        int filter;
        std::string typed, written;
    };
    open();
    new_score();
    press({.code = 'C'});
    // Brings the title up to date before it is captured, so that a difference at the end can only
    // come from the exports.
    frame->_update_title();
    const std::string before = title();
    // A typed extension of a format Save as offers names the format, also
    // with the dialog left on the native filter; other names take the
    // filter's.
    for (const Case& c :
         {Case{1, "a", "a.ly"}, Case{3, "b.txt", "b.brf"}, Case{4, "c.MUSICXML", "c.MUSICXML"},
          Case{5, "d.xml", "d.mxl"}, Case{0, "x.musicxml", "x.musicxml"},
          Case{0, "e.Mxl", "e.Mxl"}, Case{1, "f.brf", "f.brf"}}) {
        // With filter 3, "b.txt" has no extension of an offered format and becomes "b.brf". With
        // filter 0, "x.musicxml" keeps its name and is written as MusicXML. "c.MUSICXML" shows
        // that the case of the letters does not matter and is left as typed.
        prompts->save_answers.push_back(SaveChoice{directory / c.typed, c.filter});
        press({.code = 'S', .ctrl = true, .shift = true});
        EXPECT_TRUE(std::filesystem::exists(directory / c.written)) << c.written;
        // Catches a name that was taken for a native one and got the native extension added to it.
        EXPECT_FALSE(std::filesystem::exists(directory / (c.typed + ".brv.json"))) << c.typed;
        // The file's name is spoken, not its folders.
        EXPECT_EQ(message(), "Exported: " + c.written);
        EXPECT_EQ(speech.spoken.back(), "Exported: " + c.written);
    }
    EXPECT_TRUE(prompts->errors.empty());
    // An export is no save: the document still has no path and still counts as modified, so
    // closing would still ask.
    EXPECT_FALSE(frame->document_path());
    EXPECT_TRUE(frame->modified());
    EXPECT_EQ(title(), before);
    const std::string brf = file_text(directory / "b.brf");
    // Guards the next line, which looks at the character before the line end it found.
    ASSERT_NE(brf.find('\n'), std::string::npos);
    EXPECT_EQ(brf[brf.find('\n') - 1], '\r');  // CR LF line ends
}

TEST_F(DocumentsTest, AFailedExportLeavesAnEarlierFileIntact) {
    open();
    new_score();
    const std::filesystem::path earlier = directory / "c.musicxml";
    std::ofstream(earlier) << "earlier";
    {
        // The disk fills on the way, so part of the export may already be written when it fails.
        // The block ends the simulation before the results are read.
        const SimulatedFullDisk full(10);  // the disk fills during the export
        prompts->save_answers.push_back(SaveChoice{earlier, 4});
        press({.code = 'S', .ctrl = true, .shift = true});
    }
    EXPECT_EQ(prompts->errors.size(), 1u);
    EXPECT_EQ(file_text(earlier), "earlier");
    // Looks at every name in the folder: one that starts with a dot would be a hidden partial file
    // left by the failed export.
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        EXPECT_NE(entry.path().filename().string().front(), '.') << "left behind: " << entry;
    }
}

TEST_F(DocumentsTest, SaveAsPdfTypesetsAndChangesNothingElse) {
    // The test needs the real program, so it is skipped where the program is not found at this
    // path.
    if (!std::filesystem::exists("/usr/bin/lilypond")) {
        GTEST_SKIP() << "LilyPond is not installed";
    }
    open();
    new_score();
    press({.code = 'C'});
    // Filter 2 is PDF. The typed ".txt" is replaced, not extended, so "piece.txt" leads to
    // "piece.pdf" with "piece.mid" beside it.
    prompts->save_answers.push_back(SaveChoice{directory / "piece.txt", 2});
    press({.code = 'S', .ctrl = true, .shift = true});
    // Typesetting runs beside the window; its result follows.
    for (int waited = 0; frame->export_running() && waited < 6000; ++waited) {
        // Pumping lets the window take in the result as well as passing the time. The count limits
        // the wait to 6000 rounds, so a run that never finishes fails in the checks below and does
        // not hang.
        testing::pump_events(50);
    }
    EXPECT_TRUE(std::filesystem::exists(directory / "piece.pdf"));
    EXPECT_TRUE(std::filesystem::exists(directory / "piece.mid"));
    EXPECT_FALSE(std::filesystem::exists(directory / "piece.txt"));
    EXPECT_EQ(message(),
              "PDF exported: piece.pdf. Matching MIDI: piece.mid. SoundFont identified in "
              "MIDI: MuseScore_General.sf3");
    EXPECT_FALSE(frame->document_path());
    EXPECT_TRUE(frame->modified());
}

TEST_F(DocumentsTest, ANameCompletedBySaveAsIsNotReplacedWithoutAsking) {
    open();
    new_score();
    const std::filesystem::path existing = directory / "song.brv.json";
    save_score(titled("Older"), existing);
    // The dialog saw just "song", which does not exist, so it had no reason to ask. The clash
    // arises when the extension is added, and the program has to ask about it itself.
    prompts->save_answers.push_back(SaveChoice{directory / "song", 0});
    prompts->yes_no_answers.push_back(false);
    press({.code = 'S', .ctrl = true, .shift = true});
    EXPECT_EQ(prompts->questions.back(), "The file song.brv.json already exists. Replace it?");
    // The title on disk shows that "no" left the older file alone; the document must not take over
    // its path either.
    EXPECT_EQ(load_score(existing).title, "Older");
    EXPECT_FALSE(frame->document_path());
}

TEST_F(DocumentsTest, BrailleSourceIsDroppedOnlyWhenAModifiedScoreIsSaved) {
    open();
    Score score = Score::blank();
    // Both fields have to be set in the file, since the test follows them through two saves.
    score.braille_source_everest = "#d4 \\|";
    score.braille_source_format = "everest";
    const std::filesystem::path path = directory / "braille.brv.json";
    save_score(score, path);
    prompts->open_answers.push_back(path);
    press({.code = 'O', .ctrl = true});

    // Saving without a change in between: the braille text still matches the score and is kept.
    press({.code = 'S', .ctrl = true});
    EXPECT_EQ(load_score(path).braille_source_everest, "#d4 \\|");
    press({.code = 'C'});
    // The note makes the score differ from its braille source, so this save has to drop both the
    // text and the name of its format.
    press({.code = 'S', .ctrl = true});
    EXPECT_EQ(load_score(path).braille_source_everest, "");
    EXPECT_EQ(load_score(path).braille_source_format, "");
}

TEST_F(DocumentsTest, AFailedSaveKeepsThePreviousFileAndTheModifiedMark) {
    open();
    const std::filesystem::path path = directory / "keep.brv.json";
    save_score(titled("Keep"), path);
    // The bytes are kept, not just the title, so that even a partly rewritten file would be
    // noticed.
    const std::string previous = file_text(path);
    prompts->open_answers.push_back(path);
    press({.code = 'O', .ctrl = true});
    press({.code = 'C'});
    {
        // A full disk makes the save fail whoever runs the test.
        const SimulatedFullDisk full(0);
        press({.code = 'S', .ctrl = true});
    }
    // One box for the failed save. The score stays modified, so the note is still asked about on
    // closing.
    EXPECT_EQ(prompts->errors.size(), 1u);
    EXPECT_EQ(file_text(path), previous);
    EXPECT_TRUE(frame->modified());

    // Save as into a folder that cannot exist (its parent is a file).
    std::ofstream(directory / "plain-file") << "x";
    // The path leads through a plain file as if it were a folder, which no user can write to,
    // whatever the permissions.
    prompts->save_answers.push_back(SaveChoice{directory / "plain-file" / "new", 0});
    press({.code = 'S', .ctrl = true, .shift = true});
    EXPECT_EQ(prompts->errors.size(), 2u);
    // The document keeps its old path: a Save as that failed must not send later saves to the new
    // name.
    EXPECT_EQ(frame->document_path(), path);
    EXPECT_TRUE(frame->modified());
}

TEST_F(DocumentsTest, DiscardingIsAskedForModifiedScoresOnly) {
    open();
    new_score();
    press({.code = 'C'});
    using enum SaveChangesAnswer;
    // One answer for each attempt in order: Ctrl+W is cancelled, then `Close()` is cancelled, and
    // the second Ctrl+W discards the score.
    prompts->save_changes_answers = {cancel, cancel, dont_save};
    press({.code = 'W', .ctrl = true});
    EXPECT_EQ(prompts->questions.back(), "Save the changes to New score?");
    EXPECT_TRUE(frame->document_loaded());
    // `Close()` returns false when the window vetoes it, so the frame is still there for the
    // checks that follow.
    EXPECT_FALSE(frame->Close());  // the window refuses to close as well
    EXPECT_EQ(MainFrame::_live_frames().size(), 1u);
    EXPECT_TRUE(frame->modified());
    press({.code = 'W', .ctrl = true});
    EXPECT_FALSE(frame->document_loaded());
    EXPECT_EQ(prompts->questions.size(), 3u);
    // A fresh score without a note is not modified, so closing it leaves the count of questions at
    // 3.
    press({.code = 'N', .ctrl = true});
    press({.code = 'W', .ctrl = true});  // not modified: nothing asked
    EXPECT_EQ(prompts->questions.size(), 3u);
}

TEST_F(DocumentsTest, SavingBeforeClosingClosesOnlyWhenTheScoreWasSaved) {
    open();
    new_score();
    press({.code = 'C'});
    using enum SaveChangesAnswer;
    // The save dialog is cancelled: the score stays.
    prompts->save_changes_answers = {save, save};
    // The user chose to save but gave no name. Nothing was written, so closing has to stop there
    // or the note would be lost.
    prompts->save_answers.push_back(std::nullopt);
    press({.code = 'W', .ctrl = true});
    EXPECT_TRUE(frame->document_loaded());
    EXPECT_TRUE(frame->modified());
    // Saved under a name: then closed.
    const std::filesystem::path path = directory / "kept.brv.json";
    prompts->save_answers.push_back(SaveChoice{path, 0});
    press({.code = 'W', .ctrl = true});
    EXPECT_FALSE(frame->document_loaded());
    // The file holds the one note, so the score was written before it was closed.
    EXPECT_EQ(load_score(path).staves.at(0).voices.at(0).measures.at(0).events.size(), 1u);
}

TEST_F(DocumentsTest, UndoWithNothingToUndoChangesNothingAndSaysSo) {
    open();
    new_score();
    // The console is compared as a whole, so a command that only moved the cursor would be noticed
    // too.
    const std::string console_before = console_text();
    press({.code = 'Z', .ctrl = true});
    EXPECT_EQ(message(), "Nothing to undo.");
    press({.code = 'Y', .ctrl = true});
    EXPECT_EQ(message(), "Nothing to redo.");
    EXPECT_EQ(console_text(), console_before);
    EXPECT_FALSE(frame->modified());
}

TEST_F(DocumentsTest, BackupsAreNamedByTitleAndLanguageAndWrittenEveryTick) {
    open("cs");
    const std::filesystem::path backups = directory / "Brevino" / "backups";
    // The handler is called directly, so the test does not have to wait for the timer.
    frame->_on_backup_timer();  // no document: nothing written
    EXPECT_FALSE(std::filesystem::exists(backups));

    new_score();
    const std::string name = frame->_backup_path().filename().string();
    // "nova-partitura-" has 15 characters, the digits 10 and the ending 13, which makes 38. The
    // length is asserted first because the checks below cut the name at 15 and 25.
    ASSERT_EQ(name.size(), std::string("nova-partitura-0123456789.brv.json.bak").size()) << name;
    EXPECT_EQ(name.rfind("nova-partitura-", 0), 0u);
    EXPECT_EQ(name.substr(25), ".brv.json.bak");
    // Finding no other character means that all ten are hexadecimal digits in lower case.
    EXPECT_EQ(name.substr(15, 10).find_first_not_of("0123456789abcdef"), std::string::npos);
    // The score has not been modified, yet a backup is written; writing it does not mark the score
    // as modified either.
    frame->_on_backup_timer();
    EXPECT_EQ(load_score(backups / name).staves.size(), 1u);
    EXPECT_FALSE(frame->modified());

    // A foreign file has no native path: the stem comes from the title.
    const std::filesystem::path source = directory / "k525.musicxml";
    save_musicxml(titled("Malá noční hudba / K. 525"), source);
    prompts->open_answers.push_back(source);
    press({.code = 'O', .ctrl = true});
    // The first window already holds a score, so the file opens in a new one, which is last in the
    // list.
    MainFrame* second = MainFrame::_live_frames().back();
    // Letters keep their accents and case. Each run of spaces and signs becomes one hyphen: " / "
    // between "hudba" and "K" gives one, and so does ". " before "525".
    EXPECT_EQ(second->_backup_path().filename().string().rfind("Malá-noční-hudba-K-525-", 0), 0u);

    // A native file's backup sits beside it.
    const std::filesystem::path native = directory / "song.brv.json";
    save_score(Score::blank(), native);
    prompts->open_answers.push_back(native);
    press({.code = 'O', .ctrl = true});
    MainFrame* third = MainFrame::_live_frames().back();
    // No digits are added here: the name is the file's own with ".bak" after it.
    EXPECT_EQ(third->_backup_path(), directory / "song.brv.json.bak");
}

TEST_F(DocumentsTest, AFailedBackupIsAnnouncedAndKeepsThePreviousBackup) {
    open();
    const std::filesystem::path native = directory / "song.brv.json";
    save_score(titled("First"), native);
    prompts->open_answers.push_back(native);
    press({.code = 'O', .ctrl = true});
    frame->_on_backup_timer();
    const std::string previous = file_text(directory / "song.brv.json.bak");
    // A missing backup would read as empty text, and comparing two empty texts at the end would
    // prove nothing.
    ASSERT_FALSE(previous.empty());

    // The note makes the next backup differ from the first, so unchanged bytes mean that it was
    // really not written.
    press({.code = 'C'});
    {
        const SimulatedFullDisk full(0);
        frame->_on_backup_timer();
    }
    // Only the beginning is checked, as the reason that follows it may vary.
    EXPECT_EQ(message().rfind("The automatic backup could not be saved: ", 0), 0u) << message();
    EXPECT_EQ(file_text(directory / "song.brv.json.bak"), previous);
}

}  // namespace
}  // namespace brevino
