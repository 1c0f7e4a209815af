#include "app/DisplaySettings.h"

#include <algorithm>

#include "app/SettingsStore.h"
#include "base/Twips.h"

namespace display {

std::optional<int> zoomStep(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || std::find(kZoomSteps.begin(), kZoomSteps.end(), value) == kZoomSteps.end())
        return std::nullopt;
    return value;
}

int automaticZoom(int availableHeight, double logicalDpi) {
    const double start = twipsToPixels(kStartHeightTwips, logicalDpi);
    int chosen = kZoomSteps.front();
    for (const int step : kZoomSteps) {
        if (start * step / 100.0 <= kAutomaticHeightShare * availableHeight) chosen = step;
    }
    return chosen;
}

std::optional<WindowPlace> readWindowPlace(const SettingsStore& store) {
    int values[4] = {};
    const QString keys[4] = {LeftKey, TopKey, WidthKey, HeightKey};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = store.read(Group, keys[i]).trimmed().toInt(&ok);
        if (!ok) return std::nullopt;
    }
    if (values[2] <= 0 || values[3] <= 0) return std::nullopt;
    WindowPlace place;
    place.geometry = QRect(values[0], values[1], values[2], values[3]);
    place.maximized =
        store.read(Group, MaximizedKey).trimmed().compare(u"True", Qt::CaseInsensitive) == 0;
    return place;
}

bool writeWindowPlace(SettingsStore& store, const WindowPlace& place) {
    const QRect& g = place.geometry;
    return store.write(Group, {{LeftKey, QString::number(g.x())},
                               {TopKey, QString::number(g.y())},
                               {WidthKey, QString::number(g.width())},
                               {HeightKey, QString::number(g.height())},
                               {MaximizedKey, place.maximized ? QStringLiteral("True")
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
