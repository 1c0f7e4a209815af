/*
 * Builds the modal "File" dialog of the sheet and reports which of its three options the user
 * took. The constructor lays out the options beside the OK and cancel buttons, with save and
 * re-display bracketed by the score-sheet words. Clicks on the options keep choice_ up to date,
 * starting from the register option, which is checked. ask creates the dialog on the stack, runs
 * it and reads choice_ only when OK accepted it.
 */
#include "sheet/gui/SheetFileDialog.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/Twips.h"

namespace sheet {

namespace {
// Design size in twips, a twip being 1/1440 inch: at 96 dpi, 3990 twips become 266 pixels wide and
// 2040 twips become 136 pixels high.
constexpr double kWidthTwips = 3990;
constexpr double kHeightTwips = 2040;
}  // namespace

SheetFileDialog::SheetFileDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("File"));
    setWindowTitle(QStringLiteral("データファイルの保存・再表示"));
    setModal(true);

    auto* note = new QLabel(
        QStringLiteral("グラフ用データ登録またはスコアシートデータの保存と再表示を行います"));
    note->setWordWrap(true);

    options_ = new QButtonGroup(this);
    // Each button's id is its Choice value, so the id that idClicked reports casts straight back
    // to a Choice, and the object name carries the same number (Save is "Option1_0").
    const auto option = [this](Choice index, const QString& caption) {
        auto* button = new QRadioButton(caption);
        button->setObjectName(QStringLiteral("Option1_%1").arg(index));
        options_->addButton(button, index);
        return button;
    };
    QRadioButton* registerOption = option(Register, QStringLiteral("成績データ登録"));
    QRadioButton* saveOption = option(Save, QStringLiteral("保存"));
    QRadioButton* redisplayOption = option(Redisplay, QStringLiteral("再表示"));
    // Checking register here matches the default of choice_, so OK pressed without touching the
    // options returns Register.
    registerOption->setChecked(true);
    connect(options_, &QButtonGroup::idClicked, this,
            [this](int id) { choice_ = static_cast<Choice>(id); });

    // Save and re-display both act on the score-sheet data: a bracket joins
    // them with those words.
    auto* bracket = new QFrame;
    bracket->setFrameShape(QFrame::VLine);
    auto* sheetWords = new QVBoxLayout;
    sheetWords->addWidget(new QLabel(QStringLiteral("スコアシート")));
    sheetWords->addWidget(new QLabel(QStringLiteral("データ")));
    auto* options = new QGridLayout;
    options->setVerticalSpacing(2);
    options->addWidget(registerOption, 0, 0, 1, 3);
    options->addWidget(saveOption, 1, 0);
    options->addWidget(redisplayOption, 2, 0);
    // The bracket spans rows 1 and 2, the rows of save and re-display, and the words sit in the
    // column after it.
    options->addWidget(bracket, 1, 1, 2, 1);
    options->addLayout(sheetWords, 1, 2, 2, 1);

    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"));
    cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();

    auto* body = new QHBoxLayout;
    body->addLayout(options, 1);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(note);
    layout->addLayout(body);

    // Both dimensions are converted with the horizontal DPI, and the final size is fixed, so the
    // user cannot resize the dialog.
    const double dpi = logicalDpiX();
    const QSize designed(base::twipsToPixels(kWidthTwips, dpi),
                         base::twipsToPixels(kHeightTwips, dpi));
    // The designed size, grown where the fonts of this desktop need more room.
    setFixedSize(designed.expandedTo(sizeHint()));
}

std::optional<SheetFileDialog::Choice> SheetFileDialog::ask(QWidget* parent) {
    SheetFileDialog dialog(parent);
    // Cancel, Escape and the title-bar close button all end in Rejected and so return nullopt.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.choice();
}

}  // namespace sheet
