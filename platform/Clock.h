// The system clock, as one service the tests can set.
#pragma once

#include "Date.h"

#include <QDateTime>
#include <optional>

namespace platform {

// The current local date and time (the fixed one while tests have set it).
QDateTime CurrentDateTime();
DATE Now();     // date and time of day
DATE Date();    // today, no time part
double Timer(); // seconds since midnight

// Fixes the clock at the given moment; nullopt goes back to the real clock.
void setClockForTesting(std::optional<QDateTime> fixed);

} // namespace platform
