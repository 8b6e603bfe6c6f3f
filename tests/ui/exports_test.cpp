// File > Export in every format from the window, each file read back by a
// reader other than the writer where one exists, and long exports running
// beside the user's work with spoken progress and Escape to cancel.
#include <wx/filepicker.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>

#include "core/files/pending_file.h"
#include "core/process/process.h"
#include "frame_test_fixture.h"
#include "io/native/native_format.h"
#include "io/score_files/score_files.h"
#include "ui/dialogs/part_export_dialog.h"

namespace brevino {
namespace {

namespace fs = std::filesystem;

// Tests that need rendered sound or LilyPond's PDF skip themselves when this file is absent. Its
// name also matters: the MIDI case looks for it in the exported file.
const fs::path SMALL_SOUNDFONT = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// Binary mode keeps the bytes as they were written, so a test can tell CR LF from LF. A file that
// cannot be opened yields an empty string rather than a failure.
std::string file_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs a program of the test machine; its standard output, or a failure.
std::string run_reader(const std::vector<std::string>& arguments) {
    const ProcessResult result = run_process(arguments);
    // EXPECT and not ASSERT: an ASSERT can only stand in a function that returns void. After a
    // failed run the caller still gets whatever the program printed.
    EXPECT_EQ(result.exit_status, 0) << result.standard_error;
    return result.standard_output;
}

// `script` is named relative to the tests folder, and the file's path is the only argument the
// script receives. A script that rejects the file with a nonzero exit fails the test in
// run_reader; callers then look for text in its output.
std::string python_check(const std::string& script, const fs::path& file) {
    return run_reader(
        {"/usr/bin/python3", std::string(BREVINO_SOURCE_DIR) + "/tests/" + script, file.string()});
}

// Counts note events, not pitches, so an event holding several pitches adds one and events that
// are not notes add nothing. The four quarters of etude() give 4.
std::size_t note_count(const Score& score) {
    std::size_t notes = 0;
    for (const Staff& staff : score.staves) {
        for (const Voice& voice : staff.voices) {
            for (const Measure& measure : voice.measures) {
                for (const Event& event : measure.events) {
                    notes += event.is_note() ? 1 : 0;
                }
            }
        }
    }
    return notes;
}

// Whether any file in `directory` starts with "." (a temporary file left
// behind by a writer).
bool has_hidden_file(const fs::path& directory) {
    for (const auto& entry : fs::directory_iterator(directory)) {
        // The iterator leaves out "." and "..", so only real files can match, and an entry's name
        // is not empty, so front() is valid.
        if (entry.path().filename().string().front() == '.') {
            return true;
        }
    }
    return false;
}

// Dialogs are answered from queues, so a test pushes the answer first, then calls choose_export or
// press, then finish_exports when the export may outlast the command. The window must have been
// opened with open() before any of these.
class ExportsTest : public MainFrameTest {
  protected:
    // The File > Export item labelled `label`, chosen as from the menu.
    void choose_export(const std::string& label) {
        // The menu title is looked up in the window's language, while the label must be given as
        // shown. The search also goes into submenus, which is how the items of Export are found.
        const int id = frame->GetMenuBar()->FindMenuItem(wxString::FromUTF8(frame->t()("file")),
                                                         wxString::FromUTF8(label));
        // A wrong label stops only this helper, before an event with a meaningless id is sent; the
        // calling test goes on.
        ASSERT_NE(id, wxNOT_FOUND) << label;
        wxCommandEvent menu(wxEVT_MENU, id);
        // The handler runs inside this call, so a queued dialog answer has to be there already.
        frame->GetEventHandler()->ProcessEvent(menu);
    }
    // Lets a long export run to its end (the interface thread hears it).
    void finish_exports() {
        // The round limit turns a stuck export into the failure below instead of an endless test.
        // When the export is already over the loop body does not run, so calling this after a
        // quick export is harmless.
        for (int waited = 0; frame->export_running() && waited < 6000; ++waited) {
            testing::pump_events(50);
        }
        ASSERT_FALSE(frame->export_running());
    }
    // A score of four quarter notes, C D E F, titled "Etude".
    void etude() {
        Score score = Score::blank();
        score.title = "Etude";
        Measure& measure = score.staves[0].voices[0].measures[0];
        for (const char* step : {"c", "d", "e", "f"}) {
            measure.events.emplace_back(Note({Pitch(step, 4)}, Duration::QUARTER));
        }
        // The score goes through a file and the Open command rather than straight into the window.
        // The document thus has a path and starts unmodified, which the format test checks again
        // after all its exports.
        const fs::path path = directory / "etude.brv.json";
        save_score(score, path);
        prompts->open_answers.push_back(path);
        press({.code = 'O', .ctrl = true});
    }
};

// One row of the format test. `typed` and `written` differ to show what happens to the extension:
// "a" gains one and becomes "a.musicxml", while "b.xml" has its own replaced and becomes "b.mxl".
struct FormatCase {
    std::string label;  // of the Export submenu item
    std::string typed;  // the name typed in the save dialog
    std::string written;
    // The wildcard the save dialog must have been given, description and pattern together.
    std::string filter;
    // Reads the written file back and checks it.
    std::function<void(const fs::path&)> read_back;
};

// Each format goes through two rounds: a normal export that is read back, then the same export
// over an existing file while the disk is full.
TEST_F(ExportsTest, EveryFormatIsWrittenReadBackAndAFailureKeepsTheEarlierFile) {
    if (!fs::exists("/usr/bin/lilypond") || !fs::exists(SMALL_SOUNDFONT)) {
        GTEST_SKIP() << "LilyPond or the small SoundFont is not installed";
    }
    settings.sound.soundfont = SMALL_SOUNDFONT.string();
    open();
    etude();
    // Holds for braille files: at least one CR LF, and nothing outside ASCII. The cast matters
    // where char is signed, since a byte such as 0xC3 would be negative there and pass the
    // comparison.
    const auto crlf_text = [](const fs::path& path) {
        const std::string text = file_text(path);
        ASSERT_NE(text.find("\r\n"), std::string::npos);
        EXPECT_TRUE(std::all_of(text.begin(), text.end(),
                                [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    };
    const std::vector<FormatCase> cases = {
        {"MusicXML (*.musicxml)…", "a", "a.musicxml", "MusicXML (*.musicxml)|*.musicxml",
         [](const fs::path& path) {
             const Score read = load_score_file(path);
             EXPECT_EQ(read.title, "Etude");
             EXPECT_EQ(note_count(read), 4u);
         }},
        {"Komprimovaný MusicXML (*.mxl)…", "b.xml", "b.mxl", "Komprimovaný MusicXML (*.mxl)|*.mxl",
         [](const fs::path& path) { EXPECT_EQ(note_count(load_score_file(path)), 4u); }},
        {"LilyPond (*.ly)…", "c", "c.ly", "LilyPond (*.ly)|*.ly",
         [](const fs::path& path) {
             // Only the text is examined here; the PDF case is the one that puts LilyPond itself
             // to work.
             EXPECT_NE(file_text(path).find("\\version"), std::string::npos);
         }},
        {"PDF (*.pdf)…", "d.txt", "d.pdf", "PDF (*.pdf)|*.pdf",
         [](const fs::path& path) {
             const std::string pdf = file_text(path);
             // rfind with position 0 can match only at the start, so this asks whether the file
             // begins with "%PDF".
             EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
             // The last class keeps out the page tree: "/Type /Page" followed by a space or line
             // end counts, "/Type /Pages" does not. One match therefore means one page.
             const std::regex page("/Type\\s*/Page[^s]");
             EXPECT_EQ(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page),
                                     std::sregex_iterator()),
                       1);
             // A PDF export also writes a MIDI file of the same stem beside it, here d.mid next to
             // d.pdf. The extension is replaced on a copy of the path.
             EXPECT_NE(python_check("output_integration/read_midi.py",
                                    fs::path(path).replace_extension(".mid"))
                           .find("note_on"),
                       std::string::npos);
         }},
        {"Braille (*.brf)…", "e", "e.brf", "Braille Ready Format (*.brf)|*.brf", crlf_text},
        {"Braille Everest (*.txt)…", "f", "f.txt", "Braille Everest (*.txt)|*.txt",
         [&](const fs::path& path) {
             crlf_text(path);
             EXPECT_EQ(note_count(load_score_file(path)), 4u);
         }},
        {"Braille Alva (*.txt)…", "g.alva", "g.txt", "Braille Alva (*.txt)|*.txt",
         [](const fs::path& path) { EXPECT_EQ(note_count(load_score_file(path)), 4u); }},
        {"MP3 (*.mp3)…", "h", "h.mp3", "MP3 audio (*.mp3)|*.mp3",
         [](const fs::path& path) {
             // The decoded sound goes beside the export as h.mp3.wav and is removed once its size
             // has been checked.
             const fs::path wav = path.string() + ".wav";
             run_reader({"/usr/bin/lame", "--quiet", "--decode", path.string(), wav.string()});
             EXPECT_GT(fs::file_size(wav), 44100u * 4);  // two seconds of stereo samples
             fs::remove(wav);
         }},
        {"MIDI (*.mid)…", "i", "i.mid", "MIDI (*.mid)|*.mid",
         [](const fs::path& path) {
             const std::string midi = python_check("output_integration/read_midi.py", path);
             // The MIDI file carries the name of the sound font chosen in the settings, so this
             // finds the one set at the top of the test.
             EXPECT_NE(midi.find("TimGM6mb.sf2"), std::string::npos);
             EXPECT_NE(midi.find("note_on"), std::string::npos);
         }},
        {"HTML (*.html)…", "j", "j.html", "HTML (*.html)|*.html",
         [](const fs::path& path) {
             EXPECT_NE(python_check("output/html_check.py", path).find("\"title\": \"Etude\""),
                       std::string::npos);
         }},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.label);
        const fs::path written = directory / c.written;
        prompts->save_answers.push_back(SaveChoice{directory / c.typed, 0});
        choose_export(c.label);
        // Needed for formats that go on after the command returns; for the others it comes back at
        // once.
        finish_exports();
        EXPECT_EQ(prompts->titles.back(), "Export");
        EXPECT_EQ(prompts->wildcards.back(), c.filter);
        ASSERT_TRUE(prompts->errors.empty()) << prompts->errors.front();
        ASSERT_TRUE(fs::exists(written));
        // Only the start is compared, because the PDF and MIDI messages go on to name the sound
        // font. The PDF and MIDI cases have their own wording; the rest share "Exported: ", as in
        // "Exported: a.musicxml".
        EXPECT_EQ(message().rfind(c.written == "d.pdf"   ? "PDF exported: " + c.written
                                  : c.written == "i.mid" ? "MIDI exported: " + c.written
                                                         : "Exported: " + c.written,
                                  0),
                  0u)
            << message();
        c.read_back(written);

        // The same export onto a full disk: an error box, and the file
        // written before stays as it was.
        std::ofstream(written, std::ios::trunc) << "earlier";
        {
            // The block ends only after finish_exports, so an export that runs on in the
            // background meets the full disk too.
            const SimulatedFullDisk full(10);
            prompts->save_answers.push_back(SaveChoice{written, 0});
            choose_export(c.label);
            finish_exports();
        }
        EXPECT_EQ(prompts->errors.size(), 1u);
        // Without this the next format would stop at its check that no error box has appeared.
        prompts->errors.clear();
        EXPECT_EQ(file_text(written), "earlier");
        EXPECT_FALSE(has_hidden_file(directory));
    }
    // Exporting is not saving: the document keeps its own path and stays unmodified.
    EXPECT_EQ(frame->document_path(), directory / "etude.brv.json");
    EXPECT_FALSE(frame->modified());
}

TEST_F(ExportsTest, MidiAndPdfAnnouncementsNameTheSoundFontAndTheMatchingMidi) {
    if (!fs::exists("/usr/bin/lilypond")) {
        GTEST_SKIP() << "LilyPond is not installed";
    }
    // The sound font setting is left alone here, so the messages name MuseScore_General.sf3 and
    // not the small one.
    open("cs");
    etude();
    prompts->save_answers.push_back(SaveChoice{directory / "kus.mid", 0});
    choose_export("MIDI (*.mid)…");
    // Files are named without their folders, in the message and in speech.
    EXPECT_EQ(message(),
              "Exportováno MIDI: kus.mid. Zvuková banka uvedená v MIDI: MuseScore_General.sf3. "
              "Pro stejný zvuk ji načtěte také v přehrávači MIDI.");
    EXPECT_EQ(speech.spoken.back().rfind("Exportováno MIDI: kus.mid.", 0), 0u)
        << speech.spoken.back();
    prompts->save_answers.push_back(SaveChoice{directory / "piece.pdf", 0});
    choose_export("PDF (*.pdf)…");
    // Read before any events are pumped, while typesetting is still going on; the MIDI export
    // above had its final message as soon as the command returned.
    EXPECT_EQ(message(), "Export běží. Klávesa Escape ho zruší.");
    finish_exports();
    EXPECT_EQ(message(),
              "Exportováno PDF: piece.pdf. Správné MIDI: piece.mid. Zvuková banka uvedená v "
              "MIDI: MuseScore_General.sf3");
}

TEST_F(ExportsTest, BrailleOfAnUnchangedImportIsWrittenFromItsSource) {
    open();
    Score score = Score::blank();
    // The braille text and the name of its format are stored together in the score. While the
    // score is unchanged, an export to that same format gives the text back.
    score.braille_source_everest = "#d4 \\|";
    score.braille_source_format = "everest";
    save_score(score, directory / "braille.brv.json");
    prompts->open_answers.push_back(directory / "braille.brv.json");
    press({.code = 'O', .ctrl = true});
    prompts->save_answers.push_back(SaveChoice{directory / "kept.txt", 0});
    choose_export("Braille Everest (*.txt)…");
    // Equality to the byte: not even a line end is added, so the text was copied and not generated
    // anew.
    EXPECT_EQ(file_text(directory / "kept.txt"), "#d4 \\|");

    // Editing the score makes the stored braille outdated, so the next export must no longer
    // repeat it.
    press({.code = 'C'});
    prompts->save_answers.push_back(SaveChoice{directory / "fresh.txt", 0});
    choose_export("Braille Everest (*.txt)…");
    EXPECT_NE(file_text(directory / "fresh.txt"), "#d4 \\|");
}

TEST_F(ExportsTest, ExportWithoutAScoreSaysSoAndACancelledDialogWritesNothing) {
    open();
    // No save answer is queued, since without a score the command should end with the message and
    // not reach the dialog.
    choose_export("HTML (*.html)…");
    EXPECT_EQ(message(), frame->t()("no_score_loaded"));
    new_score();
    // An empty answer stands for a cancelled dialog. No file name comes from it, so the whole
    // folder is searched for HTML files.
    prompts->save_answers.push_back(std::nullopt);
    choose_export("HTML (*.html)…");
    for (const auto& entry : fs::directory_iterator(directory)) {
        EXPECT_NE(entry.path().extension(), ".html");
    }
}

TEST_F(ExportsTest, MusicXmlPartsGoToTheChosenFolder) {
    open();
    etude();
    const fs::path parts = directory / "parts";
    fs::create_directories(parts);
    prompts->directory_answers.push_back(parts);
    press({.code = 'E', .ctrl = true, .alt = true});
    EXPECT_EQ(prompts->titles.back(), "Select a folder for MusicXML parts");
    EXPECT_EQ(message(), "Exported parts: 1. Folder: " + parts.string());
    // This has to be an ASSERT: the next check dereferences the first entry, which does not exist
    // in an empty folder.
    ASSERT_EQ(std::distance(fs::directory_iterator(parts), fs::directory_iterator()), 1);
    EXPECT_EQ(note_count(load_score_file(fs::directory_iterator(parts)->path())), 4u);

    prompts->directory_answers.push_back(std::nullopt);  // cancelled: nothing more
    press({.code = 'E', .ctrl = true, .alt = true});
    EXPECT_EQ(std::distance(fs::directory_iterator(parts), fs::directory_iterator()), 1);
}

TEST_F(ExportsTest, PerformancePartsOfStavesAndVoicesGoWhereTheDialogSays) {
    open();
    etude();
    const fs::path parts = directory / "performance";
    fs::create_directories(parts);
    // Queues a function that fills in the dialog while it is shown. It runs after this lambda has
    // returned, so it holds its own copies of `parts` and `name`; a reference to `name` would
    // dangle.
    const auto answer = [&](std::string name) {
        dialogs->answers.push_back([this, parts, name](AccessibleDialog& shown) {
            // The cast to a reference throws if some other dialog appears, so the test cannot go
            // on with the wrong one.
            auto& dialog = dynamic_cast<PartExportDialog&>(shown);
            // At first the folder of the document.
            EXPECT_EQ(dialog.folder_picker()->GetPath().utf8_string(), directory.string());
            dialog.folder_picker()->SetPath(wxString::FromUTF8(parts.string()));
            dialog.name_field()->SetValue(wxString::FromUTF8(name));
            return wxID_OK;
        });
    };
    struct Case {
        MenuCommand command;
        std::string title, written;
    };
    // The name entered in the dialog becomes the stem of each file: "Etude" gives Etude-staff1.mid
    // for a staff and Etude-staff1-voice1.mid for a voice.
    for (const Case& c :
         {Case{MenuCommand::EXPORT_STAFF_MIDI, "Export staves to MID", "Etude-staff1.mid"},
          Case{MenuCommand::EXPORT_VOICE_MIDI, "Export staff voices to MID",
               "Etude-staff1-voice1.mid"}}) {
        answer("Etude");
        wxCommandEvent menu(wxEVT_MENU, MainFrame::menu_id(c.command));
        frame->GetEventHandler()->ProcessEvent(menu);
        finish_exports();
        EXPECT_EQ(dialogs->titles.back(), c.title);
        EXPECT_EQ(message(), "Exported separate parts: 1. Folder: " + parts.string());
        EXPECT_TRUE(fs::exists(parts / c.written)) << c.written;
    }

    // A name made only of spaces counts as missing. The refusal comes as an error box before any
    // export starts, so no sound font is needed here.
    answer("   ");
    wxCommandEvent menu(wxEVT_MENU, MainFrame::menu_id(MenuCommand::EXPORT_STAFF_MP3));
    frame->GetEventHandler()->ProcessEvent(menu);
    ASSERT_EQ(prompts->errors.size(), 1u);
    EXPECT_EQ(prompts->errors.back(), "Enter a score name and destination folder.");
    EXPECT_FALSE(frame->export_running());
}

// A score of `measures` full 4/4 measures of quarter notes.
Score long_score(int measures) {
    Score score = Score::blank();
    CowVector<Measure>& bars = score.staves[0].voices[0].measures;
    // The first measure is filled before it is copied, so the loop adds measures - 1 copies: 1500
    // gives 1500 measures and 6000 notes. Anything below 1 still gives one measure.
    bars[0].events = std::vector<Event>(4, Event(Note({Pitch("g", 4)}, Duration::QUARTER)));
    for (int index = 1; index < measures; ++index) {
        bars.push_back(bars[0]);
    }
    return score;
}

TEST_F(ExportsTest, CancellingALongMp3ExportLeavesNoFileAndTheWindowAnswering) {
    if (!fs::exists(SMALL_SOUNDFONT)) {
        GTEST_SKIP() << "the small SoundFont is not installed";
    }
    settings.sound.soundfont = SMALL_SOUNDFONT.string();
    open();
    // 6000 quarters at half a second each, that is 120 to the minute, make 3000 seconds.
    save_score(long_score(1500), directory / "long.brv.json");  // 50 minutes of music
    prompts->open_answers.push_back(directory / "long.brv.json");
    press({.code = 'O', .ctrl = true});
    // Set before the export starts, so that progress is announced often enough to be heard in the
    // wait below.
    frame->_set_export_progress_interval(std::chrono::milliseconds(20));

    prompts->save_answers.push_back(SaveChoice{directory / "long.mp3", 0});
    choose_export("MP3 (*.mp3)…");
    EXPECT_EQ(message(), "Exporting. Press Escape to cancel.");
    ASSERT_TRUE(frame->export_running());
    const auto progress_spoken = [this] {
        // The colon and space tell progress from the opening message, which begins with
        // "Exporting".
        return std::any_of(speech.spoken.begin(), speech.spoken.end(),
                           [](const std::string& text) { return text.starts_with("Export: "); });
    };
    // Ends at the first progress announcement; the limit keeps a silent export from hanging the
    // test.
    for (int waited = 0; !progress_spoken() && waited < 2000; ++waited) {
        testing::pump_events(20);
    }
    EXPECT_TRUE(progress_spoken());
    EXPECT_TRUE(std::regex_match(message(), std::regex("Export: [0-9]+%")));

    // The window goes on reading and editing the score meanwhile.
    press({.code = WXK_RIGHT});
    EXPECT_EQ(message().find("Export"), std::string::npos) << message();
    press({.code = 'A'});
    EXPECT_TRUE(frame->modified());
    // If the export had already ended, Escape would have nothing to cancel and the checks below
    // would prove nothing.
    ASSERT_TRUE(frame->export_running());

    press({.code = WXK_ESCAPE});
    // Escape only asks the export to stop. The final message comes once the export has really
    // ended, which finish_exports waits for.
    EXPECT_EQ(message(), "Cancelling the export.");
    finish_exports();
    EXPECT_EQ(message(), "Export cancelled.");
    // Cancelling is not treated as an error: no box appears, and neither the file nor a temporary
    // one stays behind.
    EXPECT_TRUE(prompts->errors.empty());
    EXPECT_FALSE(fs::exists(directory / "long.mp3"));
    EXPECT_FALSE(has_hidden_file(directory));
}

TEST_F(ExportsTest, CancellingTypesettingLeavesNeitherPdfNorMidi) {
    if (!fs::exists("/usr/bin/lilypond")) {
        GTEST_SKIP() << "LilyPond is not installed";
    }
    open();
    save_score(long_score(1500), directory / "long.brv.json");
    prompts->open_answers.push_back(directory / "long.brv.json");
    press({.code = 'O', .ctrl = true});
    prompts->save_answers.push_back(SaveChoice{directory / "long.pdf", 0});
    choose_export("PDF (*.pdf)…");
    ASSERT_TRUE(frame->export_running());
    // Pressed straight after the start, without waiting for progress as the MP3 test does.
    press({.code = WXK_ESCAPE});
    finish_exports();
    EXPECT_EQ(message(), "Export cancelled.");
    EXPECT_TRUE(prompts->errors.empty());
    EXPECT_FALSE(fs::exists(directory / "long.pdf"));
    // A finished PDF export leaves a MIDI file as well, so a cancelled one must leave neither of
    // the pair.
    EXPECT_FALSE(fs::exists(directory / "long.mid"));
    EXPECT_FALSE(has_hidden_file(directory));
}

}  // namespace
}  // namespace brevino
