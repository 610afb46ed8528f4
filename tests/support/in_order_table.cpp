// SPDX-License-Identifier: MIT
// The in-order sums of tests/support/in_order_sums.h, worked out once:
//   tandrel_in_order_table --thousands  the sums at every thousandth step the tests take
//                                       (in_order_thousands.h), into the file they read
//                                       them from: the build makes it
//   tandrel_in_order_table --far        the far sums' lines of in_order_sums.h
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/in_order_sums.h"
#include "tests/support/in_order_thousands.h"

namespace {

using tandrel::testing::addTermsInOrder;
using tandrel::testing::FarInOrderSum;
using tandrel::testing::inOrderSums;
using tandrel::testing::kFarInOrderSums;

bool writeThousands(const std::filesystem::path& file, std::int64_t last)
{
    std::vector<double> sums;
    double sum = 0;
    for (std::int64_t k = 1000; k <= last; k += 1000) {
        sum = addTermsInOrder(sum, k - 999, k);
        sums.push_back(sum);
    }
    // Whole or not at all: a build stopped half way leaves no table to be taken for one.
    const std::filesystem::path part = file.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(sums.data()),
                  static_cast<std::streamsize>(sums.size() * sizeof(double)));
        if (!out.flush())
            return false;
    }
    std::error_code error;
    std::filesystem::rename(part, file, error);
    return !error;
}

// The far sums again, at the steps kFarInOrderSums has, to check it or to write it anew.
void printFar()
{
    std::vector<std::int64_t> steps;
    for (const FarInOrderSum& far : kFarInOrderSums)
        steps.push_back(far.steps);
    const std::vector<double> sums = inOrderSums(steps);
    for (std::size_t i = 0; i < steps.size(); ++i)
        std::printf("    {%" PRId64 ", %a},\n", steps[i], sums[i]);
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc == 2 && std::strcmp(argv[1], "--thousands") == 0)
        return writeThousands(TANDREL_IN_ORDER_THOUSANDS, tandrel::testing::kThousandsTabled) ? 0 : 1;
    if (argc == 2 && std::strcmp(argv[1], "--far") == 0) {
        printFar();
        return 0;
    }
    std::fprintf(stderr, "usage: %s --thousands | --far\n", argv[0]);
    return 2;
}
