/*
 * Reads and writes the zoom and the main window's place kept in the settings file, picks the
 * automatic zoom, and decides whether a saved place is still visible. zoomStep accepts only the
 * listed steps. automaticZoom converts the starting height from twips to pixels. readWindowPlace
 * requires all four numbers and a positive size. writeWindowPlace saves the five keys in one
 * write. shownByScreens checks a rectangle against the screens' areas.
 */
#include "app/DisplaySettings.h"

#include <algorithm>

#include "app/SettingsKeys.h"
#include "app/SettingsStore.h"
#include "base/Twips.h"

namespace app {

namespace display {

std::optional<int> zoomStep(const QString& text) {
    bool ok = false;
    // The text is read as a decimal number after trimming: "150 " is accepted, while "150%" and
    // "120" are not.
    const int value = text.trimmed().toInt(&ok);
    if (!ok || std::find(kZoomSteps.begin(), kZoomSteps.end(), value) == kZoomSteps.end())
        return std::nullopt;
    return value;
}

int automaticZoom(int availableHeight, double logicalDpi) {
    const double start = base::twipsToPixels(kStartHeightTwips, logicalDpi);
    int chosen = kZoomSteps.front();
    for (const int step : kZoomSteps) {
        // At 96 dpi the start height is 7005/1440 × 96 = 467 pixels. For an available height of
        // 1000 the limit is 700: 125 % gives 583.75 and fits, 150 % gives 700.5 and does not, so
        // the answer is 125. The loop does not stop early and relies on the steps being in
        // ascending order.
        if (start * step / 100.0 <= kAutomaticHeightShare * availableHeight) chosen = step;
    }
    return chosen;
}

namespace {

QString readKey(const SettingsStore& store, const settingskeys::Key& key) {
    return store.read(key.groupText(), key.text());
}

}  // namespace

std::optional<WindowPlace> readWindowPlace(const SettingsStore& store) {
    int values[4] = {};
    const settingskeys::Key keys[4] = {settingskeys::kWindowLeft, settingskeys::kWindowTop,
                                       settingskeys::kWindowWidth, settingskeys::kWindowHeight};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = readKey(store, keys[i]).trimmed().toInt(&ok);
        // Any key that is absent or not a whole number gives nothing at all.
        if (!ok) return std::nullopt;
    }
    // A zero or negative size is refused, while a negative left or top is allowed.
    if (values[2] <= 0 || values[3] <= 0) return std::nullopt;
    WindowPlace place;
    place.geometry = QRect(values[0], values[1], values[2], values[3]);
    place.maximized = readKey(store, settingskeys::kWindowMaximized)
                          .trimmed()
                          .compare(u"True", Qt::CaseInsensitive) == 0;
    return place;
}

bool writeWindowPlace(SettingsStore& store, const WindowPlace& place) {
    const QRect& g = place.geometry;
    using namespace settingskeys;
    // A single write of the whole group, so its result covers all five keys.
    return store.write(QString::fromLatin1(kDisplayGroup),
                       {{kWindowLeft.text(), QString::number(g.x())},
                        {kWindowTop.text(), QString::number(g.y())},
                        {kWindowWidth.text(), QString::number(g.width())},
                        {kWindowHeight.text(), QString::number(g.height())},
                        {kWindowMaximized.text(),
                         place.maximized ? QStringLiteral("True") : QStringLiteral("False")}});
}

bool shownByScreens(const QRect& geometry, const QList<QRect>& screens) {
    if (!geometry.isValid()) return false;
    for (const QRect& screen : screens) {
        // A screen counts only when it holds the top left corner: for 1000×800 at (1500,100) on a
        // 1920×1080 screen, only 420 pixels of the width are shown, which is less than half.
        if (!screen.contains(geometry.topLeft())) continue;
        const QRect shown = screen.intersected(geometry);
        // Doubling the shown size compares it with half the size without an integer division.
        if (2 * shown.width() >= geometry.width() && 2 * shown.height() >= geometry.height())
            return true;
    }
    return false;
}

}  // namespace display

}  // namespace app
