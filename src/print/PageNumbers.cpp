/*
 * Formats numbers for the printed sheet and rounds averages and rates. lineNumber is the base form
 * that the count, rate, page and date texts build on. seriesAverage and gameRate cut to one or two
 * decimals and round up when more than half of the last step was cut.
 */
#include "print/PageNumbers.h"

#include <cmath>

#include "sheet/SheetModel.h"

namespace print {

namespace pagenumbers {

QString lineNumber(double value, int significantDigits) {
    // The magnitude is formatted alone and its sign added afterwards. 0.57 formats as "0.57", and
    // dropping the first character leaves ".57".
    QString digits = QString::number(std::fabs(value), 'g', significantDigits);
    if (digits.startsWith(QStringLiteral("0."))) digits.remove(0, 1);
    const QChar sign = value < 0 ? u'-' : u' ';
    return sign + digits + u' ';
}

QString drawnNumber(int value) {
    return (value < 0 ? QString() : QStringLiteral(" ")) + QString::number(value);
}

double seriesAverage(int total, int games) {
    // Zero games gives 0 instead of dividing by zero.
    if (games == 0) return 0;
    const double a = static_cast<double>(total) / games;
    double t = std::floor(a * 10) / 10;
    // 452 in 3 games is 150.666…; flooring gives 150.6, and the 0.066 cut exceeds 0.05, so the
    // result is 150.7.
    if (a - t > 0.05) t += 0.1;
    return t;
}

float gameRate(int count, int games) {
    if (games == 0) return 0;
    const double r = static_cast<double>(count) / games;
    float v = static_cast<float>(std::floor(r * 100) / 100);
    // The cut is measured against the single precision value. 1/8 floors to .12, stored as
    // 0.11999999…, so the cut is just over .005 and the rate rises to .13. 3/8 floors to .37,
    // stored as 0.37000000…, so the cut is just under .005 and the rate stays .37.
    if (r - static_cast<double>(v) > 0.005) v = static_cast<float>(static_cast<double>(v) + 0.01);
    return v;
}

QString averageText(int total, int games) {
    return QStringLiteral("Average =") + lineNumber(seriesAverage(total, games), 15);
}

QString countText(int count) {
    return QStringLiteral("=") + lineNumber(count);
}

QString rateText(int count, int games) {
    return lineNumber(gameRate(count, games), 7) + QStringLiteral("/Game");
}

QString pageLine(int page, int pageCount) {
    // Page 1 of 3 gives "Page " + " 1 " + "/" + " 3 ".
    return QStringLiteral("Page ") + lineNumber(page) + u'/' + lineNumber(pageCount);
}

QString dateLine(const sheet::SheetDateValue& date, const QString& center, bool printer) {
    return lineNumber(date.year) + (printer ? QStringLiteral("年 ") : QStringLiteral("年")) +
           lineNumber(date.month) + QStringLiteral("月 ") + lineNumber(date.day) +
           QStringLiteral("日       ボウリング場：") + center;
}

}  // namespace pagenumbers

}  // namespace print
