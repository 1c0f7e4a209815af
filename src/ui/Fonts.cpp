#include "ui/Fonts.h"

#include <QFontDatabase>

namespace fonts {

bool installApplicationFonts() {
    static int id = -2;
    if (id == -2) {
        const struct {
            const char16_t* name;
            const char16_t* installed;
        } substitutions[] = {
            {u"ＭＳ 明朝", u"IPAMincho"},     {u"ＭＳ Ｐ明朝", u"IPAPMincho"},
            {u"ＭＳ ゴシック", u"IPAGothic"}, {u"ＭＳ Ｐゴシック", u"IPAPGothic"},
            {u"Arial", u"Liberation Sans"},   {u"Courier New", u"Liberation Mono"},
        };
        for (const auto& s : substitutions) {
            QFont::insertSubstitution(QString::fromUtf16(s.name), QString::fromUtf16(s.installed));
        }
        id = QFontDatabase::addApplicationFont(SymbolFontResource);
    }
    return id >= 0;
}

QFont symbolFont(double pointSize) {
    QFont f(SymbolFamily);
    f.setPointSizeF(pointSize);
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

QFont systemFont(const QString& family, double pointSize) {
    QFont f(family);
    f.setPointSizeF(pointSize);
    return f;
}

}  // namespace fonts
