/*
 * Shows a leave analysis as one rendered picture inside a scroll area; two buttons choose its
 * source, the current sheet or sheet files picked in an open dialog. Both paths end in
 * showAnalysis, which builds page_, clears the cached picture_ and has drawPicture render the page
 * again. Resizes render again only when the view width or the pixel ratio has changed. printPage
 * prints the same page_ through a PrintJob. Each pointer in context_ may be null: without dialogs
 * nothing is asked or told, without a sheet the analysis is empty, and without settings defaults
 * are used.
 */
#include "results/gui/LeavesWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "base/Placement.h"
#include "base/Twips.h"
#include "sheet/SheetFile.h"
#include "ui/gui/PrintSystem.h"

namespace results {

namespace {

// The window as designed, in twips; the page is never drawn narrower.
constexpr int kWindowWidthTwips = 9540;
constexpr int kWindowHeightTwips = 6300;
// At 96 dpi the page is at least 600 pixels wide, since 9000 twips are 6.25 inches.
constexpr int kPageMinWidthTwips = 9000;

}  // namespace

LeavesWindow::LeavesWindow(LeavesWindowContext context, QWidget* parent)
    : QWidget(parent), context_(std::move(context)) {
    setObjectName(QStringLiteral("LeaveAnalysis"));
    setWindowTitle(leavesPageTitle());
    resize(base::twipsToPixels(kWindowWidthTwips, logicalDpiX()),
           base::twipsToPixels(kWindowHeightTwips, logicalDpiY()));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(6, 4, 6, 4);
    currentSheet_ = new QPushButton(QStringLiteral("現在のスコアシート"), this);
    currentSheet_->setObjectName(QStringLiteral("CurrentSheet"));
    currentSheet_->setToolTip(QStringLiteral("入力中のスコアシートのゲームを分析します"));
    files_ = new QPushButton(QStringLiteral("ファイルを選択..."), this);
    files_->setObjectName(QStringLiteral("SheetFiles"));
    files_->setToolTip(QStringLiteral("保存したスコアシートファイルを選んで分析します"));
    bar->addWidget(currentSheet_);
    bar->addWidget(files_);
    bar->addStretch(1);
    layout->addLayout(bar);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("LeavesScroll"));
    // With the vertical bar always on, the viewport width does not change when the page grows
    // taller than the view.
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll_->setBackgroundRole(QPalette::Base);
    sheetLabel_ = new QLabel;
    sheetLabel_->setObjectName(QStringLiteral("LeavesSheet"));
    sheetLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll_->setWidget(sheetLabel_);
    layout->addWidget(scroll_, 1);

    connect(currentSheet_, &QPushButton::clicked, this, &LeavesWindow::analyseCurrentSheet);
    connect(files_, &QPushButton::clicked, this, &LeavesWindow::pickFiles);
}

ui::ScreenPlacement LeavesWindow::placement() const {
    return {ui::ScreenPlacement::Rule::Centred, base::placement::kGraphWidthFactor};
}

void LeavesWindow::analyseCurrentSheet() {
    LeaveAnalysis analysis;
    // With no sheet the analysis stays empty and is still shown, replacing the page.
    if (context_.sheet) analysis.addSheet(*context_.sheet);
    showAnalysis(analysis, currentSheetSource(context_.sheet));
}

bool LeavesWindow::pickFiles() {
    if (!context_.dialogs) return false;
    ui::FileRequest request;
    request.title = QStringLiteral("分析するスコアシートファイルの選択");
    if (context_.settings) request.directory = context_.settings->dataDirectory;
    request.filter = sheet::sheetFileFilter();
    request.confirmOverwrite = false;
    const std::optional<QStringList> paths = context_.dialogs->openFiles(request);
    // A cancelled dialog and an empty pick both leave the page unchanged.
    if (!paths || paths->isEmpty()) return false;
    return analyseFiles(*paths);
}

bool LeavesWindow::analyseFiles(const QStringList& paths) {
    // Without settings, the files are read with a default AppSettings.
    const SheetFilesAnalysis files =
        analyseSheetFiles(paths, context_.settings ? *context_.settings : base::AppSettings());
    // Unreadable files are reported even when others were read; without dialogs they pass
    // silently.
    if (!files.unreadable.isEmpty() && context_.dialogs) {
        context_.dialogs->message(unreadableFilesText(files), leavesPageTitle(), ui::Buttons::Ok,
                                  ui::Icon::Warning, ui::Answer::Ok);
    }
    // When nothing was read, the page stays as it was rather than showing an empty analysis.
    if (files.read == 0) return false;
    showAnalysis(files.analysis, sheetFilesSource(files));
    return true;
}

void LeavesWindow::showAnalysis(const LeaveAnalysis& analysis, const QString& source) {
    page_ = makeLeavesPage(analysis, source);
    // Clearing the picture makes drawPicture render even when the width and ratio match the old
    // picture.
    picture_ = QImage();
    drawPicture();
}

void LeavesWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    drawPicture();
}

// The page at the width of the scroll area's view, never narrower than
// designed; drawn again only when that width changes.
void LeavesWindow::drawPicture() {
    // Example: at 96 dpi a 500-pixel viewport gives a 600-pixel page that scrolls sideways; a
    // 700-pixel viewport gives 700.
    const int minimum = base::twipsToPixels(kPageMinWidthTwips, logicalDpiX());
    const int width = std::max(minimum, scroll_->viewport()->width());
    const double ratio = devicePixelRatioF();
    // The cached picture is kept only while both its device-independent width and its pixel ratio
    // still match, so moving to a screen of another ratio renders it again.
    if (!picture_.isNull() && picture_.deviceIndependentSize().width() == width &&
        picture_.devicePixelRatio() == ratio)
        return;
    picture_ = renderLeavesPicture(page_, width, ratio);
    sheetLabel_->setPixmap(QPixmap::fromImage(picture_));
    sheetLabel_->resize(picture_.deviceIndependentSize().toSize());
}

void LeavesWindow::print(QPrinter& printer) {
    // Nothing prints without dialogs or when the print dialog returns false.
    if (!context_.dialogs || !context_.dialogs->print(printer)) return;
    printPage(printer);
}

ui::PrintOutcome LeavesWindow::printPage(QPrinter& printer) {
    // The page and the resolution of this job, whatever an earlier one used.
    ui::PrintJob job(printer);
    const auto tell = [this, &job](const ui::PrintEnd& end) {
        // Without dialogs nothing is told, and the result is only whether the end counts as
        // printed.
        return context_.dialogs ? job.tell(*context_.dialogs, end) : end.printed();
    };
    // A job that cannot start draws nothing; the refusal is told and returned as a CannotStart
    // outcome.
    if (const QString refusal = job.refusal(); !refusal.isEmpty()) {
        const ui::PrintOutcome refused{ui::PrintOutcome::Kind::CannotStart, 0, refusal};
        tell(ui::drawingEnd(refused, {}));
        return refused;
    }
    ui::PrintOutcome outcome = printLeavesPage(job.device(), page_);
    // The page goes out: saved whole as the file, or followed in the print
    // system; whatever kept it from printing is told.
    const ui::PrintEnd end =
        outcome.failed() ? ui::drawingEnd(outcome, job.deviceProblem()) : job.finish(true);
    // When tell returns false, endedOutcome rewrites the returned outcome from that end.
    if (!tell(end)) outcome = ui::endedOutcome(outcome, end);
    return outcome;
}

}  // namespace results
