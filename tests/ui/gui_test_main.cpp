// Test main for window tests: wxWidgets' plain application object.
#include "window_test_runner.h"

int main(int argc, char** argv) {
    return brevino::testing::run_window_tests<wxApp>(argc, argv);
}
