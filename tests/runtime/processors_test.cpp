// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sched.h>
#include <vector>

#include "runtime/processors.h"

namespace tandrel {
namespace {

// Runs the test thread on the given processors only, as `taskset -c` runs a program, and
// puts its own back afterwards.
class OnProcessors {
public:
    explicit OnProcessors(const std::vector<int>& processors)
    {
        CPU_ZERO(&earlier_);
        sched_getaffinity(0, sizeof earlier_, &earlier_);
        cpu_set_t set;
        CPU_ZERO(&set);
        for (const int processor : processors)
            CPU_SET(processor, &set);
        set_ = sched_setaffinity(0, sizeof set, &set) == 0;
    }
    ~OnProcessors() { sched_setaffinity(0, sizeof earlier_, &earlier_); }
    OnProcessors(const OnProcessors&) = delete;
    OnProcessors& operator=(const OnProcessors&) = delete;
    bool set() const { return set_; }

private:
    cpu_set_t earlier_;
    bool set_ = false;
};

TEST(UsableProcessors, AreThoseTheProgramMayRunOn)
{
    const unsigned all = usableProcessorCount();
    ASSERT_GE(all, 1u);
    for (const std::vector<int>& processors : {std::vector<int>{0}, std::vector<int>{0, 1}}) {
        if (processors.size() > all)
            continue;
        const OnProcessors restricted(processors);
        ASSERT_TRUE(restricted.set());
        EXPECT_EQ(usableProcessorCount(), processors.size());
    }
    EXPECT_EQ(usableProcessorCount(), all);
}

}  // namespace
}  // namespace tandrel
