/*
 * Edits the sheet's memo in a separate window. Each change in the text box is written straight
 * into SheetModel::memo with its line feeds turned into CR LF, and whenever the window is shown or
 * activated it reloads from the sheet in case the memo changed meanwhile. The syncing_ flag keeps
 * that reload from being written back. Sizes and positions are given in twips and converted at the
 * widget's logical dpi. New, Load and Save go through ui::Dialogs, and Font changes the MemoStyle
 * held by reference, so its other holders see the new font and colour.
 */
#include "print/gui/MemoEditor.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

#include "base/SafeFile.h"
#include "base/Twips.h"
#include "print/MemoFile.h"
#include "sheet/SheetModel.h"
#include "ui/Dialogs.h"

namespace print {

namespace {

const QString kTitle = QStringLiteral("メモ編集");

// The editor shows line feeds; the memo keeps CR LF line breaks.
QString editorText(const QString& memo) {
    // CR LF is replaced before lone CR, so "a\r\nb" becomes "a\nb" rather than "a\n\nb".
    QString text = memo;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

QString memoText(const QString& editor) {
    QString text = editor;
    // Every line feed becomes CR LF: "a\nb" becomes "a\r\nb".
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

QIcon fontIcon() {
    // Drawn at the screen's own pixels, crisp at every zoom.
    const qreal ratio = qApp->devicePixelRatio();
    QPixmap pixmap(qRound(32 * ratio), qRound(32 * ratio));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QFont font = painter.font();
    font.setPixelSize(26);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 160));
    painter.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("A"));
    return QIcon(pixmap);
}

}  // namespace

MemoEditor::MemoEditor(sheet::SheetModel& sheet, MemoStyle& style, ui::Dialogs& dialogs,
                       QString startupDataDirectory, QWidget* parent)
    : QWidget(parent, Qt::Window),
      sheet_(sheet),
      style_(style),
      dialogs_(dialogs),
      startupDataDirectory_(std::move(startupDataDirectory)) {
    setObjectName(QStringLiteral("Memo_Edit"));
    setWindowTitle(kTitle);
    const double dpiX = logicalDpiX();
    const double dpiY = logicalDpiY();
    // Converts a twips rectangle to pixels, x and width at the horizontal dpi, y and height at the
    // vertical.
    const auto rect = [dpiX, dpiY](int x, int y, int w, int h) {
        return QRect(base::twipsToPixels(x, dpiX), base::twipsToPixels(y, dpiY),
                     base::twipsToPixels(w, dpiX), base::twipsToPixels(h, dpiY));
    };
    // At 96 dpi (15 twips to a pixel) this is about 635 x 384 pixels.
    resize(rect(0, 0, 9525, 5760).size());

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("Text1"));
    text_->setGeometry(rect(120, 120, 9255, 4935));
    // Every edit goes to the sheet at once, except the text that syncFromSheet puts in, which
    // already came from the sheet.
    connect(text_, &QPlainTextEdit::textChanged, this, [this] {
        if (!syncing_) sheet_.memo = memoText(text_->toPlainText());
    });

    // Each button's x is in twips from the left margin of 120. Close uses QWidget::hide, which
    // converts to a MemoEditor member pointer, so the window is hidden, not destroyed, and keeps
    // its text.
    const struct {
        const char* name;
        int x;
        const char16_t* tip;
        void (MemoEditor::*action)();
        QIcon icon;
    } buttons[] = {
        {"Command1", 0, u"新規にメモを作成するため、表示内容を消去します。", &MemoEditor::newMemo,
         QWidget::style()->standardIcon(QStyle::SP_FileIcon)},
        {"Command2", 960, u"保存されたメモのファイルを読み出します。", &MemoEditor::loadMemo,
         QWidget::style()->standardIcon(QStyle::SP_DialogOpenButton)},
        {"Command3", 1560, u"作成したメモを保存します。", &MemoEditor::saveMemo,
         QWidget::style()->standardIcon(QStyle::SP_DialogSaveButton)},
        {"Command5", 2520, u"文字のフォント、サイズ、色などを指定します。", &MemoEditor::chooseFont,
         fontIcon()},
        {"Command4", 3480, u"メモ編集を終了します。", &QWidget::hide,
         QWidget::style()->standardIcon(QStyle::SP_DialogCloseButton)},
    };
    for (const auto& b : buttons) {
        auto* button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(b.name));
        // The buttons are 615 twips square, placed below the text box, which ends at 5055 twips.
        button->setGeometry(rect(120 + b.x, 5160, 615, 615));
        button->setToolTip(QString::fromUtf16(b.tip));
        button->setIcon(b.icon);
        button->setIconSize(button->size() * 2 / 3);
        connect(button, &QPushButton::clicked, this, b.action);
    }

    auto* note = new QLabel(
        QStringLiteral("ここで作成したメモは、スコアシートとともに印刷を行いますが、自動的には保存"
                       "しません。　再利用する場合は、保存ボタンを押して保存処理を行ってください。"
                       "　"),
        this);
    note->setObjectName(QStringLiteral("Label1"));
    note->setWordWrap(true);
    note->setGeometry(rect(4560, 5160, 4815, 615));

    applyStyle();
    syncFromSheet();
}

void MemoEditor::showEditor() {
    syncFromSheet();
    show();
    raise();
    activateWindow();
}

void MemoEditor::showEvent(QShowEvent* event) {
    syncFromSheet();
    QWidget::showEvent(event);
}

void MemoEditor::changeEvent(QEvent* event) {
    // Only gaining activation reloads; losing it does not.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) syncFromSheet();
    QWidget::changeEvent(event);
}

// The sheet's clear and a re-displayed sheet empty the memo behind the
// editor's back; the editor shows what the sheet holds.
void MemoEditor::syncFromSheet() {
    // The comparison is made in memo form, so a memo that has not changed keeps the text box's
    // cursor and undo history, which setPlainText would reset.
    if (memoText(text_->toPlainText()) == sheet_.memo) return;
    // setPlainText emits textChanged; without the flag, the handler would write the converted text
    // back into the sheet.
    syncing_ = true;
    text_->setPlainText(editorText(sheet_.memo));
    syncing_ = false;
}

void MemoEditor::applyStyle() {
    text_->setFont(style_.font);
    QPalette palette = text_->palette();
    palette.setColor(QPalette::Text, style_.colour);
    text_->setPalette(palette);
}

void MemoEditor::newMemo() {
    // Syncing first lets the emptiness test see the sheet's memo as it is now.
    syncFromSheet();
    // An empty memo is cleared without asking; any answer but Ok keeps the text.
    if (!sheet_.memo.isEmpty()) {
        const ui::Answer a =
            dialogs_.message(QStringLiteral("表示内容を消去します。"), QStringLiteral("消去確認"),
                             ui::Buttons::OkCancel, ui::Icon::None, ui::Answer::Cancel);
        if (a != ui::Answer::Ok) return;
    }
    // clear emits textChanged, so the handler empties the sheet's memo as well.
    text_->clear();
}

void MemoEditor::loadMemo() {
    ui::FileRequest request;
    request.directory = startupDataDirectory_;
    request.filter = QStringLiteral("テキスト　ファイル (*.txt)");
    const auto path = dialogs_.openFile(request);
    // No path, or an empty one, means the dialog was cancelled.
    if (!path || path->isEmpty()) return;
    QString reason;
    const auto lines = readMemoFile(*path, &reason);
    // On a read failure the message gives the reason, and the memo is left unchanged.
    if (!lines) {
        dialogs_.message(QStringLiteral("メモのファイルを読み出せませんでした。\r\n") +
                             base::safefile::failureLine(*path, reason),
                         kTitle, ui::Buttons::Ok, ui::Icon::Critical, ui::Answer::Ok);
        return;
    }
    syncFromSheet();
    const QString memo = memoWithLoadedLines(sheet_.memo, *lines);
    // The handler writes the converted text into the sheet here; the next line then sets the sheet
    // to the merged memo exactly.
    text_->setPlainText(editorText(memo));
    sheet_.memo = memo;
}

void MemoEditor::saveMemo() {
    syncFromSheet();
    ui::FileRequest request;
    request.directory = startupDataDirectory_;
    const sheet::SheetDateValue& date = sheet_.SheetDate;
    request.fileName = suggestedMemoFileName(date.year, date.month, date.day);
    request.filter = QStringLiteral("テキスト ファイル (*.txt)");
    request.confirmOverwrite = true;
    const auto path = dialogs_.saveFile(request);
    if (!path || path->isEmpty()) return;
    QString reason;
    // The sheet's memo is written, not the text box, and it was synced just above.
    if (!writeMemoFile(*path, sheet_.memo, &reason)) {
        dialogs_.message(QStringLiteral("メモを保存できませんでした。\r\n") +
                             base::safefile::failureLine(*path, reason),
                         kTitle, ui::Buttons::Ok, ui::Icon::Critical, ui::Answer::Ok);
    } else if (!reason.isEmpty()) {
        // Saved; only making it durable in the folder failed.
        dialogs_.message(
            QStringLiteral(
                "メモは保存しましたが、フォルダーへの書き込みを確定できませんでした。\r\n") +
                base::safefile::failureLine(QFileInfo(*path).absolutePath(), reason),
            kTitle, ui::Buttons::Ok, ui::Icon::Warning, ui::Answer::Ok);
    }
}

void MemoEditor::chooseFont() {
    // The dialog starts from the window's font family at 11 points, not from the memo's current
    // font.
    QFont initial(font().family());
    initial.setPointSize(11);
    const auto chosen = dialogs_.font(initial);
    // Cancelling the font dialog leaves both the font and the colour unchanged.
    if (!chosen) return;
    style_.font = *chosen;
    // The text colour goes with the font; a cancel keeps the colour.
    if (const auto colour = dialogs_.colour(style_.colour)) style_.colour = *colour;
    applyStyle();
}

}  // namespace print
