// SPDX-License-Identifier: MIT
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

#include "toolkit/services/display_pacer.h"

namespace tandrel {
namespace {

TEST(FramePacer, AllowsOneFramePerSixteenMilliseconds)
{
    FramePacer pacer;
    EXPECT_TRUE(pacer.frameDue());
    EXPECT_FALSE(pacer.frameDue());
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_TRUE(pacer.frameDue());
}

}  // namespace
}  // namespace tandrel
