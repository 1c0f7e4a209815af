/*
 * Starts lanetally-cli as a child process, in an environment and folder set by CliOptions, and
 * collects its exit code and both outputs so that tests can check a refused run.
 */
#include "CliRunner.h"

#include <QProcess>
#include <QtTest>

CliRun runCli(const QStringList& args, const CliOptions& options) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!options.home_.isEmpty()) {
        env.insert(QStringLiteral("HOME"), options.home_);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), options.home_ + QStringLiteral("/config"));
    }
    // Applied after home, so configHome wins over home's config folder when both are set.
    if (!options.configHome_.isEmpty())
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), options.configHome_);
    if (options.withoutPlatform_) env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    p.setProcessEnvironment(env);
    if (!options.workingDirectory_.isEmpty()) p.setWorkingDirectory(options.workingDirectory_);
    p.start(QStringLiteral(LANETALLY_CLI), args);
    CliRun r;
    // On a timeout the child is killed and reaped; r keeps exitCode -1 and empty outputs.
    if (!p.waitForFinished(options.timeoutMs_)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

void verifyRefusal(const CliRun& run, int status, const QString& errorPart) {
    QCOMPARE(run.exitCode, status);
    QVERIFY(run.out.isEmpty());
    const QString err = run.errText();
    // Exactly one newline, so the error output is a single line.
    QCOMPARE(err.count(u'\n'), 1);
    QVERIFY2(err.contains(errorPart), qPrintable(err));
}
