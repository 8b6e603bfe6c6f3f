// Helpers shared by the window tests.
#pragma once

#include <wx/app.h>
#include <wx/utils.h>

#include <chrono>

namespace brevino::testing {

// Lets wxWidgets and GTK handle pending events for about `milliseconds`.
inline void pump_events(int milliseconds = 150) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        wxYield();
        wxMilliSleep(5);
    }
}

}  // namespace brevino::testing
