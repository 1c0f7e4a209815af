/*
 * Shows the score sheet page by page: each page is drawn into the image surface_, and the child
 * widget SheetSurface paints from that image. The constructor counts the pages once; PrvSheet
 * redraws page currentPage_, and the next and previous commands move it within that count before
 * redrawing. The bars only move the surface widget inside the window, and a resize re-places them
 * before reapplying the offsets.
 */
#include "print/gui/Preview.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "base/Twips.h"
#include "print/SheetPrinting.h"
#include "print/gui/PictureExport.h"
#include "print/gui/SheetPrintJob.h"
#include "sheet/SheetModel.h"

namespace print {

namespace {
constexpr int kScrollMax = 32767;
// The vertical scroll bar's place and size.
constexpr int kBarLeftTwips = 9405;
constexpr int kBarWidthTwips = 195;
constexpr int kBarHeightTwips = 6135;
}  // namespace

// Keeps only a reference to the image, so the image must outlive this widget; Preview passes its
// own surface_, which is made before this widget.
SheetSurface::SheetSurface(const QImage& image, QWidget* parent) : QWidget(parent), image_(image) {
    setObjectName(QStringLiteral("ScrSheet"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The exposed rectangle is in logical pixels and the image in device pixels, so the source is
// scaled by the image's ratio: at ratio 2 the rectangle (10, 20, 100, 50) is drawn from image
// pixels (20, 40, 200, 100).
void SheetSurface::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const double ratio = image_.devicePixelRatio();
    const QRectF source(event->rect().x() * ratio, event->rect().y() * ratio,
                        event->rect().width() * ratio, event->rect().height() * ratio);
    painter.drawImage(QRectF(event->rect()), image_, source);
}

Preview::Preview(Context context, QWidget* parent) : QWidget(parent), context_(std::move(context)) {
    setObjectName(QStringLiteral("Preview"));
    setWindowTitle(QStringLiteral("Preview"));
    const double dpiX = logicalDpiX();
    const double dpiY = logicalDpiY();

    surface_ = newSheetSurface(dpiX, devicePixelRatioF());
    scrSheet_ = new SheetSurface(surface_, this);
    scrSheet_->setGeometry(QRect(QPoint(0, 0), surface_.deviceIndependentSize().toSize()));

    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->setObjectName(QStringLiteral("VScroll1"));
    scroll_->setGeometry(base::twipsToPixels(kBarLeftTwips, dpiX), 0,
                         base::twipsToPixels(kBarWidthTwips, dpiX),
                         base::twipsToPixels(kBarHeightTwips, dpiY));
    scroll_->setRange(0, kScrollMax);
    scroll_->setSingleStep(327);
    scroll_->setPageStep(3276);
    connect(scroll_, &QScrollBar::valueChanged, this, &Preview::scrollTo);

    // Where the window is narrower than the page, a horizontal bar reaches
    // the rest of its width.
    hscroll_ = new QScrollBar(Qt::Horizontal, this);
    hscroll_->setObjectName(QStringLiteral("HScroll1"));
    hscroll_->hide();
    // Passes the vertical bar's value so that scrollTo sets both offsets together.
    connect(hscroll_, &QScrollBar::valueChanged, this, [this] { scrollTo(scroll_->value()); });

    // A sheet without a current game leaves the preview empty.
    const sheet::SheetModel& sheet = context_.sheet;
    // With no current game nothing is paginated, and PrvSheet and both page commands return at
    // once.
    empty_ = sheet.currentGame <= 0;
    profile_ = screenProfile(context_.initialClientWidth);
    if (empty_) return;
    pages_ = paginate(pageContentOf(sheet, context_.memoStyle), profile_, surface_);
    nextGameIndex_ = 1;
    currentPage_ = 1;
    PrvSheet();
}

void Preview::PrvSheet() {
    if (empty_) return;
    PageContent content = pageContentOf(context_.sheet, context_.memoStyle);
    surface_.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // widget is asked to repaint from it.
        QPainter painter(&surface_);
        SheetPageRenderer renderer(painter, profile_, content, pages_, currentPage_);
        renderer.drawPage();
        nextGameIndex_ = renderer.nextGameIndex();
    }
    scrSheet_->update();
}

QImage Preview::picture() const {
    // The page at the screen's size in the windows' units, whatever the zoom.
    if (surface_.devicePixelRatio() == 1.0) return surface_;
    // At ratio 2 an image of 1200 x 1900 device pixels is scaled to its 600 x 950
    // device-independent size; the ratio is then set to 1 so that its size and its pixel size
    // agree.
    QImage picture = surface_.scaled(surface_.deviceIndependentSize().toSize(),
                                     Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(1.0);
    return picture;
}

void Preview::nextCommand() {
    if (empty_ || currentPage_ >= pages_.totalPages()) return;
    ++currentPage_;
    PrvSheet();
}

void Preview::previousCommand() {
    if (empty_ || currentPage_ <= 1) return;
    --currentPage_;
    PrvSheet();
}

void Preview::fileCommand() {
    savePictureAsBitmap(picture(), context_.dialogs,
                        context_.dataDirectory ? context_.dataDirectory() : QString());
}

void Preview::print(QPrinter& printer) {
    // Passes false, so no last-game question is asked here; the job counts its own pages and
    // leaves pages_ and currentPage_ unchanged.
    SheetPrintJob job(context_.sheet, context_.memoStyle, context_.dialogs, window());
    job.printCommand(printer, false);
}

void Preview::scrollTo(int value) {
    // The bar's whole range covers the part of the page below the window's
    // visible height, so that its end shows the page's bottom edge.
    const int below = scrSheet_->height() - visibleHeight();
    // Example: a surface 1000 high with a visible height of 600 leaves 400 below; value 16384
    // gives 16384 * 400 / 32767 = 200.006, rounded to 200, so the surface moves up 200 pixels.
    // When the page fits (below is 0 or less), it stays at the top.
    int top = 0;
    if (below > 0) top = -static_cast<int>(std::lround(double(value) * below / kScrollMax));
    const int left = hscroll_->isHidden() ? 0 : -hscroll_->value();
    scrSheet_->move(left, top);
}

int Preview::visibleHeight() const {
    return hscroll_->isHidden() ? height() : std::max(0, hscroll_->y());
}

void Preview::placeScrollBars() {
    const double dpiX = logicalDpiX();
    const double dpiY = logicalDpiY();
    const int barLeft = base::twipsToPixels(kBarLeftTwips, dpiX);
    const int barWidth = base::twipsToPixels(kBarWidthTwips, dpiX);
    const bool narrow = width() < barLeft + barWidth;
    const int vLeft = narrow ? std::max(0, width() - barWidth) : barLeft;
    const int vHeight = std::min(base::twipsToPixels(kBarHeightTwips, dpiY),
                                 narrow ? std::max(0, height() - barWidth) : height());
    scroll_->setGeometry(vLeft, 0, barWidth, std::max(vHeight, barWidth));
    if (narrow) {
        hscroll_->setGeometry(0, std::max(0, height() - barWidth), vLeft, barWidth);
        // The range is the surface width not shown left of the vertical bar, so the bar's end
        // shows the page's right edge.
        hscroll_->setRange(0, std::max(0, scrSheet_->width() - vLeft));
        hscroll_->setPageStep(std::max(1, vLeft));
        hscroll_->setSingleStep(std::max(1, base::twipsToPixels(327, dpiX)));
        hscroll_->show();
        // Raising keeps the bars above the surface widget, which is moved beneath them and was
        // created first.
        hscroll_->raise();
    } else {
        hscroll_->hide();
    }
    scroll_->raise();
}

void Preview::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The bars are placed first because scrollTo reads the horizontal bar's visibility and
    // position.
    placeScrollBars();
    scrollTo(scroll_->value());
}

}  // namespace print
