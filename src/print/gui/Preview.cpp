#include "print/gui/Preview.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

#include "base/Twips.h"
#include "print/SheetPrinting.h"
#include "print/gui/PictureExport.h"
#include "print/gui/SheetPrintJob.h"
#include "sheet/SheetModel.h"

namespace {
constexpr int kScrollMax = 32767;
}  // namespace

SheetSurface::SheetSurface(const QImage& image, QWidget* parent) : QWidget(parent), image_(image) {
    setObjectName(QStringLiteral("ScrSheet"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SheetSurface::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), image_, event->rect());
}

Preview::Preview(Context context, QWidget* parent) : QWidget(parent), context_(std::move(context)) {
    setObjectName(QStringLiteral("Preview"));
    setWindowTitle(QStringLiteral("Preview"));
    setProperty(kScreenKindProperty, static_cast<int>(ScreenKind::Preview));
    const double dpiX = logicalDpiX();
    const double dpiY = logicalDpiY();

    surface_ = newSheetSurface(dpiX);
    scrSheet_ = new SheetSurface(surface_, this);
    scrSheet_->setGeometry(0, 0, surface_.width(), surface_.height());

    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->setObjectName(QStringLiteral("VScroll1"));
    scroll_->setGeometry(twipsToPixels(9405, dpiX), 0, twipsToPixels(195, dpiX),
                         twipsToPixels(6135, dpiY));
    scroll_->setRange(0, kScrollMax);
    scroll_->setSingleStep(327);
    scroll_->setPageStep(3276);
    connect(scroll_, &QScrollBar::valueChanged, this, &Preview::scrollTo);

    // A sheet without a current game leaves the preview empty.
    const SheetModel& sheet = context_.sheet;
    empty_ = sheet.currentGame <= 0;
    profile_ = screenProfile(context_.initialClientWidth);
    if (empty_) return;
    pages_ = paginate(sheet.currentGame, memoPresent(sheet.memo) ? kMemoSlots : 0, profile_);
    nextGameIndex_ = 1;
    currentPage_ = 1;
    PrvSheet();
}

void Preview::PrvSheet() {
    if (empty_) return;
    PageContent content = pageContentOf(context_.sheet, context_.memoStyle);
    surface_.fill(Qt::white);
    {
        QPainter painter(&surface_);
        SheetPageRenderer renderer(painter, profile_, content, pages_, currentPage_);
        renderer.drawPage();
        nextGameIndex_ = renderer.nextGameIndex();
    }
    scrSheet_->update();
}

void Preview::nextCommand() {
    if (empty_ || currentPage_ >= pages_.pageCount) return;
    ++currentPage_;
    PrvSheet();
}

void Preview::previousCommand() {
    if (empty_ || currentPage_ <= 1) return;
    --currentPage_;
    PrvSheet();
}

void Preview::fileCommand() {
    savePictureAsBitmap(surface_, context_.dialogs,
                        context_.dataDirectory ? context_.dataDirectory() : QString());
}

void Preview::print(QPrinter& printer) {
    SheetPrintJob job(context_.sheet, context_.memoStyle, context_.dialogs, window());
    job.printCommand(printer, false);
}

void Preview::scrollTo(int value) {
    const double dpiY = logicalDpiY();
    const int windowTwips = pixelsToTwips(height(), dpiY);
    const int below = kSurfaceHeightTwips - windowTwips;
    int topTwips = 0;
    if (below > 0) {
        const int d = std::max(1, static_cast<int>(std::lround(double(kScrollMax) / below)));
        topTwips = -value / d;
    }
    scrSheet_->move(0, twipsToPixels(topTwips, dpiY));
}

void Preview::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    scrollTo(scroll_->value());
}
