// A long run of random editing sessions, checking after every step that the
// score stays consistent (see tests/core/editor/random_editing.h):
//   build/bench/editor_integrity/editor_integrity [SEEDS [STEPS [FIRST_SEED]]]
// Prints each failing seed with the steps that led to it, then a summary;
// exits with 1 when any seed failed.
#include <cstdlib>
#include <iostream>
#include <string>

#include "random_editing.h"

int main(int argc, char** argv) {
    const int seeds = argc > 1 ? std::atoi(argv[1]) : 200;
    const int steps = argc > 2 ? std::atoi(argv[2]) : 2000;
    const unsigned first = argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : 1000;
    int failed = 0;
    for (int k = 0; k < seeds; ++k) {
        const std::string failure =
            brevino::testing::run_random_editing(first + static_cast<unsigned>(k), steps);
        if (!failure.empty()) {
            ++failed;
            std::cout << failure << "\n";
        }
    }
    std::cout << seeds - failed << " passed, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}
