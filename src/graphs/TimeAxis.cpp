/*
 * Places the graphs' time axis: axisX maps a record's axis position to x in graph units, and
 * layoutTimeAxis lists the month ticks, month numbers and year labels for the same window and
 * profile.
 */
#include "graphs/TimeAxis.h"

#include "results/DayOfYear.h"

namespace graphs {

double axisX(const DataWindow& window, const GraphProfile& profile, double position,
             bool analysis) {
    if (window.period == Period::OneYear) {
        const double width = analysis ? profile.analysisYearWidth : profile.averageYearWidth;
        // A year spans the chosen width: position 182.5 lands halfway along it.
        return profile.plotLeft + width * position / 365.0;
    }
    return profile.plotLeft + position / profile.dayDivisor;
}

TimeAxisLayout layoutTimeAxis(const DataWindow& window, const GraphProfile& profile) {
    TimeAxisLayout a;
    const double left = profile.plotLeft;
    const auto number = [&](double x, int m) {
        a.texts.push_back({x + 3, profile.monthNumberTop, QString::number(m)});
    };
    if (window.period == Period::OneYear) {
        // The year's twelve slots span the axis.
        for (int m = 0; m <= 12; ++m) {
            // Thirteen ticks bound twelve slots; each month number sits 3 units right of its
            // slot's left tick.
            const double x = left + profile.axisLength * m / 12.0;
            a.ticks.push_back(x);
            if (m < 12) number(x, m + 1);
        }
        a.texts.push_back({left + profile.monthMarkX, profile.yearLabelTop, QStringLiteral("月")});
        return a;
    }
    const double div = profile.dayDivisor;
    const int startDay = window.WindowStartDay;
    const int daysLeft = window.DaysLeftInStartYear;
    const int firstMonth = window.windowStartMonth;
    for (int m = firstMonth; m <= 12; ++m) {
        const double x = left + (results::DayOfYear(m, 0) - startDay) / div;
        // The window's first month gets its number but no tick.
        if (m != firstMonth) a.ticks.push_back(x);
        number(x, m);
    }
    // A window reaching into a third year shows the whole second year, then a tick and number 1 at
    // 365 + daysLeft.
    const bool thirdYear = window.lastYear == window.WindowStartYear + 2;
    const int lastMonth = thirdYear ? 12 : window.lastMonth;
    for (int m = 1; m <= lastMonth; ++m) {
        const double x = left + (results::DayOfYear(m, 0) + daysLeft) / div;
        a.ticks.push_back(x);
        number(x, m);
    }
    if (thirdYear) {
        const double x = left + (365 + daysLeft) / div;
        a.ticks.push_back(x);
        number(x, 1);
    }
    // Each year label sits 7.5 units left of its span's middle: the start year over daysLeft days,
    // the next year over the rest of the 380.
    a.texts.push_back({left + (daysLeft / 2) / div - 7.5, profile.yearLabelTop,
                       QString::number(window.WindowStartYear) + QStringLiteral("年")});
    a.texts.push_back({left + (daysLeft + (380 - daysLeft) / 2) / div - 7.5, profile.yearLabelTop,
                       QString::number(window.WindowStartYear + 1) + QStringLiteral("年")});
    return a;
}

}  // namespace graphs
