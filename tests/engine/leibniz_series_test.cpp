// SPDX-License-Identifier: MIT
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/leibniz_series.h"
#include "platform/runtime/thread_count.h"

namespace tandrel {
namespace {

using Checkpoints = std::vector<std::pair<std::int64_t, double>>;

// The sum after every thousandth step and after the last, one division and one
// addition or subtraction after the other.
std::pair<Checkpoints, double> plainLoop(std::int64_t last)
{
    Checkpoints checkpoints;
    double sum = 0;
    for (std::int64_t k = 1; k <= last; ++k) {
        const double term = 1.0 / static_cast<double>(2 * k - 1);
        sum = sum == 0 ? term : k % 2 == 0 ? sum - term : sum + term;
        if (k % 1000 == 0)
            checkpoints.emplace_back(k, sum);
    }
    return {checkpoints, sum};
}

class RecordedProgress final : public LeibnizProgress {
public:
    Checkpoints checkpoints;

    void checkpointReached(std::int64_t k, double sum) override { checkpoints.emplace_back(k, sum); }
};

struct CountCase {
    const char* name;
    std::int64_t last;
};

class LeibnizSeriesSums : public ::testing::TestWithParam<std::tuple<CountCase, unsigned>> {};

TEST_P(LeibnizSeriesSums, MatchThePlainLoopAtEveryCheckpointBitForBit)
{
    const auto& [count, threads] = GetParam();
    RecordedProgress progress;
    const std::optional<double> sum = sumLeibnizSeries(count.last, progress, threads);
    const auto [checkpoints, plainSum] = plainLoop(count.last);
    ASSERT_TRUE(sum.has_value());
    EXPECT_EQ(*sum, plainSum);
    ASSERT_EQ(progress.checkpoints.size(), checkpoints.size());
    for (std::size_t i = 0; i < checkpoints.size(); ++i)
        ASSERT_EQ(progress.checkpoints[i], checkpoints[i]) << "checkpoint " << i;
}

// Steps whose terms are ties: 2^53 / (2k - 1) halfway between two whole numbers.
INSTANTIATE_TEST_SUITE_P(
    Counts, LeibnizSeriesSums,
    ::testing::Combine(
        ::testing::Values(CountCase{"one_step", 1}, CountCase{"two_steps", 2},
                          CountCase{"short_of_a_checkpoint", 999}, CountCase{"one_checkpoint", 1000},
                          CountCase{"the_first_step_in_units", 1001}, CountCase{"ending_on_a_tie", 1203},
                          CountCase{"two_ties_in_a_chunk", 2000}, CountCase{"ending_on_twin_ties", 131073},
                          CountCase{"one_block", 1'000'000}, CountCase{"one_block_and_one_step", 1'000'001},
                          CountCase{"blocks_and_part_of_a_chunk", 2'345'678},
                          CountCase{"ending_on_a_tie_a_few_blocks_on", 5'162'851}),
        // No thread at all: the calling thread works each block out as it comes to it.
        ::testing::Values(0u, 1u, 3u, 16u)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_on_" + std::to_string(std::get<1>(info.param))
               + "_threads";
    });

struct ThreadsCase {
    const char* name;
    const char* setting;  // of TANDREL_THREADS, or none
    unsigned threads;  // 0: one per processor
};

// Sets TANDREL_THREADS for a test and puts back what the test program found.
class LeibnizThreads : public ::testing::TestWithParam<ThreadsCase> {
protected:
    static void set(const char* setting)
    {
        if (setting)
            setenv(kVariable, setting, 1);
        else
            unsetenv(kVariable);
    }
    ~LeibnizThreads() override { set(found_ ? found_->c_str() : nullptr); }

private:
    static constexpr const char* kVariable = "TANDREL_THREADS";
    static std::optional<std::string> found()
    {
        const char* text = std::getenv(kVariable);
        return text ? std::optional<std::string>(text) : std::nullopt;
    }
    const std::optional<std::string> found_ = found();
};

TEST_P(LeibnizThreads, AreSetByTheEnvironmentOrOnePerProcessorButOne)
{
    const ThreadsCase& c = GetParam();
    set(c.setting);
    const unsigned processors = usableProcessorCount();
    const unsigned allButOne = processors > 1 ? processors - 1 : 1;
    EXPECT_EQ(leibnizThreadCount(), c.threads == 0 ? allButOne : c.threads);
}

INSTANTIATE_TEST_SUITE_P(Settings, LeibnizThreads,
                         ::testing::Values(ThreadsCase{"unset", nullptr, 0}, ThreadsCase{"one", "1", 1},
                                           ThreadsCase{"three", "3", 3}, ThreadsCase{"many", "64", 64},
                                           ThreadsCase{"empty", "", 0}, ThreadsCase{"zero", "0", 0},
                                           ThreadsCase{"negative", "-2", 0},
                                           ThreadsCase{"with_text", "4x", 0}, ThreadsCase{"blanks", " 4", 0},
                                           ThreadsCase{"absurd", "100000", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tandrel
