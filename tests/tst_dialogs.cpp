/*
 * Checks that a message box gives the Enter key to the button its caller names, both on the real
 * Qt box and in the scripted test double. The Qt test watches for the modal box, reads its default
 * button, then presses Return, so the answer that comes back shows which button Enter picked. The
 * scripted tests check three things: the double records each question's named default, it tells
 * destructive question texts from harmless ones, and it fails a test when such a question would go
 * ahead on Enter.
 */
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "ModalWatch.h"
#include "ScriptedDialogs.h"
#include "app/EnvRegistration.h"
#include "records/RecordsRules.h"
#include "results/ResultsError.h"
#include "sheet/SheetQuestions.h"
#include "sheet/gui/SheetFileCommands.h"
#include "ui/gui/QtDialogs.h"

// Registered so the two enum types can be columns of the data tables and be read back by QFETCH.
Q_DECLARE_METATYPE(ui::Buttons)
Q_DECLARE_METATYPE(ui::Answer)

// The message boxes of the application: the button Enter presses is the one
// the caller names, on the real box and in the test double.
class DialogsTest : public QObject {
    Q_OBJECT
  private slots:
    void qtMessage_enterPressesTheNamedDefault_data();
    void qtMessage_enterPressesTheNamedDefault();
    void scripted_recordsTheDefault();
    void scripted_destructiveQuestions_data();
    void scripted_destructiveQuestions();
    void scripted_destructiveQuestionGoingAheadOnEnter_failsTheTest_data();
    void scripted_destructiveQuestionGoingAheadOnEnter_failsTheTest();
};

// Each row pairs a button set and the default the caller names with the Qt standard button the box
// must show as its default; that last column is stored as an int.
void DialogsTest::qtMessage_enterPressesTheNamedDefault_data() {
    QTest::addColumn<ui::Buttons>("buttons");
    QTest::addColumn<ui::Answer>("defaultButton");
    QTest::addColumn<int>("standard");
    QTest::newRow("notice") << ui::Buttons::Ok << ui::Answer::Ok << int(QMessageBox::Ok);
    QTest::newRow("ok/cancel, cancel")
        << ui::Buttons::OkCancel << ui::Answer::Cancel << int(QMessageBox::Cancel);
    QTest::newRow("ok/cancel, ok")
        << ui::Buttons::OkCancel << ui::Answer::Ok << int(QMessageBox::Ok);
    QTest::newRow("yes/no, no") << ui::Buttons::YesNo << ui::Answer::No << int(QMessageBox::No);
    QTest::newRow("yes/no, yes") << ui::Buttons::YesNo << ui::Answer::Yes << int(QMessageBox::Yes);
    QTest::newRow("yes/no/cancel, cancel")
        << ui::Buttons::YesNoCancel << ui::Answer::Cancel << int(QMessageBox::Cancel);
}

void DialogsTest::qtMessage_enterPressesTheNamedDefault() {
    QFETCH(ui::Buttons, buttons);
    QFETCH(ui::Answer, defaultButton);
    QFETCH(int, standard);
    ui::QtDialogs dialogs;
    // Stays -1 if the box is never seen, becomes 0 if the box has no default button, and otherwise
    // holds the Qt standard button value.
    int shownDefault = -1;
    bool seen = false;
    // When the box is up: read its default button, then press Enter on it.
    ModalWatch modals;
    // The watch acts while message() below is blocked in the box's modal loop; the cast leaves
    // alone any dialog that is not a message box.
    modals.once(
        {},
        [&](QDialog* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            if (!box) return;
            seen = true;
            shownDefault =
                box->defaultButton() ? int(box->standardButton(box->defaultButton())) : 0;
            QTest::keyClick(box, Qt::Key_Return);
        },
        10);
    // Returns only after the watch has pressed Return, so the answer is whatever the box's default
    // button maps back to.
    const ui::Answer answer = dialogs.message(QStringLiteral("本文"), QStringLiteral("題"), buttons,
                                              ui::Icon::Warning, defaultButton);
    // A box that never showed would leave shownDefault at -1 and make the comparisons below
    // meaningless, so this is checked first.
    QVERIFY(seen);
    QCOMPARE(shownDefault, standard);
    QCOMPARE(answer, defaultButton);
}

void DialogsTest::scripted_recordsTheDefault() {
    ScriptedDialogs dialogs;
    // Only one answer is queued for the two messages, yet the one-button notice below still comes
    // back as Ok.
    dialogs.answer(ui::Answer::Yes);
    QCOMPARE(dialogs.message(QStringLiteral("登録してから終了しますか？"), QString(),
                             ui::Buttons::YesNo, ui::Icon::Warning, ui::Answer::Yes),
             ui::Answer::Yes);
    QCOMPARE(dialogs.message(QStringLiteral("お知らせ"), QString(), ui::Buttons::Ok, ui::Icon::None,
                             ui::Answer::Ok),
             ui::Answer::Ok);
    // Each message is recorded in order with the default its caller named, whatever answer was
    // queued for it.
    QCOMPARE(dialogs.questions().size(), 2);
    QCOMPARE(dialogs.questions()[0].defaultButton, std::optional(ui::Answer::Yes));
    QCOMPARE(dialogs.questions()[1].defaultButton, std::optional(ui::Answer::Ok));
}

// Every question of the application that deletes, overwrites or discards on
// its first button, and questions that do not.
void DialogsTest::scripted_destructiveQuestions_data() {
    // Most texts come from the application's own message constants and builders, so a change of
    // wording in the application stays covered here.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("destructive");
    QTest::newRow("clear unregistered games") << sheet::sheetmsg::kClearUnregistered << true;
    QTest::newRow("overwrite a sheet file")
        << sheet::sheetfilecommands::overwriteQuestion(QStringLiteral("/d/B0303140.dat")) << true;
    QTest::newRow("delete a grid entry")
        << records::msg::confirmDelete(QStringLiteral("3")) << true;
    QTest::newRow("erase the record files")
        << QStringLiteral("/home/u") + app::envtext::kEraseQuestion << true;
    QTest::newRow("restore the backup") << results::resultsmsg::kConfirmRestore << true;
    QTest::newRow("restore the lost file") << results::resultsmsg::kMissingWithBackup << true;
    QTest::newRow("clear the memo") << QStringLiteral("表示内容を消去します。") << true;
    QTest::newRow("create a missing file") << results::resultsmsg::kMissing << false;
    QTest::newRow("insert a grid entry")
        << records::msg::confirmInsert(QStringLiteral("3")) << false;
    QTest::newRow("register then quit")
        << QStringLiteral("入力されたデータの登録が行われていません。\n登録してから終了しますか？")
        << false;
}

void DialogsTest::scripted_destructiveQuestions() {
    QFETCH(QString, text);
    QFETCH(bool, destructive);
    QCOMPARE(ScriptedDialogs::isDestructiveQuestion(text), destructive);
}

void DialogsTest::scripted_destructiveQuestionGoingAheadOnEnter_failsTheTest_data() {
    QTest::addColumn<ui::Buttons>("buttons");
    QTest::addColumn<ui::Answer>("defaultButton");
    QTest::addColumn<bool>("fails");
    // The rows whose default is the going-ahead button, Ok or Yes, are the ones expected to fail.
    QTest::newRow("ok") << ui::Buttons::OkCancel << ui::Answer::Ok << true;
    QTest::newRow("cancel") << ui::Buttons::OkCancel << ui::Answer::Cancel << false;
    QTest::newRow("yes") << ui::Buttons::YesNo << ui::Answer::Yes << true;
    QTest::newRow("no") << ui::Buttons::YesNo << ui::Answer::No << false;
}

void DialogsTest::scripted_destructiveQuestionGoingAheadOnEnter_failsTheTest() {
    QFETCH(ui::Buttons, buttons);
    QFETCH(ui::Answer, defaultButton);
    QFETCH(bool, fails);
    ScriptedDialogs dialogs;
    dialogs.answer(ui::Answer::Cancel);
    // The expected failure is raised by the scripted double inside message(); Continue lets the
    // two checks after it run, and they must pass to show the question was still recorded with its
    // default.
    if (fails) QEXPECT_FAIL("", "a destructive question must not go ahead on Enter", Continue);
    dialogs.message(sheet::sheetmsg::kClearUnregistered, QString(), buttons, ui::Icon::Warning,
                    defaultButton);
    QCOMPARE(dialogs.questions().size(), 1);
    QCOMPARE(dialogs.questions().first().defaultButton, std::optional(defaultButton));
}

QTEST_MAIN(DialogsTest)
#include "tst_dialogs.moc"
