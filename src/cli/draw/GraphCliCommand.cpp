/*
 * Implements the graph command. parse fills Options from the arguments. runGraphCommand then reads
 * the results file into memory, sizes a ResultsStore from a rough count of values, parses into it
 * and checks that there is something to draw. It computes the GraphDrawing once and sends it to
 * exactly one output: a PNG from renderGraphSheet, a PDF page from PrintGraph, or CSV on out. Both
 * picture outputs are built in a byte buffer and then handed to replaceFile. It returns 2 for a
 * wrong command line, 1 for unreadable input or a failed write, and 0 otherwise.
 */
#include <QBuffer>
#include <QPdfWriter>
#include <algorithm>

#include "base/SafeFile.h"
#include "cli/draw/DrawCommands.h"
#include "exchange/Csv.h"
#include "graphs/GraphPrint.h"
#include "graphs/GraphRenderer.h"
#include "results/ResultsFile.h"
#include "ui/PrintPage.h"
#include "ui/PrintResolution.h"

namespace cli {

// `graph FILE [--kind average|frames|hits] [--basis N] [--year YEAR]
// [--summary] [--image OUT.png] [--pdf OUT.pdf]`: what a graph draws, as CSV,
// or its picture or printed page. The file is only read.

namespace {

using namespace graphs;

// Printed on every parse failure, whatever the argument that failed.
const char kUsage[] =
    "usage: lanetally-cli graph FILE [--kind average|frames|hits] [--basis 10|20|30|40|50] "
    "[--year YEAR] [--summary] [--image OUT.png | --pdf OUT.pdf]\n";

// choice starts from GraphChoice's defaults and is changed only by --kind, --basis and --year;
// path is the single positional argument.
struct Options {
    QString path;
    GraphChoice choice;
    bool summary = false;
    QString image;
    QString pdf;
};

// False for a wrong command line.
bool parse(const QStringList& args, Options& o) {
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Takes the following argument as this option's value and moves i past it, so the loop
        // does not read the value again as a file name; it returns false when the option is the
        // last argument.
        const auto value = [&](QString& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        QString v;
        if (a == QStringLiteral("--kind")) {
            if (!value(v)) return false;
            if (v == QStringLiteral("average"))
                o.choice.kind = GraphKind::MovingAverage;
            else if (v == QStringLiteral("frames"))
                o.choice.kind = GraphKind::FrameContents;
            else if (v == QStringLiteral("hits"))
                o.choice.kind = GraphKind::HitPositions;
            else
                return false;
        } else if (a == QStringLiteral("--basis")) {
            if (!value(v)) return false;
            bool ok = false;
            const int basis = v.toInt(&ok);
            // Only 10, 20, 30, 40 and 50 pass: 25 fails the multiple-of-ten test and 60 fails the
            // range test.
            if (!ok || basis < 10 || basis > 50 || basis % 10 != 0) return false;
            o.choice.basis = basis;
        } else if (a == QStringLiteral("--year")) {
            if (!value(v)) return false;
            bool ok = false;
            const int year = v.toInt(&ok);
            // The year must fit in a signed 16-bit range, and giving any year switches the graph
            // to a one-year period.
            if (!ok || year < -32768 || year > 32767) return false;
            o.choice.period = Period::OneYear;
            o.choice.year = year;
        } else if (a == QStringLiteral("--summary")) {
            o.summary = true;
        } else if (a == QStringLiteral("--image")) {
            // An empty value, as in --image "", counts as a wrong command line.
            if (!value(o.image) || o.image.isEmpty()) return false;
        } else if (a == QStringLiteral("--pdf")) {
            if (!value(o.pdf) || o.pdf.isEmpty()) return false;
        } else if (a.startsWith(QStringLiteral("--")) || !o.path.isEmpty()) {
            return false;
        } else {
            o.path = a;
        }
    }
    // The image and the PDF exclude each other, and --summary applies only to the moving-average
    // kind.
    if (!o.image.isEmpty() && !o.pdf.isEmpty()) return false;
    if (o.summary && o.choice.kind != GraphKind::MovingAverage) return false;
    return !o.path.isEmpty();
}

// Turns a read error into words for the error line; any error not listed reads "cannot read".
QString openFailure(results::ResultsError error) {
    switch (error) {
        case results::ResultsError::NotFound:
            return QStringLiteral("no such file");
        case results::ResultsError::PathOrAccess:
            return QStringLiteral("cannot open (missing folder or access refused)");
        case results::ResultsError::InvalidName:
            return QStringLiteral("not a valid file name");
        default:
            return QStringLiteral("cannot read");
    }
}

// Four fixed decimals, so 187.5 is written as 187.5000.
QString fixed4(double v) {
    return QString::number(v, 'f', 4);
}

QString isoDate(const results::StoredDate& d) {
    return isoDateText(d);
}

QString number(long long n) {
    return QString::number(n);
}

// One row per record, with the record index shown counting from 1.
void averageRows(const AverageGraph& g, QTextStream& out) {
    out << "no,year,month,day,games,pins,low,high,day_average,moving_average\n";
    for (const AverageRecord& r : g.records) {
        out << exchange::csv::record({number(r.index + 1), number(r.year), number(r.month),
                                      number(r.day), number(r.games), number(r.pins), number(r.low),
                                      number(r.high), fixed4(r.dayAverage), fixed4(r.movingAvg)})
            << "\n";
    }
}

void nameValue(QTextStream& out, const char* name, const QString& value) {
    out << exchange::csv::record({QLatin1String(name), value}) << "\n";
}

// The moving average and the year average are given in hundredths and formatted by
// formatHundredths; the two year lines appear only for a one-year window.
void averageSummary(const AverageGraph& g, QTextStream& out) {
    out << "name,value\n";
    nameValue(out, "moving_average", formatHundredths(g.headerHundredths));
    nameValue(out, "high_game", number(g.HighGame));
    nameValue(out, "high_game_date", isoDate(g.HighGameDate));
    nameValue(out, "low_game", number(g.LowGame));
    nameValue(out, "low_game_date", isoDate(g.LowGameDate));
    if (g.window.period == Period::OneYear) {
        nameValue(out, "year_games", number(g.YearGames));
        nameValue(out, "year_average", formatHundredths(g.yearAverageHundredths));
    }
}

// The columns depend on the kind: hit positions add their counts and the group's hitDivisor(), and
// any other kind writes frame counts.
void groupRows(const GraphDrawing& d, QTextStream& out) {
    const bool hits = d.choice.kind == GraphKind::HitPositions;
    out << (hits ? "year,month,day,games,pocket,brooklyn,center,nohead,gutterfoul,splits,divisor\n"
                 : "year,month,day,games,strikes,spares,opens,splits\n");
    for (const DateGroup& g : d.groups) {
        QStringList row{number(g.year), number(g.month), number(g.day), number(g.games)};
        if (hits)
            row << number(g.pocket) << number(g.brooklyn) << number(g.center) << number(g.noHead)
                << number(g.gutterFoul) << number(g.splits) << number(g.hitDivisor());
        else
            row << number(g.strikes) << number(g.spares) << number(g.opens) << number(g.splits);
        out << exchange::csv::record(row) << "\n";
    }
}

}  // namespace

int runGraphCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    Options o;
    if (!parse(args, o)) {
        err << kUsage;
        return 2;
    }
    QByteArray data;
    const results::ResultsProblem opened = results::readResultsBytes(o.path, &data);
    if (!opened.ok()) {
        err << "lanetally-cli: " << o.path << ": " << openFailure(opened.error);
        if (!opened.detail.isEmpty()) err << " (" << opened.detail << ")";
        err << "\n";
        return 1;
    }
    // Room for every entry the file can hold (an entry takes five values at
    // least), so that the graph sees the whole file.
    constexpr qsizetype kMaxEntries = 1000000;
    // Each newline and each comma separates values, and an entry takes at least five values, so
    // values / 5 + 1 bounds the entry count. For example, 100 lines with 4 commas each give 501
    // values and 101 slots; the cap keeps the int cast within range.
    const qsizetype values = data.count('\n') + data.count(',') + 1;
    results::ResultsStore store(static_cast<int>(std::min<qsizetype>(values / 5 + 1, kMaxEntries)));
    const results::ParsedResults parsed = parseResultsData(data, store);
    if (!parsed.problem.ok()) {
        err << "lanetally-cli: " << o.path << ": line " << parsed.problem.line << ": "
            << parsed.problem.detail << "\n";
        return 1;
    }
    // A store filled before the end of the file is reported as an error rather than graphed
    // partly.
    if (parsed.cutAtCapacity) {
        err << "lanetally-cli: " << o.path << ": more than " << kMaxEntries
            << " entries; only that many can be graphed\n";
        return 1;
    }
    if (store.RecordCount == 0) {
        err << "lanetally-cli: " << o.path << ": no results to graph\n";
        return 1;
    }
    // A one-year graph needs at least one result in that year, otherwise it stops here with status
    // 1.
    if (o.choice.period == Period::OneYear && !hasYear(store, o.choice.year)) {
        err << "lanetally-cli: " << o.path << ": no results of " << o.choice.year << "\n";
        return 1;
    }
    const GraphDrawing drawing = computeGraph(store, o.choice);

    // The picture and the page are made in memory and saved whole, or not
    // at all (see safefile::replaceFile).
    const auto saveWhole = [&err](const QString& path, const QByteArray& bytes) {
        const base::safefile::ReplaceResult saved = base::safefile::replaceFile(path, bytes);
        // Only replaced is tested, so a failure in a step after the replace still returns success.
        if (saved.replaced) return true;
        err << "lanetally-cli: " << path << ": cannot write: " << saved.error << "\n";
        return false;
    };
    // Only one of the two branches can apply, because parse refuses --image together with --pdf.
    if (!o.image.isEmpty()) {
        const QImage image = renderGraphSheet(drawing);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        // When encoding fails, nothing is written to the target path.
        if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
            err << "lanetally-cli: " << o.image << ": cannot write\n";
            return 1;
        }
        return saveWhole(o.image, bytes) ? 0 : 1;
    }
    if (!o.pdf.isEmpty()) {
        QByteArray bytes;
        {
            // The block closes the writer and the buffer before the bytes are saved, so only a
            // finished document reaches saveWhole.
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter writer(&buffer);
            writer.setResolution(ui::kPdfDotsPerInch);
            // The page of every print job (A4, 10 mm margins), as the graph
            // window prints it.
            writer.setPageLayout(ui::jobPageLayout());
            writer.setTitle(graphCaption(o.choice.kind));
            // Any outcome other than Done returns 1 before the file is touched.
            if (PrintGraph(writer, drawing).kind != ui::PrintOutcome::Kind::Done) {
                err << "lanetally-cli: " << o.pdf << ": cannot write\n";
                return 1;
            }
        }
        return saveWhole(o.pdf, bytes) ? 0 : 1;
    }
    // With no picture asked for, the drawing is written as CSV to standard output.
    if (o.choice.kind == GraphKind::MovingAverage) {
        if (o.summary)
            averageSummary(drawing.average, out);
        else
            averageRows(drawing.average, out);
    } else {
        groupRows(drawing, out);
    }
    return 0;
}

}  // namespace cli
