#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <thread>

#include "platform/base/CallGate.h"

using namespace Ostrel;

TEST(CallGate, CloseWaitsForPassesOfOtherThreadsAndRefusesLaterOnes) {
    CallGate gate;
    std::latch entered(1);
    std::atomic<bool> left = false;
    std::thread caller([&] {
        auto pass = gate.TryEnter();
        ASSERT_TRUE(pass);
        entered.count_down();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        left = true;
    });
    entered.wait();
    gate.Close();
    EXPECT_TRUE(left); // Close returned only after the other thread's pass was gone
    EXPECT_FALSE(gate.TryEnter());
    caller.join();
}

TEST(CallGate, CloseFromInsideAPassOfTheSameThreadDoesNotWait) {
    CallGate gate;
    {
        auto outer = gate.TryEnter();
        auto inner = gate.TryEnter();
        gate.Close(); // would never return if it waited for this thread's own passes
        EXPECT_FALSE(gate.TryEnter());
    }
    gate.Close(); // idempotent
}
