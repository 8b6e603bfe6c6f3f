// Test main for the window tests of unexpected failures: starts wxWidgets
// with the window program's own application object, whose handling of an
// exception that escapes an event handler is what these tests try.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/string.h>

#include <cstdio>

#include "ui/recovery/recovering_app.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    wxApp::SetInstance(new brevino::RecoveringApp());  // wxWidgets takes ownership
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "The window tests need a display (run them under xvfb-run).\n");
        return 2;
    }
    wxTheApp->CallOnInit();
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
