// SPDX-License-Identifier: MIT
#pragma once

// The in-order sum at any step up to kThousandsTabled, from the sums at every thousandth
// step that the build works out once with the loop of in_order_sums.h
// (tandrel_in_order_table --thousands): read once per test program, so that no test
// program adds up 10^8 terms again for each of the tests it runs.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "tests/support/in_order_sums.h"

namespace tandrel::testing {

// Past the crossover of the Leibniz engine's runs, runs are a few steps long here.
inline constexpr std::int64_t kThousandsTabled = 130'010'000;

// The sums at steps 1000, 2000, ... kThousandsTabled, from the file the build made.
inline const std::vector<double>& inOrderThousands()
{
    static const std::vector<double> sums = [] {
        std::vector<double> read(kThousandsTabled / 1000);
        std::ifstream in(TANDREL_IN_ORDER_THOUSANDS, std::ios::binary);
        in.read(reinterpret_cast<char*>(read.data()),
                static_cast<std::streamsize>(read.size() * sizeof(double)));
        if (!in || in.peek() != std::ifstream::traits_type::eof())
            throw std::runtime_error(
                "the in-order sums at every thousandth step are not whole in " TANDREL_IN_ORDER_THOUSANDS);
        return read;
    }();
    return sums;
}

// The in-order sum after `step` steps, step at most kThousandsTabled.
inline double inOrderSumAt(std::int64_t step)
{
    const std::int64_t thousand = step / 1000 * 1000;
    const double before =
        thousand == 0 ? 0.0 : inOrderThousands().at(static_cast<std::size_t>(thousand / 1000 - 1));
    return addTermsInOrder(before, thousand + 1, step);
}

}  // namespace tandrel::testing
