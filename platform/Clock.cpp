#include "Clock.h"

namespace platform {

namespace {

std::optional<QDateTime>& fixedClock() {
    static std::optional<QDateTime> fixed;
    return fixed;
}

} // namespace

QDateTime CurrentDateTime() {
    return fixedClock() ? *fixedClock() : QDateTime::currentDateTime();
}

DATE Now() {
    const QDateTime now = CurrentDateTime();
    return fromQDate(now.date()) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

DATE Date() {
    return fromQDate(CurrentDateTime().date());
}

double Timer() {
    return CurrentDateTime().time().msecsSinceStartOfDay() / 1000.0;
}

void setClockForTesting(std::optional<QDateTime> fixed) {
    fixedClock() = std::move(fixed);
}

} // namespace platform
