#include "leibniz_series.h"

#include "leibniz_reciprocals.h"

namespace tandrel {
namespace {

// Denominators below this are exact in a double, so they can be counted in doubles.
constexpr std::int64_t kExactDenominators = std::int64_t{1} << 53;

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
// bit subtracting 1/d, which folds the signs into the numerators. k is even.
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

// Runs `form` from the first even step where denominators are exact, and the rest one
// step at a time.
double addByForm(double sum, std::int64_t first, std::int64_t last, EvenStepsForm form)
{
    std::int64_t k = first;
    if (2 * last - 1 < kExactDenominators) {
        if (k % 2 == 1 && k <= last)
            sum = addTerm(sum, k++);
        sum = form(sum, k, last);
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
    return addByForm(sum, first, last, addTermsByDivisions);
}

double addLeibnizTerms(double sum, std::int64_t first, std::int64_t last)
{
    return addByForm(sum, first, last,
                     checkedReciprocalsAvailable() ? addTermsByCheckedReciprocals : addTermsByDivisions);
}

}  // namespace tandrel
