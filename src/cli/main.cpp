#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>

#include "cli/Commands.h"
#include "cli/RunCommand.h"

// lanetally-cli: the text commands (sheet, stats, leaves, results, import,
// export, history) run here on Qt's core alone, so that a script listing a large file
// does not wait for the libraries that drawing takes; the drawing commands (graph, print, preview)
// are handed to lanetally-cli-draw, beside this program or in its libexec
// folder, with the same arguments, input, output and exit status.

namespace {

int usage(QTextStream& err) {
    err << "usage: lanetally-cli sheet FILE | stats FILE | leaves SHEETFILE... [--summary] | "
           "results FILE [--view scores|content] | import RESULTSFILE [--dry-run] FILE... | "
           "export RESULTSFILE OUT.csv|OUT.xlsx | history RESULTSFILE | "
           "graph FILE [options] | print SHEETFILE OUT.pdf | preview SHEETFILE OUT-PREFIX\n";
    return 2;
}

QString drawingProgram() {
    const QString dir = QCoreApplication::applicationDirPath();
    for (const QString& candidate :
         {dir + QStringLiteral("/lanetally-cli-draw"),
          dir + QStringLiteral("/" LANETALLY_CLI_DRAW_DIR "/lanetally-cli-draw")}) {
        if (QFileInfo(candidate).isExecutable()) return candidate;
    }
    return {};
}

int runDrawingCommand(const QStringList& args, QTextStream& err) {
    const QString program = drawingProgram();
    if (program.isEmpty()) {
        err << "lanetally-cli: the drawing commands are not installed (lanetally-cli-draw)\n";
        return 1;
    }
    QProcess draw;
    draw.setProcessChannelMode(QProcess::ForwardedChannels);
    draw.setInputChannelMode(QProcess::ForwardedInputChannel);
    draw.start(program, args);
    if (!draw.waitForFinished(-1) || draw.exitStatus() != QProcess::NormalExit) {
        err << "lanetally-cli: " << args.first() << " did not finish\n";
        return 1;
    }
    return draw.exitCode();
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) return usage(err);
    const QString command = args.first();
    if (command == QStringLiteral("graph") || command == QStringLiteral("print") ||
        command == QStringLiteral("preview")) {
        err.flush();
        return runDrawingCommand(args, err);
    }
    args.removeFirst();
    return cli::runCommandGuarded(out, err, [&] {
        if (command == QStringLiteral("sheet")) return cli::runSheetCommand(args, out, err);
        if (command == QStringLiteral("stats")) return cli::runStatsCommand(args, out, err);
        if (command == QStringLiteral("leaves")) return cli::runLeavesCommand(args, out, err);
        if (command == QStringLiteral("results")) return cli::runResultsCommand(args, out, err);
        if (command == QStringLiteral("import")) return cli::runImportCommand(args, out, err);
        if (command == QStringLiteral("export")) return cli::runExportCommand(args, out, err);
        if (command == QStringLiteral("history")) return cli::runHistoryCommand(args, out, err);
        return usage(err);
    });
}
