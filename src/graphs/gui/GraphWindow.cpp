#include "graphs/gui/GraphWindow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "base/Twips.h"
#include "graphs/GraphPrint.h"
#include "ui/Dialogs.h"
#include "ui/gui/PrintSystem.h"

namespace graphs {

namespace {

const char* objectNameOf(GraphKind kind) {
    switch (kind) {
        case GraphKind::FrameContents:
            return "AnalyzeGraph1";
        case GraphKind::HitPositions:
            return "AnalyzeGraph2";
        default:
            return "ScoreGraph";
    }
}

}  // namespace

GraphWindow::GraphWindow(GraphDrawing drawing, GraphWindowContext context,
                         const results::ResultsStore& store, GraphValues& values, QWidget* parent)
    : QWidget(parent),
      drawing_(std::move(drawing)),
      context_(std::move(context)),
      store_(store),
      values_(values) {
    setObjectName(QLatin1String(objectNameOf(drawing_.choice.kind)));
    setWindowTitle(graphCaption(drawing_.choice.kind));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, QColor(128, 0, 0));
    setPalette(pal);
    resize(base::twipsToPixels(kGraphWindowWidthTwips, logicalDpiX()),
           base::twipsToPixels(kGraphWindowHeightTwips, logicalDpiY()));

    // The picture is drawn here and again when the window's size changes;
    // repaints show the picture. A window smaller than the designed size
    // scrolls over the picture rather than cutting it off.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("GraphScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setBackgroundRole(QPalette::Window);
    scroll->setWidgetResizable(false);
    page_ = new QWidget;
    page_->setObjectName(QStringLiteral("GraphPage"));
    sheet_ = new QLabel(page_);
    sheet_->setObjectName(QStringLiteral("GraphSheet"));
    scroll->setWidget(page_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    drawSheet();
    fitPage();
}

void GraphWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    drawSheet();
    fitPage();
}

// The picture reaches a little beyond the designed window, as it is drawn;
// that edge is left off. Only a window smaller than the designed one scrolls.
void GraphWindow::fitPage() {
    if (!page_) return;
    const QSize designed(base::twipsToPixels(kGraphWindowWidthTwips, logicalDpiX()),
                         base::twipsToPixels(kGraphWindowHeightTwips, logicalDpiY()));
    page_->resize(picture_.size().boundedTo(size().expandedTo(designed)));
}

// The picture at the window's size, never below the designed size; drawn only
// when its size changes.
void GraphWindow::drawSheet() {
    if (!sheet_) return;
    const double dpi = logicalDpiX();
    const double scale = graphSheetScale(width(), height(), dpi);
    if (!picture_.isNull() && scale == sheetScale_) return;
    sheetScale_ = scale;
    picture_ = renderGraphSheet(drawing_, dpi, scale);
    sheet_->setPixmap(QPixmap::fromImage(picture_));
    sheet_->resize(picture_.size());
}

void GraphWindow::resultsChanged() {
    const GraphChoice choice = drawing_.choice;
    if (!canComputeGraph(store_, choice)) return;
    setDrawing(computeShownGraph(store_, choice, values_));
}

void GraphWindow::setDrawing(GraphDrawing drawing) {
    drawing_ = std::move(drawing);
    picture_ = QImage();
    drawSheet();
}

base::ScreenKind GraphWindow::screenKind() const {
    switch (drawing_.choice.kind) {
        case GraphKind::FrameContents:
            return base::ScreenKind::Analysis1;
        case GraphKind::HitPositions:
            return base::ScreenKind::Analysis2;
        default:
            return base::ScreenKind::MovingAverage;
    }
}

void GraphWindow::print(QPrinter& printer) {
    if (!context_.dialogs || !context_.dialogs->print(printer)) return;
    printGraph(printer);
}

ui::PrintOutcome GraphWindow::printGraph(QPrinter& printer) {
    // The page and the resolution of this job, whatever an earlier one used.
    ui::PrintJob job(printer);
    const auto tell = [this, &job](const ui::PrintEnd& end) {
        return context_.dialogs ? job.tell(*context_.dialogs, end) : end.printed();
    };
    if (const QString refusal = job.refusal(); !refusal.isEmpty()) {
        const ui::PrintOutcome refused{ui::PrintOutcome::Kind::CannotStart, 0, refusal};
        tell(ui::drawingEnd(refused, {}));
        return refused;
    }
    const PrintMonitor& m = context_.printMonitor;
    if (m.start) m.start();
    const CancelPoll poll = m.cancelled ? m.cancelled : [] {
        QCoreApplication::processEvents();
        return false;
    };
    ui::PrintOutcome outcome = PrintGraph(job.device(), drawing_, poll);
    // What was drawn goes out: saved whole as the file, or followed in the
    // print system; whatever kept it from printing is told.
    const ui::PrintEnd end =
        outcome.failed() ? ui::drawingEnd(outcome, job.deviceProblem()) : job.finish(true);
    if (m.finish) m.finish();
    if (!tell(end)) outcome = ui::endedOutcome(outcome, end);
    return outcome;
}

void GraphWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!placed_) {
        placed_ = true;
        place();
    }
}

// Maximised in the main window; when the main window itself is maximised, in
// normal state, centred a little above the middle of the screen.
void GraphWindow::place() {
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!sub || !window() || !screen()) return;
    if (!window()->isMaximized() || !context_.initialClientSize) {
        sub->showMaximized();
        return;
    }
    const double dpiX = logicalDpiX();
    const double dpiY = logicalDpiY();
    const QSize client = context_.initialClientSize();
    const base::placement::TwipsRect r = base::placement::centredScreenPlacement(
        placement().widthFactor, client.width(), client.height(),
        base::pixelsToTwips(screen()->size().width(), dpiX),
        base::pixelsToTwips(screen()->size().height(), dpiY));
    sub->showNormal();
    sub->setGeometry(base::twipsToPixels(r.left, dpiX), base::twipsToPixels(r.top, dpiY),
                     base::twipsToPixels(r.width, dpiX), base::twipsToPixels(r.height, dpiY));
}

}  // namespace graphs
