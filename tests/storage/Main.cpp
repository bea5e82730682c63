#include <cstring>

#include <gtest/gtest.h>

#include "KillHelpers.h"

// The test program doubles as the child process of the crash tests: "--kill-helper <mode> <path>" runs a
// write loop until the parent kills it.
int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "--kill-helper") == 0)
        return Ostrel::Testing::RunKillHelper(argv[2], argv[3]);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
