#include "leibniz_series.h"

#include <algorithm>
#include <span>

#include "leibniz_reciprocals.h"

namespace tandrel {
namespace {

using Double4 = double __attribute__((vector_size(32)));

double termOf(std::int64_t k)
{
    return 1.0 / static_cast<double>(2 * k - 1);
}

double addTerm(double sum, std::int64_t k)
{
    return k % 2 == 0 ? sum - termOf(k) : sum + termOf(k);
}

// The four divisions of a group are independent of each other and of the sum, so they
// run side by side; only the chain of additions stays serial. Adding -1/d is bit for
// bit subtracting 1/d, which folds the signs into the numerators. Adds as if k were even.
double addTermsByDivisions(double sum, std::int64_t& k, std::int64_t last)
{
    const Double4 numerators = {-1.0, 1.0, -1.0, 1.0};
    const Double4 step = {8.0, 8.0, 8.0, 8.0};
    const auto d = static_cast<double>(2 * k - 1);
    Double4 denominators = {d, d + 2.0, d + 4.0, d + 6.0};
    for (; k + 3 <= last; k += 4) {
        const Double4 terms = numerators / denominators;
        sum += terms[0];
        sum += terms[1];
        sum += terms[2];
        sum += terms[3];
        denominators += step;
    }
    return sum;
}

using EvenStepsForm = double (*)(double sum, std::int64_t& k, std::int64_t last);

// The steps up to `lastStep` (from the stretch before), by a form that is exact there.
struct Stretch {
    std::int64_t lastStep;
    EvenStepsForm form;
};

constexpr std::int64_t lastStepBelow(int denominatorBits)
{
    return std::int64_t{1} << (denominatorBits - 1);
}

// Denominators from 2^53 on are no longer exact in a double: those steps go one at a
// time.
const Stretch kByDivisions[] = {{lastStepBelow(53), addTermsByDivisions}};
const Stretch kByReciprocals[] = {{lastStepBelow(16), addTermsByDivisions},
                                  {lastStepBelow(24), addTermsBySecondOrderGuesses},
                                  {lastStepBelow(48), addTermsByFirstOrderGuesses},
                                  {lastStepBelow(53), addTermsByDivisions}};

double addByStretches(double sum, std::int64_t first, std::int64_t last, std::span<const Stretch> stretches)
{
    std::int64_t k = first;
    for (const Stretch& stretch : stretches) {
        const std::int64_t end = std::min(last, stretch.lastStep);
        if (k > end)
            continue;
        // From an odd step the sum is the one from an even step negated: rounding to
        // nearest is symmetric.
        sum = k % 2 == 0 ? stretch.form(sum, k, end) : -stretch.form(-sum, k, end);
        // The few steps short of a whole group.
        for (; k <= end; ++k)
            sum = addTerm(sum, k);
    }
    return addLeibnizTermsPlain(sum, k, last);
}

}  // namespace

double addLeibnizTermsPlain(double sum, std::int64_t first, std::int64_t last)
{
    for (std::int64_t k = first; k <= last; ++k)
        sum = addTerm(sum, k);
    return sum;
}

double addLeibnizTermsDividing(double sum, std::int64_t first, std::int64_t last)
{
    return addByStretches(sum, first, last, kByDivisions);
}

double addLeibnizTerms(double sum, std::int64_t first, std::int64_t last)
{
    const std::span<const Stretch> stretches =
        fusedMultiplyAddAvailable() ? std::span<const Stretch>(kByReciprocals) : kByDivisions;
    return addByStretches(sum, first, last, stretches);
}

}  // namespace tandrel
