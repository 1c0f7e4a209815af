/*
 * Builds the settings dialog as two equally stretched columns of group boxes, fills it from the
 * in-memory settings, and on 登録 gathers every control into an EnvForm for registerEnvironment,
 * whose outcome decides whether the dialog closes. Each of the three mark-code boxes drives a
 * preview label that shows the character for the code typed. The data-file names are edited in
 * place in the list widget by a separate non-modal editor. Those edits reach the form only when
 * registerSettings reads the list back.
 */
#include "app/gui/EnvDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/AppState.h"
#include "app/DisplaySettings.h"
#include "app/EnvRules.h"
#include "app/SettingsKeys.h"
#include "app/SettingsStore.h"
#include "app/gui/DataFileNameDialog.h"
#include "app/gui/FolderChangeWindow.h"
#include "app/gui/ImportDirDialog.h"
#include "ui/Fonts.h"

namespace app {

namespace {

QLineEdit* lineEdit(const char* name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// A boxed, centred label in the sans font at size 18 and at least 40 pixels wide, so that a single
// mark character stands out.
QLabel* previewLabel(const char* name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(ui::fonts::font(ui::fonts::Role::Sans, 18));
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(40);
    l->setFrameShape(QFrame::Box);
    return l;
}

}  // namespace

// build must run before loadFromSettings, because loading writes into the widgets that build
// creates; until then every widget pointer is null.
EnvDialog::EnvDialog(AppState& state, ui::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent),
      state_(state),
      dialogs_(dialogs),
      folderChange_(std::make_unique<ImportingFolderChange>(state, dialogs, this)) {
    setObjectName(QStringLiteral("Env"));
    setWindowTitle(QStringLiteral("環境設定"));
    setModal(false);
    build();
    loadFromSettings();
}

EnvDialog::~EnvDialog() = default;

// The left column holds the directory, centre, capacity, zoom and data-file frames. The right
// column holds the mark codes, the note and the buttons.
void EnvDialog::build() {
    auto* left = new QVBoxLayout;
    left->addWidget(buildDirectoryFrame());
    left->addWidget(buildCenterFrame());
    left->addWidget(buildCapacityFrame());
    left->addWidget(buildZoomFrame());
    left->addWidget(buildDataFileFrame());

    auto* right = new QVBoxLayout;
    right->addWidget(buildMarkFrame());
    auto* noteRow = new QHBoxLayout;
    auto* arrow = new QLabel(QStringLiteral("↑"), this);
    arrow->setFont(ui::fonts::font(ui::fonts::Role::Sans, 16));
    auto* note =
        new QLabel(QStringLiteral("マークの文字コードは、旧バージョンで保存したスコアシートデータを"
                                  "再表示する場合にのみ必要です。"),
                   this);
    note->setObjectName(QStringLiteral("Label9"));
    note->setWordWrap(true);
    note->setAutoFillBackground(true);
    note->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 224);"));
    note->setFrameShape(QFrame::Box);
    noteRow->addWidget(arrow);
    noteRow->addWidget(note, 1);
    right->addLayout(noteRow);
    right->addStretch(1);

    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("登録"), this);
    save->setObjectName(QStringLiteral("Command2"));
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("Command3"));
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    right->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &EnvDialog::registerSettings);
    // Cancel only closes the dialog. Nothing is stored, since only 登録 passes the controls to
    // registerEnvironment.
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);

    auto* top = new QHBoxLayout(this);
    top->addLayout(left, 1);
    top->addLayout(right, 1);

    // The dialog has no default button: Enter in a box neither browses nor
    // saves.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
}

QGroupBox* EnvDialog::buildDirectoryFrame() {
    // Kept in directry_ because registerSettings retitles this box with the directory that
    // registerEnvironment returns.
    directry_ = new QGroupBox(QStringLiteral("Data Directry"), this);
    directry_->setObjectName(QStringLiteral("Directry"));
    envDir_ = lineEdit("Env_Dir", directry_);
    auto* browseButton = new QPushButton(QStringLiteral("参照"), directry_);
    browseButton->setObjectName(QStringLiteral("Command1"));
    connect(browseButton, &QPushButton::clicked, this, &EnvDialog::browse);
    auto* row = new QHBoxLayout(directry_);
    row->addWidget(envDir_, 1);
    row->addWidget(browseButton);
    return directry_;
}

QGroupBox* EnvDialog::buildCenterFrame() {
    auto* frame = new QGroupBox(QStringLiteral("初期表示ボウリング場"), this);
    frame->setObjectName(QStringLiteral("BlCenter"));
    centerName_ = lineEdit("Cntr_Name", frame);
    // Typing is limited to base::kCenterFieldWidth characters.
    centerName_->setMaxLength(base::kCenterFieldWidth);
    (new QHBoxLayout(frame))->addWidget(centerName_);
    return frame;
}

QGroupBox* EnvDialog::buildCapacityFrame() {
    auto* frame = new QGroupBox(QStringLiteral("保存成績データ数上限値"), this);
    frame->setObjectName(QStringLiteral("Frame2"));
    capacity_ = lineEdit("Text1", frame);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(capacity_);
    row->addStretch(1);
    return frame;
}

QGroupBox* EnvDialog::buildZoomFrame() {
    auto* frame = new QGroupBox(QStringLiteral("表示倍率"), this);
    frame->setObjectName(QStringLiteral("ZoomFrame"));
    zoom_ = new QComboBox(frame);
    zoom_->setObjectName(QStringLiteral("Zoom"));
    // The item data is 0 for 自動 and the percentage for each step. For example, a step of 125 gives
    // the item "125 %" with data 125, which registerSettings passes as form.zoom.
    zoom_->addItem(QStringLiteral("自動"), 0);
    for (const int step : display::kZoomSteps)
        zoom_->addItem(QStringLiteral("%1 %").arg(step), step);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(zoom_);
    row->addStretch(1);
    return frame;
}

QGroupBox* EnvDialog::buildDataFileFrame() {
    auto* frame = new QGroupBox(QStringLiteral("Data File"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    single_ = new QRadioButton(QStringLiteral("単一スコアデータファイル"), frame);
    single_->setObjectName(QStringLiteral("Option1_0"));
    multiple_ = new QRadioButton(QStringLiteral("複数データファイルを使用する"), frame);
    multiple_->setObjectName(QStringLiteral("Option1_1"));
    names_ = new QListWidget(frame);
    names_->setObjectName(QStringLiteral("List1"));
    renameButton_ = new QPushButton(QStringLiteral("ファイル名変更"), frame);
    renameButton_->setObjectName(QStringLiteral("Command4"));
    // Both buttons re-run updateDataFileControls on a click, so the name list and the rename
    // button are enabled only while multiple files are chosen.
    connect(single_, &QRadioButton::clicked, this, &EnvDialog::updateDataFileControls);
    connect(multiple_, &QRadioButton::clicked, this, &EnvDialog::updateDataFileControls);
    connect(renameButton_, &QPushButton::clicked, this, &EnvDialog::editNames);

    auto* grid = new QGridLayout(frame);
    grid->addWidget(single_, 0, 0, 1, 2);
    grid->addWidget(multiple_, 1, 0, 1, 2);
    grid->addWidget(names_, 2, 0);
    grid->addWidget(renameButton_, 2, 1, Qt::AlignBottom);
    return frame;
}

QGroupBox* EnvDialog::buildMarkFrame() {
    auto* frame = new QGroupBox(QStringLiteral("マークの（外字）文字コード"), this);
    frame->setObjectName(QStringLiteral("Mark"));
    strike_ = lineEdit("StrkMark", frame);
    spare_ = lineEdit("SprMark", frame);
    split_ = lineEdit("SpltMark", frame);
    // Each box is made wide enough for a code as long as "&HFFFF0", with 12 pixels to spare.
    for (QLineEdit* box : {strike_, spare_, split_}) {
        box->setMaxLength(base::kMarkFieldWidth);
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("&HFFFF0")) + 12);
    }
    strikePreview_ = previewLabel("Label6", frame);
    sparePreview_ = previewLabel("Label5", frame);
    splitPreview_ = previewLabel("Label7", frame);

    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("ストライク マーク"), frame), 0, 0);
    grid->addWidget(strike_, 0, 1);
    grid->addWidget(strikePreview_, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("スペア　マーク"), frame), 1, 0);
    grid->addWidget(spare_, 1, 1);
    grid->addWidget(sparePreview_, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("スプリットコードの先頭 "), frame), 2, 0);
    grid->addWidget(split_, 2, 1);
    // The split preview spans rows 2 and 3, so it sits beside both the split box and its 4-pin
    // caption.
    grid->addWidget(splitPreview_, 2, 2, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("   （ 4本スプリット）"), frame), 3, 0);

    // Every edit of a box refreshes its own preview.
    connect(strike_, &QLineEdit::textChanged, this,
            [this] { showCharacter(strike_, strikePreview_); });
    connect(spare_, &QLineEdit::textChanged, this,
            [this] { showCharacter(spare_, sparePreview_); });
    connect(split_, &QLineEdit::textChanged, this,
            [this] { showCharacter(split_, splitPreview_); });
    return frame;
}

void EnvDialog::loadFromSettings() {
    const base::AppSettings& s = state_.settings;
    envDir_->setText(s.settingsDirectory);
    capacity_->setText(QString::number(s.maxData));
    // When zoomStep yields no step, the value 0 selects 自動. A stored value that is not in the list
    // makes findData return -1, which is raised to 0, so the combo falls back to 自動 as well.
    const auto zoom = display::zoomStep(
        state_.settingsStore.read(settingskeys::kZoom.groupText(), settingskeys::kZoom.text()));
    zoom_->setCurrentIndex(std::max(0, zoom_->findData(zoom.value_or(0))));
    strike_->setText(envrules::markCodeText(s.strikeMarkCode));
    spare_->setText(envrules::markCodeText(s.spareMarkCode));
    split_->setText(envrules::markCodeText(s.splitMarkCode));
    // The boxes' texts may equal what they held; show the characters anyway.
    showCharacter(strike_, strikePreview_);
    showCharacter(spare_, sparePreview_);
    showCharacter(split_, splitPreview_);
    centerName_->setText(s.defaultCenter);
    (s.multipleDataFiles ? multiple_ : single_)->setChecked(true);
    // Cleared first, so that reloading does not append the names a second time.
    names_->clear();
    for (const QString& name : s.dataFileNames) names_->addItem(name);
    // Called directly because setChecked does not emit clicked, the only signal connected to this
    // method.
    updateDataFileControls();
}

// Only these five boxes are replaced. Capacity, zoom, the data-file choice and the names keep
// whatever they showed.
void EnvDialog::refillFromStore() {
    const envrules::RefilledTexts t =
        envrules::refillFromStore(state_.settingsStore, state_.settings);
    envDir_->setText(t.directory);
    strike_->setText(t.strike);
    spare_->setText(t.spare);
    split_->setText(t.split);
    centerName_->setText(t.center);
}

void EnvDialog::applyChosenDirectory(const QString& directory) {
    envDir_->setText(directory);
    envDir_->setFocus();
    envDir_->selectAll();
}

void EnvDialog::updateDataFileControls() {
    const bool multiple = multiple_->isChecked();
    names_->setEnabled(multiple);
    renameButton_->setEnabled(multiple);
}

// Text that does not parse as a number, or a code that markCharacter rejects, leaves the preview
// showing its last character rather than clearing it.
void EnvDialog::showCharacter(QLineEdit* box, QLabel* preview) {
    bool isNumber = false;
    const double code = settingsrules::numericLiteral(box->text(), &isNumber);
    if (!isNumber) return;
    bool ok = false;
    const QString c = envrules::markCharacter(code, &ok);
    if (ok) preview->setText(c);
}

void EnvDialog::browse() {
    // The chooser starts at the current settings directory and is given the current data file name
    // with .dat added. Only an accepted choice changes Env_Dir, and nothing is saved until 登録.
    ImportDirDialog chooser(state_.settings.settingsDirectory,
                            state_.settings.currentDataFileName + QStringLiteral(".dat"), this);
    if (chooser.exec() == QDialog::Accepted) applyChosenDirectory(chooser.selectedDirectory());
}

void EnvDialog::editNames() {
    // One editor at a time: a second click brings the open one forward.
    if (!namesEditor_) {
        // The QPointer nulls itself when WA_DeleteOnClose deletes a closed editor. The next click
        // then builds a fresh editor, which reads the list's current names.
        namesEditor_ = new DataFileNameDialog(names_, this);
        namesEditor_->setAttribute(Qt::WA_DeleteOnClose);
    }
    namesEditor_->show();
    namesEditor_->raise();
    namesEditor_->activateWindow();
}

// Any list slot without an item contributes an empty name, so the form always carries its full
// count of names.
void EnvDialog::registerSettings() {
    EnvForm form;
    form.directory = envDir_->text();
    form.strikeText = strike_->text();
    form.spareText = spare_->text();
    form.splitText = split_->text();
    form.center = centerName_->text();
    form.multipleDataFiles = multiple_->isChecked();
    for (int i = 0; i < static_cast<int>(form.dataFileNames.size()); ++i) {
        QListWidgetItem* item = names_->item(i);
        form.dataFileNames[static_cast<size_t>(i)] = item ? item->text() : QString();
    }
    form.capacityText = capacity_->text();
    // 0 means 自動, otherwise the value is the percentage.
    form.zoom = zoom_->currentData().toInt();

    const EnvResult result = registerEnvironment(form, state_, dialogs_, *folderChange_);
    // The frame is retitled with the returned directory whatever the outcome.
    directry_->setTitle(result.directory);
    // Only a save closes the dialog. A capacity that is too small puts the focus in its box, and
    // any other outcome leaves the dialog as it is.
    if (result.outcome == EnvOutcome::Saved) {
        close();
    } else if (result.outcome == EnvOutcome::CapacityTooSmall) {
        capacity_->setFocus();
    }
}

}  // namespace app
