/*
 * Draws the leave-analysis page, as built by makeLeavesPage, into screen images and onto paper.
 * Every position is in page units, 200 to the page width, and a LeavesProfile's unit turns them
 * into pixels, so one layout serves any size; the paper profile also caps the table rows to what
 * fits. drawLeavesPage paints the title and source, then the table on the left and the summary and
 * chart on the right. leavesPageHeight computes the same column bottoms from the page, so images
 * are made tall enough before drawing.
 */
#include "results/LeavesRenderer.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "sheet/PinBox.h"
#include "ui/Fonts.h"
#include "ui/PagePainter.h"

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

using Font = ui::fonts::Role;

// One colour pair per ink, picked by medium through kPalette.colour; the static_assert below
// checks at compile time that the entries list each ink once, in the enum's order.
constexpr ui::Palette<LeavesInk, 7> kPalette{{{
    {LeavesInk::Background, {qRgb(255, 255, 255), qRgb(255, 255, 255)}},
    {LeavesInk::Text, ui::inks::kText},
    {LeavesInk::Title, ui::inks::kTitle},
    {LeavesInk::Subtitle, ui::inks::kSubtitle},
    {LeavesInk::Band, ui::inks::kTitleBand},
    {LeavesInk::Grid, {qRgb(180, 180, 180), qRgb(150, 150, 150)}},
    {LeavesInk::Bar, {qRgb(255, 100, 100), qRgb(255, 0, 0)}},
}}};
static_assert(kPalette.inRoleOrder(), "the palette lists every colour once, in order");

// The pins of a leave ("7-10") as a rack's states: the pins left after the
// first ball, the others knocked down.
sheet::PinStates leavePinStates(const QString& leave) {
    sheet::PinStates states{};
    states.fill(sheet::PinNotMarked);
    // A part that is not a pin number (toInt gives 0, or a number above kPins) is skipped, so an
    // empty leave leaves every pin unmarked.
    for (const QString& pin : leave.split(u'-')) {
        const int n = pin.toInt();
        if (n >= 1 && n <= sheet::kPins)
            states[static_cast<size_t>(n - 1)] = sheet::PinLeftAfterFirst;
    }
    return states;
}

// Draws through the painter in page units, with the profile's colours; text
// sizes and pen widths are page units too, so that the page is drawn alike
// at every size.
class PageDrawer {
  public:
    PageDrawer(QPainter& painter, const LeavesProfile& profile)
        : kit_(painter, profile.unit), profile_(profile) {}

    ui::PagePainter& kit() { return kit_; }
    const LeavesProfile& profile() const { return profile_; }
    QColor colour(LeavesInk ink) const { return profile_.colour(ink); }

    // The font of `role`, `size` page units high, and the colour of `ink`
    // for the texts that follow.
    void font(double size, Font role = Font::Sans) {
        // The page-unit height is converted to pixels by the kit and rounded, never below 1 pixel.
        kit_.setFont(
            ui::fonts::pixelFont(role, std::max(1, static_cast<int>(std::lround(kit_.px(size))))));
    }
    void ink(LeavesInk ink) { kit_.setTextColour(colour(ink)); }
    // A pen `width` page units wide, at least a pixel.
    void pen(LeavesInk ink, double width) {
        kit_.setPen(ui::pagePen(colour(ink), std::max(1.0, kit_.px(width)), Qt::SquareCap));
    }

  private:
    ui::PagePainter kit_;
    const LeavesProfile& profile_;
};

// The rows the table shows with the profile.
size_t shownRows(const LeavesPage& page, const LeavesProfile& profile) {
    // A negative maxRows means no limit.
    if (profile.maxRows < 0) return page.rows.size();
    return std::min(page.rows.size(), static_cast<size_t>(profile.maxRows));
}

// The bottom of the table, in page units.
double tableBottom(const LeavesPage& page, const LeavesProfile& profile) {
    const size_t shown = shownRows(page, profile);
    const bool more = shown < page.rows.size();
    // At least one line, for the no-record message, plus one for the line that sums the rows left
    // out. Example: 5 rows with 3 shown give 4 lines, bottom 21 + 6 + 40 = 67.
    const size_t lines = std::max<size_t>(1, shown + (more ? 1 : 0));
    return kBodyTop + kHeaderHeight + kRowHeight * static_cast<double>(lines);
}

double summaryTop() {
    return kBodyTop + kHeaderHeight + 2;
}

double chartTitleTop(const LeavesPage& page) {
    // The chart starts below the last summary line; with the eleven lines makeLeavesPage writes,
    // its band top is 29 + 60.5 + 6 = 95.5.
    return summaryTop() + kLineHeight * static_cast<double>(page.summary.size()) + 6;
}

double chartBaseline(const LeavesPage& page) {
    // 12 units hold the chart band and the value text over a full bar; the baseline is the 0 %
    // line.
    return chartTitleTop(page) + 12 + kChartHeight;
}

double rightBottom(const LeavesPage& page) {
    // 11 units below the baseline hold the hit glyph and its label.
    return chartBaseline(page) + 11;
}

double rowTop(size_t row) {
    return kBodyTop + kHeaderHeight + kRowHeight * static_cast<double>(row);
}

void drawRackDiagram(PageDrawer& d, const QRectF& box, const QString& leave) {
    QPainter& p = d.kit().painter();
    d.pen(LeavesInk::Grid, 0.15);
    p.setBrush(Qt::NoBrush);
    // box comes from leaveDiagramRect in pixels, so it is drawn with the painter directly rather
    // than through the kit's page units.
    p.drawRect(box);
    // The pin box of the sheet, drawn larger: the same dots and colours, the
    // dots grown with the box.
    p.save();
    p.translate(box.topLeft());
    // The pins are drawn in the translated pixel space, with the box width as the pin-box size and
    // a dot size of a twelfth of it.
    sheet::drawPins(p, leavePinStates(leave), box.width(), box.width() / 12);
    p.restore();
}

void drawTable(PageDrawer& d, const LeavesPage& page) {
    ui::PagePainter& kit = d.kit();
    const LeavesProfile& profile = d.profile();
    kit.fill(kTableLeft, kBodyTop, kTableRight - kTableLeft, kHeaderHeight,
             d.colour(LeavesInk::Band));
    d.font(kTextSize);
    d.ink(LeavesInk::Text);
    const double headerText = kBodyTop + (kHeaderHeight - kTextSize) / 2 - 0.3;
    kit.text(kTableLeft + 1, headerText, QStringLiteral("残りピン"));
    kit.text(kCountRight, headerText, QStringLiteral("回数"), Qt::AlignRight);
    kit.text(kConvertedRight, headerText, QStringLiteral("カバー"), Qt::AlignRight);
    kit.text(kRateRight, headerText, QStringLiteral("カバー率"), Qt::AlignRight);

    double y = kBodyTop + kHeaderHeight;
    const size_t shown = shownRows(page, profile);
    // With no rows the message takes the first row's place; tableBottom keeps one line for it.
    if (page.rows.empty()) {
        d.ink(LeavesInk::Text);
        kit.text(kTableLeft + 1, y + (kRowHeight - kTextSize) / 2,
                 QStringLiteral("残りピンの記録がありません"));
    }
    for (size_t i = 0; i < shown; ++i) {
        const LeavesPageRow& row = page.rows[i];
        // The diagram's rectangle comes from leaveDiagramRect, in pixels, for the same row index i
        // that y tracks in page units.
        drawRackDiagram(d, leaveDiagramRect(i, profile), row.leave);
        d.font(kTextSize);
        d.ink(LeavesInk::Text);
        const double textTop = y + (kRowHeight - kTextSize) / 2 - 0.3;
        kit.text(kLeaveX, textTop, row.leave);
        kit.text(kCountRight, textTop, row.count, Qt::AlignRight);
        kit.text(kConvertedRight, textTop, row.converted, Qt::AlignRight);
        kit.text(kRateRight, textTop, row.rate, Qt::AlignRight);
        y += kRowHeight;
        d.pen(LeavesInk::Grid, 0.1);
        // Each row is closed by a grid line at its bottom edge.
        kit.line(kTableLeft, y, kTableRight, y);
    }
    if (shown < page.rows.size()) {
        int racks = 0;
        // The racks of the rows left out are summed back from their count texts.
        for (size_t i = shown; i < page.rows.size(); ++i) racks += page.rows[i].count.toInt();
        d.font(kTextSize);
        d.ink(LeavesInk::Text);
        kit.text(
            kLeaveX, y + (kRowHeight - kTextSize) / 2,
            QStringLiteral("ほか %1 種類（%2 フレーム）").arg(page.rows.size() - shown).arg(racks));
    }
}

void drawSummary(PageDrawer& d, const LeavesPage& page) {
    ui::PagePainter& kit = d.kit();
    kit.fill(kRightLeft, kBodyTop, kRightRight - kRightLeft, kHeaderHeight,
             d.colour(LeavesInk::Band));
    d.font(kTextSize);
    d.ink(LeavesInk::Text);
    kit.text(kRightLeft + 1, kBodyTop + (kHeaderHeight - kTextSize) / 2 - 0.3,
             QStringLiteral("集計"));
    double y = summaryTop();
    for (const LeavesSummaryLine& line : page.summary) {
        d.font(kTextSize);
        d.ink(LeavesInk::Text);
        kit.text(kRightLeft + 1, y, line.label);
        kit.text(kValueRight, y, line.value, Qt::AlignRight);
        d.font(kSmallSize);
        d.ink(LeavesInk::Subtitle);
        // Detail text is smaller; moving it down by the size difference lines its bottom up with
        // the label and value.
        kit.text(kRightRight, y + (kTextSize - kSmallSize), line.detail, Qt::AlignRight);
        y += kLineHeight;
    }
}

void drawChart(PageDrawer& d, const LeavesPage& page) {
    ui::PagePainter& kit = d.kit();
    const double title = chartTitleTop(page);
    kit.fill(kRightLeft, title, kRightRight - kRightLeft, kHeaderHeight, d.colour(LeavesInk::Band));
    d.font(kTextSize);
    d.ink(LeavesInk::Text);
    kit.text(kRightLeft + 1, title + (kHeaderHeight - kTextSize) / 2 - 0.3,
             QStringLiteral("ヒット位置別ストライク率"));

    const double base = chartBaseline(page);
    const double top = base - kChartHeight;
    // The scale: a line every 20 %, numbers on the left.
    d.font(kSmallSize);
    for (int k = 0; k <= 5; ++k) {
        // Lines at 0, 20, ..., 100 %: k / 5 of the chart height above the baseline.
        const double y = base - kChartHeight * k / 5;
        d.pen(LeavesInk::Grid, 0.1);
        kit.line(kChartLeft, y, kRightRight, y);
        d.ink(LeavesInk::Text);
        kit.text(kChartLeft - 1, y - kSmallSize / 2, QString::number(20 * k), Qt::AlignRight);
    }
    kit.text(kChartLeft - 1, top - kSmallSize - 2, QStringLiteral("％"), Qt::AlignRight);

    // The bars share the width from the left axis to the right edge evenly: with five bars each
    // slot is 74 / 5 = 14.8 units, and the bar takes 60 % of it, centred.
    const double slot = (kRightRight - kChartLeft) / std::max<size_t>(1, page.bars.size());
    for (size_t i = 0; i < page.bars.size(); ++i) {
        const LeavesChartBar& bar = page.bars[i];
        const double centre = kChartLeft + slot * (static_cast<double>(i) + 0.5);
        // Percent is clamped, so no bar reaches below the baseline or above the 100 % line.
        const double height = kChartHeight * std::clamp(bar.percent, 0.0, 100.0) / 100;
        if (bar.hasBalls)
            kit.fill(centre - slot * 0.3, base - height, slot * 0.6, height,
                     d.colour(LeavesInk::Bar));
        d.font(kSmallSize);
        d.ink(LeavesInk::Text);
        // The value sits just above the bar top; with no balls the height is 0 and "-" sits just
        // above the baseline.
        kit.text(centre, base - height - kSmallSize - 0.8, bar.value, Qt::AlignHCenter);
        d.font(kTextSize, Font::Symbol);
        kit.text(centre, base + 1, bar.glyph, Qt::AlignHCenter);
        d.font(kSmallSize);
        kit.text(centre, base + 1 + kTextSize + 1, bar.label, Qt::AlignHCenter);
    }
    // Axes are drawn last, over the bars' bottom edges.
    d.pen(LeavesInk::Text, 0.2);
    kit.line(kChartLeft, base, kRightRight, base);
    kit.line(kChartLeft, base, kChartLeft, top);
}

}  // namespace

LeavesProfile leavesScreenProfile(double widthPx) {
    LeavesProfile p;
    // Example: 1000 pixels wide gives 5 pixels per page unit.
    p.unit = widthPx / kPageWidth;
    return p;
}

LeavesProfile leavesPaperProfile(double widthPx, double heightPx) {
    LeavesProfile p;
    p.medium = ui::Medium::Paper;
    p.unit = widthPx / kPageWidth;
    // The rows that fit on the page above its bottom margin, one line kept
    // for the rows left out.
    const double pageHeight = heightPx / p.unit;
    const double room = pageHeight - kMargin - kBodyTop - kHeaderHeight;
    // Example: 2000 by 2828 pixels gives a unit of 10, a page 282.8 high and room of 247.8, which
    // is 24 lines: 23 rows and one line for the rest.
    p.maxRows = std::max(0, static_cast<int>(std::floor(room / kRowHeight)) - 1);
    return p;
}

QColor leavesColour(LeavesInk ink, ui::Medium medium) {
    return kPalette.colour(ink, medium);
}

QRectF leaveDiagramRect(size_t row, const LeavesProfile& profile) {
    const double top = rowTop(row) + (kRowHeight - kDiagramSize) / 2;
    return {(kTableLeft + 0.5) * profile.unit, top * profile.unit, kDiagramSize * profile.unit,
            kDiagramSize * profile.unit};
}

double leavesPageHeight(const LeavesPage& page, const LeavesProfile& profile) {
    // The taller of the two columns plus the bottom margin, converted to pixels.
    const double bottom = std::max(tableBottom(page, profile), rightBottom(page)) + kMargin;
    return bottom * profile.unit;
}

void drawLeavesPage(QPainter& painter, const LeavesPage& page, const LeavesProfile& profile) {
    // State is saved and restored, so the caller's painter keeps its hints and pens.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, profile.antialiased);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    PageDrawer d(painter, profile);
    d.font(kTitleSize, Font::Serif);
    d.ink(LeavesInk::Title);
    d.kit().text(kMargin, kTitleTop, leavesPageTitle());
    d.font(kTextSize);
    d.ink(LeavesInk::Subtitle);
    d.kit().text(kMargin, kSourceTop, page.source);
    drawTable(d, page);
    drawSummary(d, page);
    drawChart(d, page);
    painter.restore();
}

QImage renderLeavesPicture(const LeavesPage& page, int widthPx, double devicePixelRatio) {
    // The page is laid out on device pixels (the width times the ratio, the ratio at least 1), and
    // the image is marked with the ratio, so it shows widthPx logical pixels wide.
    const double dpr = std::max(1.0, devicePixelRatio);
    const LeavesProfile profile = leavesScreenProfile(widthPx * dpr);
    const int height = static_cast<int>(std::ceil(leavesPageHeight(page, profile)));
    QImage image(static_cast<int>(std::lround(widthPx * dpr)), height, QImage::Format_RGB32);
    // drawLeavesPage paints no background, so the image is filled first.
    image.fill(profile.colour(LeavesInk::Background));
    {
        // The painter ends with this scope, before the image is marked and returned.
        QPainter painter(&image);
        drawLeavesPage(painter, page, profile);
    }
    image.setDevicePixelRatio(dpr);
    return image;
}

ui::PrintOutcome printLeavesPage(QPagedPaintDevice& device, const LeavesPage& page) {
    ui::PrintOutcome outcome;
    QPainter painter;
    // A device that cannot be started is reported before any page is counted.
    if (!painter.begin(&device)) {
        outcome.kind = ui::PrintOutcome::Kind::CannotStart;
        return outcome;
    }
    outcome.pagesStarted = 1;
    // One page only: the paper profile uses the device's pixel size, so rows past maxRows become
    // the summing line.
    drawLeavesPage(painter, page, leavesPaperProfile(device.width(), device.height()));
    if (!painter.end()) outcome.kind = ui::PrintOutcome::Kind::CannotFinish;
    return outcome;
}

}  // namespace results
