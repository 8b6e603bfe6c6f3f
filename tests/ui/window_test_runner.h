// Runs the window tests with an `App` as wxWidgets' application object, on the display given by DISPLAY, except when GoogleTest
// only lists the tests, which happens at build time without a display.
#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/string.h>

#include <cstdio>

namespace brevino::testing {

template <class App>
int run_window_tests(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    wxApp::SetInstance(new App());  // wxWidgets takes ownership
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "The window tests need a display (run them under xvfb-run).\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    // A failed wxWidgets check fails the test instead of opening a modal
    // dialog that no one would ever close.
    wxSetAssertHandler([](const wxString& file, int line, const wxString& function,
                          const wxString& condition, const wxString& message) {
        ADD_FAILURE_AT(file.utf8_string().c_str(), line)
            << "wxWidgets check failed in " << function.utf8_string() << ": "
            << condition.utf8_string() << " " << message.utf8_string();
    });
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

}  // namespace brevino::testing
