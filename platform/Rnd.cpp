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
    // Mix every bit of the number into the 24-bit state (splitmix64's finaliser), so that seeds
    // close to each other start far apart; the same seed gives the same sequence.
    auto z = std::bit_cast<std::uint64_t>(seed) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    g_state = static_cast<std::uint32_t>(z >> 40) & kModulusMask;
}

double Rnd() {
    g_state = (g_state * 1140671485u + 12820163u) & kModulusMask;
    return static_cast<double>(g_state) / 16777216.0;
}

} // namespace platform
