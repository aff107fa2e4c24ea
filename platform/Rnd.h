// The platform's uniform random generator in [0, 1): a 24-bit linear congruential generator,
// reseeded from a number.
#pragma once

namespace platform {

void Randomize(); // seeds from Timer(), the seconds since midnight
void Randomize(double seed);
double Rnd(); // the next number, 0 <= r < 1

} // namespace platform
