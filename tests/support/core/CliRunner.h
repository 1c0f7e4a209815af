#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// One run of lanetally-cli, as the test's process sees it.
struct CliRun {
    // The exit status; -1 when it did not finish within the time, -2 when
    // it crashed.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;

    QString outText() const { return QString::fromUtf8(out); }
    QString errText() const { return QString::fromUtf8(err); }
};

// How lanetally-cli is started; by default in the test's own environment.
struct CliOptions {
    // When set, HOME and XDG_CONFIG_HOME (its "config" folder) point here, so
    // that the run reads and writes no settings of the user.
    QString home;
    // When set, XDG_CONFIG_HOME alone points here.
    QString configHome;
    // When set, the run's working folder.
    QString workingDirectory;
    // Starts it without QT_QPA_PLATFORM, as a script would.
    bool withoutPlatform = false;
    int timeoutMs = 60000;
};

// Runs lanetally-cli with `args` and waits for it to end; one that runs over
// the time is killed.
CliRun runCli(const QStringList& args, const CliOptions& options = {});

// Checks a refused run: it ends with `status`, writes nothing on its standard
// output and one line that contains `errorPart` on its error output.
void verifyRefusal(const CliRun& run, int status, const QString& errorPart);
