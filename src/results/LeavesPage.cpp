/*
 * Turns a LeaveAnalysis into the texts of the leave-analysis page, and gathers analyses from
 * score-sheet files. makeLeavesPage reads the analysis's leaves and summary once and formats every
 * count, rate and average through leaveRateText and firstBallAverageText, which both show "-" when
 * there is nothing to divide by. analyseSheetFiles feeds each readable file into one shared
 * LeaveAnalysis and counts files and games beside it; sheetFilesSource and unreadableFilesText
 * turn those counts into the source line and a warning.
 */
#include "results/LeavesPage.h"

#include <algorithm>
#include <memory>

#include "base/AppSettings.h"
#include "sheet/Marks.h"
#include "sheet/OldMarks.h"
#include "sheet/SheetFile.h"

namespace results {

namespace {

QString number(int n) {
    return QString::number(n);
}

QString gamesText(int games) {
    return QStringLiteral("%1ゲーム").arg(games);
}

// The games addSheet analyses: a currentGame below 0 counts as 0 and one above the maximum as the
// maximum, so the game totals shown match the games analysed.
int sheetGames(const sheet::SheetModel& sheet) {
    return std::clamp(sheet.currentGame, 0, sheet::kMaxSheetGames);
}

QString partOfWhole(int part, int whole) {
    return QStringLiteral("%1 / %2").arg(part).arg(whole);
}

QString hitLabel(HitPosition position) {
    switch (position) {
        case HitPosition::Pocket:
            return QStringLiteral("ポケット");
        case HitPosition::Brooklyn:
            return QStringLiteral("ブルックリン");
        case HitPosition::Center:
            return QStringLiteral("真中");
        case HitPosition::Left:
            return QStringLiteral("左外し");
        case HitPosition::Right:
            return QStringLiteral("右外し");
    }
    return {};
}

QString hitGlyph(HitPosition position) {
    switch (position) {
        case HitPosition::Pocket:
            return sheet::glyph::kPocket;
        case HitPosition::Brooklyn:
            return sheet::glyph::kBrooklyn;
        case HitPosition::Center:
            return sheet::glyph::kCenter;
        case HitPosition::Left:
            return sheet::glyph::kMissLeft;
        case HitPosition::Right:
            return sheet::glyph::kMissRight;
    }
    return {};
}

}  // namespace

QString leaveRateText(int part, int whole) {
    if (whole <= 0) return QStringLiteral("-");
    // Tenths of a percent, rounded half up, in whole numbers.
    const long long tenths = (2000LL * part + whole) / (2LL * whole);
    // Worked: part 2, whole 3 gives (4000 + 3) / 6 = 667, "66.7%"; part 1, whole 16 (6.25 %) gives
    // 2016 / 32 = 63, "6.3%".
    return QStringLiteral("%1.%2%").arg(tenths / 10).arg(tenths % 10);
}

QString firstBallAverageText(int pins, int balls) {
    if (balls <= 0) return QStringLiteral("-");
    // Hundredths cut by integer division: 127 pins in 15 balls give 12700 / 15 = 846, "8.46"; the
    // remainder is padded to two digits, so 805 shows as "8.05".
    const long long hundredths = 100LL * pins / balls;
    return QStringLiteral("%1.%2").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QChar(u'0'));
}

QString leavesPageTitle() {
    return QStringLiteral("ピン残り分析");
}

LeavesPage makeLeavesPage(const LeaveAnalysis& analysis, const QString& source) {
    LeavesPage page;
    page.source = source;
    // Rows keep the order leaves() gives: count descending, then the leave text.
    for (const LeaveCount& leave : analysis.leaves()) {
        page.rows.push_back({leave.leave, number(leave.count), number(leave.converted),
                             leaveRateText(leave.converted, leave.count)});
    }
    const LeaveSummary& s = analysis.summary();
    const auto rate = [](const QString& label, int part, int whole) {
        return LeavesSummaryLine{label, leaveRateText(part, whole), partOfWhole(part, whole)};
    };
    // The first line has no detail; the rest show part / whole. The strike-rate lines, one per hit
    // position, follow these six.
    page.summary = {
        {QStringLiteral("残りピンのあるフレーム"), number(s.racksWithLeave), QString()},
        rate(QStringLiteral("カバー率"), s.converted, s.racksWithLeave),
        rate(QStringLiteral("シングルピン カバー率"), s.singlePinConverted, s.singlePin),
        rate(QStringLiteral("マルチピン カバー率"), s.multiPinConverted, s.multiPin),
        rate(QStringLiteral("スプリット カバー率"), s.splitConverted, s.split),
        {QStringLiteral("1投目平均"), firstBallAverageText(s.firstBallPins, s.firstBalls),
         partOfWhole(s.firstBallPins, s.firstBalls)},
    };
    for (int p = 0; p < kHitPositions; ++p) {
        const auto position = static_cast<HitPosition>(p);
        const int balls = s.hitBalls[static_cast<size_t>(p)];
        const int strikes = s.hitStrikes[static_cast<size_t>(p)];
        page.summary.push_back(
            rate(QStringLiteral("ストライク率 ") + hitLabel(position), strikes, balls));
        // Without balls the bar has percent 0 and hasBalls false, and its value is "-" from
        // leaveRateText.
        page.bars.push_back({hitGlyph(position), hitLabel(position),
                             balls > 0 ? 100.0 * strikes / balls : 0.0, balls > 0,
                             leaveRateText(strikes, balls)});
    }
    return page;
}

SheetFilesAnalysis analyseSheetFiles(const QStringList& paths, const base::AppSettings& settings) {
    const sheet::MarkCodes codes = sheet::markCodesOf(settings);
    const sheet::ResultsDataFiles resultsFiles(settings);
    SheetFilesAnalysis files;
    for (const QString& path : paths) {
        // The results data file is passed over before any load is tried, and listed with its own
        // reason.
        if (resultsFiles.contains(path)) {
            files.unreadable << path + QStringLiteral(": 成績のデータファイルです");
            continue;
        }
        // Each file loads into a new model, so nothing from an earlier file reaches this one.
        auto sheet = std::make_unique<sheet::SheetModel>();
        const sheet::SheetFileError error = LoadSheetFile(path, codes, *sheet);
        if (!error.ok()) {
            files.unreadable << error.describe(path);
            continue;
        }
        files.analysis.addSheet(*sheet);
        // games and read grow only for a file whose sheet was added to the analysis.
        files.games += sheetGames(*sheet);
        ++files.read;
    }
    return files;
}

QString currentSheetSource(const sheet::SheetModel* sheet) {
    return QStringLiteral("現在のスコアシート（%1）")
        .arg(gamesText(sheet ? sheetGames(*sheet) : 0));
}

QString sheetFilesSource(const SheetFilesAnalysis& files) {
    QString source = QStringLiteral("スコアシートファイル %1件（%2）")
                         .arg(files.read)
                         .arg(gamesText(files.games));
    // The unreadable count is added only when some file failed, after a full-width space.
    if (!files.unreadable.isEmpty())
        source += QStringLiteral("　読み込めなかったファイル %1件").arg(files.unreadable.size());
    return source;
}

QString unreadableFilesText(const SheetFilesAnalysis& files) {
    if (files.unreadable.isEmpty()) return {};
    // The first line tells whether nothing at all was read or only some files failed; the reasons
    // follow, one per CRLF-separated line.
    const QString first =
        files.read == 0
            ? QStringLiteral("スコアシートデータを読み込めませんでした。")
            : QStringLiteral("読み込めなかったファイルがあります。ほかのファイルを分析します。");
    return first + QStringLiteral("\r\n") + files.unreadable.join(QStringLiteral("\r\n"));
}

}  // namespace results
