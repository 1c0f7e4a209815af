/*
 * Shows one radio button per data-file name in the settings, with the one at
 * settings.selectedDataFile checked. On OK it hands the checked index to envrules::chooseDataFile
 * and then accepts. The settings are held by reference, so they must outlive the dialog.
 */
#include "app/gui/DataFileSelectDialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/AppSettings.h"
#include "app/EnvRules.h"

namespace app {

DataFileSelectDialog::DataFileSelectDialog(base::AppSettings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
    setObjectName(QStringLiteral("DataFile_Select"));
    setWindowTitle(QStringLiteral("データファイル選択"));

    auto* column = new QVBoxLayout(this);
    for (int i = 0; i < static_cast<int>(options_.size()); ++i) {
        // Takes the first five names from settings.dataFileNames. A selectedDataFile outside 0 to
        // 4 leaves every button unchecked.
        auto* option = new QRadioButton(settings_.dataFileNames[static_cast<size_t>(i)], this);
        option->setObjectName(QStringLiteral("Option1_%1").arg(i));
        option->setChecked(i == settings_.selectedDataFile);
        options_[static_cast<size_t>(i)] = option;
        column->addWidget(option);
    }
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    column->addLayout(row);
    connect(ok, &QPushButton::clicked, this, &DataFileSelectDialog::choose);
}

void DataFileSelectDialog::choose() {
    for (int i = 0; i < static_cast<int>(options_.size()); ++i) {
        // The buttons share a parent, so at most one is checked. When none is, nothing is chosen,
        // but the dialog still accepts.
        if (options_[static_cast<size_t>(i)]->isChecked()) envrules::chooseDataFile(settings_, i);
    }
    accept();
}

}  // namespace app
