/*
 * Shows a small fixed-size window while a print job draws its pages, and records a cancel request
 * as a property on its button. start() clears that mark, centres and shows the window. The job
 * then calls step() between its steps; step() runs pending events so that a click can arrive, and
 * returns false once the mark is set. finish() closes the window. A click both sets the mark and
 * hides the window, so the job sees the cancel at its next step().
 */
#include "ui/gui/PrintProgress.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVariant>

#include "base/Twips.h"

namespace ui {

namespace {
// The cancel mark rides on the button, as the job's flag.
constexpr char kCancelTag[] = "tag";
const QString kBreak = QStringLiteral("Break");
}  // namespace

PrintProgress::PrintProgress(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("PrintMes"));
    setWindowTitle(QStringLiteral("印刷"));
    const double dpiX = logicalDpiX();
    const double dpiY = logicalDpiY();
    // Turns twip coordinates into pixels with the widget's logical DPI on each axis; at 96 dpi a
    // twip is 1/1440 inch, so the 3120 by 540 window is 208 by 36 pixels.
    const auto rect = [dpiX, dpiY](int x, int y, int w, int h) {
        return QRect(base::twipsToPixels(x, dpiX), base::twipsToPixels(y, dpiY),
                     base::twipsToPixels(w, dpiX), base::twipsToPixels(h, dpiY));
    };
    setFixedSize(rect(0, 0, 3120, 540).size());

    auto* label = new QLabel(QStringLiteral("印刷データ作成中"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->move(rect(180, 180, 0, 0).topLeft());
    label->adjustSize();

    cancel_ = new QPushButton(QStringLiteral("中止"), this);
    cancel_->setObjectName(QStringLiteral("Command1"));
    cancel_->setGeometry(rect(2175, 90, 765, 315));
    connect(cancel_, &QPushButton::clicked, this, [this] {
        cancel_->setProperty(kCancelTag, kBreak);
        hide();
    });
}

void PrintProgress::start() {
    // The same window can serve several jobs, and a mark left from an earlier cancel would stop
    // the new job at its first step.
    cancel_->setProperty(kCancelTag, QString());
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Centres on the primary screen's full geometry; without a screen the window stays where
        // it was.
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    // Lets the window paint before the caller's drawing holds up the event loop.
    QApplication::processEvents();
}

bool PrintProgress::step() {
    QApplication::processEvents();
    return !cancelled();
}

bool PrintProgress::cancelled() const {
    return cancel_->property(kCancelTag).toString() == kBreak;
}

void PrintProgress::finish() {
    close();
}

}  // namespace ui
