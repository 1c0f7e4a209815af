#include "app/gui/DesktopIdentity.h"

#include <QApplication>
#include <QIconEngine>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QStyle>
#include <QStyleOption>
#include <array>
#include <optional>

namespace app {

namespace desktop {

namespace {
const QString kAppId = QStringLiteral(LANETALLY_APP_ID);

constexpr std::array<int, 6> kIconSizes{16, 32, 48, 64, 128, 256};

// The icon built into the program, one PNG a size, each read when a pixmap
// near its size is first asked for: a window that never shows its icon (on
// Wayland the compositor takes the desktop entry's, offscreen nothing does)
// costs no image read at start-up. It answers as an icon of the six PNGs
// added file by file does: the smallest size at least as large as asked
// (the largest when none is), scaled down to fit, and the other modes made
// from the normal one by the style.
class BuiltInIconEngine : public QIconEngine {
  public:
    QIconEngine* clone() const override { return new BuiltInIconEngine(*this); }
    QString key() const override { return QStringLiteral("LanetallyBuiltInIcon"); }
    bool isNull() override { return false; }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        QList<QSize> sizes;
        if (mode != QIcon::Normal || state != QIcon::Off) return sizes;
        for (int s : kIconSizes) sizes << QSize(s, s);
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        return fitted(entrySize(bestEntry(size)), size);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const std::size_t entry = bestEntry(size);
        QPixmap pm = loaded(entry);
        if (pm.isNull()) return pm;
        const QSize actual = fitted(pm.size(), size);
        if (pm.size() != actual)
            pm = pm.scaled(actual, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (mode != QIcon::Normal) {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, pm, &option);
            if (!generated.isNull()) pm = generated;
        }
        return pm;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const QPaintDevice* device = painter->device();
        const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

  private:
    static QSize entrySize(std::size_t entry) {
        return QSize(kIconSizes[entry], kIconSizes[entry]);
    }

    // The size shown: the entry's, scaled down to fit the size asked for.
    static QSize fitted(QSize actual, const QSize& size) {
        if (!actual.isNull() && (actual.width() > size.width() || actual.height() > size.height()))
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    // Of the sizes in turn: the smaller of the best so far and the next when
    // both are at least the area asked for, else the larger.
    static std::size_t bestEntry(const QSize& size) {
        const auto area = [](const QSize& s) { return s.width() * s.height(); };
        const int wanted = area(size);
        std::size_t best = 0;
        for (std::size_t i = 1; i < kIconSizes.size(); ++i) {
            const int a = area(entrySize(i));
            const int b = area(entrySize(best));
            const int chosen = std::min(a, b) >= wanted ? std::min(a, b) : std::max(a, b);
            if (chosen == a) best = i;
        }
        return best;
    }

    QPixmap loaded(std::size_t entry) {
        std::optional<QPixmap>& pm = pixmaps_[entry];
        if (!pm) {
            pm = QPixmap(QStringLiteral(":/icons/hicolor/%1x%1/apps/%2.png")
                             .arg(kIconSizes[entry])
                             .arg(kAppId));
        }
        return *pm;
    }

    std::array<std::optional<QPixmap>, kIconSizes.size()> pixmaps_;
};

}  // namespace

QIcon builtInIcon() {
    return QIcon(new BuiltInIconEngine);
}

void identifyApplication() {
    QGuiApplication::setDesktopFileName(kAppId);
    QApplication::setWindowIcon(QIcon::fromTheme(kAppId, builtInIcon()));
}

}  // namespace desktop

}  // namespace app
