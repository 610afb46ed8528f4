#include "leibniz_reciprocals.h"

#if defined(__x86_64__) || defined(__i386__)

#include <algorithm>
#include <cmath>
#include <immintrin.h>
#include <iterator>

// Why every term is exact. Let u = 2^-53, n the denominator of a step and y = 1/n
// rounded to nearest (by division in a call's first round, by this argument after it).
// Eight steps on, the denominator is d = n + 16; with q = 16 / n, the guess
//     g = y (1 - 16 y)              has |x| <= 1.001 q^2 + 2.001 u   (first order),
//     g = y (1 - 16 y + 256 y^2)    has |x| <= 1.001 q^3 + 2.001 u   (second order),
// where x = 1 - d g is its relative error, each guess rounded as the code rounds it
// (q <= 2^-12). The term is z = g + g x, found by two fused multiply-adds, and is 1/d
// rounded to nearest whenever x^2 < 2^-55 / d:
// (a) the residual 1 - d g is x exactly: d is whole, so x is a whole multiple of
//     ulp(g), and since |x| < g, fewer than 2^53 of them;
// (b) unrounded, g + g x is (1 - x^2) / d, less than 2^-55 / d^2 away from 1/d, while
//     every rounding boundary near 1/d is a multiple of 2^(e - 54), where
//     2^e <= 1/d < 2^(e + 1), and as d is odd lies at least 2^(e - 54) / d > 2^-55 / d^2
//     away from it.
// For the guess of order j, (1.001 q^j + 2.001 u)^2 d stays below 2^-55.99 while d <= 2^48
// and n >= 2^24 to first order, n >= 2^16 to second order; it is largest at the
// smallest n.
//
// The rounds work in sixteenths: denominators d / 16 and terms 16 / d, so that a round
// on a denominator is one more and the guesses need no multiplication by 16; the sum is
// kept sixteen times too. Scaling by a power of two is exact, far from the ends of the
// double range, so every value is exactly sixteen times what the steps above give.

namespace tandrel {
namespace {

// Four pairs of neighbouring steps a round: enough work in flight for the chain of
// additions, which is what bounds the run, and few enough that the sum stays in a
// register.
constexpr int kPairs = 4;
constexpr std::int64_t kStepsPerRound = std::int64_t{2} * kPairs;
constexpr double kSixteen = 16.0;
// Below this a sum is far from overflowing in sixteenths.
constexpr double kLargestSum = 0x1p1000;

using Pairs = __m128d[kPairs];

__attribute__((target("avx,fma"), always_inline)) inline double addInStepOrder(double sum, const Pairs& terms)
{
    for (const __m128d pair : terms) {
        sum -= _mm_cvtsd_f64(pair);
        sum += _mm_cvtsd_f64(_mm_unpackhi_pd(pair, pair));
    }
    return sum;
}

// 1/(D + 1) from y = 1/D: the guess, corrected once by Newton's step.
template <bool kFirstOrder>
__attribute__((target("avx,fma"), always_inline)) inline __m128d nextReciprocal(__m128d y,
                                                                                __m128d nextDenominator)
{
    const __m128d one = _mm_set1_pd(1.0);
    const __m128d guess = kFirstOrder ? _mm_fnmadd_pd(y, y, y) : _mm_fmadd_pd(y, _mm_fmsub_pd(y, y, y), y);
    const __m128d residual = _mm_fnmadd_pd(nextDenominator, guess, one);
    return _mm_fmadd_pd(guess, residual, guess);
}

template <bool kFirstOrder>
__attribute__((target("avx,fma"))) double addRounds(double sum, std::int64_t& k, std::int64_t last)
{
    if (last - k + 1 < kStepsPerRound || !(std::fabs(sum) < kLargestSum))
        return sum;
    const __m128d one = _mm_set1_pd(1.0);
    const __m128d sixteenth = _mm_set1_pd(1.0 / kSixteen);
    const auto d = static_cast<double>(2 * k - 1);
    Pairs denominators;
    Pairs terms;
    for (int p = 0; p < kPairs; ++p) {
        denominators[p] = _mm_mul_pd(_mm_setr_pd(d + 4.0 * p, d + 4.0 * p + 2.0), sixteenth);
        terms[p] = _mm_div_pd(one, denominators[p]);
    }
    double scaledSum = kSixteen * sum;
    // The next round's terms come before this round's additions: the chain's additions
    // wait in the scheduler in their dozens, and the work they wait for must not queue
    // behind them.
    for (; k + 2 * kStepsPerRound - 1 <= last; k += kStepsPerRound) {
        Pairs next;
        for (int p = 0; p < kPairs; ++p) {
            denominators[p] = _mm_add_pd(denominators[p], one);
            next[p] = nextReciprocal<kFirstOrder>(terms[p], denominators[p]);
        }
        scaledSum = addInStepOrder(scaledSum, terms);
        std::copy(std::begin(next), std::end(next), std::begin(terms));
    }
    scaledSum = addInStepOrder(scaledSum, terms);
    k += kStepsPerRound;
    return scaledSum / kSixteen;
}

}  // namespace

bool fusedMultiplyAddAvailable()
{
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") && __builtin_cpu_supports("fma");
    }();
    return available;
}

double addTermsBySecondOrderGuesses(double sum, std::int64_t& k, std::int64_t last)
{
    return addRounds<false>(sum, k, last);
}

double addTermsByFirstOrderGuesses(double sum, std::int64_t& k, std::int64_t last)
{
    return addRounds<true>(sum, k, last);
}

}  // namespace tandrel

#else

namespace tandrel {

bool fusedMultiplyAddAvailable()
{
    return false;
}

double addTermsBySecondOrderGuesses(double sum, std::int64_t&, std::int64_t)
{
    return sum;
}

double addTermsByFirstOrderGuesses(double sum, std::int64_t&, std::int64_t)
{
    return sum;
}

}  // namespace tandrel

#endif
