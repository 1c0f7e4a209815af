#include "app/gui/DesktopIdentity.h"

#include <QApplication>
#include <QString>

namespace app {

namespace desktop {

namespace {
const QString kAppId = QStringLiteral(LANETALLY_APP_ID);
}  // namespace

QIcon builtInIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kAppId),
                     QSize(size, size));
    }
    return icon;
}

void identifyApplication() {
    QGuiApplication::setDesktopFileName(kAppId);
    QApplication::setWindowIcon(QIcon::fromTheme(kAppId, builtInIcon()));
}

}  // namespace desktop

}  // namespace app
