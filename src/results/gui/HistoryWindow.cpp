/*
 * Lists the earlier kept states of the results file in a one-pick table and puts the picked one
 * back. runRestoreHistoryCommand first checks for a data directory. It then summarises every
 * generation of the data file and returns early with a notice when there is none; otherwise it
 * runs HistoryWindow modally. Table rows are filled in the order of the summary list and never
 * reordered, so the row picked() returns is also the index into that list. That index names the
 * generation whose path restoreGeneration puts back.
 */
#include "results/gui/HistoryWindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "results/HistoryText.h"
#include "results/ResultsError.h"
#include "results/ResultsFileOps.h"
#include "ui/Dialogs.h"

namespace results {

namespace {

// Every notice of the command goes out with the history caption, a single OK button and OK as its
// answer; only the text and the icon vary.
void tell(ui::Dialogs& dialogs, const QString& text, ui::Icon icon) {
    dialogs.message(text, historytext::kCaption, ui::Buttons::Ok, icon, ui::Answer::Ok);
}

}  // namespace

HistoryWindow::HistoryWindow(const QList<history::GenerationSummary>& states, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("RestoreHistory"));
    setWindowTitle(historytext::kCaption);
    setModal(true);

    auto* note = new QLabel(historytext::kNote, this);
    list_ = new QTableWidget(static_cast<int>(states.size()), 4, this);
    list_->setObjectName(QStringLiteral("HistoryList"));
    list_->setHorizontalHeaderLabels({QStringLiteral("保存日時"), QStringLiteral("登録数"),
                                      QStringLiteral("最終登録日"), QStringLiteral("ゲーム数")});
    list_->verticalHeader()->setVisible(false);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setWordWrap(false);
    for (int r = 0; r < states.size(); ++r) {
        const QStringList cells = historytext::row(states.at(r));
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells.at(c));
            // An unreadable state stays listed but its cells cannot be selected, so clicking it
            // leaves picked() at -1 and OK disabled.
            item->setFlags(states.at(r).readable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable
                                                 : Qt::ItemIsEnabled);
            item->setTextAlignment((c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            list_->setItem(r, c, item);
        }
        list_->item(r, 0)->setData(Qt::UserRole, r);
    }
    list_->resizeColumnsToContents();
    list_->horizontalHeader()->setStretchLastSection(true);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setEnabled(false);
    auto* cancel = new QPushButton(historytext::kCancel, this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    // Enter never replaces the file by itself: the bowler picks and presses OK.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // OK follows the selection: it is enabled only while some row is selected, and rows of
    // unreadable states never are.
    connect(list_, &QTableWidget::itemSelectionChanged, this,
            [this, ok] { ok->setEnabled(picked() >= 0); });
    // A double-click on an unreadable row selects nothing, so picked() stays -1 and the dialog
    // stays open.
    connect(list_, &QTableWidget::itemDoubleClicked, this, [this] {
        if (picked() >= 0) accept();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    const QFontMetrics fm(font());
    // The size comes from the font rather than fixed pixels: fifty widths of 'M' by twenty-two
    // line heights.
    resize(fm.horizontalAdvance(QLatin1Char('M')) * 50, fm.height() * 22);
}

int HistoryWindow::picked() const {
    const QList<QTableWidgetItem*> selected = list_->selectedItems();
    // Rows are selected whole and one at a time, so every selected item lies in the same row; the
    // first one gives it.
    return selected.isEmpty() ? -1 : selected.first()->row();
}

bool runRestoreHistoryCommand(ResultsContext state, ui::Dialogs& dialogs, QWidget* parent) {
    if (!hasDataDirectory(state)) {
        tell(dialogs, resultsmsg::kNoDataDirectory, ui::Icon::Warning);
        return false;
    }
    QList<history::GenerationSummary> states;
    for (const history::Generation& g : history::generations(state.settings.dataFilePath))
        states.append(history::summarise(g));
    if (states.isEmpty()) {
        tell(dialogs, historytext::kNone, ui::Icon::Information);
        return false;
    }
    HistoryWindow window(states, parent);
    // An accept with nothing picked still counts as a cancel, and the index is checked before it
    // is used on states.
    if (window.exec() != QDialog::Accepted || window.picked() < 0) return false;
    const history::Generation picked = states.at(window.picked()).generation;
    // A failed restore returns false and the success notice is not shown.
    if (!restoreGeneration(state, dialogs, picked.path)) return false;
    tell(dialogs, historytext::restored(picked), ui::Icon::Information);
    return true;
}

}  // namespace results
