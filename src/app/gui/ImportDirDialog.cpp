/*
 * Builds the directory chooser from a drive combo, a directory list, a file list and a label
 * holding the chosen directory. Activating a drive or a directory entry goes through
 * openDirectory, which refills both lists and the label and then points the combo at the drive
 * holding that directory. selectedDirectory reads the label back, so the result is the last
 * directory that opened, or the given text when none did.
 */
#include "app/gui/ImportDirDialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace app {

namespace {

// The entry that leads to the parent directory.
const QString kParentEntry = QStringLiteral("..");

QLabel* caption(const QString& text, QWidget* parent) {
    return new QLabel(text, parent);
}

}  // namespace

ImportDirDialog::ImportDirDialog(const QString& directory, const QString& resultsFileName,
                                 QWidget* parent)
    : QDialog(parent),
      drives_(new QComboBox(this)),
      directories_(new QListWidget(this)),
      files_(new QListWidget(this)),
      selectDir_(new QLabel(this)) {
    setObjectName(QStringLiteral("IMPORT_DIR"));
    setWindowTitle(QStringLiteral("参照ディレクトリ"));
    drives_->setObjectName(QStringLiteral("Drive1"));
    directories_->setObjectName(QStringLiteral("Dir1"));
    files_->setObjectName(QStringLiteral("File1"));
    selectDir_->setObjectName(QStringLiteral("SelectDir"));
    selectDir_->setFrameShape(QFrame::Panel);
    selectDir_->setFrameShadow(QFrame::Sunken);

    // Each file-system root becomes one combo entry, as an absolute path.
    for (const QFileInfo& drive : QDir::drives()) drives_->addItem(drive.absoluteFilePath());

    auto* instruction =
        new QLabel(QStringLiteral("スコア記録ファイル（%1）を保存するディレクトリを選択して、"
                                  "OKをクリックしてください。")
                       .arg(resultsFileName),
                   this);
    instruction->setWordWrap(true);
    instruction->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(caption(QStringLiteral("ドライブ選択"), this), 0, 0);
    grid->addWidget(drives_, 1, 0);
    grid->addWidget(caption(QStringLiteral("ディレクトリ選択"), this), 2, 0);
    grid->addWidget(directories_, 3, 0);
    grid->addWidget(caption(QStringLiteral("ファイル一覧"), this), 0, 1);
    grid->addWidget(files_, 1, 1, 3, 1);
    grid->addWidget(selectDir_, 4, 0, 1, 2);
    grid->addWidget(instruction, 5, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 6, 0, 1, 2);

    connect(drives_, &QComboBox::activated, this, &ImportDirDialog::chooseDrive);
    connect(directories_, &QListWidget::itemActivated, this, &ImportDirDialog::enterItem);

    // The label shows the requested directory even if it cannot be opened; a successful
    // openDirectory replaces it with the native absolute path. If the home directory fails too,
    // the lists stay empty and the label keeps the given text.
    selectDir_->setText(directory);
    if (!openDirectory(directory)) openDirectory(QDir::homePath());
}

QString ImportDirDialog::selectedDirectory() const {
    return selectDir_->text();
}

bool ImportDirDialog::openDirectory(const QString& directory) {
    const QFileInfo info(directory);
    // A refused path leaves the lists, the label and current_ as they were, which chooseDrive
    // relies on to set the combo back.
    if (directory.isEmpty() || !info.isDir() || !info.isReadable()) return false;
    const QDir dir(info.absoluteFilePath());
    // current_ keeps native separators, so selectDriveOf can compare it with drives converted the
    // same way.
    current_ = QDir::toNativeSeparators(dir.absolutePath());

    directories_->clear();
    // A root has no parent, so it gets no ".." entry; NoDotAndDotDot keeps the file system's own
    // "." and ".." out, so the only ".." is the one enterItem recognises.
    if (!dir.isRoot()) directories_->addItem(kParentEntry);
    directories_->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name));
    files_->clear();
    files_->addItems(dir.entryList(QDir::Files, QDir::Name));
    selectDir_->setText(current_);
    selectDriveOf(current_);
    return true;
}

void ImportDirDialog::chooseDrive(int index) {
    // An unreadable drive leaves the directory unchanged and puts the combo back on the drive of
    // current_.
    if (!openDirectory(drives_->itemText(index))) selectDriveOf(current_);
}

void ImportDirDialog::enterItem(QListWidgetItem* item) {
    if (!item) return;
    const QDir dir(current_);
    // ".." takes the path without its last part, e.g. C:\data\old gives C:/data; any other entry
    // is joined onto current_. A target that cannot be read is ignored.
    const QString target = item->text() == kParentEntry ? QFileInfo(current_).absolutePath()
                                                        : dir.absoluteFilePath(item->text());
    openDirectory(target);
}

void ImportDirDialog::selectDriveOf(const QString& directory) {
    // The last matching drive wins, compared without case. With drives "C:\" and "D:\", the path
    // "d:\x" picks index 1; with no match the combo stays as it is.
    int best = -1;
    for (int i = 0; i < drives_->count(); ++i) {
        const QString drive = QDir::toNativeSeparators(drives_->itemText(i));
        if (directory.startsWith(drive, Qt::CaseInsensitive)) best = i;
    }
    const QSignalBlocker block(drives_);
    if (best >= 0) drives_->setCurrentIndex(best);
}

}  // namespace app
