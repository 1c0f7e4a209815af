#include <QBuffer>
#include <QDir>
#include <QFileInfo>

#include "base/SafeFile.h"
#include "cli/CliSheet.h"
#include "cli/draw/DrawCommands.h"
#include "print/MemoFile.h"
#include "print/SheetPrinting.h"
#include "sheet/SheetModel.h"
#include "ui/Fonts.h"

namespace cli {

namespace {

// Reads the sheet and the optional memo (the memo file's lines joined by line
// breaks, as a saved memo reads back).
bool loadContent(const QString& sheetPath, const QString& memoPath, sheet::SheetModel& sheet,
                 QTextStream& err) {
    if (!loadSheetForCli(sheetPath, sheet, err)) return false;
    if (!memoPath.isEmpty()) {
        QString reason;
        const auto lines = print::readMemoFile(memoPath, &reason);
        if (!lines) {
            err << "lanetally-cli: " << memoPath << ": cannot read the memo file: " << reason
                << '\n';
            return false;
        }
        sheet.memo = lines->join(QStringLiteral("\r\n"));
    }
    return true;
}

QString outcomeText(const ui::PrintOutcome& outcome) {
    switch (outcome.kind) {
        case ui::PrintOutcome::Kind::CannotStart:
            return QStringLiteral("cannot open the file for writing");
        case ui::PrintOutcome::Kind::CannotNewPage:
            return QStringLiteral("cannot start a new page");
        case ui::PrintOutcome::Kind::CannotFinish:
            return QStringLiteral("cannot finish writing the file");
        default:
            return QStringLiteral("printing stopped");
    }
}

// The score-sheet file read with its memo, for the print and preview
// commands: SHEETFILE OUT [--memo MEMO.txt]. False (with the usage line or
// the error said) when there is nothing to draw; *status is the exit status.
bool readSheetArguments(const QStringList& args, const char* usageLine, sheet::SheetModel& sheet,
                        QString& output, QTextStream& err, int* status) {
    QStringList positional;
    QString memoPath;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--memo") && i + 1 < args.size()) {
            memoPath = args[++i];
        } else if (args[i].startsWith(u'-') || args[i].isEmpty()) {
            positional.clear();
            break;
        } else {
            positional << args[i];
        }
    }
    if (positional.size() != 2) {
        err << usageLine << '\n';
        *status = 2;
        return false;
    }
    ui::fonts::installApplicationFonts();
    if (!loadContent(positional[0], memoPath, sheet, err)) {
        *status = 1;
        return false;
    }
    output = positional[1];
    return true;
}

}  // namespace

// Prints a score-sheet file with the printer's layout into a PDF file (A4).
int runPrintCommand(const QStringList& args, QTextStream&, QTextStream& err) {
    sheet::SheetModel sheet;
    QString pdf;
    int status = 0;
    if (!readSheetArguments(args, "usage: lanetally-cli print SHEETFILE OUT.pdf [--memo MEMO.txt]",
                            sheet, pdf, err, &status))
        return status;
    const ui::PrintOutcome outcome =
        printSheetToPdf(pdf, pageContentOf(sheet, print::MemoStyle::initial()));
    if (outcome.kind != ui::PrintOutcome::Kind::Done) {
        err << "lanetally-cli: " << pdf << ": " << outcomeText(outcome);
        if (!outcome.detail.isEmpty()) err << ": " << outcome.detail;
        err << '\n';
        return 1;
    }
    return 0;
}

// Writes the screen pages of a score-sheet file as PNG files PREFIX-1.png, ...
int runPreviewCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    sheet::SheetModel sheet;
    QString prefix;
    int status = 0;
    if (!readSheetArguments(args,
                            "usage: lanetally-cli preview SHEETFILE OUT-PREFIX [--memo MEMO.txt]",
                            sheet, prefix, err, &status))
        return status;
    const QList<QImage> pages = renderScreenPages(pageContentOf(sheet, print::MemoStyle::initial()),
                                                  print::kDefaultClientWidthTwips, 96);
    for (int i = 0; i < pages.size(); ++i) {
        const QString name = QStringLiteral("%1-%2.png").arg(prefix).arg(i + 1);
        // Made in memory, saved whole or not at all.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly) || !pages[i].save(&buffer, "PNG")) {
            err << "lanetally-cli: " << name << ": cannot write the image\n";
            return 1;
        }
        const base::safefile::ReplaceResult saved = base::safefile::replaceFile(name, bytes);
        if (!saved.replaced) {
            err << "lanetally-cli: " << name << ": cannot write the image: " << saved.error << '\n';
            return 1;
        }
        out << name << '\n';
    }
    return 0;
}

}  // namespace cli
