#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "results/Leaves.h"

namespace base {
struct AppSettings;
}

namespace results {

// The page of the leave analysis "ピン残り分析": the leaves as a table with
// a rack diagram per leave, the summary with its rates and a bar chart of the
// strike rate by hit position, as the texts it shows (LeavesRenderer.h
// draws it).

// One row of the leaves table, as it is shown.
struct LeavesPageRow {
    QString leave;  // "7-10"
    QString count;
    QString converted;
    QString rate;  // "50.0%"
};

// One line of the summary: its caption, the value ("40.0%", "8.47") and
// what the value is made of ("2 / 5").
struct LeavesSummaryLine {
    QString label;
    QString value;
    QString detail;
};

// One bar of the chart: a hit position and its strike rate.
struct LeavesChartBar {
    QString glyph;  // the hit position's mark in the symbol font
    QString label;
    double percent = 0;  // 0 to 100
    bool hasBalls = false;
    QString value;  // "87.5%", "-" without balls
};

struct LeavesPage {
    QString source;  // what was analysed
    std::vector<LeavesPageRow> rows;
    std::vector<LeavesSummaryLine> summary;
    std::vector<LeavesChartBar> bars;
};

// "part / whole" as a percentage with one decimal, rounded ("66.7%"); "-"
// when whole is 0.
QString leaveRateText(int part, int whole);
// The pins a first ball knocked down on average, cut (not rounded) to two
// decimals and shown with two ("8.47"); "-" without balls.
QString firstBallAverageText(int pins, int balls);

// The page of an analysis; `source` names what was analysed.
LeavesPage makeLeavesPage(const LeaveAnalysis& analysis, const QString& source);

// The page's title.
QString leavesPageTitle();

// The leaves of score-sheet files read one after the other (games 1 to each
// sheet's currentGame). A file that cannot be read, or is the results data
// file, is passed over and named in `unreadable` ("FILE: why").
struct SheetFilesAnalysis {
    LeaveAnalysis analysis;
    QStringList unreadable;
    int read = 0;   // the files analysed
    int games = 0;  // their games
};
SheetFilesAnalysis analyseSheetFiles(const QStringList& paths, const base::AppSettings& settings);

// What a page analysed: "現在のスコアシート（N ゲーム）" for the sheet in
// the window, "スコアシートファイル N件（M ゲーム）" for files, with the
// count of those that could not be read.
QString currentSheetSource(const sheet::SheetModel* sheet);  // none: 0 games
QString sheetFilesSource(const SheetFilesAnalysis& files);
// The warning when some of the files could not be read: that none or only some
// were, then each file that was not, a line each; empty when all were read.
QString unreadableFilesText(const SheetFilesAnalysis& files);

}  // namespace results
