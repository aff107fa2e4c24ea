#include "Clock.h"

#include <algorithm>
#include <utility>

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

DayWatch::DayWatch(QObject* parent) : QObject(parent), m_today(Date()) {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &DayWatch::check);
    aim();
}

void DayWatch::check() {
    const DATE today = Date();
    aim();
    if (today != m_today) {
        emit dayChanged(std::exchange(m_today, today), today);
    }
}

void DayWatch::aim() {
    const QDateTime now = CurrentDateTime();
    QDateTime midnight = now;
    midnight.setDate(now.date().addDays(1));
    midnight.setTime(QTime(0, 0));
    // A millisecond past midnight, in real time (a summer-time night is an hour shorter or
    // longer); a timer doesn't count the time a computer sleeps, hence the minute at most.
    m_timer.start(static_cast<int>(std::clamp<qint64>(now.msecsTo(midnight) + 1, 10, 60000)));
}

} // namespace platform
