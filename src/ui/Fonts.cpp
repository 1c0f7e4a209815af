#include "ui/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace ui {

namespace fonts {

namespace {

const struct {
    const char16_t* name;
    const char16_t* installed;
} kSubstitutions[] = {
    {u"ＭＳ 明朝", u"IPAMincho"},     {u"ＭＳ Ｐ明朝", u"IPAPMincho"},
    {u"ＭＳ ゴシック", u"IPAGothic"}, {u"ＭＳ Ｐゴシック", u"IPAPGothic"},
    {u"Arial", u"Liberation Sans"},   {u"Courier New", u"Liberation Mono"},
};

}  // namespace

bool installApplicationFonts() {
    static int id = -2;
    if (id == -2) {
        for (const auto& s : kSubstitutions) {
            QFont::insertSubstitution(QString::fromUtf16(s.name), QString::fromUtf16(s.installed));
        }
        id = QFontDatabase::addApplicationFont(kSymbolFontResource);
    }
    return id >= 0;
}

QFont symbolFont(double pointSize) {
    QFont f(kSymbolFamily);
    f.setPointSizeF(pointSize);
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

QString installedFamily(const QString& family) {
    for (const auto& s : kSubstitutions) {
        if (family == QStringView(s.name)) {
            if (QFontDatabase::families().contains(family, Qt::CaseInsensitive)) return family;
            return QString::fromUtf16(s.installed);
        }
    }
    return family;
}

QFont systemFont(const QString& family, double pointSize) {
    QFont f(family);
    f.setPointSizeF(pointSize);
    return f;
}

}  // namespace fonts

}  // namespace ui
