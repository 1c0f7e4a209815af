/*
 * Builds the import preview window and drives the import command. runImportCommand has the bowler
 * pick files, and readInputs reads them under an optional progress dialog. importInputs then
 * loops: it plans the import against the results file, stops with a notice when the plan cannot
 * stand, shows ImportWindow, and on OK commits the plan. A commit that finds the file changed
 * since planning leads to a fresh plan and a fresh window. ImportWindow only presents a plan: one
 * read-only row per outcome, refused rows in red, and OK enabled only when no entry is refused.
 */
#include "exchange/gui/ImportWindow.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <optional>

#include "exchange/Formats.h"
#include "results/ResultsFileOps.h"
#include "sheet/OldMarks.h"
#include "ui/Dialogs.h"

namespace exchange {

namespace {

// ColumnCount comes last, so it equals the number of columns (4) and sizes the table.
enum Column { FileColumn, DateColumn, GamesColumn, OutcomeColumn, ColumnCount };

const QColor kRefusedText(192, 0, 0);
// Lists of 20 files or more show the bar at once. Shorter ones get a minimum duration of an hour,
// so their bar never has time to appear.
constexpr int kProgressFiles = 20;
constexpr int kNoProgressMs = 60 * 60 * 1000;

// Items are enabled and selectable but not editable, which keeps each cell read-only apart from
// the table's edit triggers.
QTableWidgetItem* cell(const QString& text, Qt::Alignment align = Qt::AlignLeft) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(align | Qt::AlignVCenter);
    return item;
}

void tell(ui::Dialogs& dialogs, const QString& text, ui::Icon icon) {
    dialogs.message(text, importtext::kCaption, ui::Buttons::Ok, icon, ui::Answer::Ok);
}

// Reads every file's entries; a long list shows its progress and may be
// cancelled (nullopt).
std::optional<QList<importing::Input>> readInputs(const QStringList& files,
                                                  const sheet::MarkCodes& codes, QWidget* parent) {
    QProgressDialog progress(importtext::kReading, importtext::kCancel, 0,
                             static_cast<int>(files.size()), parent);
    progress.setObjectName(QStringLiteral("ImportProgress"));
    progress.setWindowTitle(importtext::kCaption);
    progress.setWindowModality(Qt::WindowModal);
    // A long list shows its progress from the first file; a short one is
    // read before a bar would be seen.
    progress.setMinimumDuration(files.size() >= kProgressFiles ? 0 : kNoProgressMs);
    QList<importing::Input> inputs;
    for (int i = 0; i < files.size(); ++i) {
        // Setting the value before each file lets the window-modal dialog process events, and that
        // is where a cancel click becomes visible to wasCanceled.
        progress.setValue(i);
        // A cancel throws away what was read so far: the result is nullopt, not a partial list, so
        // nothing is imported.
        if (progress.wasCanceled()) return std::nullopt;
        inputs += importing::fileInputs(files.at(i), codes);
    }
    // Reaching the maximum lets the dialog close itself before the list is returned.
    progress.setValue(static_cast<int>(files.size()));
    return inputs;
}

// Tells why the plan stopped before its window; false when it did.
bool planStands(const importing::Plan& plan, ui::Dialogs& dialogs) {
    // Stop::None lets the command go on. Busy, LostFile and OverCapacity each have their own text.
    // Any other stop falls through to the read-failure text built from the plan's problem and
    // path.
    switch (plan.stop) {
        case importing::Stop::None:
            return true;
        case importing::Stop::Busy:
            tell(dialogs,
                 results::resultsFileErrorText(results::resultsmsg::kBusy, plan.lockFile,
                                               plan.lockError),
                 ui::Icon::Warning);
            return false;
        case importing::Stop::LostFile:
            tell(dialogs, importtext::kLostFile, ui::Icon::Warning);
            return false;
        case importing::Stop::OverCapacity:
            tell(dialogs, results::resultsmsg::kReadOverCapacity, ui::Icon::Critical);
            return false;
        default:
            break;
    }
    tell(dialogs, results::resultsReadFailureText(plan.problem, plan.path), ui::Icon::Critical);
    return false;
}

}  // namespace

ImportWindow::ImportWindow(const importing::Plan& plan, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ImportData"));
    setWindowTitle(importtext::kCaption);
    setModal(true);

    auto* target = new QLabel(importtext::target(plan.path), this);
    target->setObjectName(QStringLiteral("Target"));
    target->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // The table has one row per outcome, in the plan's order, so row r always shows
    // plan.outcomes[r].
    list_ = new QTableWidget(static_cast<int>(plan.outcomes.size()), ColumnCount, this);
    list_->setObjectName(QStringLiteral("ImportList"));
    list_->setHorizontalHeaderLabels({QStringLiteral("ファイル"), QStringLiteral("日付"),
                                      QStringLiteral("ゲーム数"), QStringLiteral("結果")});
    list_->verticalHeader()->setVisible(false);
    // One line of text a row, so that a long list shows many rows.
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 6);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setWordWrap(false);
    for (int r = 0; r < plan.outcomes.size(); ++r) {
        const importing::Outcome& o = plan.outcomes.at(r);
        // Added and skipped outcomes both count as entries and show their game count. A refused
        // one leaves the games cell empty.
        const bool entry = o.action != importing::Action::Refused;
        QTableWidgetItem* file = cell(QFileInfo(o.where).fileName());
        file->setToolTip(o.where);
        list_->setItem(r, FileColumn, file);
        // A line refused before its date was read has none.
        list_->setItem(r, DateColumn,
                       cell(o.date.year > 0 ? results::isoDateText(o.date) : QString()));
        list_->setItem(r, GamesColumn,
                       cell(entry ? QString::number(o.games) : QString(), Qt::AlignRight));
        QTableWidgetItem* outcome = cell(importtext::outcome(o));
        // The cell shows the short outcome, and the tooltip holds the outcome's full text.
        outcome->setToolTip(o.text());
        list_->setItem(r, OutcomeColumn, outcome);
        if (!entry) {
            // Every cell of a refused row turns red, not only the outcome cell.
            for (int c = 0; c < ColumnCount; ++c) list_->item(r, c)->setForeground(kRefusedText);
        }
    }
    // Columns are fitted to their contents first; then the last column, the outcome, stretches
    // over the remaining width.
    list_->resizeColumnsToContents();
    list_->horizontalHeader()->setStretchLastSection(true);

    summary_ = new QLabel(importtext::summary(plan), this);
    summary_->setObjectName(QStringLiteral("ImportSummary"));

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("OKButton"));
    // Even one refused entry among fifty disables OK, so a plan with a refused line can only be
    // cancelled.
    ok_->setEnabled(importing::tally(plan.outcomes).refused == 0);
    auto* cancel = new QPushButton(importtext::kCancel, this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    // Enter never writes by itself: the bowler presses OK.
    ok_->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(target);
    layout->addWidget(list_, 1);
    layout->addWidget(summary_);
    layout->addLayout(buttons);

    const QFontMetrics fm(font());
    // The window opens about 70 'M' widths wide and 28 lines high, so its size follows the font.
    resize(fm.horizontalAdvance(QLatin1Char('M')) * 70, fm.height() * 28);
}

bool runImportCommand(results::ResultsContext state, ui::Dialogs& dialogs, QWidget* parent) {
    if (!results::hasDataDirectory(state)) {
        tell(dialogs, results::resultsmsg::kNoDataDirectory, ui::Icon::Warning);
        return false;
    }
    ui::FileRequest request;
    request.title = importtext::kPickTitle;
    request.directory = state.settings.dataDirectory;
    request.filter = importFilter();
    const std::optional<QStringList> files = dialogs.openFiles(request);
    // A cancelled dialog or an empty selection ends the command with no notice.
    if (!files || files->isEmpty()) return false;
    const std::optional<QList<importing::Input>> inputs =
        readInputs(*files, sheet::markCodesOf(state.settings), parent);
    if (!inputs) return false;
    return importInputs(state, dialogs, parent, *inputs, state.settings.dataFilePath);
}

bool importInputs(results::ResultsContext state, ui::Dialogs& dialogs, QWidget* parent,
                  const QList<importing::Input>& inputs, const QString& target) {
    const QString& path = target;
    // The capacity in effect: the store's, sized at start-up from MaxData.
    const int capacity =
        state.results.slotCount() > 0 ? state.results.MaxData() : state.settings.maxData;
    // The loop repeats only after Stop::Changed; every other path returns.
    for (;;) {
        // Each pass plans again from the file at path, so a repeated pass reflects what the other
        // program wrote.
        importing::Plan plan = importing::planImport(path, inputs, capacity);
        if (!planStands(plan, dialogs)) return false;
        ImportWindow window(plan, parent);
        // Closing the window or pressing Cancel writes nothing.
        if (window.exec() != QDialog::Accepted) return false;
        if (importing::commitImport(plan)) {
            tell(dialogs, importtext::finished(plan), ui::Icon::Information);
            // The finished notice is shown before this check, so a commit with nothing to write
            // still reports its counts.
            if (!plan.written) return false;  // nothing to write
            // A save that reports a problem after writing only adds a warning; the command still
            // counts as written and returns true.
            if (!plan.saved.ok())
                tell(dialogs, results::resultsSavedWarningText(plan.saved, plan.path),
                     ui::Icon::Warning);
            // The store holds the file as written, as a fresh read would.
            state.results = std::move(plan.store);
            return true;
        }
        switch (plan.stop) {
            case importing::Stop::Changed:
                // Another program wrote in between: what the list showed is
                // no longer what OK would write. Make it again.
                tell(dialogs, importtext::kChangedSincePlan, ui::Icon::Warning);
                continue;
            case importing::Stop::WriteFailed:
                // The write failure is reported with the save's own reason for the results file
                // path.
                tell(dialogs,
                     results::resultsFileErrorText(results::resultsmsg::kNoAccess, path,
                                                   plan.saved.reason),
                     ui::Icon::Critical);
                return false;
            default:
                // Any other stop reuses planStands for its notice. Its result is not needed,
                // because the command ends here anyway.
                planStands(plan, dialogs);
                return false;
        }
    }
}

}  // namespace exchange
