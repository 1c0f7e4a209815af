/*
 * Lays out and draws one page of a score sheet on screen or on paper. A PageProfile holds the
 * medium's measures (screenProfile, printerProfile), and pageContentOf gathers what a sheet shows.
 * paginate spreads the games over pages and, when the memo takes its slots, moves memo lines that
 * do not fit onto further pages. SheetPageRenderer draws one page: the header, the grid header,
 * then either game blocks with the closing line, statistics and memo, or memo lines alone. Both
 * paginate and the renderer wrap the memo through drawnMemoLines and round block tops the same
 * way, so the page counts agree with what is drawn.
 */
#include "print/SheetPage.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "print/PageNumbers.h"
#include "results/Statistics.h"
#include "sheet/Marks.h"
#include "sheet/PinBox.h"
#include "sheet/SheetModel.h"
#include "ui/Fonts.h"
#include "ui/PrintResolution.h"

namespace print {

namespace {

using Role = ui::fonts::Role;

// What a colour of the page is for.
enum class SheetInk {
    Text,
    Grid,        // the grid's lines
    Logo,        // the logo's marks
    Statistics,  // the statistics and the memo's rule
    Remarks,
    PinNotMarked,   // a pin box's pin not marked as left
    PinLeftFirst,   // a pin left by the first ball
    PinLeftSecond,  // a pin left by the second ball
};

// Each role has two colours, and kPalette.colour picks one by the profile's medium.
constexpr ui::Palette<SheetInk, 8> kPalette{{{
    {SheetInk::Text, ui::inks::kText},
    {SheetInk::Grid, {qRgb(0, 128, 0), qRgb(0, 128, 0)}},
    {SheetInk::Logo, ui::inks::kTitle},
    {SheetInk::Statistics, {qRgb(0, 0, 100), qRgb(0, 0, 100)}},
    {SheetInk::Remarks, {qRgb(200, 100, 0), qRgb(128, 80, 0)}},
    {SheetInk::PinNotMarked, {qRgb(255, 220, 180), ui::inks::kBlack}},
    {SheetInk::PinLeftFirst, {qRgb(220, 128, 0), qRgb(128, 128, 0)}},
    {SheetInk::PinLeftSecond, {qRgb(128, 0, 0), qRgb(128, 0, 0)}},
}}};
static_assert(kPalette.inRoleOrder(), "the palette lists every colour once, in order");

QColor colourOf(SheetInk ink, const PageProfile& profile) {
    return kPalette.colour(ink, profile.medium);
}

// A line of the grid, `width` wide.
QPen gridPen(const PageProfile& profile, double width) {
    return ui::pagePen(colourOf(SheetInk::Grid, profile), width, Qt::FlatCap, Qt::SolidLine,
                       profile.cosmeticPens);
}

constexpr double kGamePoints = 11.5;
constexpr double kHitPoints = 10;
constexpr double kLogoPoints = 20;
const QString kLogo = QStringLiteral("vnr  stu rnw");

// Whole layout units, as the block tops are held.
int whole(double v) {
    // Block tops are rounded after every 16-unit step, both in drawBody and in closingLineTop. The
    // two must round alike so paginate finds the same closing line that is drawn.
    return static_cast<int>(std::lround(v));
}

// Device pixels per layout unit: the screen's page is laid out in twips.
double deviceScale(const PageProfile& profile, const QPaintDevice* device) {
    // On screen the layout is in twips (1440 per inch), so a 96 dpi device gives a scale of
    // 96/1440 ≈ 0.067. The printer profile has unitsPerInch 0, so its scale is 1 and it works in
    // device pixels.
    return profile.unitsPerInch > 0 && device ? device->logicalDpiX() / profile.unitsPerInch : 1;
}

// A font whose point size is meant on the device, for a painter scaled by
// `scale`.
QFont scaledFont(QFont font, double scale) {
    // Dividing by the scale cancels the painter's scaling. At 0.067, an 11-point font is set to
    // about 165 points and comes out at 11 on the device. A font sized in pixels (point size not
    // positive) is left as it is.
    if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() / scale);
    return font;
}

// The y of the top of the closing line on the last page of games.
int closingLineTop(const PageProfile& profile, const PageContent& content,
                   const Pagination& pages) {
    // Replays drawBody's block tops for the last page of games, so paginate knows where the
    // statistics start without drawing anything.
    const double u = profile.unit;
    int top = whole(25 * u);
    const int count = pages.pageCount >= 1 && pages.pageCount <= 3
                          ? pages.gamesOnPage[size_t(pages.pageCount - 1)]
                          : 0;
    int game = pages.firstGameOf(pages.pageCount);
    for (int i = 0; i < count && game <= content.games; ++i, ++game) top = whole(top + 16 * u);
    return top;
}

// Where a further page of a long memo starts: where the grid starts on the
// pages of games.
constexpr double kMemoPageTop = 20;

}  // namespace

PageProfile screenProfile(int initialClientWidthTwips) {
    PageProfile p;
    // The unit is a 160th of the window's first client width in twips, capped at kMaxScreenUnit.
    // For example, 16000 twips give 100 twips per unit when the cap allows.
    p.unit = std::min(initialClientWidthTwips / 160.0, kMaxScreenUnit);
    p.unitsPerInch = 1440;
    return p;
}

PageProfile printerProfile(double printableWidthPixels, double printableHeightPixels,
                           double dotsPerInch) {
    PageProfile p;
    p.medium = ui::Medium::Paper;
    // The printable width spans 200 units, so 2400 pixels give 12 pixels per unit. unitsPerInch 0
    // keeps deviceScale at 1.
    p.unit = printableWidthPixels / 200.0;
    p.pageWidth = printableWidthPixels;
    p.pageHeight = printableHeightPixels;
    p.unitsPerInch = 0;
    p.gridLeft = 25;
    p.onePageLimit = 14;
    p.twoPageLimit = 26;
    p.logoX = 30;
    p.pageX = 150;
    p.remarksX = 30;
    p.headerPoints = 11;
    p.cosmeticPens = false;
    // Pen widths are given as design values and converted with the printer's dots per inch.
    const auto dots = [dotsPerInch](double designed) {
        return ui::designDots(designed, dotsPerInch);
    };
    p.thickWidth = dots(5);
    p.thinWidth = dots(2);
    p.blockBottomWidth = dots(3);
    p.closingWidth = dots(5);
    p.dotWidth = dots(3);
    p.markPoints = 12;
    p.pinCircles = true;
    p.memoRuleDashes = 64;
    p.memoAtGrid = true;
    return p;
}

Pagination paginate(int games, int memoSlots, const PageProfile& profile) {
    return paginate(games, memoSlots, profile.onePageLimit, profile.twoPageLimit);
}

PageContent pageContentOf(const sheet::SheetModel& sheet, const MemoStyle& memoStyle) {
    PageContent c;
    c.sheet = &sheet;
    // Games are clamped to 0…kMaxSheetGames, so no later loop asks the sheet for a game beyond
    // that range.
    c.games = std::clamp(sheet.currentGame, 0, sheet::kMaxSheetGames);
    c.remarks = sheet.sheetRemarks;
    c.memo = sheet.memo;
    c.memoStyle = memoStyle;
    return c;
}

Pagination paginate(const PageContent& content, const PageProfile& profile,
                    const QPaintDevice& device) {
    Pagination pages = paginate(content.games, content.memoSlots(), profile);
    // Only a sheet with games, whose memo takes its full slots, has statistics and a memo to
    // measure. Any other sheet keeps the plain split.
    if (content.memoSlots() != kMemoSlots || content.games <= 0) return pages;
    const double scale = deviceScale(profile, &device);
    // Heights are measured on the target device with the same scaled fonts the renderer sets, so
    // the estimate matches the drawing.
    const double statisticsLine =
        QFontMetricsF(ui::fonts::font(Role::Fixed, kGamePoints / scale), &device).height();
    const double memoLine =
        std::max(1.0, QFontMetricsF(scaledFont(content.memoStyle.font, scale), &device).height());
    // The statistics' third row, the rule on the line below it, then the memo.
    const double first =
        closingLineTop(profile, content, pages) + 13 * profile.unit + 2 * statisticsLine;
    const qsizetype lines = drawnMemoLines(content, profile, device).size();
    // For example, a page 3000 high with the memo starting at 2500 and 50-high lines leaves room
    // for 10 lines.
    const int room = std::max(0, int(std::floor((profile.pageHeight - first) / memoLine)));
    if (lines <= room) return pages;
    pages.memoLinesOnLastGamePage = room;
    pages.memoLinesPerPage =
        std::max(1, int(std::floor((profile.pageHeight - kMemoPageTop * profile.unit) / memoLine)));
    // This rounds up: 25 lines with room for 10 leave 15, and at 12 per page that needs 2 further
    // pages.
    pages.memoPages = int((lines - room + pages.memoLinesPerPage - 1) / pages.memoLinesPerPage);
    return pages;
}

QStringList drawnMemoLines(const PageContent& content, const PageProfile& profile,
                           const QPaintDevice& device) {
    const QStringList lines = memoLines(content.memo);
    const QFont font = scaledFont(content.memoStyle.font, deviceScale(profile, &device));
    const QFontMetricsF metrics(font, &device);
    const double left = profile.memoAtGrid ? profile.gridLeft * profile.unit : 0;
    // The room is kept at least 1, so wrapping always gets a positive width.
    const double room = std::max(1.0, profile.pageWidth - left);
    QStringList drawn;
    for (const QString& line : lines) {
        // A line that fits is kept whole. Only a wider line is broken through QTextLayout.
        if (metrics.horizontalAdvance(line) <= room) {
            drawn << line;
            continue;
        }
        // QTextLayout takes a non-const paint device, hence the const_cast.
        QTextLayout layout(line, font, const_cast<QPaintDevice*>(&device));
        QTextOption option;
        // Breaks fall at word boundaries, or anywhere inside a word wider than the room.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        // Each line created with the room's width gives one piece of the original line, found by
        // its start and length.
        for (QTextLine part = layout.createLine(); part.isValid(); part = layout.createLine()) {
            part.setLineWidth(room);
            QString piece = line.mid(part.textStart(), part.textLength());
            // The blanks at a break are not drawn past the margin.
            if (part.textStart() + part.textLength() < line.size()) {
                while (!piece.isEmpty() && piece.back().isSpace()) piece.chop(1);
            }
            drawn << piece;
        }
        layout.endLayout();
    }
    return drawn;
}

// nextGame_ starts at the first game of this page. l_ is the grid's left edge in layout units.
SheetPageRenderer::SheetPageRenderer(QPainter& painter, const PageProfile& profile,
                                     const PageContent& content, const Pagination& pages, int page)
    : painter_(painter),
      kit_(painter),
      profile_(profile),
      content_(content),
      pages_(pages),
      page_(page),
      nextGame_(pages.firstGameOf(page)),
      l_(profile.gridLeft * profile.unit) {
    // Saving here and restoring in the destructor brackets the scale and brush, so the caller's
    // painter is left as it was.
    painter_.save();
    scale_ = deviceScale(profile_, painter_.device());
    // From here on, coordinates are layout units: twips on screen, pixels on paper.
    if (scale_ != 1) painter_.scale(scale_, scale_);
    painter_.setBrush(Qt::NoBrush);
}

SheetPageRenderer::~SheetPageRenderer() {
    painter_.restore();
}

// Point sizes are meant on the device; the painter's scale is undone.
QFont SheetPageRenderer::deviceFont(Role role, double points) const {
    return ui::fonts::font(role, points / scale_);
}

void SheetPageRenderer::drawHeader() {
    const sheet::SheetModel& sheet = *content_.sheet;
    const double pts = profile_.headerPoints;

    kit_.setFont(deviceFont(Role::Symbol, kLogoPoints));
    kit_.setTextColour(colourOf(SheetInk::Logo, profile_));
    kit_.text(u(profile_.logoX), 0, kLogo);

    kit_.setFont(deviceFont(Role::Serif, pts));
    kit_.setTextColour(colourOf(SheetInk::Text, profile_));
    // The page total includes the memo's further pages, so a memo that runs over one page makes a
    // one-page sheet read "Page 1 / 2".
    kit_.text(u(profile_.pageX), u(5), pagenumbers::pageLine(page_, pages_.totalPages()));
    fittedText(u(25), u(10),
               pagenumbers::dateLine(sheet.SheetDate, sheet.sheetCenter,
                                     profile_.medium == ui::Medium::Paper),
               Role::Serif, pts);

    kit_.setTextColour(colourOf(SheetInk::Remarks, profile_));
    fittedText(u(profile_.remarksX), u(14), content_.remarks, Role::Serif, pts);
    kit_.setTextColour(colourOf(SheetInk::Text, profile_));
}

void SheetPageRenderer::fittedText(double x, double y, const QString& s, Role role, double points) {
    // The room ends one unit before the page's right edge.
    const double room = profile_.pageWidth - u(1) - x;
    double size = points;
    kit_.setFont(deviceFont(role, size));
    // The font shrinks in half-point steps, but never below kSmallestHeaderPoints. Text still too
    // wide at that size is cut with an ellipsis on the right.
    while (kit_.textWidth(s) > room && size > kSmallestHeaderPoints) {
        size = std::max(kSmallestHeaderPoints, size - 0.5);
        kit_.setFont(deviceFont(role, size));
    }
    QString shown = s;
    if (kit_.textWidth(s) > room)
        shown = kit_.metrics().elidedText(s, Qt::ElideRight, std::max(0.0, room));
    kit_.text(x, y, shown);
    // The requested size is restored, so text drawn next does not keep the shrunk font.
    kit_.setFont(deviceFont(role, points));
}

void SheetPageRenderer::drawGridHeader() {
    // Further memo pages carry no grid.
    if (memoPage()) return;
    const double l = l_;
    // The band is 5 units high, starting at 20. Its columns are the game number (0–7), frames 1 to
    // 9 at 13 units each (up to 124), the tenth frame at 19.5 units (up to 143.5), and the total
    // (up to 153.5).
    const int y0 = whole(u(20));
    kit_.setPen(gridPen(profile_, profile_.thickWidth));
    kit_.frame(l, y0, u(153.5), u(5));
    kit_.line(l + u(7), y0, l + u(7), y0 + u(5));
    kit_.line(l + u(143.5), y0, l + u(143.5), y0 + u(5));
    kit_.setPen(gridPen(profile_, profile_.thinWidth));
    for (int i = 1; i <= 9; ++i) {
        const double x = l + u(13 * i + 7);
        kit_.line(x, y0, x, y0 + u(5));
    }

    kit_.setTextColour(colourOf(SheetInk::Text, profile_));
    kit_.setFont(deviceFont(Role::Latin, profile_.headerPoints));
    kit_.text(l + u(1), y0 + u(0.5), QStringLiteral("No"));
    // Frame i's number sits at 13i − 1.5, so frame 1's number falls at 11.5, inside 7–20.
    for (int i = 1; i <= 9; ++i) kit_.text(l + u(13 * i - 1.5), y0 + u(0.5), QString::number(i));
    kit_.text(l + u(131), y0 + u(0.5), QStringLiteral("10"));
    kit_.setFont(deviceFont(Role::Sans, profile_.headerPoints));
    kit_.text(l + u(144.5), y0 + u(0.5), QStringLiteral("合計"));
}

void SheetPageRenderer::drawBody() {
    if (memoPage()) {
        const int further = page_ - pages_.pageCount;
        cursorY_ = u(kMemoPageTop);
        drawMemoLines(pages_.memoLinesOnLastGamePage + (further - 1) * pages_.memoLinesPerPage,
                      pages_.memoLinesPerPage);
        return;
    }
    // Tops start at 25 units and advance 16 per game, rounded as closingLineTop rounds them.
    int top = whole(u(25));
    const int count = page_ >= 1 && page_ <= 3 ? pages_.gamesOnPage[size_t(page_ - 1)] : 0;
    // The loop stops early when the page's count reaches past the sheet's games.
    for (int i = 0; i < count && nextGame_ <= content_.games; ++i) {
        drawGameBlock(nextGame_, top);
        top = whole(top + u(16));
        ++nextGame_;
    }
    // The closing line is drawn under the last block on the page; its top is where the statistics
    // are measured from.
    kit_.setPen(gridPen(profile_, profile_.closingWidth));
    kit_.line(l_, top, l_ + u(153.5), top);
    if (lastPage()) {
        drawStatistics(top);
        if (content_.memoSlots() == kMemoSlots) drawMemo();
    }
}

void SheetPageRenderer::drawPage() {
    // The order matters: on the last page of games, drawStatistics sets cursorY_ before drawMemo
    // uses it.
    drawHeader();
    drawGridHeader();
    drawBody();
}

// A block is 16 units high. The band down to 6 holds the hit cells and pin diagrams, 6–11 the
// throw marks, and 11–16 the frame scores and the total.
void SheetPageRenderer::drawGameBlock(int g, int top) {
    const sheet::SheetGame& game = content_.sheet->game(g);
    const double l = l_;
    const double y = top;

    kit_.setPen(gridPen(profile_, profile_.thickWidth));
    kit_.line(l, y, l, y + u(16));
    kit_.line(l + u(7), y, l + u(7), y + u(16));
    kit_.line(l + u(150), y, l + u(150), y + u(6));
    kit_.line(l + u(143.5), y + u(6), l + u(150), y + u(6));
    kit_.line(l + u(143.5), y + u(6), l + u(143.5), y + u(16));
    kit_.line(l + u(153.5), y, l + u(153.5), y + u(16));

    kit_.setPen(gridPen(profile_, profile_.thinWidth));
    for (int i = 1; i <= 9; ++i) {
        const double border = l + u(13 * i + 7);
        kit_.line(border, y, border, y + u(16));
        // 13i + 0.5 is the middle of frame i, which splits its two throw cells.
        const double divider = l + u(13 * i + 0.5);
        kit_.line(divider, y + u(6), divider, y + u(11));
    }
    // The tenth frame has three throw cells: 124–130.5, 130.5–137 and 137–143.5.
    kit_.line(l + u(130.5), y + u(6), l + u(130.5), y + u(11));
    kit_.line(l + u(137), y + u(6), l + u(137), y + u(11));
    kit_.line(l + u(7), y + u(6), l + u(143.5), y + u(6));
    kit_.line(l + u(7), y + u(11), l + u(143.5), y + u(11));

    kit_.setPen(gridPen(profile_, profile_.blockBottomWidth));
    kit_.line(l, y + u(16), l + u(153.5), y + u(16));

    kit_.setTextColour(colourOf(SheetInk::Text, profile_));
    kit_.setFont(deviceFont(Role::Sans, kGamePoints));
    kit_.text(l + u(6), y + u(6.5), pagenumbers::drawnNumber(g), Qt::AlignRight);

    kit_.setFont(deviceFont(Role::Symbol, kHitPoints));
    for (int k = 0; k < sheet::kHitCells; ++k) {
        // The first ten hit cells sit 13 units apart from 8. Cells 10 and 11 sit inside the tenth
        // frame, at 131.5 and 138.
        const double x = k < 10 ? l + u(8 + 13 * k) : (k == 10 ? l + u(131.5) : l + u(138));
        kit_.text(x, y + u(1), game.HitCell[size_t(k)]);
    }

    kit_.setFont(deviceFont(Role::Symbol, profile_.markPoints));
    for (int i = 0; i < sheet::kThrowCells; ++i) {
        // Throw cells are 6.5 units apart, two to each 13-unit frame.
        kit_.text(l + u(8.5 + 6.5 * i), y + u(6.5), game.MarkCell[size_t(i)]);
    }

    kit_.setFont(deviceFont(Role::Sans, kGamePoints));
    for (int f = 1; f <= 9; ++f) {
        kit_.text(l + u(13 * f + 5), y + u(11.5),
                  pagenumbers::drawnNumber(game.frameScore[size_t(f - 1)]), Qt::AlignRight);
    }
    kit_.text(l + u(141.5), y + u(11.5), pagenumbers::drawnNumber(game.frameScore[9]),
              Qt::AlignRight);
    kit_.text(l + u(153), y + u(11.5), pagenumbers::drawnNumber(game.seriesTotal), Qt::AlignRight);

    // Frames 1–9 put their pin diagram at the frame's middle. In the tenth frame, when
    // MarkCell[18] is not a strike, box 9 goes at 130, and a spare in MarkCell[19] adds box 10 at
    // 143.5. After a strike, box 9 goes at 137, or at 143.5 when the second ball is a strike too.
    for (int s = 0; s <= 8; ++s) drawPinDiagram(g, s, l + u(13.5 + 13 * s), y);
    if (game.MarkCell[18] != sheet::glyph::kStrike) {
        drawPinDiagram(g, 9, l + u(130), y);
        if (game.MarkCell[19] == sheet::glyph::kSpare) drawPinDiagram(g, 10, l + u(143.5), y);
    } else {
        const double x = game.MarkCell[19] != sheet::glyph::kStrike ? l + u(137) : l + u(143.5);
        drawPinDiagram(g, 9, x, y);
    }
}

void SheetPageRenderer::drawPinDiagram(int g, int box, double x0, double y0) {
    // A box or game out of range draws nothing.
    if (box < 0 || box >= sheet::kPinBoxes || g < 0 || g > sheet::kMaxSheetGames) return;
    const sheet::SheetGame& game = content_.sheet->game(g);
    // The pins stand half a unit inside a box five units wide.
    const QPointF origin(x0 + u(0.5), y0 + u(0.5));
    for (int p = 0; p < sheet::kPins; ++p) {
        // Pin positions come from PinDotPosition for a box 5 units wide, offset half a unit into
        // it.
        const QPointF at = origin + sheet::PinDotPosition(p, u(5));
        const int state = game.pinState[size_t(p)][size_t(box)];
        SheetInk ink;
        if (state == sheet::PinNotMarked)
            ink = SheetInk::PinNotMarked;
        else if (state == sheet::PinLeftAfterFirst)
            ink = SheetInk::PinLeftFirst;
        else if (state == sheet::PinLeftAfterSecond)
            ink = SheetInk::PinLeftSecond;
        else
            continue;
        kit_.setPen(ui::pagePen(colourOf(ink, profile_), profile_.dotWidth, Qt::RoundCap,
                                Qt::SolidLine, profile_.cosmeticPens));
        // On paper a pin left is a circle, one not marked a dot.
        if (profile_.pinCircles && state != sheet::PinNotMarked)
            kit_.circle(at.x(), at.y(), u(0.3));
        else
            kit_.point(at.x(), at.y());
    }
}

// The statistics are three rows, 4 units apart, starting 5 units under the closing line. Each row
// holds the average or a count, its name, and its rate per game.
void SheetPageRenderer::drawStatistics(int top) {
    const int games = content_.games;
    // With no games nothing is drawn, and cursorY_ keeps its old value.
    if (games <= 0) return;
    const results::GameStatistics stats = results::ComputeGameStatistics(*content_.sheet);
    // The last game's seriesTotal is the total that the average divides by the number of games.
    const int total = content_.sheet->game(games).seriesTotal;
    const double l = l_;
    const double rows[3] = {top + u(5), top + u(9), top + u(13)};

    kit_.setFont(deviceFont(Role::Fixed, kGamePoints));
    kit_.setTextColour(colourOf(SheetInk::Statistics, profile_));
    using namespace pagenumbers;
    kit_.text(l + u(10), rows[0], averageText(total, games));
    // A count with its name before it and its rate per game after it.
    const auto countLine = [&](double x, double y, const QString& name, int count) {
        kit_.text(l + u(x), y, name);
        // Each item puts its name at x, its count 20 units to the right and its rate 33 units to
        // the right: "Strike" at 10, "= 12 " at 30, the rate at 43.
        kit_.text(l + u(x + 20), y, countText(count));
        kit_.text(l + u(x + 33), y, rateText(count, games));
    };
    countLine(85, rows[0], QStringLiteral("Open Fr"), stats.openFrames);
    countLine(10, rows[1], QStringLiteral("Strike"), stats.strikes);
    countLine(85, rows[1], QStringLiteral("Spare"), stats.spares);
    countLine(10, rows[2], QStringLiteral("Split"), stats.splits);
    countLine(85, rows[2], QStringLiteral("No-head"), stats.noHeadHits);

    // The memo starts on the line below the third row.
    cursorY_ = rows[2] + kit_.lineHeight();
}

void SheetPageRenderer::drawMemo() {
    // The rule in the statistics' font and colour.
    const double left = profile_.memoAtGrid ? l_ : 0;
    // The rule takes its font and colour from whatever drawStatistics left set.
    kit_.text(left, cursorY_, QString(profile_.memoRuleDashes, u'-'));
    cursorY_ += kit_.lineHeight();

    const int onThisPage = pages_.memoLinesOnLastGamePage;
    // −1 means that all the memo's lines fit under the statistics, so every drawn line goes here.
    drawMemoLines(0, onThisPage < 0 ? int(memoLinesDrawn().size()) : onThisPage);
}

const QStringList& SheetPageRenderer::memoLinesDrawn() {
    // The lines are wrapped once for each renderer, on the painter's device, through the same call
    // paginate makes.
    if (!memoLinesMade_) {
        memoLines_ = drawnMemoLines(content_, profile_, *painter_.device());
        memoLinesMade_ = true;
    }
    return memoLines_;
}

// Memo lines `first` to `first` + `count` - 1 from the current line down.
void SheetPageRenderer::drawMemoLines(int first, int count) {
    const double left = profile_.memoAtGrid ? l_ : 0;
    kit_.setFont(scaledFont(content_.memoStyle.font, scale_));
    kit_.setTextColour(content_.memoStyle.colour);
    const double height = kit_.lineHeight();
    const QStringList& lines = memoLinesDrawn();
    // The range is clamped at 0 and stops at the list's end, so a count past the last line draws
    // only the lines that remain.
    for (qsizetype i = std::max(0, first); i < lines.size() && i < qsizetype(first) + count; ++i) {
        kit_.text(left, cursorY_, lines[i]);
        cursorY_ += height;
    }
    // The text colour goes back to the page's text ink after the memo's own colour.
    kit_.setTextColour(colourOf(SheetInk::Text, profile_));
}

void drawSheetPage(QPainter& painter, const PageProfile& profile, const PageContent& content,
                   const Pagination& pages, int page) {
    // The renderer lives only for this page, so the painter's state is restored when the function
    // returns.
    SheetPageRenderer renderer(painter, profile, content, pages, page);
    renderer.drawPage();
}

}  // namespace print
