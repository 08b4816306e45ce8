/*
 * Clock hands out the system's current date through a virtual today(); FixedClock overrides it
 * with a stored day that set() can move.
 */
#pragma once
// Today's date, fixed in tests.

#include <QDate>

namespace kt {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDate today() const { return QDate::currentDate(); }
};

class FixedClock : public Clock {
public:
    explicit FixedClock(QDate day) : m_day(day) {}
    QDate today() const override { return m_day; }
    void set(QDate day) { m_day = day; }

private:
    QDate m_day;
};

}  // namespace kt
