// A number is held as significand * 2^exponent with a significand of exactly
// 64 bits (2^63 <= m < 2^64), as the x87 extended format holds it; every step
// is exact integer arithmetic followed by one rounding, half to even.
#include "PointerMapping.h"

#include <cstdint>

namespace {

using u64 = std::uint64_t;
__extension__ typedef unsigned __int128 u128; // a GCC and Clang extension

struct TExtended {
    u64 m = 0;    // 0 or in [2^63, 2^64)
    int exp = 0;  // value = m * 2^exp
};

int BitLength(u128 v) {
    int n = 0;
    while (v != 0) {
        v >>= 1;
        ++n;
    }
    return n;
}

// Rounds value * 2^exp (value > 0, any size) to a 64-bit significand, half to
// even; `sticky` says that nonzero bits were already cut off below value.
TExtended Round64(u128 value, int exp, bool sticky) {
    const int bits = BitLength(value);
    TExtended r;
    if (bits <= 64) {
        // Only possible here without lost bits (the callers make the value long).
        r.m = static_cast<u64>(value << (64 - bits));
        r.exp = exp - (64 - bits);
        return r;
    }
    const int cut = bits - 64;
    const u128 kept = value >> cut;
    const u128 rest = value & ((u128(1) << cut) - 1);
    const u128 half = u128(1) << (cut - 1);
    u128 m = kept;
    if (rest > half || (rest == half && (sticky || (kept & 1))))
        ++m;
    int e = exp + cut;
    if (m >> 64) { // rounded up to 2^64
        m >>= 1;
        ++e;
    }
    r.m = static_cast<u64>(m);
    r.exp = e;
    return r;
}

// p / q for 0 < p < 2^31, 0 < q < 2^31, rounded to a 64-bit significand.
TExtended Divide(u64 p, u64 q) {
    // p * 2^96 / q has at least 65 bits and fits 128 bits; the remainder
    // says whether anything nonzero lies below.
    const u128 num = u128(p) << 96;
    const u128 quotient = num / q;
    const bool sticky = num % q != 0;
    return Round64(quotient, -96, sticky);
}

// x * 2^exp rounded to an integer, half to even (x * 2^exp < 2^31).
u64 RoundToInteger(TExtended x) {
    if (x.exp >= 0)
        return x.m << x.exp;
    if (x.exp <= -66)
        return 0; // below a quarter
    const int cut = -x.exp;
    const u128 m = x.m;
    const u128 kept = m >> cut;
    const u128 rest = m & ((u128(1) << cut) - 1);
    const u128 half = u128(1) << (cut - 1);
    u128 r = kept;
    if (rest > half || (rest == half && (kept & 1)))
        ++r;
    return static_cast<u64>(r);
}

} // namespace

int SliderPositionFromPointerExact(int pointer, int extent, int span) {
    if (pointer == 0)
        return 0;
    // Rounding half to even is symmetric about zero: work with magnitudes.
    const bool negative = pointer < 0;
    const u64 p = negative ? u64(-static_cast<std::int64_t>(pointer)) : u64(pointer);
    const TExtended quotient = Divide(p, u64(extent));
    // The product of a 64-bit significand and span is exact in 128 bits.
    const TExtended product = Round64(u128(quotient.m) * u64(span), quotient.exp, false);
    const std::int64_t position = static_cast<std::int64_t>(RoundToInteger(product));
    return static_cast<int>(negative ? -position : position);
}
