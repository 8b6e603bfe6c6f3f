// The print view's page images, the pages control of builds without a usable
// web view (Windows): fed PNG pages on their own, and in the window with
// real typesetting by LilyPond.
#include "ui/print/image_print_pages.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "core/files/utf8_path.h"
#include "core/settings/user_data_directory.h"
#include "dialog_names.h"
#include "frame_test_fixture.h"
#include "ui/print/page_image_printout.h"

namespace brevino {
namespace {

namespace fs = std::filesystem;

// A key press as the toolkit delivers it to `target` in `frame`: the
// frame's key hook first, then the key-down handler and, when that passes
// it on, the character.
bool deliver(wxWindow* frame, wxWindow* target, const KeyPress& key) {
    // The hook carries the target as its event object, and a hook that is handled ends the
    // delivery, so the target then sees neither the key-down nor the character.
    wxKeyEvent hook = key_event(wxEVT_CHAR_HOOK, key, target);
    if (frame->GetEventHandler()->ProcessEvent(hook)) {
        return true;
    }
    wxKeyEvent down = key_event(wxEVT_KEY_DOWN, key, target);
    if (target->GetEventHandler()->ProcessEvent(down)) {
        return true;
    }
    wxKeyEvent character = key_event(wxEVT_CHAR, key, target);
    return target->GetEventHandler()->ProcessEvent(character);
}

// Runs the pages control in a plain frame with no main window behind it. SetUp writes three blank
// PNG pages for the tests to show, and the callbacks write into loads, turns and zooms, which the
// tests read back.
class ImagePrintPagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        directory = fs::temp_directory_path() / ("brevino-page-images-" + std::to_string(::getpid()));
        fs::create_directories(directory);
        frame = new wxFrame(nullptr, wxID_ANY, "pages", wxDefaultPosition, wxSize(600, 500));
        // The callbacks capture this and write to members, so the control must not outlive the
        // fixture; TearDown resets it first. No handler is given for key.
        pages = make_image_print_pages(
            frame, nullptr,
            {.loaded = [this] { ++loads; },
             .key = {},
             .page_turned = [this](int page, int count) { turns.emplace_back(page, count); },
             .zoomed = [this](int percent) { zooms.push_back(percent); }});
        for (int page = 1; page <= 3; ++page) {
            wxImage image(170, 240);
            image.SetRGB(wxRect(0, 0, 170, 240), 255, 255, 255);
            const fs::path path = directory / ("score-" + std::to_string(page) + ".png");
            // A failed save leaves SetUp here and skips the test body, but TearDown still runs;
            // the frame and the control already exist by now, so its calls have something to work
            // on.
            ASSERT_TRUE(image.SaveFile(wxString::FromUTF8(path_to_utf8(path)), wxBITMAP_TYPE_PNG));
            files.push_back(path);
        }
        pages->show(true);
        frame->Show();
        testing::pump_events(100);
    }
    void TearDown() override {
        // The control's owner goes before the frame that is its parent. Destroy schedules the
        // deletion of a top-level window for later, and the pump afterwards lets it happen.
        pages.reset();
        frame->Destroy();
        testing::pump_events(50);
        fs::remove_all(directory);
    }
    std::string name() const { return testing::atk_name(pages->control()); }

    fs::path directory;
    wxFrame* frame = nullptr;
    std::unique_ptr<PrintPages> pages;
    std::vector<fs::path> files;
    int loads = 0;
    std::vector<std::pair<int, int>> turns;
    std::vector<int> zooms;
};

TEST_F(ImagePrintPagesTest, ShowsOnePageAtATimeAndTurnsItByKey) {
    EXPECT_EQ(pages->page_format(), "png");
    pages->show_pages(files, "en", PrintSettings{});
    EXPECT_EQ(name(), "Page 1 of 3");
    // The load is reported after the caller has said what was typeset.
    EXPECT_EQ(loads, 0);
    // The load callback waits for the event loop, so the count goes from 0 to 1 here and not
    // inside show_pages.
    testing::pump_events(100);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(pages->control()->AcceptsFocusFromKeyboard());

    struct Case {
        int key;
        std::pair<int, int> turned;
        std::string name;
    };
    // The rows are one walk, each starting on the page the row before left: 1 to 2, to 3, still 3,
    // back to 1, still 1. At either end the key is still taken and page_turned still reports the
    // page that stays.
    for (const Case& c : {Case{WXK_PAGEDOWN, {2, 3}, "Page 2 of 3"},
                          Case{WXK_END, {3, 3}, "Page 3 of 3"},
                          Case{WXK_PAGEDOWN, {3, 3}, "Page 3 of 3"},  // the last one stays
                          Case{WXK_HOME, {1, 3}, "Page 1 of 3"},
                          Case{WXK_PAGEUP, {1, 3}, "Page 1 of 3"}}) {
        turns.clear();
        EXPECT_TRUE(deliver(frame, pages->control(), {.code = c.key})) << c.name;
        EXPECT_EQ(turns, (std::vector<std::pair<int, int>>{c.turned})) << c.name;
        EXPECT_EQ(name(), c.name);
    }

    EXPECT_TRUE(deliver(frame, pages->control(), {.code = WXK_NUMPAD_ADD}));
    EXPECT_TRUE(deliver(frame, pages->control(), {.code = '+', .shift = true, .unicode = '+'}));
    EXPECT_TRUE(deliver(frame, pages->control(), {.code = '-', .unicode = '-'}));
    // Two steps up and one down, 25 points each: 125, 150, then 125 again. The keypad key and the
    // typed plus count alike.
    EXPECT_EQ(zooms, (std::vector<int>{125, 150, 125}));
    // Commands with Ctrl (printing among them) are the window's.
    EXPECT_FALSE(deliver(frame, pages->control(), {.code = 'P', .ctrl = true}));

    pages->show_pages(files, "cs", PrintSettings{});
    EXPECT_EQ(name(), "Strana 1 z 3");
    pages->show_error("LilyPond selhal");
    EXPECT_EQ(name(), "Chyba sazby");
    testing::pump_events(100);
    EXPECT_EQ(loads, 2);  // the error page is no load

    EXPECT_THROW(pages->show_pages({directory / "missing.png"}, "en", PrintSettings{}),
                 fs::filesystem_error);
}

TEST_F(ImagePrintPagesTest, PrintsEveryPageOnThePaperOfTheSettings) {
    PageImagePrintout printout("Page 1 of 3", files);
    int first = 0;
    int last = 0;
    int from = 0;
    int to = 0;
    // The four values come back as first, last, from and to. Pages count from 1, so three files
    // give 1, 3, 1, 3 and page 0 does not exist.
    printout.GetPageInfo(&first, &last, &from, &to);
    EXPECT_EQ(std::vector<int>({first, last, from, to}), std::vector<int>({1, 3, 1, 3}));
    EXPECT_TRUE(printout.HasPage(3));
    EXPECT_FALSE(printout.HasPage(4));
    EXPECT_FALSE(printout.HasPage(0));

    // Each page is drawn fitted to the paper; an unreadable one ends the print.
    wxImage black(100, 140);
    const fs::path black_page = directory / "black.png";
    ASSERT_TRUE(black.SaveFile(wxString::FromUTF8(path_to_utf8(black_page)), wxBITMAP_TYPE_PNG));
    const fs::path broken_page = directory / "broken.png";
    // The stream is a temporary, closed at the end of this statement, so the text is written out
    // before the printout reads the file.
    std::ofstream(broken_page) << "no image";
    PageImagePrintout drawn("score", {black_page, broken_page});
    // The sheet is twice the 100 by 140 page in both directions, so fitting it needs a scale of
    // exactly 2 and leaves no margin. The white ground makes a spot that was missed show up as 255
    // instead of 0.
    wxBitmap sheet(200, 280);
    wxMemoryDC dc(sheet);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    drawn.SetDC(&dc);
    drawn.SetPageSizePixels(200, 280);
    drawn.SetPaperRectPixels(wxRect(0, 0, 200, 280));
    drawn.SetPPIScreen(96, 96);
    drawn.SetPPIPrinter(96, 96);
    EXPECT_TRUE(drawn.OnPrintPage(1));
    EXPECT_FALSE(drawn.OnPrintPage(2));
    EXPECT_FALSE(drawn.OnPrintPage(3));
    // The bitmap has to be released from the DC before its pixels are read.
    dc.SelectObject(wxNullBitmap);
    const wxImage printed = sheet.ConvertToImage();
    // The black page fills the sheet, corner to corner.
    for (const wxPoint point : {wxPoint(2, 2), wxPoint(100, 140), wxPoint(197, 277)}) {
        EXPECT_EQ(printed.GetRed(point.x, point.y), 0) << point.x << "," << point.y;
    }

    const wxPrintData letter = page_print_data({.paper_size = "letter", .landscape = true});
    EXPECT_EQ(letter.GetPaperId(), wxPAPER_LETTER);
    EXPECT_EQ(letter.GetOrientation(), wxLANDSCAPE);
    const wxPrintData a4 = page_print_data({});
    EXPECT_EQ(a4.GetPaperId(), wxPAPER_A4);
    EXPECT_EQ(a4.GetOrientation(), wxPORTRAIT);
}

class ImagePrintViewTest : public MainFrameTest {
  protected:
    template <typename Done>
    bool wait_for(Done done) {
        // Typesetting takes as long as it takes, so events are pumped until the condition holds or
        // 60 seconds pass. The last call of done decides, so running out of time gives false.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < end) {
            testing::pump_events(50);
        }
        return done();
    }
};

TEST_F(ImagePrintViewTest, TheWindowShowsTypesetPngPagesSpeaksThemAndPrints) {
    int dialogs_opened = 0;
    // Counts the request instead of opening the system dialog, which would wait for a user; the
    // count is also the sign that the pages have been typeset.
    print_page = [&](PrintPages&) { ++dialogs_opened; };
    print_pages = [](wxWindow* parent, wxWindow* previous, PrintPagesEvents events) {
        return make_image_print_pages(parent, previous, std::move(events));
    };
    settings.sound.play_on_insert = false;
    open();
    new_score();
    press({.code = WXK_F4});
    // Two page breaks give three pages, which is where the 3 in the texts below comes from.
    frame->console()->SetValue(
        "\\version \"2.24.1\"\n\\header { tagline = ##f }\n"
        "{ c'1 \\pageBreak d'1 \\pageBreak e'1 }\n");
    press({.code = 'P', .ctrl = true});
    ASSERT_TRUE(wait_for([&] { return dialogs_opened == 1; }));
    EXPECT_EQ(frame->print_controls()->GetValue().utf8_string(),
              "Print view. Pages created: 3. F6: information panel and back. F2: interactive "
              "console.");
    EXPECT_NE(std::find(speech.spoken.begin(), speech.spoken.end(),
                        "Pages created: 3. Preparing the system print dialog."),
              speech.spoken.end());
    EXPECT_EQ(message(), "System print dialog opened.");
    EXPECT_TRUE(fs::exists(user_data_directory() / "preview" / "score-3.png"));

    wxWindow* const shown = frame->print_pages()->control();
    EXPECT_EQ(testing::atk_name(shown), "Page 1 of 3");
    EXPECT_EQ(frame->print_preview(), nullptr);
    shown->SetFocus();
    testing::pump_events(50);
    EXPECT_TRUE(deliver(frame, shown, {.code = WXK_PAGEDOWN}));
    EXPECT_EQ(message(), "Page 2 of 3.");
    EXPECT_EQ(speech.spoken.back(), "Page 2 of 3.");
    EXPECT_EQ(testing::atk_name(shown), "Page 2 of 3");
    // The window's key hook leaves the pages their reading keys.
    for (const auto& [key, said] : {std::pair{KeyPress{.code = WXK_END}, "Page 3 of 3."},
                                    std::pair{KeyPress{.code = WXK_HOME}, "Page 1 of 3."},
                                    std::pair{KeyPress{.code = '+', .unicode = '+'}, "Zoom 125%."},
                                    std::pair{KeyPress{.code = WXK_DOWN}, "Zoom 125%."}}) {
        // The last row expects the zoom text again: Down is taken by the pages but adds no other
        // announcement.
        EXPECT_TRUE(deliver(frame, shown, key)) << said;
        EXPECT_EQ(message(), said);
        EXPECT_EQ(speech.spoken.back(), said);
    }
    // The views' keys still reach the window from the pages.
    EXPECT_TRUE(deliver(frame, shown, {.code = WXK_F2}));
    EXPECT_EQ(frame->console_mode(), ConsoleMode::NOTATION);
    EXPECT_FALSE(shown->IsShown());
}

}  // namespace
}  // namespace brevino
