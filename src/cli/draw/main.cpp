// lanetally-cli-draw: the commands of lanetally-cli that draw (graph, print,
// preview). lanetally-cli hands them over to this program, so that the text
// commands never load the libraries that drawing takes.
#include <QGuiApplication>
#include <QTextStream>

#include "cli/RunCommand.h"
#include "cli/draw/DrawCommands.h"
#include "ui/Fonts.h"

namespace {

// The GUI application reports platform details (a missing runtime folder,
// the offscreen platform's limits) that are no concern of the command line;
// only fatal messages go through.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg || type == QtCriticalMsg) QTextStream(stderr) << message << "\n";
}

int usage(QTextStream& err) {
    err << "usage: lanetally-cli graph FILE [options] | print SHEETFILE OUT.pdf | preview "
           "SHEETFILE OUT-PREFIX\n";
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Drawing runs on the offscreen platform: the command line never opens a
    // window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietMessages);
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) return usage(err);
    const QString command = args.takeFirst();
    return cli::runCommandGuarded(out, err, [&] {
        if (command == QStringLiteral("graph")) {
            ui::fonts::installApplicationFonts();
            return cli::runGraphCommand(args, out, err);
        }
        if (command == QStringLiteral("print")) return cli::runPrintCommand(args, out, err);
        if (command == QStringLiteral("preview")) return cli::runPreviewCommand(args, out, err);
        return usage(err);
    });
}
