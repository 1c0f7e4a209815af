/*
 * Renders graphs three ways and checks where the parts land and in what colours: to an image, to a
 * device that records texts and pen widths, and to a PDF. TextRecorder is a QPaintDevice whose
 * engine keeps each drawn text with its baseline and font family, and the width of each stroking
 * pen, so drawGraph's output can be read back without looking at pixels. Pixel tests go through
 * renderGraphSheet and probe the image with colourNear, placing points in graph units times the
 * profile's unit. Each recorder test opens a QPainter on the device, draws, and ends the painter
 * before reading what was kept. Cancellation is driven by a predicate that counts its own polls.
 */
#include <QBuffer>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

#include "ResultsFixtures.h"
#include "graphs/GraphPrint.h"
#include "graphs/GraphRenderer.h"
#include "graphs/TimeAxis.h"
#include "ui/Fonts.h"

using namespace graphs;

namespace {

// A paint device that keeps the texts drawn on it, with their place.
class TextRecorder : public QPaintDevice {
  public:
    // One run of text as the recorder keeps it: where it started, what it said and its font
    // family, so a test can find a string and check its place or font.
    struct Text {
        QPointF at;  // baseline start, device pixels
        QString text;
        QString family;
    };
    // The device poses as a page width pixels wide and half again as tall, at dpi dots per inch;
    // metric derives every size from these two values.
    explicit TextRecorder(int width, int dpi) : width_(width), dpi_(dpi) {}
    // Destroying the recorder while a painter is still active aborts the whole run, so each test
    // calls painter.end() before the device goes out of scope.
    ~TextRecorder() override {
        if (paintingActive()) qFatal("still painting");
    }
    // engine_ is mutable so that this const override can hand out the single engine that collects
    // everything drawn.
    QPaintEngine* paintEngine() const override { return &engine_; }
    const QList<Text>& texts() const { return engine_.texts; }
    // The widths of the pens that drew lines, circles and points, in device
    // pixels, in the order drawn.
    const QList<double>& penWidths() const { return engine_.penWidths; }
    // Only the texts, in drawing order, for contains checks and exact list comparisons.
    QStringList strings() const {
        QStringList s;
        for (const Text& t : texts()) s << t.text;
        return s;
    }
    // Returns the first kept text equal to text, or null. The pointer points into the engine's
    // list and stays valid only while nothing more is drawn.
    const Text* find(const QString& text) const {
        for (const Text& t : texts())
            if (t.text == text) return &t;
        return nullptr;
    }

  protected:
    // Example sizes: at 637 pixels and 96 dpi the page is 955 pixels high and 637*254/96/10 = 168
    // mm wide in integer arithmetic. At 4000 pixels and 600 dpi, and at 8000 pixels and 1200 dpi,
    // the width is 169 mm both times, so the two paper resolutions describe the same physical
    // page.
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth:
                return width_;
            case PdmHeight:
                return width_ * 3 / 2;
            case PdmWidthMM:
                return width_ * 254 / dpi_ / 10;
            case PdmHeightMM:
                return width_ * 3 / 2 * 254 / dpi_ / 10;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return dpi_;
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return INT_MAX;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(devicePixelRatioFScale());
        }
        // Any metric not listed above reports 0.
        return 0;
    }

  private:
    class Engine : public QPaintEngine {
      public:
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        // begin and end accept any device and keep nothing, so one engine serves the recorder for
        // its whole life.
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        // Only the pen is tracked. It is refreshed when QPainter marks it dirty, and stroked reads
        // it for each later primitive.
        void updateState(const QPaintEngineState& state) override {
            if (state.state() & QPaintEngine::DirtyPen) pen = state.pen();
        }
        // Pixmaps are ignored: neither a text nor a pen width is recorded for them.
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override { stroked(); }
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override { stroked(); }
        void drawLines(const QLineF*, int) override { stroked(); }
        void drawEllipse(const QRectF&) override { stroked(); }
        void drawPoints(const QPointF*, int) override { stroked(); }
        // Adds one width per call into the engine, not per shape in it, so a drawLines call with
        // five lines adds a single entry. Calls made with Qt::NoPen add nothing.
        void stroked() {
            if (pen.style() != Qt::NoPen) penWidths << pen.widthF();
        }
        // A text drawn in runs (one per script) is kept as one.
        void drawTextItem(const QPointF& p, const QTextItem& item) override {
            // The run's advance in its own font tells where it ends, so the next run can be
            // checked for continuing it.
            const double width = QFontMetricsF(item.font()).horizontalAdvance(item.text());
            // A run joins the previous text when it shares the baseline and the family and starts
            // within 2 pixels of where the previous run ended. For example, a run ending at x
            // 310.4 followed by one starting at 311.0 joins it; one starting at 313 begins a new
            // text. Characters drawn one under another have different baselines and stay separate.
            if (!texts.isEmpty() && texts.last().at.y() == p.y() &&
                texts.last().family == item.font().family() && std::abs(lastEnd - p.x()) < 2) {
                texts.last().text += item.text();
            } else {
                texts.append({p, item.text(), item.font().family()});
            }
            // lastEnd follows the latest run even after a merge, so a third run is measured from
            // the end of the second.
            lastEnd = p.x() + width;
        }
        Type type() const override { return QPaintEngine::User; }
        // Texts in drawing order, with adjacent runs already merged.
        QList<Text> texts;
        QList<double> penWidths;
        QPen pen;
        double lastEnd = 0;
    };
    int width_;
    int dpi_;
    mutable Engine engine_;
};

// Whether a pixel of colour `c` lies within one pixel of (x, y) device pixels.
bool colourNear(const QImage& image, double x, double y, const QColor& c) {
    // Probes the 3×3 block around the pixel that contains (x, y); floor picks that pixel, so x =
    // 20.7 probes columns 19 to 21. Points outside the image never match, and colours must match
    // exactly.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint p(static_cast<int>(std::floor(x)) + dx,
                           static_cast<int>(std::floor(y)) + dy);
            if (image.rect().contains(p) && image.pixelColor(p) == c) return true;
        }
    return false;
}

// The exact fill colours the checks expect for the score range, the red marks, the games bars and
// the month ticks.
const QColor kRange(255, 230, 0);
const QColor kRed(255, 0, 0);
const QColor kGames(0, 200, 255);
const QColor kTick(180, 180, 180);

}  // namespace

class GraphRenderTest : public QObject {
    Q_OBJECT
  private slots:
    // Installing the application fonts must succeed, because the text tests check font families by
    // name.
    void initTestCase() { QVERIFY(ui::fonts::installApplicationFonts()); }
    void average_screenPixels();
    void average_screenTexts();
    void frames_barShares();
    void hits_barStopsAtTheDivisor();
    void analysis_legends_data();
    void analysis_legends();
    void paper_averageHighLowLines();
    void paper_widthsPhysicalAtEveryResolution_data();
    void paper_widthsPhysicalAtEveryResolution();
    void paper_highLowLines_datesAsStored_data();
    void paper_highLowLines_datesAsStored();
    void paper_cancelDuringGrid();
    void paper_cancelledAnalysisDrawsBarsOnly();
    void print_toPdfWriter();

  private:
    // dpi_ and screen_ belong together: renderGraphSheet at 96 dpi draws the 637-pixel sheet that
    // screenProfile(637, 96) describes, so screen_.unit converts graph units to pixels of the
    // rendered image.
    const double dpi_ = 96;
    const GraphProfile screen_ = screenProfile(637, 96);
};

void GraphRenderTest::average_screenPixels() {
    // Two records: three games on 14 May and one on 14 June.
    results::ResultsStore store = storeOf({{2003, 5, 14, {45, 120, 200}}, {2003, 6, 14, {150}}});
    const GraphDrawing d = computeGraph(store, {});
    const QImage image = renderGraphSheet(d, dpi_);
    QCOMPARE(image.size(), QSize(637, 421));
    const double u = screen_.unit;
    const double x = axisX(d.window, screen_, 0, false) * u;
    // Score 50 sits at 115 units, and each point above it lifts the mark 0.4 units. So 200 maps to
    // 115 − 60 = 55 units and 125 maps to 85.
    const auto y = [&](double s) { return (115 - 0.4 * (s - 50)) * u; };
    // The score range, from the 50 line (45 raised) to 200, between grid lines.
    QVERIFY(colourNear(image, x, y(125), kRange));
    // Two pixels below the 50 line the range colour must be absent, so the 45 game does not
    // stretch the range below the axis.
    QVERIFY(!colourNear(image, x, y(45) + 2, kRange));
    // The average dot, the games bar (3 games = 6 units), the high circle.
    QVERIFY(colourNear(image, x, y((45 + 120 + 200) / 3.0), kRed));
    // The games bar must reach 112 units but not 107.5.
    QVERIFY(colourNear(image, x, (115 - 3) * u, kGames));
    QVERIFY(!colourNear(image, x, (115 - 7.5) * u, kGames));
    QVERIFY(colourNear(image, x, y(200), QColor(255, 240, 0)) ||
            colourNear(image, x, y(200), kRed));
    // The tick of June, below the baseline.
    const double june = (20 + (151 - 134) / 2.3) * u;
    QVERIFY(colourNear(image, june, 116 * u, kTick));
    // The moving-average line between the two records, in dark green.
    const double x2 = axisX(d.window, screen_, 31, false) * u;
    // avg1 ≈ 121.67 and avg2 = 515 / 4 = 128.75. The midpoint between the two dots lies on the
    // line only if a straight segment joins them.
    const double avg1 = (45 + 120 + 200) / 3.0;
    const double avg2 = (45 + 120 + 200 + 150) / 4.0;
    QVERIFY(colourNear(image, (x + x2) / 2, (y(avg1) + y(avg2)) / 2, QColor(0, 80, 0)));
    // The title band.
    QCOMPARE(image.pixelColor(QPoint(static_cast<int>(100 * u), static_cast<int>(4.5 * u))),
             QColor(200, 210, 150));
}

void GraphRenderTest::average_screenTexts() {
    // The average of 150 and 151 is 150.50, which the info line shows with two decimals.
    results::ResultsStore store = storeOf({{2003, 5, 14, {150, 151}}});
    TextRecorder device(637, 96);
    QPainter painter(&device);
    // The basis of 30 shows in the title's parentheses, where the default choice gives 50 (see
    // paper_cancelDuringGrid).
    drawGraph(painter, computeGraph(store, {GraphKind::MovingAverage, 30, {}, 0}), screen_);
    painter.end();
    const QStringList texts = device.strings();
    for (const char* t : {"＊＊＊ ボウリングスコア移動平均 ＊＊＊  （30ゲーム）",
                          "2003年5月 14日       移動平均アベレージ 150.50", "アベレージ",
                          "スコア分布", "スコア", "ゲーム数", "300", "50", "2003年", "2004年"})
        QVERIFY2(texts.contains(QString::fromUtf8(t)), t);
    // texts.first() is the first text drawn, the title. It must start 10 units in, within 0.05
    // pixels, and use the family named here.
    const TextRecorder::Text* title = device.find(texts.first());
    QVERIFY(qAbs(title->at.x() - 10 * screen_.unit) < 0.05);
    QCOMPARE(title->family, QStringLiteral("ＭＳ 明朝"));
}

void GraphRenderTest::frames_barShares() {
    results::ResultsStore store(10);
    // The first three counts total 30, so 10 is a third and 5 a sixth: the shares the checks below
    // expect.
    store.appendRecord(counted({2003, 5, 14, {150}}, {10, 5, 15, 3}));
    const GraphDrawing d = computeGraph(store, {GraphKind::FrameContents, 50, {}, 0});
    const QImage image = renderGraphSheet(d, dpi_);
    const double u = screen_.unit;
    const double x = 20 * u;
    // Share 0 sits on the 115 baseline and a full share is 60 units higher: a third lands at 95
    // units and a half at 85.
    const auto y = [&](double share) { return (115 - 60 * share) * u; };
    // Strikes up to a third, spares a sixth more, open frames to 100 %.
    QVERIFY(colourNear(image, x, y(1.0 / 3) + 2, QColor(255, 100, 100)));
    QVERIFY(colourNear(image, x, y(1.0 / 3) - 2, kRange));
    QVERIFY(!colourNear(image, x, y(1.0 / 3) - 2, QColor(255, 100, 100)));
    QVERIFY(colourNear(image, x, y(0.5) - 2, QColor(200, 200, 100)));
    QVERIFY(colourNear(image, x, y(0.95), QColor(200, 200, 100)));
    QVERIFY(colourNear(image, x, y(0.1), QColor(0, 0, 255)));
    // One game in the upper plot.
    QVERIFY(colourNear(image, x, (50 - 0.5) * u, kGames));
    // The ticks stand on both baselines (July).
    const double july = (20 + (181 - 134) / 2.3) * u;
    QVERIFY(colourNear(image, july, 116 * u, kTick));
    QVERIFY(colourNear(image, july, 51 * u, kTick));
}

void GraphRenderTest::hits_barStopsAtTheDivisor() {
    results::ResultsStore store(10);
    // 2 games, 12 hits: a divisor of 20, the bar reaches 60 %.
    store.appendRecord(counted({2003, 5, 14, {150, 160}}, {0, 0, 0, 0, 8, 2, 2}));
    const QImage image =
        renderGraphSheet(computeGraph(store, {GraphKind::HitPositions, 50, {}, 0}), dpi_);
    const double u = screen_.unit;
    const auto y = [&](double share) { return (115 - 60 * share) * u; };
    // y(0.35) is 94 units, y(0.45) is 88 and y(0.55) is 82: one probe inside each band below the
    // 60 % top.
    QVERIFY(colourNear(image, 20 * u, y(0.35), QColor(255, 100, 100)));
    QVERIFY(colourNear(image, 20 * u, y(0.45), kRange));
    QVERIFY(colourNear(image, 20 * u, y(0.55), QColor(200, 200, 100)));
    // At 75 %, 70 units up and above the bar's 60 % top, only the sheet's background colour
    // remains.
    QCOMPARE(image.pixelColor(QPoint(static_cast<int>(20 * u) + 1, static_cast<int>(y(0.75)))),
             QColor(255, 252, 248));
}

// Each row gives the graph kind as an int (1 for frames, 2 for hits), the strings that must all
// appear, and the symbol-font glyphs expected in drawing order.
void GraphRenderTest::analysis_legends_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("symbolGlyphs");
    // The vertical axis label is expected one character at a time, as the recorder yields it for
    // characters on different baselines.
    QTest::newRow("frames") << 1
                            << QStringList{"＊＊＊ 分析グラフ（１） ＊＊＊",
                                           "2003年5月 14日 まで",
                                           "OPN",
                                           "SPL",
                                           "％",
                                           "ゲ",
                                           "｜",
                                           "ム",
                                           "数",
                                           "100",
                                           "40"}
                            << "lk";
    // The hit-positions legend uses no symbol font, so its expected glyph string is empty.
    QTest::newRow("hits") << 2 << QStringList{"＊＊＊ 分析グラフ（２） ＊＊＊",
                                              "(ヒット位置)",
                                              "PKT",
                                              "BRK",
                                              "CNT",
                                              "NHD",
                                              "G/F",
                                              "SPL"}
                          << "";
}

void GraphRenderTest::analysis_legends() {
    QFETCH(int, kind);
    QFETCH(QStringList, texts);
    QFETCH(QString, symbolGlyphs);
    results::ResultsStore store = storeOf({{2003, 5, 14, {150}}});
    TextRecorder device(637, 96);
    QPainter painter(&device);
    drawGraph(painter, computeGraph(store, {GraphKind(kind), 50, {}, 0}), screen_);
    painter.end();
    for (const QString& t : texts) QVERIFY2(device.strings().contains(t), qPrintable(t));
    // The symbol-family texts are joined in drawing order. The comparison therefore checks which
    // symbols appear, their sequence, and that nothing else used that family.
    QString symbols;
    for (const TextRecorder::Text& t : device.texts())
        if (t.family == ui::fonts::kSymbolFamily) symbols += t.text;
    QCOMPARE(symbols, symbolGlyphs);
}

void GraphRenderTest::paper_averageHighLowLines() {
    // 289 is scored on both dates and 95 only on the second, so the high line must carry the
    // earlier date.
    results::ResultsStore store = storeOf({{2003, 5, 14, {289, 100}}, {2003, 6, 1, {289, 95}}});
    const GraphProfile paper = paperProfile(4000);
    // The 4000-pixel paper profile is paired with a 4000-pixel recorder at 600 dpi.
    TextRecorder device(4000, 600);
    QPainter painter(&device);
    QVERIFY(drawGraph(painter, computeGraph(store, {}), paper));
    painter.end();
    const TextRecorder::Text* high = device.find(QStringLiteral("High Game  : 289"));
    QVERIFY(high);
    // Positions are compared exactly, so the texts must sit at precisely 35 and 75 paper units.
    QCOMPARE(high->at.x(), 35 * paper.unit);
    const TextRecorder::Text* date = device.find(QStringLiteral("2003年5月14日"));
    QVERIFY(date);
    QCOMPARE(date->at.x(), 75 * paper.unit);
    QVERIFY(device.find(QStringLiteral("Low Game   : 95")));
    QVERIFY(device.find(QStringLiteral("2003年6月1日")));
    QVERIFY(device.strings().contains(QStringLiteral("ゲーム数")));
}

void GraphRenderTest::paper_widthsPhysicalAtEveryResolution_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("moving average") << int(GraphKind::MovingAverage);
    QTest::newRow("frame contents") << int(GraphKind::FrameContents);
    QTest::newRow("hit positions") << int(GraphKind::HitPositions);
}

// The printed page's lines and its offsets given in printer pixels are
// dots of a 600 dpi page: twice as many device pixels on a page of the same
// size at 1,200 dots per inch.
void GraphRenderTest::paper_widthsPhysicalAtEveryResolution() {
    QFETCH(int, kind);
    const results::ResultsStore store =
        storeOf({{2003, 5, 14, {289, 100}}, {2003, 6, 1, {189, 95}}, {2003, 7, 2, {150, 160}}});
    const GraphDrawing drawing = computeGraph(store, {GraphKind(kind), 50, {}, 0});
    const auto widthsAt = [&drawing](int dpi) {
        // The page width scales with dpi so the physical page stays the same size: 4000 pixels at
        // 600 dpi and 8000 at 1200.
        const int width = 4000 * dpi / 600;
        TextRecorder device(width, dpi);
        QPainter painter(&device);
        drawGraph(painter, drawing, paperProfile(width, dpi));
        painter.end();
        return device.penWidths();
    };
    const QList<double> at600 = widthsAt(600);
    const QList<double> at1200 = widthsAt(1200);
    QVERIFY(!at600.isEmpty());
    // Both runs must give the same count in the same order, so each drawn primitive pairs with its
    // twin, which must be exactly twice as wide.
    QCOMPARE(at1200.size(), at600.size());
    for (qsizetype i = 0; i < at600.size(); ++i)
        QVERIFY2(at1200[i] == 2 * at600[i],
                 qPrintable(QStringLiteral("%1: %2 / %3").arg(i).arg(at600[i]).arg(at1200[i])));
    // The profile offsets are kept in 600 dpi dots, so they are equal between the two profiles
    // rather than doubled.
    const GraphProfile p600 = paperProfile(4000, 600);
    const GraphProfile p1200 = paperProfile(8000, 1200);
    QCOMPARE(p1200.analysisOverhang, p600.analysisOverhang);
    QCOMPARE(p1200.monthNumberTop, p600.monthNumberTop);
    QCOMPARE(p1200.yearLabelTop, p600.yearLabelTop);
}

void GraphRenderTest::paper_highLowLines_datesAsStored_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("printed");
    QTest::newRow("29 February of a common year") << 2003 << 2 << 29 << "2003年2月29日";
    QTest::newRow("31 February") << 2004 << 2 << 31 << "2004年2月31日";
    QTest::newRow("31 April") << 2003 << 4 << 31 << "2003年4月31日";
}

void GraphRenderTest::paper_highLowLines_datesAsStored() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QString, printed);
    // The high 289 and the low 95 both fall on the odd date; the earlier record's 180 is neither.
    results::ResultsStore store = storeOf({{2002, 11, 3, {180}}, {year, month, day, {289, 95}}});
    const GraphProfile paper = paperProfile(4000);
    TextRecorder device(4000, 600);
    QPainter painter(&device);
    QVERIFY(drawGraph(painter, computeGraph(store, {}), paper));
    painter.end();
    QVERIFY(device.find(QStringLiteral("High Game  : 289")));
    QVERIFY(device.find(QStringLiteral("Low Game   : 95")));
    int dates = 0;
    for (const TextRecorder::Text& t : device.texts()) {
        // Dates count only when placed at 75 units, so another text carrying the same string
        // elsewhere is not counted.
        if (t.text == printed && t.at.x() == 75 * paper.unit) ++dates;
    }
    QCOMPARE(dates, 2);  // the high game's line and the low game's
}

void GraphRenderTest::paper_cancelDuringGrid() {
    results::ResultsStore store = storeOf({{2003, 5, 14, {150}}});
    TextRecorder device(4000, 600);
    QPainter painter(&device);
    // Each poll increments the counter. The third poll returns true, which stops drawGraph and
    // makes it return false.
    int polls = 0;
    // Cancelled at the third grid line.
    QVERIFY(!drawGraph(painter, computeGraph(store, {}), paperProfile(4000),
                       [&polls] { return ++polls == 3; }));
    painter.end();
    // Only the title and the info line were drawn before the cancel: no grid labels and no axis
    // texts.
    QCOMPARE(device.strings(), QStringList({"＊＊＊ ボウリングスコア移動平均 ＊＊＊  （50ゲーム）",
                                            "2003年5月 14日       移動平均アベレージ 150.00"}));
}

void GraphRenderTest::paper_cancelledAnalysisDrawsBarsOnly() {
    results::ResultsStore store = storeOf({{2003, 5, 14, {150}}});
    TextRecorder device(4000, 600);
    QPainter painter(&device);
    int polls = 0;
    // Cancelled at the very first poll; even so, the heading below has already been drawn.
    QVERIFY(!drawGraph(painter, computeGraph(store, {GraphKind::HitPositions, 50, {}, 0}),
                       paperProfile(4000), [&polls] { return ++polls == 1; }));
    painter.end();
    QVERIFY(device.strings().contains(QStringLiteral("(ヒット位置)")));
    // Texts that are drawn only after the first poll must be absent.
    QVERIFY(!device.strings().contains(QStringLiteral("Pocket")));
    QVERIFY(!device.strings().contains(QStringLiteral("％")));
}

void GraphRenderTest::print_toPdfWriter() {
    results::ResultsStore store = storeOf({{2003, 5, 14, {150}}});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("g.pdf"));
    {
        QPdfWriter writer(path);
        writer.setResolution(300);
        QCOMPARE(
            PrintGraph(writer, computeGraph(store, {GraphKind::FrameContents, 50, {}, 0})).kind,
            ui::PrintOutcome::Kind::Done);
    }
    QVERIFY(bytesOf(path).startsWith("%PDF"));
    QPdfWriter cancelled(dir.filePath(QStringLiteral("c.pdf")));
    // A predicate that always returns true cancels at the first poll, and PrintGraph reports
    // Cancelled rather than Done.
    QCOMPARE(PrintGraph(cancelled, computeGraph(store, {}), [] { return true; }).kind,
             ui::PrintOutcome::Kind::Cancelled);
}

QTEST_MAIN(GraphRenderTest)
#include "tst_graphrender.moc"
