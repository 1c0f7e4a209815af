/*
 * Drives the sheet window in GUI tests: maps a mark glyph to its button's object name, drops a
 * mark onto a widget through synthetic drag events, and picks an option in a file dialog by
 * clicking.
 */
#include "SheetDriving.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

#include "sheet/gui/SheetLabels.h"

QString markButtonName(QChar g) {
    switch (g.unicode()) {
        case u'l':
            return QStringLiteral("Label_st");
        case u'k':
            return QStringLiteral("Label_sp");
        case u'-':
            return QStringLiteral("Label_nt");
        case u'G':
            return QStringLiteral("Label_g");
        case u'F':
            return QStringLiteral("Label_f");
        case u'P':
            return QStringLiteral("Label_p");
        case u'B':
            return QStringLiteral("Label_b");
        case u'C':
            return QStringLiteral("Label_c");
        case u'[':
            return QStringLiteral("Label_l");
        case u']':
            return QStringLiteral("Label_r");
        default:
            break;
    }
    // Glyphs d to h name the buttons Label_s4 to Label_s8; any other glyph is appended as it is,
    // so '7' gives Label_7.
    if (g >= u'd' && g <= u'h') return QStringLiteral("Label_s%1").arg(g.unicode() - u'd' + 4);
    return QStringLiteral("Label_%1").arg(g);
}

bool dropMark(QWidget* target, const QString& glyph) {
    QMimeData mime;
    mime.setData(sheet::kMarkMimeType, glyph.toUtf8());
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    // sendEvent delivers at once; without an accepted drag enter the drop is never sent and false
    // is returned.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

void chooseFileOption(QDialog* dialog, int option) {
    // The options are the radio buttons Option1_1, Option1_2 and so on; OKButton then confirms the
    // choice.
    QTest::mouseClick(dialog->findChild<QRadioButton*>(QStringLiteral("Option1_%1").arg(option)),
                      Qt::LeftButton);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
}
