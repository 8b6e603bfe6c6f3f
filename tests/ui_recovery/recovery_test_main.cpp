// Test main for the window tests of unexpected failures: the window
// program's own application object, whose handling of an exception that
// escapes an event handler is what these tests try.
#include "ui/recovery/recovering_app.h"
#include "window_test_runner.h"

int main(int argc, char** argv) {
    return brevino::testing::run_window_tests<brevino::RecoveringApp>(argc, argv);
}
