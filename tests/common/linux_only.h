// Marks a test that means something only on Linux (it runs Unix programs or
// checks POSIX permissions, say): on Windows it is skipped with the reason,
// which the test report shows.
#pragma once

#include <gtest/gtest.h>

#ifdef _WIN32
#define BREVINO_LINUX_ONLY(reason) GTEST_SKIP() << "Linux only: " << (reason)
#else
#define BREVINO_LINUX_ONLY(reason) static_cast<void>(reason)
#endif
