#include "graphs/GraphProfile.h"

#include "base/Twips.h"

namespace graphs {

GraphProfile ScreenProfile(double widthPx, double dpi) {
    GraphProfile p;
    p.media = Media::Screen;
    p.unit = widthPx / 200.0;
    const double overhang = p.pixels(40.0 * dpi / kTwipsPerInch);
    p.averageOverhang = overhang;
    p.analysisOverhang = overhang;
    return p;
}

GraphProfile PaperProfile(double widthPx) {
    GraphProfile p;
    p.media = Media::Paper;
    p.unit = widthPx / 200.0;
    p.plotLeft = 40;
    p.plotBaseline = 150;
    p.upperBaseline = 85;
    p.axisLength = 127.7;
    p.dayDivisor = 3;
    p.averageYearWidth = 126.7;
    p.analysisYearWidth = 127.7;
    p.averageOverhang = 1;
    p.analysisOverhang = p.pixels(40);
    p.monthNumberTop = p.plotBaseline + p.pixels(10);
    p.yearLabelTop = p.plotBaseline + p.pixels(60);
    p.monthMarkX = 68;
    p.tickColour = Qt::black;
    return p;
}

}  // namespace graphs
