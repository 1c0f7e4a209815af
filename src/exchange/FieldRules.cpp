/*
 * Helpers the exchange readers use to turn digit fields into numbers and to check a year, month
 * and day.
 */
#include "exchange/FieldRules.h"

#include <QDate>

namespace exchange {

int fieldrules::digitsValue(QStringView text, int maxDigits) {
    if (text.isEmpty() || text.size() > maxDigits) return -1;
    int value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9') return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

bool fieldrules::isCalendarDate(int year, int month, int day) {
    if (year < 1 || month < 1 || month > 12 || day < 1) return false;
    // Month lengths come from 2001, a common year; February alone is fixed at 29.
    const int monthDays = month == 2 ? 29 : QDate(2001, month, 1).daysInMonth();
    return day <= monthDays;
}

}  // namespace exchange
