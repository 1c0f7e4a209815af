/*
 * Edits, in five line boxes, the names held in a list widget that belongs to another dialog, and
 * writes them back into that same widget when OK is pressed. The constructor copies the widget's
 * first five items into the boxes. writeBack copies every box back and then accepts; Cancel
 * rejects and leaves the list untouched. The dialog keeps only a pointer to the list, which
 * writeBack dereferences, so the list must still exist when OK is pressed.
 */
#include "app/gui/DataFileNameDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

namespace app {

DataFileNameDialog::DataFileNameDialog(QListWidget* names, QWidget* parent)
    : QDialog(parent), names_(names) {
    setObjectName(QStringLiteral("DataFileName"));
    setWindowTitle(QStringLiteral("データファイル名設定"));
    setModal(false);

    auto* grid = new QGridLayout(this);
    for (int i = 0; i < static_cast<int>(boxes_.size()); ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        // When the list has fewer than five items, the remaining boxes start empty.
        if (QListWidgetItem* item = names_->item(i)) box->setText(item->text());
        boxes_[static_cast<size_t>(i)] = box;
        grid->addWidget(new QLabel(QStringLiteral("No.%1").arg(i + 1), this), i, 0);
        grid->addWidget(box, i, 1);
    }
    // Rows 5 and 6 sit just under the name rows 0 to 4, and the buttons take row 7.
    grid->addWidget(new QLabel(QStringLiteral("ディレクトリは指定できません。　"), this), 5, 0, 1,
                    2);
    grid->addWidget(new QLabel(QStringLiteral("拡張子は .dat になります。"), this), 6, 0, 1, 2);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 7, 0, 1, 2);

    connect(ok, &QPushButton::clicked, this, &DataFileNameDialog::writeBack);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void DataFileNameDialog::writeBack() {
    for (int i = 0; i < static_cast<int>(boxes_.size()); ++i) {
        const QString text = boxes_[static_cast<size_t>(i)]->text();
        // Existing items are overwritten and missing ones appended. With three items, boxes 4 and
        // 5 are added in order, so the list reaches five; items past the fifth are never touched.
        if (QListWidgetItem* item = names_->item(i)) {
            item->setText(text);
        } else {
            names_->addItem(text);
        }
    }
    accept();
}

}  // namespace app
