#pragma once

#include <QString>

namespace results {

// The date of a results entry as the file stores it: its year, month and day,
// shown as they are. The file's 365-day calendar takes 29 February of any
// year and the date dialog takes the 31st of any month, so a stored date need
// not be one a real calendar has; it is still the bowler's date.
struct StoredDate {
    int year = 0;
    int month = 0;
    int day = 0;
    bool isSet = false;  // false: no entry has given a date yet

    static StoredDate of(int year, int month, int day) { return {year, month, day, true}; }
    bool operator==(const StoredDate&) const = default;
};

// "2003年5月14日"; empty when no date is set.
inline QString japaneseDateText(const StoredDate& d) {
    if (!d.isSet) return {};
    return QStringLiteral("%1年%2月%3日").arg(d.year).arg(d.month).arg(d.day);
}

// "2003-05-14" (four-digit year, two-digit month and day); empty when no date
// is set.
inline QString isoDateText(const StoredDate& d) {
    if (!d.isSet) return {};
    // The usual date written digit by digit (a list of thousands of entries
    // writes one a line); any other as the formatting below has it.
    if (d.year >= 0 && d.year <= 9999 && d.month >= 0 && d.month <= 99 && d.day >= 0 &&
        d.day <= 99) {
        const auto digit = [](int n) { return QChar(u'0' + n % 10); };
        const QChar text[] = {digit(d.year / 1000),
                              digit(d.year / 100),
                              digit(d.year / 10),
                              digit(d.year),
                              u'-',
                              digit(d.month / 10),
                              digit(d.month),
                              u'-',
                              digit(d.day / 10),
                              digit(d.day)};
        return QString(text, 10);
    }
    return QStringLiteral("%1-%2-%3")
        .arg(d.year, 4, 10, QLatin1Char('0'))
        .arg(d.month, 2, 10, QLatin1Char('0'))
        .arg(d.day, 2, 10, QLatin1Char('0'));
}

}  // namespace results
