#include "results/LeavesRenderer.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "sheet/PinBox.h"
#include "ui/Fonts.h"

namespace results {

namespace {

// The page's layout, in page units (the width is 200).
constexpr double kPageWidth = 200;
constexpr double kMargin = 8;
constexpr double kTitleTop = 5;
constexpr double kTitleSize = 6;
constexpr double kSourceTop = 13;
constexpr double kTextSize = 3.2;
constexpr double kSmallSize = 2.6;
constexpr double kBodyTop = 21;

// The table of leaves, on the left.
constexpr double kTableLeft = kMargin;
constexpr double kTableRight = 104;
constexpr double kHeaderHeight = 6;
constexpr double kRowHeight = 10;
constexpr double kDiagramSize = 9;
constexpr double kLeaveX = kTableLeft + kDiagramSize + 3;
constexpr double kCountRight = 68;
constexpr double kConvertedRight = 85;
constexpr double kRateRight = kTableRight - 1;

// The summary and the chart, on the right.
constexpr double kRightLeft = 110;
constexpr double kRightRight = kPageWidth - kMargin;
constexpr double kLineHeight = 5.5;
constexpr double kValueRight = 172;
constexpr double kChartHeight = 50;  // 100 %
constexpr double kChartLeft = kRightLeft + 8;

const QString kGothic = QStringLiteral("ＭＳ ゴシック");

// The pins of a leave ("7-10") as a rack's states: the pins left after the
// first ball, the others knocked down.
sheet::PinStates leavePinStates(const QString& leave) {
    sheet::PinStates states{};
    states.fill(sheet::PinNotMarked);
    for (const QString& pin : leave.split(u'-')) {
        const int n = pin.toInt();
        if (n >= 1 && n <= sheet::kPins)
            states[static_cast<size_t>(n - 1)] = sheet::PinLeftAfterFirst;
    }
    return states;
}

// Draws through the painter in page units.
class PageDrawer {
  public:
    PageDrawer(QPainter& painter, const LeavesProfile& profile) : p_(painter), profile_(profile) {}

    double px(double units) const { return units * profile_.unit; }
    QPointF at(double x, double y) const { return {px(x), px(y)}; }
    QRectF rect(double x, double y, double w, double h) const {
        return {px(x), px(y), px(w), px(h)};
    }

    void font(double size, const QString& family = kGothic) {
        QFont f(family == ui::fonts::kSymbolFamily ? family : ui::fonts::installedFamily(family));
        f.setPixelSize(std::max(1, static_cast<int>(std::lround(px(size)))));
        p_.setFont(f);
    }
    void pen(const QColor& colour, double width = 0.2) {
        p_.setPen(QPen(colour, std::max(1.0, px(width))));
    }
    // A text with its top left at (x, y); `align` Qt::AlignLeft, AlignRight
    // (x is the right edge) or AlignHCenter (x is the centre).
    void text(double x, double y, const QString& s, Qt::Alignment align = Qt::AlignLeft) {
        const QFontMetricsF fm(p_.font(), p_.device());
        const double w = fm.horizontalAdvance(s);
        double left = px(x);
        if (align & Qt::AlignRight) left -= w;
        if (align & Qt::AlignHCenter) left -= w / 2;
        p_.drawText(QPointF(left, px(y) + fm.ascent()), s);
    }
    void line(double x1, double y1, double x2, double y2) { p_.drawLine(at(x1, y1), at(x2, y2)); }
    void fill(double x, double y, double w, double h, const QColor& colour) {
        p_.fillRect(rect(x, y, w, h), colour);
    }

    QPainter& painter() { return p_; }
    const LeavesProfile& profile() const { return profile_; }

  private:
    QPainter& p_;
    const LeavesProfile& profile_;
};

// The rows the table shows with the profile.
size_t shownRows(const LeavesPage& page, const LeavesProfile& profile) {
    if (profile.maxRows < 0) return page.rows.size();
    return std::min(page.rows.size(), static_cast<size_t>(profile.maxRows));
}

// The bottom of the table, in page units.
double tableBottom(const LeavesPage& page, const LeavesProfile& profile) {
    const size_t shown = shownRows(page, profile);
    const bool more = shown < page.rows.size();
    const size_t lines = std::max<size_t>(1, shown + (more ? 1 : 0));
    return kBodyTop + kHeaderHeight + kRowHeight * static_cast<double>(lines);
}

double summaryTop() {
    return kBodyTop + kHeaderHeight + 2;
}

double chartTitleTop(const LeavesPage& page) {
    return summaryTop() + kLineHeight * static_cast<double>(page.summary.size()) + 6;
}

double chartBaseline(const LeavesPage& page) {
    return chartTitleTop(page) + 12 + kChartHeight;
}

double rightBottom(const LeavesPage& page) {
    return chartBaseline(page) + 11;
}

double rowTop(size_t row) {
    return kBodyTop + kHeaderHeight + kRowHeight * static_cast<double>(row);
}

void drawRackDiagram(PageDrawer& d, const QRectF& box, const QString& leave) {
    QPainter& p = d.painter();
    d.pen(d.profile().grid, 0.15);
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
    // The pin box of the sheet, drawn larger: the same dots and colours, the
    // dots grown with the box.
    p.save();
    p.translate(box.topLeft());
    sheet::drawPins(p, leavePinStates(leave), box.width(), box.width() / 12);
    p.restore();
}

void drawTable(PageDrawer& d, const LeavesPage& page) {
    const LeavesProfile& profile = d.profile();
    d.fill(kTableLeft, kBodyTop, kTableRight - kTableLeft, kHeaderHeight, profile.headerBand);
    d.font(kTextSize);
    d.pen(Qt::black);
    const double headerText = kBodyTop + (kHeaderHeight - kTextSize) / 2 - 0.3;
    d.text(kTableLeft + 1, headerText, QStringLiteral("残りピン"));
    d.text(kCountRight, headerText, QStringLiteral("回数"), Qt::AlignRight);
    d.text(kConvertedRight, headerText, QStringLiteral("カバー"), Qt::AlignRight);
    d.text(kRateRight, headerText, QStringLiteral("カバー率"), Qt::AlignRight);

    double y = kBodyTop + kHeaderHeight;
    const size_t shown = shownRows(page, profile);
    if (page.rows.empty()) {
        d.pen(Qt::black);
        d.text(kTableLeft + 1, y + (kRowHeight - kTextSize) / 2,
               QStringLiteral("残りピンの記録がありません"));
    }
    for (size_t i = 0; i < shown; ++i) {
        const LeavesPageRow& row = page.rows[i];
        drawRackDiagram(d, leaveDiagramRect(i, profile), row.leave);
        d.font(kTextSize);
        d.pen(Qt::black);
        const double textTop = y + (kRowHeight - kTextSize) / 2 - 0.3;
        d.text(kLeaveX, textTop, row.leave);
        d.text(kCountRight, textTop, row.count, Qt::AlignRight);
        d.text(kConvertedRight, textTop, row.converted, Qt::AlignRight);
        d.text(kRateRight, textTop, row.rate, Qt::AlignRight);
        y += kRowHeight;
        d.pen(profile.grid, 0.1);
        d.line(kTableLeft, y, kTableRight, y);
    }
    if (shown < page.rows.size()) {
        int racks = 0;
        for (size_t i = shown; i < page.rows.size(); ++i) racks += page.rows[i].count.toInt();
        d.font(kTextSize);
        d.pen(Qt::black);
        d.text(
            kLeaveX, y + (kRowHeight - kTextSize) / 2,
            QStringLiteral("ほか %1 種類（%2 フレーム）").arg(page.rows.size() - shown).arg(racks));
    }
}

void drawSummary(PageDrawer& d, const LeavesPage& page) {
    d.fill(kRightLeft, kBodyTop, kRightRight - kRightLeft, kHeaderHeight, d.profile().headerBand);
    d.font(kTextSize);
    d.pen(Qt::black);
    d.text(kRightLeft + 1, kBodyTop + (kHeaderHeight - kTextSize) / 2 - 0.3,
           QStringLiteral("集計"));
    double y = summaryTop();
    for (const LeavesSummaryLine& line : page.summary) {
        d.font(kTextSize);
        d.pen(Qt::black);
        d.text(kRightLeft + 1, y, line.label);
        d.text(kValueRight, y, line.value, Qt::AlignRight);
        d.font(kSmallSize);
        d.pen(QColor(0, 80, 0));
        d.text(kRightRight, y + (kTextSize - kSmallSize), line.detail, Qt::AlignRight);
        y += kLineHeight;
    }
}

void drawChart(PageDrawer& d, const LeavesPage& page) {
    const LeavesProfile& profile = d.profile();
    const double title = chartTitleTop(page);
    d.fill(kRightLeft, title, kRightRight - kRightLeft, kHeaderHeight, profile.headerBand);
    d.font(kTextSize);
    d.pen(Qt::black);
    d.text(kRightLeft + 1, title + (kHeaderHeight - kTextSize) / 2 - 0.3,
           QStringLiteral("ヒット位置別ストライク率"));

    const double base = chartBaseline(page);
    const double top = base - kChartHeight;
    // The scale: a line every 20 %, numbers on the left.
    d.font(kSmallSize);
    for (int k = 0; k <= 5; ++k) {
        const double y = base - kChartHeight * k / 5;
        d.pen(profile.grid, 0.1);
        d.line(kChartLeft, y, kRightRight, y);
        d.pen(Qt::black);
        d.text(kChartLeft - 1, y - kSmallSize / 2, QString::number(20 * k), Qt::AlignRight);
    }
    d.text(kChartLeft - 1, top - kSmallSize - 2, QStringLiteral("％"), Qt::AlignRight);

    const double slot = (kRightRight - kChartLeft) / std::max<size_t>(1, page.bars.size());
    for (size_t i = 0; i < page.bars.size(); ++i) {
        const LeavesChartBar& bar = page.bars[i];
        const double centre = kChartLeft + slot * (static_cast<double>(i) + 0.5);
        const double height = kChartHeight * std::clamp(bar.percent, 0.0, 100.0) / 100;
        if (bar.hasBalls)
            d.fill(centre - slot * 0.3, base - height, slot * 0.6, height, profile.bar);
        d.font(kSmallSize);
        d.pen(Qt::black);
        d.text(centre, base - height - kSmallSize - 0.8, bar.value, Qt::AlignHCenter);
        d.font(kTextSize, ui::fonts::kSymbolFamily);
        d.text(centre, base + 1, bar.glyph, Qt::AlignHCenter);
        d.font(kSmallSize);
        d.text(centre, base + 1 + kTextSize + 1, bar.label, Qt::AlignHCenter);
    }
    d.pen(Qt::black, 0.2);
    d.line(kChartLeft, base, kRightRight, base);
    d.line(kChartLeft, base, kChartLeft, top);
}

}  // namespace

LeavesProfile leavesScreenProfile(double widthPx) {
    LeavesProfile p;
    p.unit = widthPx / kPageWidth;
    return p;
}

LeavesProfile leavesPaperProfile(double widthPx, double heightPx) {
    LeavesProfile p;
    p.unit = widthPx / kPageWidth;
    p.bar = QColor(255, 0, 0);
    p.grid = QColor(150, 150, 150);
    // The rows that fit on the page above its bottom margin, one line kept
    // for the rows left out.
    const double pageHeight = heightPx / p.unit;
    const double room = pageHeight - kMargin - kBodyTop - kHeaderHeight;
    p.maxRows = std::max(0, static_cast<int>(std::floor(room / kRowHeight)) - 1);
    return p;
}

QRectF leaveDiagramRect(size_t row, const LeavesProfile& profile) {
    const double top = rowTop(row) + (kRowHeight - kDiagramSize) / 2;
    return {(kTableLeft + 0.5) * profile.unit, top * profile.unit, kDiagramSize * profile.unit,
            kDiagramSize * profile.unit};
}

double leavesPageHeight(const LeavesPage& page, const LeavesProfile& profile) {
    const double bottom = std::max(tableBottom(page, profile), rightBottom(page)) + kMargin;
    return bottom * profile.unit;
}

void drawLeavesPage(QPainter& painter, const LeavesPage& page, const LeavesProfile& profile) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, profile.antialiased);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    PageDrawer d(painter, profile);
    d.font(kTitleSize, QStringLiteral("ＭＳ 明朝"));
    d.pen(QColor(0, 0, 200));
    d.text(kMargin, kTitleTop, leavesPageTitle());
    d.font(kTextSize);
    d.pen(QColor(0, 80, 0));
    d.text(kMargin, kSourceTop, page.source);
    drawTable(d, page);
    drawSummary(d, page);
    drawChart(d, page);
    painter.restore();
}

QImage renderLeavesPicture(const LeavesPage& page, int widthPx, double devicePixelRatio) {
    const double dpr = std::max(1.0, devicePixelRatio);
    const LeavesProfile profile = leavesScreenProfile(widthPx * dpr);
    const int height = static_cast<int>(std::ceil(leavesPageHeight(page, profile)));
    QImage image(static_cast<int>(std::lround(widthPx * dpr)), height, QImage::Format_RGB32);
    image.fill(profile.background);
    {
        QPainter painter(&image);
        drawLeavesPage(painter, page, profile);
    }
    image.setDevicePixelRatio(dpr);
    return image;
}

LeavesPrintOutcome printLeavesPage(QPagedPaintDevice& device, const LeavesPage& page) {
    QPainter painter;
    if (!painter.begin(&device)) return LeavesPrintOutcome::Failed;
    drawLeavesPage(painter, page, leavesPaperProfile(device.width(), device.height()));
    if (!painter.end()) return LeavesPrintOutcome::Failed;
    return LeavesPrintOutcome::Printed;
}

}  // namespace results
