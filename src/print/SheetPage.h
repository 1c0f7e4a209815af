#pragma once

#include <QColor>
#include <QString>

#include "print/MemoStyle.h"
#include "print/Pagination.h"
#include "ui/Fonts.h"
#include "ui/PagePainter.h"
#include "ui/PagePalette.h"
#include "ui/PrintResolution.h"

class QPaintDevice;
class QPainter;

namespace sheet {
struct SheetModel;
}

namespace print {

// The preview's drawing surface, 9420 x 15000 twips.
inline constexpr int kSurfaceWidthTwips = 9420;
inline constexpr int kSurfaceHeightTwips = 15000;
// The largest screen unit: the grid (its right edge at 155.5 units, with room
// for its thick border) stays inside the surface's width.
inline constexpr double kMaxScreenUnit = kSurfaceWidthTwips / 157.0;
// Header texts too long for their room are set smaller, down to this size,
// and then cut with an ellipsis.
inline constexpr double kSmallestHeaderPoints = 7;

// Everything in which the screen's page and the printer's page differ. The
// page is laid out in units of `unit` layout units from the top left corner;
// a layout unit is a twip on the screen and a pixel of the printer.
struct PageProfile {
    ui::Medium medium = ui::Medium::Screen;
    double unit = 1;                          // u, in layout units
    double unitsPerInch = 0;                  // layout units per inch; 0: the device's own pixels
    double gridLeft = 2;                      // L, in u
    double pageWidth = kSurfaceWidthTwips;    // in layout units
    double pageHeight = kSurfaceHeightTwips;  // in layout units
    int onePageLimit = 13;
    int twoPageLimit = 25;
    double logoX = 20;  // in u
    double pageX = 133;
    double remarksX = 20;
    double headerPoints = 10;  // page line, date line, remarks, grid header
    // Widths in device pixels (the screen), or in layout units (the printer,
    // where they are the designed 600 dpi dots at the device's resolution).
    bool cosmeticPens = true;
    double thickWidth = 2;
    double thinWidth = 1;
    double blockBottomWidth = 2;
    double closingWidth = 2;
    double dotWidth = 2;
    double markPoints = 12.5;
    bool pinCircles = false;  // printer: states 1 and 2 as circles, state 0 a black dot
    int memoRuleDashes = 75;
    bool memoAtGrid = false;  // memo lines at L rather than at the surface's left edge
};

// The preview's page: u = the main window's start-up client width / 160 twips,
// at most kMaxScreenUnit, so that the whole page fits the surface's width.
PageProfile screenProfile(int initialClientWidthTwips);
// The printer's page: u = the printable width in printer pixels / 200; the
// line, dot and circle widths are dots of a 600 dpi page (ui::designDots), as
// wide on paper at `dotsPerInch` as on the command line's 600 dpi file.
PageProfile printerProfile(double printableWidthPixels, double printableHeightPixels,
                           double dotsPerInch = ui::kDesignDotsPerInch);

Pagination paginate(int games, int memoSlots, const PageProfile& profile);

// What the pages show: games 1 to `games` of the sheet, the remarks as read
// when the preview page or the print job started, and the memo.
struct PageContent {
    const sheet::SheetModel* sheet = nullptr;
    int games = 0;
    QString remarks;
    QString memo;
    MemoStyle memoStyle;

    int memoSlots() const { return memoPresent(memo) ? kMemoSlots : 0; }
};
PageContent pageContentOf(const sheet::SheetModel& sheet, const MemoStyle& memoStyle);

// The pages with the memo's further pages: how many of its lines fit under
// the statistics and on each further page of `device`, and how many further
// pages it takes.
Pagination paginate(const PageContent& content, const PageProfile& profile,
                    const QPaintDevice& device);

// The memo's lines as the page draws them on `device`: each line of the text,
// and a line wider than the room from the memo's left edge to the page's
// right edge broken there (at a blank where there is one, else between two
// letters) and continued on the next line.
QStringList drawnMemoLines(const PageContent& content, const PageProfile& profile,
                           const QPaintDevice& device);

// Draws one page in steps (the print job lets events run between them). The
// painter is scaled to layout units for the renderer's lifetime.
class SheetPageRenderer {
  public:
    SheetPageRenderer(QPainter& painter, const PageProfile& profile, const PageContent& content,
                      const Pagination& pages, int page);
    ~SheetPageRenderer();
    SheetPageRenderer(const SheetPageRenderer&) = delete;
    SheetPageRenderer& operator=(const SheetPageRenderer&) = delete;

    void drawHeader();
    void drawGridHeader();
    // The page's game blocks and the closing line; on the last page also the
    // statistics block and the memo.
    void drawBody();
    // The three steps in order.
    void drawPage();

    // The last page of games (the statistics and the memo's start).
    bool lastPage() const { return page_ == pages_.pageCount; }
    // A further page of a long memo.
    bool memoPage() const { return page_ > pages_.pageCount; }
    int nextGameIndex() const { return nextGame_; }

    // Pin marks of pin box `box` of game `g` with the box's top left at
    // (x0, y0) in layout units.
    void drawPinDiagram(int g, int box, double x0, double y0);

  private:
    void drawGameBlock(int g, int top);
    void drawStatistics(int top);
    void drawMemo();
    void drawMemoLines(int first, int count);
    const QStringList& memoLinesDrawn();
    // Text in the font of `role` at `points`, set smaller (down to
    // kSmallestHeaderPoints) and then cut with an ellipsis where it would
    // reach past the page's right edge.
    void fittedText(double x, double y, const QString& s, ui::fonts::Role role, double points);
    // The font of `role` at `points` on the device, for the painter scaled
    // to layout units.
    QFont deviceFont(ui::fonts::Role role, double points) const;
    double u(double n) const { return n * profile_.unit; }

    QPainter& painter_;
    ui::PagePainter kit_;  // in layout units
    const PageProfile& profile_;
    const PageContent& content_;
    const Pagination& pages_;
    int page_;
    int nextGame_;
    double scale_ = 1;
    double l_;
    double cursorY_ = 0;  // the memo's current line
    QStringList memoLines_;
    bool memoLinesMade_ = false;
};

// Draws page `page` of the content whole.
void drawSheetPage(QPainter& painter, const PageProfile& profile, const PageContent& content,
                   const Pagination& pages, int page);

}  // namespace print
