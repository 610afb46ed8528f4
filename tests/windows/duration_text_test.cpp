// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "windows/leibniz/duration_text.h"

namespace tandrel::testing {
namespace {

struct DurationCase {
    double seconds;
    const char* text;
};

class DurationTextTest : public ::testing::TestWithParam<DurationCase> {};

TEST_P(DurationTextTest, TakesOutHoursAndMinutesOnlyAboveOne)
{
    EXPECT_EQ(durationText(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, DurationTextTest,
                         ::testing::Values(DurationCase{0, "0 horas,  0 minutos,  0 segundos"},
                                           DurationCase{60, "0 horas,  0 minutos,  60 segundos"},
                                           DurationCase{61, "0 horas,  1 minutos,  1 segundos"},
                                           DurationCase{100, "0 horas,  1 minutos,  40 segundos"},
                                           DurationCase{3600, "0 horas,  60 minutos,  0 segundos"},
                                           DurationCase{3661, "1 horas,  1 minutos,  1 segundos"},
                                           DurationCase{7200, "2 horas,  0 minutos,  0 segundos"},
                                           DurationCase{-1, "0 horas,  0 minutos,  -1 segundos"},
                                           DurationCase{2333.3333333333335,
                                                        "0 horas,  38 minutos,  53,3333333333335 segundos"}),
                         [](const auto& info) { return "seconds_" + std::to_string(info.index); });

}  // namespace
}  // namespace tandrel::testing
