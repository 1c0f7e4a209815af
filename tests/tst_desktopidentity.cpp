#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include "app/gui/DesktopIdentity.h"

// The application names its desktop entry and shows its icon in its windows:
// the icon the installed icon theme holds, else the one built into the program.
class DesktopIdentityTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void builtInIcon_everySize_data();
    void builtInIcon_everySize();
    void builtInIcon_showsAsTheIconOfItsFiles_data();
    void builtInIcon_showsAsTheIconOfItsFiles();
    void identify_withoutInstalledIcon_usesBuiltIn();
    void identify_withInstalledIcon_usesTheTheme();

  private:
    QTemporaryDir themes_;
};

// The id the desktop entry, the AppStream file and the theme icon are named by.
static const QString kAppId = QStringLiteral("io.github.lanetally.Manager");

// An icon theme folder without our icon, so that the machine's own themes
// never decide a test.
void DesktopIdentityTest::init() {
    QVERIFY(themes_.isValid());
    QIcon::setThemeSearchPaths({themes_.path()});
    QIcon::setThemeName(QStringLiteral("hicolor"));
    QApplication::setWindowIcon(QIcon());
}

void DesktopIdentityTest::builtInIcon_everySize_data() {
    QTest::addColumn<int>("size");
    for (int size : {16, 32, 48, 64, 128, 256}) QTest::addRow("%d", size) << size;
}

void DesktopIdentityTest::builtInIcon_everySize() {
    QFETCH(int, size);
    const QString file = QStringLiteral(":/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kAppId);
    const QImage image(file);
    QVERIFY2(!image.isNull(), qPrintable(file));
    QCOMPARE(image.size(), QSize(size, size));
    QVERIFY(app::desktop::builtInIcon().availableSizes().contains(QSize(size, size)));
    // Drawn, not blank: the middle of the tile is opaque.
    QCOMPARE(image.pixelColor(size / 2, size / 2).alpha(), 255);
}

// The built-in icon reads each PNG only when it is shown, and shows as the
// icon made of its six PNGs file by file does: every size asked for (the
// best size, scaled down), every mode and state, painted at either device
// pixel ratio.
void DesktopIdentityTest::builtInIcon_showsAsTheIconOfItsFiles_data() {
    QTest::addColumn<QSize>("size");
    for (int s : {1, 8, 15, 16, 17, 20, 24, 31, 32, 40, 48, 50, 64, 96, 100, 128, 200, 256, 300})
        QTest::addRow("%d", s) << QSize(s, s);
    QTest::newRow("30x20") << QSize(30, 20);
    QTest::newRow("20x60") << QSize(20, 60);
}

void DesktopIdentityTest::builtInIcon_showsAsTheIconOfItsFiles() {
    QFETCH(QSize, size);
    QIcon files;
    for (int s : {16, 32, 48, 64, 128, 256})
        files.addFile(QStringLiteral(":/icons/hicolor/%1x%1/apps/%2.png").arg(s).arg(kAppId),
                      QSize(s, s));
    const QIcon builtIn = app::desktop::builtInIcon();
    const auto image = [](const QPixmap& pm) {
        return pm.toImage().convertToFormat(QImage::Format_ARGB32);
    };
    for (QIcon::State state : {QIcon::Off, QIcon::On}) {
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
            QCOMPARE(builtIn.availableSizes(mode, state), files.availableSizes(mode, state));
            QCOMPARE(builtIn.actualSize(size, mode, state), files.actualSize(size, mode, state));
            QCOMPARE(image(builtIn.pixmap(size, mode, state)),
                     image(files.pixmap(size, mode, state)));
            QCOMPARE(image(builtIn.pixmap(size, 1.5, mode, state)),
                     image(files.pixmap(size, 1.5, mode, state)));
            for (qreal ratio : {1.0, 1.5}) {
                QImage painted[2];
                for (int i = 0; i < 2; ++i) {
                    painted[i] = QImage(size * 2, QImage::Format_ARGB32);
                    painted[i].fill(Qt::transparent);
                    painted[i].setDevicePixelRatio(ratio);
                    QPainter painter(&painted[i]);
                    (i ? files : builtIn)
                        .paint(&painter, QRect(QPoint(1, 1), size), Qt::AlignCenter, mode, state);
                }
                QCOMPARE(painted[0], painted[1]);
            }
        }
    }
}

void DesktopIdentityTest::identify_withoutInstalledIcon_usesBuiltIn() {
    app::desktop::identifyApplication();
    QCOMPARE(QGuiApplication::desktopFileName(), kAppId);
    const QIcon icon = QApplication::windowIcon();
    QVERIFY(!icon.isNull());
    const QImage shown = icon.pixmap(48, 48).toImage();
    const QImage builtIn(QStringLiteral(":/icons/hicolor/48x48/apps/%1.png").arg(kAppId));
    QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32),
             builtIn.convertToFormat(QImage::Format_ARGB32));
}

void DesktopIdentityTest::identify_withInstalledIcon_usesTheTheme() {
    // An installed icon as `cmake --install` lays it out, in a plain colour
    // the built-in icon does not have.
    const QString hicolor = themes_.filePath(QStringLiteral("hicolor"));
    QVERIFY(QDir().mkpath(hicolor + QStringLiteral("/48x48/apps")));
    QFile index(hicolor + QStringLiteral("/index.theme"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write(
        "[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n"
        "[48x48/apps]\nSize=48\nContext=Applications\nType=Threshold\n");
    index.close();
    QImage installed(48, 48, QImage::Format_ARGB32);
    installed.fill(QColor(0, 200, 0));
    QVERIFY(installed.save(hicolor + QStringLiteral("/48x48/apps/%1.png").arg(kAppId)));
    QIcon::setThemeSearchPaths({themes_.path()});

    app::desktop::identifyApplication();
    const QIcon icon = QApplication::windowIcon();
    QCOMPARE(icon.name(), kAppId);
    QCOMPARE(icon.pixmap(48, 48).toImage().pixelColor(24, 24), QColor(0, 200, 0));
}

QTEST_MAIN(DesktopIdentityTest)
#include "tst_desktopidentity.moc"
