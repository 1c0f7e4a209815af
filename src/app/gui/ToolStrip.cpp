/*
 * Builds the fixed-height toolbar: four coloured push buttons and a row of picture buttons. Each
 * is placed at a twip x position converted to pixels and centred vertically in kHeight. Callers
 * find widgets again by object name, searching direct children only: command() by "Command" and a
 * number, picture() by name, and control() by a state item's name. The names given in the
 * constructor are therefore the link to callers. Command4 and the pictures marked not shown start
 * hidden.
 */
#include "app/gui/ToolStrip.h"

#include <QPushButton>

#include "app/gui/PictureButton.h"
#include "app/gui/ToolIcons.h"
#include "base/Twips.h"

namespace app {

namespace {
// These sizes are in twips, like every position here.
constexpr int kButtonSize = 495;
constexpr int kPictureSize = 480;
}  // namespace

ToolStrip::ToolStrip(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ToolStrip"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 192, 128));
    setPalette(pal);
    setFixedHeight(px(kHeight));

    using toolicons::icon;
    using toolicons::Picture;
    addCommand(QStringLiteral("Command1"), 0, QColor(255, 255, 192),
               QStringLiteral("スコアシートを作成します"), icon(Picture::Sheet));
    addCommand(QStringLiteral("Command2"), 600, QColor(255, 255, 192),
               QStringLiteral("グラフを表示します"), icon(Picture::Graph));
    addCommand(QStringLiteral("Command3"), 1200, QColor(192, 255, 192),
               QStringLiteral("登録データの確認/編集を行います"), icon(Picture::Records));
    // Command4 is hidden but left enabled, unlike the hidden pictures below.
    addCommand(QStringLiteral("Command4"), 2520, QColor(224, 224, 224),
               QStringLiteral("スコアシートをプレビューします"), icon(Picture::Preview))
        ->hide();

    struct Pic {
        const char* name;
        int x;
        // Tooltips are UTF-16 literals read with fromUtf16; an empty one leaves the button with no
        // tooltip.
        const char16_t* tooltip;
        Picture picture;
        bool shown;
    };
    const Pic pictures[] = {
        {"File", 3360, u"", Picture::File, false},
        {"PrintOut", 3960, u"印刷します", Picture::Print, false},
        {"PicClip", 4560, u"画面をクリップボードにコピーします", Picture::Clipboard, false},
        {"Before", 5280, u"", Picture::Previous, false},
        {"NextC", 5880, u"", Picture::Next, false},
        {"EndView", 6480, u"プレビューを閉じ入力画面に戻ります", Picture::EndPreview, false},
        {"Image1", 6960, u"Highゲーム、Lowゲームを表示します", Picture::HighLow, true},
        {"Image2", 7440, u"入力データを消去します", Picture::Clear, true},
        {"Picture5", 9045, u"Lanetally Managerを終了します", Picture::Quit, true},
    };
    for (const Pic& p : pictures) {
        PictureButton* b = addPicture(QString::fromLatin1(p.name), p.x,
                                      QString::fromUtf16(p.tooltip), icon(p.picture));
        // Hidden pictures are also disabled, so they stay inactive until a caller both shows and
        // enables them.
        if (!p.shown) {
            b->hide();
            b->setEnabled(false);
        }
    }
}

int ToolStrip::px(int twips) const {
    // Only the horizontal DPI is used, so heights and y offsets follow the horizontal scale too.
    return base::twipsToPixels(twips, logicalDpiX());
}

QPushButton* ToolStrip::addCommand(const QString& name, int x, const QColor& background,
                                   const QString& tooltip, const QIcon& icon) {
    auto* b = new QPushButton(this);
    b->setObjectName(name);
    b->setToolTip(tooltip);
    b->setIcon(icon);
    b->setFocusPolicy(Qt::NoFocus);
    QPalette pal = b->palette();
    pal.setColor(QPalette::Button, background);
    b->setPalette(pal);
    const int size = px(kButtonSize);
    // The y offset is (555-495)/2 = 30 twips, which centres the button in the strip.
    b->setGeometry(px(x), px((kHeight - kButtonSize) / 2), size, size);
    // The icon is three quarters of the button in pixels; for a 33-pixel button, 33*3/4 gives 24.
    b->setIconSize(QSize(size * 3 / 4, size * 3 / 4));
    return b;
}

PictureButton* ToolStrip::addPicture(const QString& name, int x, const QString& tooltip,
                                     const QIcon& icon) {
    auto* b = new PictureButton(icon, this);
    b->setObjectName(name);
    if (!tooltip.isEmpty()) b->setToolTip(tooltip);
    // The offset is (555-480)/2 = 37 twips, since integer division drops the half twip.
    b->setGeometry(px(x), px((kHeight - kPictureSize) / 2), px(kPictureSize), px(kPictureSize));
    return b;
}

QPushButton* ToolStrip::command(int number) const {
    // Any number with no child of that name, such as 0 or 5, gives null.
    return findChild<QPushButton*>(QStringLiteral("Command%1").arg(number),
                                   Qt::FindDirectChildrenOnly);
}

PictureButton* ToolStrip::picture(const QString& name) const {
    return findChild<PictureButton*>(name, Qt::FindDirectChildrenOnly);
}

QWidget* ToolStrip::control(StateItem item) const {
    // Items that are not toolbar controls return null without a search.
    if (!menustate::isToolbarControl(item)) return nullptr;
    return findChild<QWidget*>(menustate::objectName(item), Qt::FindDirectChildrenOnly);
}

}  // namespace app
