// The system clock, as one service the tests can set.
#pragma once

#include "Date.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <optional>

namespace platform {

// The current local date and time (the fixed one while tests have set it).
QDateTime CurrentDateTime();
DATE Now();     // date and time of day
DATE Date();    // today, no time part
double Timer(); // seconds since midnight

// Fixes the clock at the given moment; nullopt goes back to the real clock.
void setClockForTesting(std::optional<QDateTime> fixed);

// Tells when the local date changes (dayChanged). It looks just past each midnight, and at least
// once a minute for a clock that is set or a computer that wakes up. It lives as long as its
// parent.
class DayWatch : public QObject {
    Q_OBJECT
public:
    explicit DayWatch(QObject* parent);

signals:
    // The day before and the new one (no time parts).
    void dayChanged(platform::DATE before, platform::DATE today);

private:
    void check();
    void aim();

    QTimer m_timer;
    DATE m_today;
};

} // namespace platform
