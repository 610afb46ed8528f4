// SPDX-License-Identifier: MIT
// Works out the anchors' sums for the build: places the anchor steps, walks the in-order
// sum from step 1 to 2^52 once, stopping at each of them, and writes what it found as the
// header engine/leibniz/anchors.cpp includes:
//   tandrel_make_anchor_sums HEADER
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/leibniz/anchors.h"
#include "engine/leibniz/units.h"
#include "engine/leibniz/walk.h"
#include "engine/thousand_step.h"
#include "runtime/processors.h"

namespace {

using namespace tandrel;

// The last step whose sum from the sum at `anchor` costs at most kMostWorkFromAnAnchor
// divisions: the cost only grows with the step.
std::int64_t farthestWithinTheWork(std::int64_t anchor)
{
    std::int64_t within = anchor;
    std::int64_t beyond = kLastStepInUnits + 1;
    while (beyond - within > 1) {
        const std::int64_t middle = within + (beyond - within) / 2;
        if (stepsWork(anchor + 1, middle) <= kMostWorkFromAnAnchor)
            within = middle;
        else
            beyond = middle;
    }
    return within;
}

// Step 1, each next anchor the greatest multiple of 1000 whose steps before it all cost
// at most kMostWorkFromAnAnchor from the one before (one by one up to the crossover,
// they are evenly spaced in steps there, and past it, by runs, in the value of the
// term); then the last checkpoint up to 2^52 and 2^52 itself, from which every sum past
// it follows: a count from there on makes no division.
std::vector<std::int64_t> anchorSteps()
{
    constexpr std::int64_t kLastCheckpointInUnits = lastThousandStep(kLastStepInUnits);
    std::vector<std::int64_t> steps = {1};
    for (;;) {
        const std::int64_t next = lastThousandStep(farthestWithinTheWork(steps.back()) + 1);
        if (next >= kLastCheckpointInUnits)
            break;
        steps.push_back(next);
    }
    steps.push_back(kLastCheckpointInUnits);
    steps.push_back(kLastStepInUnits);
    return steps;
}

bool writeHeader(const std::filesystem::path& header, const std::vector<std::int64_t>& steps,
                 const std::vector<std::int64_t>& sums)
{
    // Whole or not at all: a build stopped half way leaves no table to be taken for one.
    const std::filesystem::path part = header.string() + ".part";
    std::FILE* out = std::fopen(part.c_str(), "w");
    if (out == nullptr)
        return false;
    std::fprintf(out,
                 "// Made by the build (engine/leibniz/make_anchor_sums.cpp): the in-order sums of the\n"
                 "// Leibniz series after the anchor steps, in units of 2^-53.\n"
                 "#pragma once\n\n#include <array>\n\n#include \"engine/leibniz/walk.h\"\n\n"
                 "namespace tandrel {\n\ninline constexpr std::array<SumInUnits, %zu> kAnchorSums = {{\n",
                 steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i)
        std::fprintf(out, "    {%" PRId64 ", %" PRId64 "},\n", steps[i], sums[i]);
    std::fprintf(out, "}};\n\n}  // namespace tandrel\n");
    const bool written = std::fflush(out) == 0 && std::ferror(out) == 0;
    if (std::fclose(out) != 0 || !written)
        return false;
    std::error_code error;
    std::filesystem::rename(part, header, error);
    return !error;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s HEADER\n", argv[0]);
        return 2;
    }
    const std::vector<std::int64_t> steps = anchorSteps();
    const SumInUnits start[] = {kSumAfterTheFirstStep};
    LeibnizProgress unseen;
    const std::optional<std::vector<std::int64_t>> sums =
        SeriesWalk(steps, start).sums(unseen, 0, usableProcessorCount() - 1);
    if (!sums || !writeHeader(argv[1], steps, *sums)) {
        std::fprintf(stderr, "%s: could not write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
