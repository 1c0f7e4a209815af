/*
 * Builds a scored sample sheet and reads back what printing produces. The PDF helpers run the
 * poppler tools pdftotext, pdfinfo and pdftoppm, give each 60 seconds, and return an empty list,
 * -1 or a null image on failure or timeout. The pixel helpers compare a rendered page with exact
 * colours, chiefly the grid's green (0, 128, 0), ignoring alpha.
 */
#include "PrintFixtures.h"

#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "CliRunner.h"
#include "sheet/OldMarks.h"
#include "sheet/SheetFile.h"

sheet::SheetModel mixedSheet(int games) {
    sheet::SheetModel written;
    written.SheetDate = {2003, 3, 14};
    written.sheetCenter = QStringLiteral("ABC");
    written.currentGame = games;
    written.highestGame = static_cast<int16_t>(games);
    // The loops read hits up to kHitCells and marks up to kThrowCells, so neither list may be
    // shorter than those counts.
    const QStringList hits{"P", "B", "C", "[", "]", "P", " ", "P", "", "B", "P", " "};
    const QStringList marks{"l", " ", "7", "k", "9", "-", "d", "k", "G", "8", "l",
                            " ", "l", " ", "8", "1", "F", "k", "l", "7", "k"};
    for (int g = 1; g <= games; ++g) {
        sheet::SheetGame& game = written.game(g);
        for (int i = 0; i < sheet::kHitCells; ++i) game.HitCell[size_t(i)] = hits[i];
        for (int i = 0; i < sheet::kThrowCells; ++i) game.MarkCell[size_t(i)] = marks[i];
        // pinState is indexed [pin - 1][box], as sheetGame fills it: pins 7 and 10 of box 1 in
        // state 1, pin 10 of box 2 in state 2, pin 7 of box 3 in state 1, pin 4 of box 4 in state
        // 2.
        game.pinState[6][1] = 1;
        game.pinState[9][1] = 1;
        game.pinState[9][2] = 2;
        game.pinState[6][3] = 1;
        game.pinState[3][4] = 2;
    }
    // Reading the file bytes back scores the games as a re-display does.
    sheet::SheetModel sheet;
    const sheet::SheetFileError error =
        readSheetFile(sheetFileBytes(written), sheet::MarkCodes{}, sheet);
    // qFatal aborts the whole test run, so a sheet that fails to read back never reaches a test
    // unscored.
    if (!error.ok()) qFatal("mixedSheet: %s", qPrintable(error.message));
    return sheet;
}

QStringList pdfPages(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    // pdftotext ends each page with a form feed, so the last piece after the split is empty and is
    // dropped below.
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

int pdfPageCount(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return -1;
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QImage pdfPageImage(const QString& path, int page, int dpi) {
    QTemporaryDir dir;
    const QString prefix = dir.filePath("page");
    QProcess p;
    p.setStandardErrorFile(QProcess::nullDevice());
    // Equal -f and -l values render that page only, -singlefile writes prefix.png with no page
    // number, and -aa no with -aaVector no turn off smoothing of text and shapes.
    p.start(QStringLiteral("pdftoppm"),
            {"-r", QString::number(dpi), "-f", QString::number(page), "-l", QString::number(page),
             "-aa", "no", "-aaVector", "no", "-png", "-singlefile", path, prefix});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    // An A4 page at 600 dots per inch is larger than Qt reads by default.
    QImageReader::setAllocationLimit(std::max(QImageReader::allocationLimit(), 512));
    return QImage(prefix + ".png").convertToFormat(QImage::Format_RGB32);
}

int pixelsOf(const QImage& image, const QColor& colour) {
    const QRgb wanted = colour.rgb();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // OR-ing in 0xff000000 makes alpha opaque so only the colour counts; the scan line is read
        // as QRgb, so the image must be a 32-bit format such as pdfPageImage's RGB32.
        for (int x = 0; x < image.width(); ++x) count += (line[x] | 0xff000000) == wanted;
    }
    return count;
}

int gridBorderWidth(const QImage& page) {
    const QRgb green = QColor(0, 128, 0).rgb();
    const auto greens = [&page, green](int y) {
        int n = 0;
        const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) n += (line[x] | 0xff000000) == green;
        return n;
    };
    int y = 0;
    while (y < page.height() && greens(y) == 0) ++y;
    // Below the top line only the header's vertical lines are green.
    const int wide = greens(y);
    while (y < page.height() && greens(y) > wide / 4) ++y;
    // The loop above stops on the first row with at most a quarter of the top line's greens, for
    // example 100 or fewer of 400; two more rows move clear of the line's lower edge.
    y += 2;
    if (y >= page.height()) return -1;
    const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
    int x = 0;
    while (x < page.width() && (line[x] | 0xff000000) != green) ++x;
    int width = 0;
    while (x + width < page.width() && (line[x + width] | 0xff000000) == green) ++width;
    return width > 0 ? width : -1;
}

int gridRightEdge(const QImage& page) {
    const QRgb green = QColor(0, 128, 0).rgb();
    const auto isGreen = [&page, green](int x, int y) {
        return (page.pixel(x, y) | 0xff000000) == green;
    };
    int top = 0;
    while (top < page.height() && !isGreen(page.width() / 2, top)) ++top;
    if (top >= page.height()) return -1;
    int right = page.width() - 1;
    while (right > 0 && !isGreen(right, top)) --right;
    // Scanning left from the page edge finds the top line's rightmost green pixel; green in the
    // last column counts as no edge.
    return right < page.width() - 1 ? right : -1;
}

bool printWithCli(const sheet::SheetModel& sheet, const QString& pdf) {
    const QString sheetPath = pdf + QStringLiteral(".dat");
    // The sheet file is written beside the PDF, so out.pdf gives out.pdf.dat, and it stays there.
    if (!SaveSheetFile(sheet, sheetPath).ok()) return false;
    return runCli({QStringLiteral("print"), sheetPath, pdf}, CliOptions().withoutPlatform())
               .exitCode == 0;
}
