/*
 * Writes the results as an .xlsx workbook with three worksheets: the entries, and summaries by
 * month and by year. The workbook library is loaded through dlopen on first use, and the outcome
 * of that load is kept for the rest of the run. Sheets wraps each library call and remembers
 * whether any of them failed. write builds the workbook in a temporary folder, closes it, and
 * reads the file back as the bytes to return.
 */
#include "exchange/WorkbookFormat.h"

#include <dlfcn.h>
#include <xlsxwriter.h>

#include <QDate>
#include <QTemporaryDir>
#include <type_traits>

#include "base/SafeFile.h"
#include "exchange/Summaries.h"
#include "results/Average.h"

namespace exchange {

namespace {

// This caps how much of the finished workbook is read back into memory.
constexpr qint64 kMaxWorkbookBytes = 256 * 1024 * 1024;

// The workbook library, loaded when the first workbook is written: it brings
// a cryptography library whose loading alone takes longer than listing a full
// results file, and the command line's text commands start without it.
struct Library {
    // Each pointer takes its type from the library header's declaration, so calls through it are
    // checked like direct calls.
    decltype(&workbook_new_opt) newWorkbook = nullptr;
    decltype(&workbook_add_format) addFormat = nullptr;
    decltype(&workbook_add_worksheet) addWorksheet = nullptr;
    decltype(&workbook_close) close = nullptr;
    decltype(&format_set_num_format) setNumFormat = nullptr;
    decltype(&format_set_bold) setBold = nullptr;
    decltype(&worksheet_write_string) writeString = nullptr;
    decltype(&worksheet_write_number) writeNumber = nullptr;
    decltype(&worksheet_write_datetime) writeDatetime = nullptr;
    decltype(&worksheet_freeze_panes) freezePanes = nullptr;
    decltype(&worksheet_set_column) setColumn = nullptr;
    decltype(&lxw_strerror) errorText = nullptr;
    QString error;  // why it could not be loaded; empty when it was
};

// RTLD_NOW resolves every symbol at load time, and RTLD_LOCAL keeps the library's symbols out of
// the global namespace. The handle is never closed, so the library stays loaded.
Library loadLibrary() {
    Library lib;
    // The version the program was built against, by its shared-object name.
    void* handle = dlopen("libxlsxwriter.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        lib.error = QStringLiteral("cannot load the workbook library (libxlsxwriter): %1")
                        .arg(QString::fromLocal8Bit(dlerror()));
        return lib;
    }
    bool complete = true;
    // Casts the void* from dlsym to the type of the member it fills. A missing symbol leaves that
    // member null and marks the library incomplete.
    const auto resolve = [&](auto& function, const char* name) {
        function =
            reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
        if (!function) complete = false;
    };
    resolve(lib.newWorkbook, "workbook_new_opt");
    resolve(lib.addFormat, "workbook_add_format");
    resolve(lib.addWorksheet, "workbook_add_worksheet");
    resolve(lib.close, "workbook_close");
    resolve(lib.setNumFormat, "format_set_num_format");
    resolve(lib.setBold, "format_set_bold");
    resolve(lib.writeString, "worksheet_write_string");
    resolve(lib.writeNumber, "worksheet_write_number");
    resolve(lib.writeDatetime, "worksheet_write_datetime");
    resolve(lib.freezePanes, "worksheet_freeze_panes");
    resolve(lib.setColumn, "worksheet_set_column");
    resolve(lib.errorText, "lxw_strerror");
    if (!complete) lib.error = QStringLiteral("the workbook library (libxlsxwriter) is incomplete");
    return lib;
}

const Library& library() {
    // The library is loaded on the first call only. A failed load is kept too, so later calls get
    // the same error without trying again.
    static const Library lib = loadLibrary();
    return lib;
}

// These must stay in the order in which writeEntries writes the nine counters.
const char* const kCounterHeadings[] = {"Strike", "Spare",  "OpnFrm", "Split", "Pocket",
                                        "Brklyn", "Center", "NoHead", "G & F"};

// Writes the cells of one workbook; the first failure of the library is kept.
class Sheets {
  public:
    // The three formats are made once per workbook and shared by every cell that uses them.
    Sheets(const Library& lib, lxw_workbook* book) : lib_(lib), book_(book) {
        date_ = lib_.addFormat(book_);
        lib_.setNumFormat(date_, "yyyy/mm/dd");
        hundredths_ = lib_.addFormat(book_);
        lib_.setNumFormat(hundredths_, "0.00");
        heading_ = lib_.addFormat(book_);
        lib_.setBold(heading_);
    }

    lxw_worksheet* sheet(const char* name) {
        lxw_worksheet* s = lib_.addWorksheet(book_, name);
        // A null worksheet marks the workbook failed, and the writers then return without touching
        // it.
        if (!s) failed_ = true;
        return s;
    }

    void heading(lxw_worksheet* s, const QStringList& names) {
        for (int c = 0; c < names.size(); ++c)
            keep(lib_.writeString(s, 0, static_cast<lxw_col_t>(c), names.at(c).toUtf8().constData(),
                                  heading_));
        // Freezing at row 1 keeps the heading row in view while scrolling.
        lib_.freezePanes(s, 1, 0);
    }
    void number(lxw_worksheet* s, int row, int col, double value) {
        keep(lib_.writeNumber(s, lxw_row_t(row), lxw_col_t(col), value, nullptr));
    }
    // For example, 18550 is written as 185.5 and shown as 185.50 by the "0.00" format.
    void hundredths(lxw_worksheet* s, int row, int col, int64_t value) {
        keep(lib_.writeNumber(s, lxw_row_t(row), lxw_col_t(col), static_cast<double>(value) / 100.0,
                              hundredths_));
    }
    // A date a calendar has as a date cell; any other (the results file takes
    // 29 February and the 31st of every month) as the text the file holds.
    void date(lxw_worksheet* s, int row, int col, int year, int month, int day) {
        // For example, 2023-02-29 is not a valid QDate, so it is written as the text "2023/02/29".
        if (year >= 1900 && year <= 9999 && QDate(year, month, day).isValid()) {
            lxw_datetime when{year, month, day, 0, 0, 0.0};
            keep(lib_.writeDatetime(s, lxw_row_t(row), lxw_col_t(col), &when, date_));
        } else {
            const QByteArray text = QStringLiteral("%1/%2/%3")
                                        .arg(year, 4, 10, QLatin1Char('0'))
                                        .arg(month, 2, 10, QLatin1Char('0'))
                                        .arg(day, 2, 10, QLatin1Char('0'))
                                        .toUtf8();
            keep(lib_.writeString(s, lxw_row_t(row), lxw_col_t(col), text.constData(), nullptr));
        }
    }
    void columns(lxw_worksheet* s, int first, int last, double width) {
        keep(lib_.setColumn(s, lxw_col_t(first), lxw_col_t(last), width, nullptr));
    }
    bool failed() const { return failed_; }

  private:
    void keep(lxw_error error) {
        if (error != LXW_NO_ERROR) failed_ = true;
    }

    const Library& lib_;
    lxw_workbook* book_;
    lxw_format* date_ = nullptr;
    lxw_format* hundredths_ = nullptr;
    lxw_format* heading_ = nullptr;
    bool failed_ = false;
};

// Entry i goes on row i+1. Column 0 holds the date, column 1 the games, the next kMaxEntryGames
// columns the scores (blank past the games), then the nine counters, then the average.
void writeEntries(Sheets& out, const results::ResultsStore& store) {
    lxw_worksheet* s = out.sheet("成績");
    if (!s) return;
    QStringList names{QStringLiteral("日付"), QStringLiteral("ゲーム数")};
    for (int g = 1; g <= results::kMaxEntryGames; ++g) names << QStringLiteral("No.%1").arg(g);
    for (const char* name : kCounterHeadings) names << QLatin1String(name);
    names << QStringLiteral("Ave");
    out.heading(s, names);
    out.columns(s, 0, 0, 11);
    for (int i = 0; i < store.RecordCount; ++i) {
        const results::ResultRecord& r = store.at(i);
        const int row = i + 1;
        out.date(s, row, 0, r.year, r.month, r.day);
        out.number(s, row, 1, r.gameCount);
        for (int g = 0; g < r.gameCount && g < results::kMaxEntryGames; ++g)
            out.number(s, row, 2 + g, r.scores[static_cast<std::size_t>(g)]);
        int col = 2 + results::kMaxEntryGames;
        for (int n :
             {r.strikeCount, r.spareCount, r.openFrameCount, int(r.splitCount), r.pocketCount,
              r.brooklynCount, r.centerCount, int(r.noHeadCount), r.gutterFoulCount})
            out.number(s, row, col++, n);
        // An entry without games gets no average cell.
        if (r.gameCount > 0) out.hundredths(s, row, col, results::cutAverageHundredths(r));
    }
}

// The month column appears only when byMonth is set, so every later column shifts by one between
// the two summary sheets.
void writeSummaries(Sheets& out, const char* name, const QList<PeriodSummary>& rows, bool byMonth) {
    lxw_worksheet* s = out.sheet(name);
    if (!s) return;
    QStringList names{QStringLiteral("年")};
    if (byMonth) names << QStringLiteral("月");
    names << QStringLiteral("登録数") << QStringLiteral("ゲーム数") << QStringLiteral("ピン数")
          << QStringLiteral("アベレージ") << QStringLiteral("ハイゲーム")
          << QStringLiteral("ローゲーム") << QStringLiteral("Strike") << QStringLiteral("Spare")
          << QStringLiteral("OpnFrm") << QStringLiteral("Split");
    out.heading(s, names);
    for (int i = 0; i < rows.size(); ++i) {
        const PeriodSummary& p = rows.at(i);
        const int row = i + 1;
        int col = 0;
        out.number(s, row, col++, p.year);
        if (byMonth) out.number(s, row, col++, p.month);
        out.number(s, row, col++, p.entries);
        out.number(s, row, col++, p.games);
        out.number(s, row, col++, static_cast<double>(p.pins));
        out.hundredths(s, row, col++, p.averageHundredths);
        out.number(s, row, col++, p.highGame);
        out.number(s, row, col++, p.lowGame);
        for (int64_t n : {p.strikes, p.spares, p.opens, p.splits})
            out.number(s, row, col++, static_cast<double>(n));
    }
}

}  // namespace

QString WorkbookFormat::filter() const {
    return QStringLiteral("Excelブック (*.xlsx)");
}

WriteResult WorkbookFormat::write(const results::ResultsStore& store) const {
    // The library writes to a file of its own naming: a private folder takes
    // it (and the library's own temporary files), and the bytes are then
    // saved where the bowler asked, through the program's safe save.
    const Library& lib = library();
    // Load failures are reported before any temporary folder is made.
    if (!lib.error.isEmpty()) return {{}, lib.error};
    QTemporaryDir folder;
    if (!folder.isValid())
        return {{}, QStringLiteral("cannot make a temporary folder: %1").arg(folder.errorString())};
    const QByteArray path = folder.filePath(QStringLiteral("book.xlsx")).toLocal8Bit();
    // tmp must outlive the workbook, because options.tmpdir points into its data. It is non-const
    // because tmpdir takes a char*.
    QByteArray tmp = folder.path().toLocal8Bit();
    lxw_workbook_options options{};
    options.tmpdir = tmp.data();
    lxw_workbook* book = lib.newWorkbook(path.constData(), &options);
    if (!book) return {{}, QStringLiteral("cannot start the workbook")};
    Sheets sheets(lib, book);
    writeEntries(sheets, store);
    writeSummaries(sheets, "月別", monthlySummaries(store), true);
    writeSummaries(sheets, "年別", yearlySummaries(store), false);
    // The failure flag is taken before close, and close runs either way so the library releases
    // the workbook. A fill failure is reported ahead of a close failure.
    const bool failed = sheets.failed();
    const lxw_error closed = lib.close(book);
    if (failed) return {{}, QStringLiteral("cannot fill the workbook")};
    if (closed != LXW_NO_ERROR)
        return {{},
                QStringLiteral("cannot write the workbook: %1")
                    .arg(QString::fromUtf8(lib.errorText(closed)))};
    WriteResult result;
    // The QTemporaryDir removes the folder, and the workbook file with it, when write returns, so
    // the bytes must be read before then.
    const base::safefile::ReadResult read = base::safefile::readWholeFile(
        QString::fromLocal8Bit(path), kMaxWorkbookBytes, &result.bytes);
    if (!read.ok())
        return {{}, QStringLiteral("cannot read the workbook back: %1").arg(read.describe())};
    return result;
}

}  // namespace exchange
