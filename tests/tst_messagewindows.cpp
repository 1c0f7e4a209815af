/*
 * Checks that message windows fit their text, measured with the application's own fonts, which are
 * installed once for the run. The message-box test queues a zero-delay timer and then shows the
 * modal box through the dialogs wrapper. The timer fires inside the box's event loop, measures the
 * label against the widest line and closes the box so the blocking call returns. The clipboard
 * notice is measured directly against its sentence plus a margin.
 */
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "print/gui/PictureExport.h"
#include "ui/Fonts.h"
#include "ui/gui/QtDialogs.h"

// Message windows are sized to their text: no line of a message is wrapped
// or cut, and the clipboard notice shows its whole sentence.
class MessageWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void messageBox_linesUnwrapped_data();
    void messageBox_linesUnwrapped();
    void clipboardNotice_wholeText();
};

void MessageWindowsTest::initTestCase() {
    // Every width below depends on these fonts, so the measurements mean nothing if installing
    // them fails.
    QVERIFY(ui::fonts::installApplicationFonts());
}

void MessageWindowsTest::messageBox_linesUnwrapped_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("one long line") << QStringLiteral(
        "スコアシートの最後のゲーム番号は 20ですか？　もし違う場合は最後のゲームを表示した状態に"
        "してください。");
    QTest::newRow("three lines") << QStringLiteral(
        "スコアシートの最後のゲーム番号は 20ですか？　\r\n"
        "もし違う場合は最後のゲームを表示した状態にしてください。\r\n"
        "このままスコアシートの印刷を行いますか　？");
}

void MessageWindowsTest::messageBox_linesUnwrapped() {
    QFETCH(QString, text);
    ui::QtDialogs dialogs;
    int labelWidth = -1;
    int widest = 0;
    // Captures by reference because the results are checked only after message() returns. A
    // failing QVERIFY here leaves only the lambda, so labelWidth stays -1 and the check below
    // fails instead.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        const QFontMetrics fm(label->font());
        // Lines are split on CRLF, as the data rows are written; a one-line text is measured
        // whole.
        for (const QString& line : text.split(QStringLiteral("\r\n")))
            widest = std::max(widest, fm.horizontalAdvance(line));
        labelWidth = label->contentsRect().width();
        box->done(QMessageBox::Ok);
    });
    dialogs.message(text, QStringLiteral("確認"), ui::Buttons::OkCancel, ui::Icon::Question,
                    ui::Answer::Ok);
    QVERIFY2(labelWidth >= widest,
             qPrintable(QStringLiteral("%1 < %2").arg(labelWidth).arg(widest)));
}

void MessageWindowsTest::clipboardNotice_wholeText() {
    print::ClipCopyNotice notice;
    const QString text = QStringLiteral("クリップボードへのコピーを完了しました。");
    const QFontMetrics fm(notice.font());
    // 135 twips converted to pixels: at 96 dpi, integer division gives 96 * 135 / 1440 = 9.
    const int margin = notice.logicalDpiX() * 135 / 1440;
    QVERIFY2(notice.width() >= fm.horizontalAdvance(text) + margin,
             qPrintable(QStringLiteral("%1 < %2")
                            .arg(notice.width())
                            .arg(fm.horizontalAdvance(text) + margin)));
    QVERIFY(notice.height() >= fm.height());
}

QTEST_MAIN(MessageWindowsTest)
#include "tst_messagewindows.moc"
