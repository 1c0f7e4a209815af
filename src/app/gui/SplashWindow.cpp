/*
 * Builds the fixed-size start-up panel from labels placed in twips. Each twip measure is turned
 * into pixels with the widget's logical DPI, so the layout keeps its proportions at any screen
 * resolution. addLabel creates each centred label, places it and, when asked, paints its
 * background. The constructor sizes the window from kWidth and kHeight, then adds the title
 * picture, a filled bar, the name box and the version line.
 */
#include "app/gui/SplashWindow.h"

#include <QLabel>

#include "base/Twips.h"
#include "ui/Fonts.h"

namespace app {

namespace {

// Converts the twip rectangle one axis at a time: x and width with the parent's horizontal DPI, y
// and height with its vertical DPI.
QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, const QRect& twips,
                 const QColor& background, bool fill) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    const double dx = parent->logicalDpiX();
    const double dy = parent->logicalDpiY();
    label->setGeometry(base::twipsToPixels(twips.x(), dx), base::twipsToPixels(twips.y(), dy),
                       base::twipsToPixels(twips.width(), dx),
                       base::twipsToPixels(twips.height(), dy));
    // With fill false the label paints no background, so the window's colour shows through and the
    // colour argument is ignored.
    if (fill) {
        label->setAutoFillBackground(true);
        QPalette pal = label->palette();
        pal.setColor(QPalette::Window, background);
        label->setPalette(pal);
    }
    return label;
}

}  // namespace

SplashWindow::SplashWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("InitialG"));
    // Without auto-fill, the palette's Window colour would not be painted behind the labels.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 255));
    setPalette(pal);
    setFixedSize(base::twipsToPixels(kWidth, logicalDpiX()),
                 base::twipsToPixels(kHeight, logicalDpiY()));

    // The title picture: bowling pictures in the symbol font over a red bar.
    QLabel* title = addLabel(this, QStringLiteral("TitlePicture"), QStringLiteral("ppqonm"),
                             QRect(600, 480, 8385, 1200), QColor(), false);
    // The font is set after addLabel, so the text's glyphs depend on this symbol font, not the
    // default one.
    title->setFont(ui::fonts::symbolFont(36));
    addLabel(this, QStringLiteral("TitleBar"), QString(), QRect(600, 1740, 8385, 150),
             QColor(255, 0, 0), true);

    QLabel* name = addLabel(this, QStringLiteral("TitleBox"), QStringLiteral("Lanetally Manager"),
                            QRect(1800, 2520, 5985, 900), QColor(255, 255, 0), true);
    QFont nameFont = ui::fonts::systemFont(
        ui::fonts::installedFamily(ui::fonts::family(ui::fonts::Role::Latin)), 18);
    nameFont.setBold(true);
    nameFont.setItalic(true);
    name->setFont(nameFont);
    // Starting from the label's palette keeps the yellow Window colour addLabel set; only the text
    // colour changes.
    QPalette namePal = name->palette();
    namePal.setColor(QPalette::WindowText, QColor(255, 0, 0));
    name->setPalette(namePal);

    addLabel(this, QStringLiteral("VersionLabel"),
             QStringLiteral("Version ") + QStringLiteral(LANETALLY_VERSION) +
                 QStringLiteral("   2026/12/12"),
             QRect(600, 5160, 8385, 420), QColor(), false);
}

}  // namespace app
