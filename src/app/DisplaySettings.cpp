#include "app/DisplaySettings.h"

#include <algorithm>

#include "app/SettingsStore.h"
#include "base/Twips.h"

namespace app {

namespace display {

std::optional<int> zoomStep(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || std::find(kZoomSteps.begin(), kZoomSteps.end(), value) == kZoomSteps.end())
        return std::nullopt;
    return value;
}

int automaticZoom(int availableHeight, double logicalDpi) {
    const double start = base::twipsToPixels(kStartHeightTwips, logicalDpi);
    int chosen = kZoomSteps.front();
    for (const int step : kZoomSteps) {
        if (start * step / 100.0 <= kAutomaticHeightShare * availableHeight) chosen = step;
    }
    return chosen;
}

std::optional<WindowPlace> readWindowPlace(const SettingsStore& store) {
    int values[4] = {};
    const QString keys[4] = {kLeftKey, kTopKey, kWidthKey, kHeightKey};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = store.read(kGroup, keys[i]).trimmed().toInt(&ok);
        if (!ok) return std::nullopt;
    }
    if (values[2] <= 0 || values[3] <= 0) return std::nullopt;
    WindowPlace place;
    place.geometry = QRect(values[0], values[1], values[2], values[3]);
    place.maximized =
        store.read(kGroup, kMaximizedKey).trimmed().compare(u"True", Qt::CaseInsensitive) == 0;
    return place;
}

bool writeWindowPlace(SettingsStore& store, const WindowPlace& place) {
    const QRect& g = place.geometry;
    return store.write(kGroup, {{kLeftKey, QString::number(g.x())},
                                {kTopKey, QString::number(g.y())},
                                {kWidthKey, QString::number(g.width())},
                                {kHeightKey, QString::number(g.height())},
                                {kMaximizedKey, place.maximized ? QStringLiteral("True")
                                                                : QStringLiteral("False")}});
}

bool shownByScreens(const QRect& geometry, const QList<QRect>& screens) {
    if (!geometry.isValid()) return false;
    for (const QRect& screen : screens) {
        if (!screen.contains(geometry.topLeft())) continue;
        const QRect shown = screen.intersected(geometry);
        if (2 * shown.width() >= geometry.width() && 2 * shown.height() >= geometry.height())
            return true;
    }
    return false;
}

}  // namespace display

}  // namespace app
