#pragma once

#include <QStringView>

namespace exchange {

// How the readers of the exchange formats take a field apart.
namespace fieldrules {

// A whole number of at most `maxDigits` digits and nothing else; -1 for any
// other text.
int digitsValue(QStringView text, int maxDigits);

// Whether the year, month and day make a date a calendar has; 29 February
// stands in any year, as the results file's calendar has it.
bool isCalendarDate(int year, int month, int day);

}  // namespace fieldrules

}  // namespace exchange
