// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/digit_addition.h"

namespace tandrel {

class OutputFiles;

inline constexpr std::string_view kArchimedesDigitPath = "E:\\tandrel_num_b.txt";
inline constexpr std::string_view kArchimedesSumPath = "E:\\zz_sumadepi.txt";

// What a window shows of an Archimedes run; the addition of its last phase reports
// through the AdditionObserver part. Calls come synchronously, on the run's thread.
// Unless overridden, each call shows nothing and the run always goes on: this observer
// itself watches a run that nobody sees, one timed or one without a window.
class ArchimedesObserver : public AdditionObserver {
public:
    // The long division is about to start.
    virtual void divisionStarting() {}
    // After step k (a multiple of 1000) of the long division.
    virtual void divisionStepReached(std::int64_t /*k*/) {}
    // Asked at every step of the long division once something in the run has failed;
    // false ends the run there.
    virtual bool askToContinue() { return true; }
    // Asked at every step until the digit file is put in place, and once more just
    // before; true ends the run there, and neither file of this run takes the place of
    // the earlier one. From then on the run goes to its end, so that the two files on
    // disk always come from one run.
    virtual bool stopRequested() { return false; }
};

// The values of a run that outlive it: they belong to the window that hosts the run.
struct ArchimedesValues {
    int steps = 0;
    // Decimals of 22/7, the upper bound, cut to the length of lowerBoundDigits for the
    // addition.
    std::string upperBoundDigits;
    // Decimals of 223/71, the lower bound.
    std::string lowerBoundDigits;
};

struct ArchimedesOutcome {
    // The run ended before its files were put in place: the user answered No to the
    // error question, or a stop was asked for.
    bool stopped = false;
    // The digit file could not be created or written: its two lines are not both in it.
    // Its second line comes after the last question, so only this says it was lost.
    bool digitFileFailed = false;
    // The sum file could not be created or written: the sum is not in it.
    bool sumFileFailed = false;
    // The sum file's line, "6," and the decimals of the sum, once the addition is made.
    std::string sumLine{};
};

// The decimals of Archimedes' bounds 22/7 and 223/71 as digit strings, the latter in the
// digit file, then their column-by-column sum in the sum file. Every file the program
// has open is closed before the digit file is opened. Each file takes the place of the
// earlier one when its last line is written, if every line was, and is left open. A step
// that fails is skipped, and from then on every step of the long division asks whether
// to go on; a No leaves the earlier files in place. The digits are appended to those
// already in `values`.
ArchimedesOutcome runArchimedes(ArchimedesValues& values, ArchimedesObserver& observer, OutputFiles& files);

}  // namespace tandrel
