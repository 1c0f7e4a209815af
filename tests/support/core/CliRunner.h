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
class CliOptions {
  public:
    // HOME and XDG_CONFIG_HOME (its "config" folder) point to `dir`, so that
    // the run reads and writes no settings of the user.
    CliOptions& home(const QString& dir) {
        home_ = dir;
        return *this;
    }
    // XDG_CONFIG_HOME alone points to `dir`.
    CliOptions& configHome(const QString& dir) {
        configHome_ = dir;
        return *this;
    }
    // The run's working folder.
    CliOptions& workingDirectory(const QString& dir) {
        workingDirectory_ = dir;
        return *this;
    }
    // Started without QT_QPA_PLATFORM, as a script would start it.
    CliOptions& withoutPlatform() {
        withoutPlatform_ = true;
        return *this;
    }
    // How long it may run (60 seconds unless set).
    CliOptions& timeoutMs(int ms) {
        timeoutMs_ = ms;
        return *this;
    }

  private:
    friend CliRun runCli(const QStringList& args, const CliOptions& options);

    QString home_;
    QString configHome_;
    QString workingDirectory_;
    bool withoutPlatform_ = false;
    int timeoutMs_ = 60000;
};

// Runs lanetally-cli with `args` and waits for it to end; one that runs over
// the time is killed.
CliRun runCli(const QStringList& args, const CliOptions& options = {});

// Checks a refused run: it ends with `status`, writes nothing on its standard
// output and one line that contains `errorPart` on its error output.
void verifyRefusal(const CliRun& run, int status, const QString& errorPart);
