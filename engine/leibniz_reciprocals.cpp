#include "leibniz_reciprocals.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

// Why the check makes a reciprocal exact. Let d < 2^53 be odd, z a double and r the
// residual 1 - d z with a single rounding (one fused multiply-add). If |r| < B, with
// B about 2^-28 / sqrt(d) or less (there is a factor of 2 to spare in B^2), then
// (a) r is exact: 1 - d z is a whole multiple of ulp(z), and fewer than 2^53 of them;
// (b) z + z r with a single rounding is 1/d rounded to nearest: unrounded it is
//     (1 - r^2) / d, less than 2^-56 / d^2 away from 1/d, while every rounding
//     boundary near 1/d is a multiple of 2^(e - 54), where 2^e <= 1/d < 2^(e + 1),
//     and so lies at least 2^(e - 54) / d > 2^-55 / d^2 away from it.
// Rounding is monotonic, so a residual that is truly B or more never passes the check.
// A round with one lane that fails is divided instead; only the quality of the guess
// decides how often that happens (for denominators below about 65 000, every time).

namespace tandrel {
namespace {

// Four pairs of neighbouring steps a round: enough work in flight for the chain of
// additions, which is what bounds the run, and few enough that the sum stays in a
// register.
constexpr int kPairs = 4;
constexpr std::int64_t kStepsPerRound = std::int64_t{2} * kPairs;

using Pairs = __m128d[kPairs];

__attribute__((target("avx,fma"), always_inline)) inline double addInStepOrder(double sum, const Pairs& terms)
{
    for (const __m128d pair : terms) {
        sum += _mm_cvtsd_f64(pair);
        sum += _mm_cvtsd_f64(_mm_unpackhi_pd(pair, pair));
    }
    return sum;
}

// The signed denominators of a round: each pair four past the one before.
__attribute__((target("avx,fma"), always_inline)) inline __m128d denominatorsOf(__m128d firstPair, int p)
{
    if (p == 0)
        return firstPair;
    const double offset = 4.0 * p;
    return _mm_add_pd(firstPair, _mm_setr_pd(-offset, offset));
}

__attribute__((target("avx,fma"), always_inline)) inline void divide(Pairs& terms, __m128d firstPair)
{
    const __m128d one = _mm_set1_pd(1.0);
    for (int p = 0; p < kPairs; ++p)
        terms[p] = _mm_div_pd(one, denominatorsOf(firstPair, p));
}

// Turns the terms of the round before into those of the round at `firstPair`: whether
// every one of them passed the check.
template <bool kLinear>
__attribute__((target("avx,fma"), always_inline)) inline bool refineGuesses(Pairs& terms, __m128d firstPair,
                                                                            __m128d step, __m128d bound)
{
    const __m128d one = _mm_set1_pd(1.0);
    __m128d residuals = _mm_setzero_pd();
    for (int p = 0; p < kPairs; ++p) {
        // 1/(n + s) = y (1 - w + w^2 - ...) with y = 1/n and w = s y.
        const __m128d w = _mm_mul_pd(terms[p], step);
        const __m128d guess = kLinear ? _mm_fnmadd_pd(terms[p], w, terms[p])
                                      : _mm_fmadd_pd(terms[p], _mm_fmsub_pd(w, w, w), terms[p]);
        const __m128d residual = _mm_fnmadd_pd(denominatorsOf(firstPair, p), guess, one);
        residuals = _mm_or_pd(residuals, residual);
        terms[p] = _mm_fmadd_pd(guess, residual, guess);
    }
    // The OR of the magnitudes' bit patterns is at least the largest magnitude, and a NaN
    // or an infinity among them fails too.
    const __m128d largest = _mm_andnot_pd(_mm_set1_pd(-0.0), residuals);
    return _mm_movemask_pd(_mm_cmpnlt_pd(largest, bound)) == 0;
}

// The rounds from step k on; the first is divided, each later one guesses from the
// round before.
template <bool kLinear>
__attribute__((target("avx,fma"))) double addRounds(double sum, std::int64_t& k, std::int64_t last)
{
    // Computed in the vector unit: the library's square root may call out (for errno).
    const __m128d bound =
        _mm_div_pd(_mm_set1_pd(0x1p-28), _mm_sqrt_pd(_mm_set1_pd(static_cast<double>(2 * last - 1))));
    // Denominators carry the sign of their term: even steps subtract, and adding -1/d
    // is bit for bit subtracting 1/d.
    const auto ahead = static_cast<double>(2 * kStepsPerRound);
    const __m128d step = _mm_setr_pd(-ahead, ahead);
    const auto d = static_cast<double>(2 * k - 1);
    __m128d firstPair = _mm_setr_pd(-d, d + 2.0);
    Pairs terms;
    divide(terms, firstPair);
    sum = addInStepOrder(sum, terms);
    k += kStepsPerRound;

    // A round that fails leaves the loop, so that the loop itself never divides; that
    // keeps the sum in a register.
    while (k + kStepsPerRound - 1 <= last) {
        for (; k + kStepsPerRound - 1 <= last; k += kStepsPerRound) {
            firstPair = _mm_add_pd(firstPair, step);
            if (!refineGuesses<kLinear>(terms, firstPair, step, bound))
                break;
            sum = addInStepOrder(sum, terms);
        }
        if (k + kStepsPerRound - 1 <= last) {
            divide(terms, firstPair);
            sum = addInStepOrder(sum, terms);
            k += kStepsPerRound;
        }
    }
    return sum;
}

}  // namespace

bool checkedReciprocalsAvailable()
{
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") && __builtin_cpu_supports("fma");
    }();
    return available;
}

double addTermsByCheckedReciprocals(double sum, std::int64_t& k, std::int64_t last)
{
    if (last - k + 1 < 2 * kStepsPerRound)
        return sum;
    // Far enough out, a guess to first order already passes the check: one operation less.
    constexpr std::int64_t kFirstOrderEnough = std::int64_t{1} << 25;
    return 2 * k - 1 >= kFirstOrderEnough ? addRounds<true>(sum, k, last) : addRounds<false>(sum, k, last);
}

}  // namespace tandrel

#else

namespace tandrel {

bool checkedReciprocalsAvailable()
{
    return false;
}

double addTermsByCheckedReciprocals(double sum, std::int64_t&, std::int64_t)
{
    return sum;
}

}  // namespace tandrel

#endif
