#include "app/gui/DisplayZoom.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <vector>

#include "app/DisplaySettings.h"
#include "app/SettingsKeys.h"
#include "app/SettingsStore.h"
#include "base/Twips.h"

namespace app {

namespace display {

namespace {

int gZoom = 100;

// The primary screen's available height in pixels at 100 %, asked through an
// application object that ends before the real one is made (Qt reads its
// scale factor when an application object starts).
int probeAvailableHeight(int argc, char* argv[]) {
    std::vector<char*> args(argv, argv + argc);
    args.push_back(nullptr);
    int count = argc;
    QGuiApplication probe(count, args.data());
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().height() : 0;
}

}  // namespace

int applyZoomBeforeApplication(int argc, char* argv[]) {
    // The zoom is measured against the screen as the desktop draws it.
    qunsetenv("QT_SCALE_FACTOR");
    const SettingsStore store;
    gZoom = chooseZoom(qEnvironmentVariable(kZoomVariable),
                       store.read(settingskeys::kZoom.groupText(), settingskeys::kZoom.text()),
                       [&] { return probeAvailableHeight(argc, argv); });
    if (gZoom != 100) qputenv("QT_SCALE_FACTOR", QByteArray::number(gZoom / 100.0));
    return gZoom;
}

int runningZoom() {
    return gZoom;
}

namespace {

QRect pixelsOf(const QRect& twips, const QWidget& window) {
    const double dpiX = window.logicalDpiX();
    const double dpiY = window.logicalDpiY();
    return QRect(base::twipsToPixels(twips.x(), dpiX), base::twipsToPixels(twips.y(), dpiY),
                 base::twipsToPixels(twips.width(), dpiX),
                 base::twipsToPixels(twips.height(), dpiY));
}

}  // namespace

void restoreMainWindowPlace(QWidget& window, const SettingsStore& store) {
    const std::optional<WindowPlace> kept = readWindowPlace(store);
    if (!kept) return;
    const QRect place = pixelsOf(kept->geometry, window);
    QList<QRect> screens;
    for (const QScreen* s : QGuiApplication::screens()) screens << s->availableGeometry();
    if (!shownByScreens(place, screens)) return;
    window.setGeometry(place);
    if (kept->maximized) window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

bool keepMainWindowPlace(const QWidget& window, SettingsStore& store) {
    const QRect g =
        window.isMaximized() || window.isFullScreen() ? window.normalGeometry() : window.geometry();
    if (!g.isValid()) return false;
    const double dpiX = window.logicalDpiX();
    const double dpiY = window.logicalDpiY();
    WindowPlace place;
    place.geometry =
        QRect(base::pixelsToTwips(g.x(), dpiX), base::pixelsToTwips(g.y(), dpiY),
              base::pixelsToTwips(g.width(), dpiX), base::pixelsToTwips(g.height(), dpiY));
    place.maximized = window.isMaximized();
    // A window where it was put at the start keeps its place as it was
    // written (twips that round to the same pixels), and the file is not
    // written again.
    const std::optional<WindowPlace> kept = readWindowPlace(store);
    if (kept && kept->maximized == place.maximized && pixelsOf(kept->geometry, window) == g)
        return true;
    return writeWindowPlace(store, place);
}

}  // namespace display

}  // namespace app
