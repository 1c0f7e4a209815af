/*
 * Checks the score sheet's symbol font, which the tests register once in initTestCase before any
 * slot runs. The checks load it in two ways: straight from its resource bytes as a QRawFont, to
 * test coverage, advances, outlines and line metrics, and through the font database by family, to
 * draw and count dark pixels. Every non-blank letter in kLetters must draw a picture unlike every
 * other. Well-known system family names must resolve to installed families. The shipped file must
 * be exactly what the generator script writes.
 */
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QRawFont>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/Fonts.h"

namespace {

// Every letter the score sheet stores and shows in the symbol font.
struct Letter {
    // Name of the data row built from this letter.
    const char* row;
    char16_t ch;
    // True when the glyph must have an advance but no outline, as with both spaces.
    bool blank;
};

// Table of 40 letters, 38 of them drawn, which feeds both the coverage rows and the all-different
// comparison.
const Letter kLetters[] = {
    {"strike", u'l', false},
    {"spare", u'k', false},
    {"split 4", u'd', false},
    {"split 5", u'e', false},
    {"split 6", u'f', false},
    {"split 7", u'g', false},
    {"split 8", u'h', false},
    {"count 1", u'1', false},
    {"count 2", u'2', false},
    {"count 3", u'3', false},
    {"count 4", u'4', false},
    {"count 5", u'5', false},
    {"count 6", u'6', false},
    {"count 7", u'7', false},
    {"count 8", u'8', false},
    {"count 9", u'9', false},
    {"miss", u'-', false},
    {"gutter", u'G', false},
    {"foul", u'F', false},
    {"pocket", u'P', false},
    {"brooklyn", u'B', false},
    {"centre", u'C', false},
    {"missed left", u'[', false},
    {"missed right", u']', false},
    {"pin not marked", u'`', false},
    {"pin after first ball", u'_', false},
    {"pin after second", u'^', false},
    {"banner m", u'm', false},
    {"banner n", u'n', false},
    {"banner o", u'o', false},
    {"banner p", u'p', false},
    {"banner q", u'q', false},
    {"banner r", u'r', false},
    {"banner s", u's', false},
    {"banner t", u't', false},
    {"banner u", u'u', false},
    {"banner v", u'v', false},
    {"banner w", u'w', false},
    {"space", u' ', true},
    {"ideographic space", u'\u3000', true},
};

// Reads the resource bytes rather than asking the font database, so the checks see the file
// itself. An unreadable resource gives an invalid QRawFont, which the letter test catches with
// isValid.
QRawFont rawSymbolFont(double pixelSize) {
    QFile file(ui::fonts::kSymbolFontResource);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QRawFont(file.readAll(), pixelSize);
}

// The text drawn in the symbol font, black on white, tightly sized.
QImage render(const QString& text, double pointSize) {
    const QFont font = ui::fonts::symbolFont(pointSize);
    const QFontMetrics fm(font);
    // Four pixels of margin on each side keep edge strokes inside the image. An advance of 20 and
    // a height of 17 give a 28 by 25 image.
    QImage image(fm.horizontalAdvance(text) + 8, fm.height() + 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPoint(4, 4 + fm.ascent()), text);
    return image;
}

// Counts pixels darker than mid-grey (gray below 128), so anti-aliased fringes of light grey are
// left out.
int inkPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) ++n;
        }
    }
    return n;
}

}  // namespace

class FontsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void symbolFamily_isKnown();
    void letter_isCoveredAndDrawn_data();
    void letter_isCoveredAndDrawn();
    void glyph_paintsInk_data();
    void glyph_paintsInk();
    void pictures_areAllDifferent();
    void lineMetrics_centreTheDigits();
    void systemName_resolvesToInstalledFont_data();
    void systemName_resolvesToInstalledFont();
    void generator_reproducesShippedFont();
};

void FontsTest::initTestCase() {
    // The symbolFont calls in every later slot look the family up by name, so registration must
    // succeed here first.
    QVERIFY(ui::fonts::installApplicationFonts());
}

void FontsTest::symbolFamily_isKnown() {
    QVERIFY(QFontDatabase::families().contains(ui::fonts::kSymbolFamily));
    // QFontInfo reports the family actually matched, so a silent fallback to another font would
    // fail here.
    QCOMPARE(QFontInfo(ui::fonts::symbolFont(14.25)).family(), ui::fonts::kSymbolFamily);
    // A second call neither fails nor registers the font again.
    QVERIFY(ui::fonts::installApplicationFonts());
    // A second registration would list the family twice in the database.
    QCOMPARE(QFontDatabase::families().count(ui::fonts::kSymbolFamily), 1);
}

void FontsTest::letter_isCoveredAndDrawn_data() {
    QTest::addColumn<QChar>("ch");
    QTest::addColumn<bool>("blank");
    for (const Letter& l : kLetters) QTest::newRow(l.row) << QChar(l.ch) << l.blank;
}

void FontsTest::letter_isCoveredAndDrawn() {
    QFETCH(QChar, ch);
    QFETCH(bool, blank);
    const QRawFont raw = rawSymbolFont(24);
    QVERIFY(raw.isValid());
    QCOMPARE(raw.familyName(), ui::fonts::kSymbolFamily);
    QVERIFY(raw.supportsCharacter(ch));
    const QList<quint32> glyphs = raw.glyphIndexesForString(QString(ch));
    // One character must map to exactly one glyph index.
    QCOMPARE(glyphs.size(), 1);
    QVERIFY(glyphs.first() != 0);  // not .notdef
    // Blank letters also need a positive advance, so spaces still take up width on the sheet.
    QVERIFY(raw.advancesForGlyphIndexes(glyphs).first().x() > 0);
    QCOMPARE(raw.pathForGlyph(glyphs.first()).isEmpty(), blank);
}

void FontsTest::glyph_paintsInk_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("pointSize");
    QTest::newRow("strike in a throw cell") << "l" << 14.25;
    QTest::newRow("spare in a throw cell") << "k" << 14.25;
    QTest::newRow("split at banner size") << "d" << 36.0;
    QTest::newRow("split at the smallest size") << "h" << 10.0;
    QTest::newRow("pocket in a hit cell") << "P" << 12.0;
    QTest::newRow("missed left in a hit cell") << "[" << 12.0;
    QTest::newRow("pin state in the dialog") << "`" << 11.25;
    QTest::newRow("title line") << "vnr  stu rnw" << 14.25;
    QTest::newRow("splash") << "ppqonm" << 36.0;
}

void FontsTest::glyph_paintsInk() {
    QFETCH(QString, text);
    QFETCH(double, pointSize);
    const QImage image = render(text, pointSize);
    const int ink = inkPixels(image);
    // At least five dark pixels per character are required; for "ppqonm" that means more than 24.
    QVERIFY2(ink > 4 * text.size(), qPrintable(QString::number(ink)));
    // Ink, not a filled box: plenty of the line stays white.
    QVERIFY(ink < image.width() * image.height() / 2);
}

// Renders each non-blank letter at 12 points and compares its pixels with every earlier picture. A
// failure names the two letters that look alike.
void FontsTest::pictures_areAllDifferent() {
    QList<QImage> images;
    QStringList letters;
    for (const Letter& l : kLetters) {
        if (l.blank) continue;
        const QString text(QChar(l.ch));
        const QImage image = render(text, 12);
        for (qsizetype i = 0; i < images.size(); ++i) {
            QVERIFY2(images[i] != image, qPrintable(letters[i] + " looks like " + text));
        }
        images << image;
        letters << text;
    }
}

void FontsTest::lineMetrics_centreTheDigits() {
    const QRawFont raw = rawSymbolFont(100);
    // At pixel size 100 the metrics read as hundredths of a line: 85 + 15 = 100 with no leading,
    // so half a line is 50 from the top, which is 85 - 50 = 35 above the baseline.
    QCOMPARE(raw.ascent(), 85.0);
    QCOMPARE(raw.descent(), 15.0);
    QCOMPARE(raw.leading(), 0.0);
    // Digits stand on the baseline at cap height 70, so the middle of a line
    // (35 above the baseline) is the middle of the digits and of the pictures.
    const QRectF five =
        raw.pathForGlyph(raw.glyphIndexesForString(QStringLiteral("5")).first()).boundingRect();
    // Path y grows downward from the baseline, so the top of the 5 sits at -70 and its bottom at
    // 0, within a pixel.
    QVERIFY(qAbs(five.top() + 70) <= 1);
    QVERIFY(qAbs(five.bottom()) <= 1);
    const QRectF ring =
        raw.pathForGlyph(raw.glyphIndexesForString(QStringLiteral("d")).first()).boundingRect();
    // The split ring must centre at -35, the same middle as the digits.
    QVERIFY(qAbs(ring.center().y() + 35) <= 1);
}

void FontsTest::systemName_resolvesToInstalledFont_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("installed");
    QTest::newRow("mincho") << QStringLiteral("ＭＳ 明朝") << "IPAMincho";
    QTest::newRow("proportional mincho") << QStringLiteral("ＭＳ Ｐ明朝") << "IPAPMincho";
    QTest::newRow("gothic") << QStringLiteral("ＭＳ ゴシック") << "IPAGothic";
    QTest::newRow("proportional gothic") << QStringLiteral("ＭＳ Ｐゴシック") << "IPAPGothic";
    QTest::newRow("arial") << "Arial"
                           << "Liberation Sans";
    QTest::newRow("courier new") << "Courier New"
                                 << "Liberation Mono";
}

void FontsTest::systemName_resolvesToInstalledFont() {
    QFETCH(QString, name);
    QFETCH(QString, installed);
    // The name given to systemFont must come back as the mapped installed family.
    QCOMPARE(QFontInfo(ui::fonts::systemFont(name, 12)).family(), installed);
    // Asked for by the installed family, it is the same font.
    QCOMPARE(QFontInfo(ui::fonts::systemFont(ui::fonts::installedFamily(name), 12)).family(),
             installed);
    // installedFamily leaves a name that is already installed unchanged.
    QCOMPARE(ui::fonts::installedFamily(installed), installed);
}

void FontsTest::generator_reproducesShippedFont() {
    // The shipped font is the generator's output, byte for byte; regenerate
    // it with scripts/make_font.py after changing a picture.
    const QString python = QStringLiteral("/usr/bin/python3");
    const QString script =
        QDir::cleanPath(QStringLiteral(LANETALLY_FIXTURES "/../../scripts/make_font.py"));
    // Any nonzero result, including a python3 that cannot be started, skips the test rather than
    // failing it.
    if (QProcess::execute(python, {QStringLiteral("-c"), QStringLiteral("import fontTools")}) !=
        0) {
        QSKIP("fontTools is not installed for /usr/bin/python3 (python3-fonttools)");
    }
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("Lanetly.ttf"));
    QProcess generator;
    generator.start(python, {QStringLiteral("-B"), script, out});  // -B: no __pycache__
    QVERIFY(generator.waitForFinished(60000));
    QVERIFY2(generator.exitCode() == 0, generator.readAllStandardError().constData());
    QFile generated(out);
    QFile shipped(ui::fonts::kSymbolFontResource);
    QVERIFY(generated.open(QIODevice::ReadOnly));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    // Compares the whole files, so any byte the generator changes fails the test.
    QVERIFY(generated.readAll() == shipped.readAll());
}

QTEST_MAIN(FontsTest)
#include "tst_fonts.moc"
