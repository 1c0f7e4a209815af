/*
 * Starts the built program as a separate process, with a throwaway home, config and runtime
 * directory and the offscreen platform. It then checks that the program quits on its own with
 * exactly one line of output when LANETALLY_QUIT_AFTER_PAINT is set. Without the variable, the
 * program must still be running after three seconds, and it is then killed.
 */
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The application program itself, started as scripts start it: with
// LANETALLY_QUIT_AFTER_PAINT it ends once its main window is painted; without
// it, it keeps running.
class ScriptedQuitTest : public QObject {
    Q_OBJECT
  private slots:
    void start_data();
    void start();
};

void ScriptedQuitTest::start_data() {
    QTest::addColumn<bool>("quitAfterPaint");
    QTest::newRow("with the variable: paints and ends") << true;
    QTest::newRow("without it: keeps running") << false;
}

void ScriptedQuitTest::start() {
    QFETCH(bool, quitAfterPaint);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QVERIFY(QDir(home.path()).mkdir("run"));
    // The runtime directory is made owner-only, the permissions an XDG runtime directory is
    // expected to have.
    QVERIFY(QFile::setPermissions(home.filePath("run"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_RUNTIME_DIR", home.filePath("run"));
    // The offscreen platform lets the main window paint without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    if (quitAfterPaint)
        env.insert("LANETALLY_QUIT_AFTER_PAINT", "1");
    else
        env.remove("LANETALLY_QUIT_AFTER_PAINT");

    QProcess app;
    app.setProcessEnvironment(env);
    // The program is looked for in the same directory as the LANETALLY_CLI path given at build
    // time.
    app.start(QFileInfo(QStringLiteral(LANETALLY_CLI)).dir().filePath("lanetally"), {});
    QVERIFY2(app.waitForStarted(10000), qPrintable(app.errorString()));
    // Painting gets a long allowance; in the other row, still running after three seconds counts
    // as keeping running.
    const bool finished = app.waitForFinished(quitAfterPaint ? 120000 : 3000);
    if (!finished) {
        // A copy that did not finish is killed and waited on, so none outlives the test.
        app.kill();
        app.waitForFinished(10000);
    }
    const QString out = QString::fromUtf8(app.readAllStandardOutput());
    // This compares only after any kill, so no process is left behind, whichever way the check
    // goes.
    QCOMPARE(finished, quitAfterPaint);
    if (quitAfterPaint) {
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
        QCOMPARE(out, QStringLiteral("lanetally: main window painted; quitting "
                                     "(LANETALLY_QUIT_AFTER_PAINT)\n"));
    } else {
        QVERIFY(out.isEmpty());
    }
}

QTEST_GUILESS_MAIN(ScriptedQuitTest)
#include "tst_scriptedquit.moc"
