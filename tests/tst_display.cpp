// The zoom of a run and the main window's kept place: the rules that choose
// them and their keys in the settings file.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "app/DisplaySettings.h"
#include "app/SettingsKeys.h"
#include "app/SettingsStore.h"

// Exercises the display rules as plain functions and a settings file, without showing any window.
class DisplayTest : public QObject {
    Q_OBJECT
  private slots:
    void automaticZoom_fitsTheScreen_data();
    void automaticZoom_fitsTheScreen();
    void zoomOfARun_environmentThenFileThenAutomatic_data();
    void zoomOfARun_environmentThenFileThenAutomatic();
    void windowPlace_keptBesideTheStartUpKeys();
    void windowPlace_incomplete_isNone_data();
    void windowPlace_incomplete_isNone();
    void shownByScreens_data();
    void shownByScreens();
};

void DisplayTest::automaticZoom_fitsTheScreen_data() {
    QTest::addColumn<int>("availableHeight");
    QTest::addColumn<int>("zoom");
    // The window starts 467 pixels high; it may take 70 % of the height.
    QTest::newRow("1920x1080") << 1080 << 150;
    QTest::newRow("1920x1080 with a panel") << 1040 << 150;
    QTest::newRow("1280x1024") << 1024 << 150;
    // 0.7 × 768 = 537.6 is below 467 × 1.25 = 583.75, so only 100 fits.
    QTest::newRow("1366x768") << 768 << 100;
    QTest::newRow("just 125") << 834 << 125;  // 583.75 <= 583.8
    // 0.7 × 833 = 583.1, just under the 583.75 that 125 needs.
    QTest::newRow("just under 125") << 833 << 100;
    // 0.7 × 1440 = 1008 admits 467 × 2 = 934; no step lies above 200, so 2160 gives 200 as well.
    QTest::newRow("2560x1440") << 1440 << 200;
    QTest::newRow("3840x2160") << 2160 << 200;
    // When not even 100 fits, or no screen height is known, the rows expect 100 and nothing
    // smaller.
    QTest::newRow("smaller than the window") << 400 << 100;
    QTest::newRow("no screen") << 0 << 100;
}

void DisplayTest::automaticZoom_fitsTheScreen() {
    QFETCH(int, availableHeight);
    QFETCH(int, zoom);
    QCOMPARE(app::display::automaticZoom(availableHeight), zoom);
}

// The environment text wins when it is a zoom step; the stored text comes next after trimming;
// only when both fail is the screen asked, and its 1080 then gives 150.
void DisplayTest::zoomOfARun_environmentThenFileThenAutomatic_data() {
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("screenAsked");
    QTest::newRow("environment") << "200"
                                 << "125" << 200 << false;
    QTest::newRow("file") << ""
                          << "125" << 125 << false;
    QTest::newRow("file, blanks around") << ""
                                         << " 175 " << 175 << false;
    QTest::newRow("automatic") << ""
                               << "" << 150 << true;
    // 130 is not a step, so it is passed over for the file's 100 rather than rounded to a step.
    QTest::newRow("environment not a step") << "130"
                                            << "100" << 100 << false;
    QTest::newRow("file not a step") << ""
                                     << "250" << 150 << true;
    QTest::newRow("file not a number") << ""
                                       << "big" << 150 << true;
}

void DisplayTest::zoomOfARun_environmentThenFileThenAutomatic() {
    QFETCH(QString, environment);
    QFETCH(QString, stored);
    QFETCH(int, zoom);
    QFETCH(bool, screenAsked);
    // Set by the screen callback, to show that chooseZoom asks for the screen only when it falls
    // back to the automatic zoom.
    bool asked = false;
    QCOMPARE(app::display::chooseZoom(environment, stored,
                                      [&] {
                                          asked = true;
                                          return 1080;
                                      }),
             zoom);
    QCOMPARE(asked, screenAsked);
}

// Writing the window place must add its keys without disturbing the start-up keys or the zoom
// already in the file.
void DisplayTest::windowPlace_keptBesideTheStartUpKeys() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Lanetally.ini"));
    {
        // Scoped so the file is closed and flushed before the store opens it.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Initial]\nMaxData=1500\nCenter_Name=Lane Bowl\n\n[Display]\nZoom=175\n");
    }
    app::SettingsStore store(path);
    // The file has no window keys yet, so no place is read back.
    QVERIFY(!app::display::readWindowPlace(store));
    app::display::WindowPlace place;
    // A far-off, oversized rectangle is kept as given: writing does not fit it to any screen.
    place.geometry = QRect(1500, -300, 14000, 9000);
    place.maximized = true;
    QVERIFY(app::display::writeWindowPlace(store, place));

    // A fresh store on the same path shows the values reached the file, not just the first store's
    // memory.
    app::SettingsStore reread(path);
    const auto kept = app::display::readWindowPlace(reread);
    QVERIFY(kept);
    QCOMPARE(kept->geometry, place.geometry);
    QCOMPARE(kept->maximized, true);
    QCOMPARE(reread.read(QStringLiteral("MaxData")), QStringLiteral("1500"));
    QCOMPARE(reread.read(QStringLiteral("Center_Name")), QStringLiteral("Lane Bowl"));
    QCOMPARE(reread.read(app::settingskeys::kZoom.groupText(), app::settingskeys::kZoom.text()),
             QStringLiteral("175"));
    // The window keys sit in the same group as the zoom, and the left edge is stored as the plain
    // number 1500.
    QCOMPARE(reread.read(app::settingskeys::kZoom.groupText(), QStringLiteral("windowleft")),
             QStringLiteral("1500"));
}

// Each row lacks one usable value: the height is missing, the width is zero, or the left edge is
// not a number. Any one of these makes the whole place absent.
void DisplayTest::windowPlace_incomplete_isNone_data() {
    QTest::addColumn<QByteArray>("display");
    QTest::newRow("no height") << QByteArray("WindowLeft=0\nWindowTop=0\nWindowWidth=9600\n");
    QTest::newRow("no width") << QByteArray(
        "WindowLeft=0\nWindowTop=0\nWindowWidth=0\nWindowHeight=7005\n");
    QTest::newRow("text") << QByteArray(
        "WindowLeft=left\nWindowTop=0\nWindowWidth=9600\nWindowHeight=7005\n");
}

void DisplayTest::windowPlace_incomplete_isNone() {
    QFETCH(QByteArray, display);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Lanetally.ini"));
    {
        // Scoped like the file above, so the bytes are on disk before the store reads them.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Display]\n" + display);
    }
    QVERIFY(!app::display::readWindowPlace(app::SettingsStore(path)));
}

void DisplayTest::shownByScreens_data() {
    QTest::addColumn<QRect>("window");
    QTest::addColumn<bool>("shown");
    // Two screens side by side, the right one smaller.
    QTest::newRow("inside the first") << QRect(100, 100, 1000, 700) << true;
    QTest::newRow("on the second") << QRect(2000, 50, 800, 600) << true;
    QTest::newRow("hanging a little over the edge") << QRect(1500, 100, 800, 700) << true;
    // The window spans x 1700–2500 and y 800–1500; the screens end at heights 1040 and 1024, so
    // only its top strip lies on either screen.
    QTest::newRow("mostly beyond the first, off the second") << QRect(1700, 800, 800, 700) << false;
    QTest::newRow("left of every screen") << QRect(-900, 100, 800, 600) << false;
    QTest::newRow("below every screen") << QRect(100, 1100, 800, 600) << false;
    // The two screens together end at x = 3200, so a window starting at 3400 lies on neither.
    QTest::newRow("on a screen that is gone") << QRect(3400, 100, 800, 600) << false;
    // Running 4000 wide from x = 0 takes it past the 3200 that both screens cover together.
    QTest::newRow("larger than twice the screen") << QRect(0, 0, 4000, 700) << false;
    // A null rectangle is never counted as shown.
    QTest::newRow("empty") << QRect() << false;
}

void DisplayTest::shownByScreens() {
    QFETCH(QRect, window);
    QFETCH(bool, shown);
    // Both rectangles share one desktop coordinate space, and the second screen starts where the
    // first ends, at x = 1920.
    const QList<QRect> screens = {QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1024)};
    QCOMPARE(app::display::shownByScreens(window, screens), shown);
}

// No widget is built, so a core application is enough to run these tests.
QTEST_GUILESS_MAIN(DisplayTest)
#include "tst_display.moc"
