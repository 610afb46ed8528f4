#include "leibniz_reciprocals.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

// Why the check makes a reciprocal exact. Let d < 2^53 be odd, z a double and r the
// residual 1 - d z with a single rounding (one fused multiply-add). If the unrounded
// residual x satisfies x^2 < 2^-55 / d, then
// (a) r = x: x is a whole multiple of ulp(z), and fewer than 2^53 of them;
// (b) z + z r with a single rounding is 1/d rounded to nearest: unrounded it is
//     (1 - r^2) / d, less than 2^-55 / d^2 away from 1/d, while every rounding
//     boundary near 1/d is a multiple of 2^(e - 54), where 2^e <= 1/d < 2^(e + 1),
//     and so lies more than 2^(e - 54) / d > 2^-55 / d^2 away from it.
// A round passes when the sum of its squared residuals is below a power of two
// T <= 2^-56 / d. Rounding is monotonic, so each x then has x^2 < T (1 + 2^-52), well
// inside the bound; a NaN or an infinity fails. A round that fails is divided instead;
// the guess only decides how often that happens (for denominators below about 10^5,
// every time).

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
                                                                            __m128d step, __m128d limit)
{
    const __m128d one = _mm_set1_pd(1.0);
    __m128d squares = _mm_setzero_pd();
    for (int p = 0; p < kPairs; ++p) {
        // 1/(n + s) = y (1 - w + w^2 - ...) with y = 1/n and w = s y.
        const __m128d w = _mm_mul_pd(terms[p], step);
        const __m128d guess = kLinear ? _mm_fnmadd_pd(terms[p], w, terms[p])
                                      : _mm_fmadd_pd(terms[p], _mm_fmsub_pd(w, w, w), terms[p]);
        const __m128d residual = _mm_fnmadd_pd(denominatorsOf(firstPair, p), guess, one);
        squares = _mm_fmadd_pd(residual, residual, squares);
        terms[p] = _mm_fmadd_pd(guess, residual, guess);
    }
    return _mm_movemask_pd(_mm_cmpnlt_pd(squares, limit)) == 0;
}

// The rounds from step k on; the first is divided, each later one guesses from the
// round before.
template <bool kLinear>
__attribute__((target("avx,fma"))) double addRounds(double sum, std::int64_t& k, std::int64_t last)
{
    // T: 2^-56 / d for the largest d of the call, down to a power of two by keeping only
    // its exponent.
    const __m128d exponentBits = _mm_castsi128_pd(_mm_set1_epi64x(0x7ff0'0000'0000'0000));
    const __m128d limit = _mm_and_pd(
        _mm_div_pd(_mm_set1_pd(0x1p-56), _mm_set1_pd(static_cast<double>(2 * last - 1))), exponentBits);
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
            if (!refineGuesses<kLinear>(terms, firstPair, step, limit))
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
    constexpr std::int64_t kFirstOrderEnough = std::int64_t{1} << 26;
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
