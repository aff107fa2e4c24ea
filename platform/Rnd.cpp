#include "Rnd.h"

#include "Clock.h"

#include <bit>
#include <cstdint>

namespace platform {

namespace {

constexpr std::uint32_t kModulusMask = 0xFFFFFF; // 2^24 - 1
std::uint32_t g_state = 0x50000;

} // namespace

void Randomize() {
    Randomize(Timer());
}

void Randomize(double seed) {
    // Fold the number's bits into the 24-bit state: the same seed gives the same sequence.
    const auto bits = std::bit_cast<std::uint64_t>(seed);
    const auto high = static_cast<std::uint32_t>(bits >> 32);
    const auto low = static_cast<std::uint32_t>(bits);
    g_state = ((((high ^ (high >> 16)) & 0xFFFF) << 8) ^ (low >> 8) ^ low) & kModulusMask;
}

double Rnd() {
    g_state = (g_state * 1140671485u + 12820163u) & kModulusMask;
    return static_cast<double>(g_state) / 16777216.0;
}

} // namespace platform
