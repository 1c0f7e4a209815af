#pragma once

#include <QString>

namespace sheet {
struct SheetDateValue;
}

namespace print {

// Number forms of the printed sheet page.
namespace pagenumbers {

// A number as a line prints it: a blank in place of a plus sign (a minus sign
// stays), the digits without a leading zero when the value lies between -1 and
// 1 (".57"), and one blank after: " 12 ", " .33 ", "-3 ", " 0 ".
// `significantDigits` is 15 for double precision values, 7 for single.
QString lineNumber(double value, int significantDigits = 15);
// A whole number drawn as text: the leading blank and no trailing one (" 12").
QString drawnNumber(int value);

// The series average of `games` games totalling `total`, cut to one decimal
// and raised by 0.1 when more than 0.05 was cut (301 in 2 games: 150.5, 452
// in 3: 150.7).
double seriesAverage(int total, int games);
// The per-game rate of `count` in `games` games, cut to two decimals in
// single precision and raised by 0.01 when more than 0.005 was cut (1 in 8:
// .13, 3 in 8: .37, 1 in 200: 0).
float gameRate(int count, int games);

// "Average =" with the average, "=" with a count, a rate with "/Game".
QString averageText(int total, int games);
QString countText(int count);
QString rateText(int count, int games);

// The header's page line: "Page  1 / 3 ".
QString pageLine(int page, int pageCount);
// The header's date line: " 2003 年 3 月  14 日       ボウリング場：ABC";
// the printer writes one more blank after 年.
QString dateLine(const sheet::SheetDateValue& date, const QString& center, bool printer);

}  // namespace pagenumbers

}  // namespace print
