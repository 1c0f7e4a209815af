/*
 * Takes a preview picture out of the program, either onto the clipboard with a brief notice window
 * or into a bitmap file chosen through ui::Dialogs. ClipCopyNotice is a frameless tool window that
 * takes no focus, is sized in twips to fit its text, and closes itself after 500 ms, at which
 * point WA_DeleteOnClose deletes it. A picture from a graph screen is added to the clipboard's
 * other formats; any other picture replaces the clipboard's whole content.
 */
#include "print/gui/PictureExport.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMimeData>
#include <QPainter>
#include <QTimer>
#include <algorithm>

#include "base/Twips.h"
#include "print/BitmapFile.h"
#include "ui/Dialogs.h"

namespace print {

namespace {
constexpr int kNoticeMilliseconds = 500;
const QString kNoticeText = QStringLiteral("クリップボードへのコピーを完了しました。");
const QString kBitmapNotSaved = QStringLiteral("ビットマップを保存できませんでした。");
const QString kBitmapSavedNotSynced =
    QStringLiteral("ビットマップは保存しましたが、フォルダーへの書き込みを確定できませんでした。");
}  // namespace

ClipCopyNotice::ClipCopyNotice(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("ClipCopy"));
    // The timer's close deletes the notice, so the pointer returned by copyPictureToClipboard is
    // good only until then.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    const double dpiX = logicalDpiX();
    const double dpiY = logicalDpiY();
    // At least its own size, and wide and high enough for the whole text.
    const QFontMetrics fm(font());
    // The margin of 135 twips on each side is 9 pixels at 96 dpi.
    const int margin = base::twipsToPixels(135, dpiX);
    // The width is at least 3375 twips (225 pixels at 96 dpi), or the text width plus both margins
    // if that is wider.
    const int width =
        std::max(base::twipsToPixels(3375, dpiX), 2 * margin + fm.horizontalAdvance(kNoticeText));
    const int height =
        std::max(base::twipsToPixels(480, dpiY), 2 * base::twipsToPixels(135, dpiY) + fm.height());
    setGeometry(base::twipsToPixels(2715, dpiX), base::twipsToPixels(3420, dpiY), width, height);
    auto* timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("Timer1"));
    timer->setSingleShot(true);
    timer->setInterval(kNoticeMilliseconds);
    // The single-shot timer closes the notice kNoticeMilliseconds after construction.
    connect(timer, &QTimer::timeout, this, &QWidget::close);
    timer->start();
}

void ClipCopyNotice::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(192, 192, 255));
    QPen frame(QColor(0, 0, 128));
    frame.setWidth(3);
    frame.setJoinStyle(Qt::MiterJoin);
    painter.setPen(frame);
    // The rectangle is drawn inset so that the 3-pixel pen, which is centred on the edge, stays
    // inside the widget.
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
    painter.setPen(Qt::black);
    const QFontMetrics fm(font());
    // The baseline sits at the margin plus the ascent, so the text's top lines up with the margin.
    painter.drawText(QPoint(base::twipsToPixels(135, logicalDpiX()),
                            base::twipsToPixels(135, logicalDpiY()) + fm.ascent()),
                     kNoticeText);
}

ClipCopyNotice* copyPictureToClipboard(const QImage& picture, base::ScreenKind kind,
                                       QWidget* parent) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const bool graph = isGraphScreen(kind);
    if (graph) {
        // The bitmap joins whatever the clipboard holds.
        auto* data = new QMimeData;
        if (const QMimeData* held = clipboard->mimeData()) {
            for (const QString& format : held->formats()) {
                if (!format.startsWith(QStringLiteral("image/")))
                    data->setData(format, held->data(format));
            }
        }
        data->setImageData(picture);
        clipboard->setMimeData(data);
    } else {
        // The clipboard is cleared first, so the picture is its only content.
        clipboard->clear();
        clipboard->setImage(picture);
    }
    auto* notice = new ClipCopyNotice(parent);
    notice->show();
    return notice;
}

bool savePictureAsBitmap(const QImage& picture, ui::Dialogs& dialogs,
                         const QString& dataDirectory) {
    ui::FileRequest request;
    request.title = QStringLiteral("ビットマップとして保存");
    request.directory = dataDirectory;
    request.filter = QStringLiteral("ピクチャ (*.bmp);;全て(*.*)");
    request.confirmOverwrite = true;
    const auto name = dialogs.saveFile(request);
    // A cancelled dialog returns false and shows no message.
    if (!name || name->isEmpty()) return false;
    // The name holds the old file or the new one, never a part.
    const base::safefile::ReplaceResult replaced = saveBitmapFile(*name, picture);
    const bool saved = replaced.replaced;
    const QString& reason = replaced.error;
    // A failed write shows the reason and returns false. A write whose only failure was making it
    // durable in the folder shows a warning, but still returns true.
    if (!saved) {
        dialogs.message(
            kBitmapNotSaved + QStringLiteral("\r\n") + base::safefile::failureLine(*name, reason),
            request.title, ui::Buttons::Ok, ui::Icon::Critical, ui::Answer::Ok);
    } else if (!reason.isEmpty()) {
        dialogs.message(kBitmapSavedNotSynced + QStringLiteral("\r\n") +
                            base::safefile::failureLine(QFileInfo(*name).absolutePath(), reason),
                        request.title, ui::Buttons::Ok, ui::Icon::Warning, ui::Answer::Ok);
    }
    return saved;
}

}  // namespace print
