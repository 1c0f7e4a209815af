/*
 * Builds the graph-type dialog from three groups of radio buttons, for the graph, the
 * moving-average basis and the period, and reads the checked buttons back as the choice. Each
 * button is found by an object name made of its group's name and its index, so the constructor's
 * initial checks and the three readers all rely on that one naming.
 */
#include "graphs/gui/GraphTypeDialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/Twips.h"

namespace graphs {

namespace {

QGroupBox* group(const QString& caption, const char* name, const QStringList& captions,
                 QWidget* parent) {
    auto* box = new QGroupBox(caption, parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(12, 4, 4, 4);
    layout->setSpacing(1);
    // The buttons share their box as parent, so each group allows one checked choice; names run
    // Option3_0, Option3_1 and so on.
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QRadioButton(captions[i], box);
        b->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
        layout->addWidget(b);
    }
    return box;
}

}  // namespace

GraphTypeDialog::GraphTypeDialog(int movingAverageBasis, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("GraphType"));
    setWindowTitle(QStringLiteral("グラフタイプ"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 224, 192));
    setPalette(pal);

    // The graph and the period on the left, the basis on the right.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setVerticalSpacing(4);
    layout->addWidget(new QLabel(QStringLiteral("表示するグラフのタイプを選んでください"), this), 0,
                      0, 1, 2);
    layout->addWidget(group(QStringLiteral("グラフ内容"), "Option3",
                            {QStringLiteral("スコアグラフ"), QStringLiteral("分析グラフ (1)"),
                             QStringLiteral("分析グラフ (2)")},
                            this),
                      1, 0);
    layout->addWidget(
        group(QStringLiteral("移動平均母数"), "Option2",
              {QStringLiteral("10ゲーム"), QStringLiteral("20ゲーム"), QStringLiteral("30ゲーム"),
               QStringLiteral("40ゲーム"), QStringLiteral("50ゲーム")},
              this),
        1, 1, 2, 1);
    layout->addWidget(
        group(QStringLiteral("表示形式"), "Option1",
              {QStringLiteral("最新380日グラフ"), QStringLiteral("年度グラフ")}, this),
        2, 0);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    layout->addWidget(ok, 3, 0, 1, 2, Qt::AlignHCenter);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // Each new dialog starts on the first graph and the first period; only the basis comes from
    // the caller.
    option("Option3", 0)->setChecked(true);
    option("Option1", 0)->setChecked(true);
    // A basis of 30 gives index 2 and checks Option2_2; an index with no button finds nothing and
    // leaves the group unchecked.
    const int basisIndex = (movingAverageBasis - 10) / 10;
    if (QRadioButton* b = option("Option2", basisIndex)) b->setChecked(true);

    // The fixed size is given in twips and converted at the dialog's logical DPI.
    setFixedSize(base::twipsToPixels(4035, logicalDpiX()),
                 base::twipsToPixels(4020, logicalDpiY()));
}

QRadioButton* GraphTypeDialog::option(const char* name, int index) const {
    return findChild<QRadioButton*>(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index));
}

GraphKind GraphTypeDialog::kind() const {
    // The button index is cast directly to GraphKind; with none checked the moving-average graph
    // is returned.
    for (int i = 0; i < 3; ++i)
        if (option("Option3", i)->isChecked()) return static_cast<GraphKind>(i);
    return GraphKind::MovingAverage;
}

int GraphTypeDialog::basis() const {
    // Index i maps to 10i + 10 games, so index 3 gives 40; with none checked the answer is 50.
    for (int i = 0; i < 5; ++i)
        if (option("Option2", i)->isChecked()) return 10 * i + 10;
    return 50;
}

Period GraphTypeDialog::period() const {
    // Only the first period button is tested; any other state reads as one year.
    return option("Option1", 0)->isChecked() ? Period::Latest380Days : Period::OneYear;
}

}  // namespace graphs
