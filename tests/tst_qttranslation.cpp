/*
 * Checks that app::installQtTranslation makes Qt's standard dialog buttons and message box buttons
 * show Japanese texts. It also checks that installing twice leaves the application with a single
 * translator. initTestCase runs first with an English default locale and confirms the untranslated
 * Cancel text, so the Japanese texts in later tests can only come from the installed translation.
 * install_twice_keepsOneTranslator installs a second time on top of that first install.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

#include "app/gui/Application.h"

// Standard dialogs and buttons speak Japanese once the application has
// installed Qt's own translation, whatever the user's locale.
class QtTranslationTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void standardButtons_data();
    void standardButtons();
    void messageBox_cancelButton();
    void install_twice_keepsOneTranslator();
};

void QtTranslationTest::initTestCase() {
    // With English as the default, a Cancel button reads Cancel until the translation is
    // installed; this is the baseline the later tests differ from.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QDialogButtonBox before(QDialogButtonBox::Cancel);
    QCOMPARE(before.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
    QVERIFY(app::installQtTranslation(*qApp));
}

void QtTranslationTest::standardButtons_data() {
    QTest::addColumn<QDialogButtonBox::StandardButton>("button");
    QTest::addColumn<QString>("text");
    QTest::newRow("Cancel") << QDialogButtonBox::Cancel << QStringLiteral("キャンセル");
    QTest::newRow("Yes") << QDialogButtonBox::Yes << QStringLiteral("はい(&Y)");
    QTest::newRow("No") << QDialogButtonBox::No << QStringLiteral("いいえ(&N)");
}

void QtTranslationTest::standardButtons() {
    QFETCH(QDialogButtonBox::StandardButton, button);
    QDialogButtonBox box(button);
    // QTEST compares the button's text with the value in the data row's text column.
    QTEST(box.button(button)->text(), "text");
}

void QtTranslationTest::messageBox_cancelButton() {
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("キャンセル"));
}

void QtTranslationTest::install_twice_keepsOneTranslator() {
    QVERIFY(app::installQtTranslation(*qApp));
    // Counts only direct QTranslator children of the application; one after two installs means the
    // second call added no other translator.
    QCOMPARE(qApp->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
}

QTEST_MAIN(QtTranslationTest)
#include "tst_qttranslation.moc"
