#include "ui/Fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <array>

namespace ui {

namespace fonts {

namespace {

// The system font of each role but the symbol font, and the installed font
// that stands in for it, in the roles' order.
struct Face {
    Role role;
    const char16_t* family;
    const char16_t* installed;
};

constexpr std::array<Face, 6> kFaces{{
    {Role::Serif, u"ＭＳ 明朝", u"IPAMincho"},
    {Role::ProportionalSerif, u"ＭＳ Ｐ明朝", u"IPAPMincho"},
    {Role::Sans, u"ＭＳ ゴシック", u"IPAGothic"},
    {Role::ProportionalSans, u"ＭＳ Ｐゴシック", u"IPAPGothic"},
    {Role::Latin, u"Arial", u"Liberation Sans"},
    {Role::Fixed, u"Courier New", u"Liberation Mono"},
}};

constexpr bool inRoleOrder() {
    for (size_t i = 0; i < kFaces.size(); ++i)
        if (kFaces[i].role != Role(i)) return false;
    // The face count must equal Role::Symbol's value, so Symbol is the last role and its text can
    // sit at index kFaces.size() of families().
    return kFaces.size() == static_cast<size_t>(Role::Symbol);
}
static_assert(inRoleOrder(), "every role but the symbol font has its face, in the roles' order");

// The families as text, made once.
const std::array<QString, kFaces.size() + 1>& families() {
    // A function-local static, built on the first call and reused after it.
    static const std::array<QString, kFaces.size() + 1> names = [] {
        std::array<QString, kFaces.size() + 1> made;
        for (size_t i = 0; i < kFaces.size(); ++i) made[i] = QString::fromUtf16(kFaces[i].family);
        made[kFaces.size()] = kSymbolFamily;
        return made;
    }();
    return names;
}

}  // namespace

const QString& family(Role role) {
    return families()[static_cast<size_t>(role)];
}

bool installApplicationFonts() {
    // -2 marks "not tried yet". addApplicationFont gives -1 on failure, so a failed load is not
    // retried and every later call gives the same answer.
    static int id = -2;
    if (id == -2) {
        for (const Face& f : kFaces) {
            QFont::insertSubstitution(QString::fromUtf16(f.family),
                                      QString::fromUtf16(f.installed));
        }
        id = QFontDatabase::addApplicationFont(kSymbolFontResource);
    }
    return id >= 0;
}

QFont symbolFont(double pointSize) {
    QFont f(kSymbolFamily);
    f.setPointSizeF(pointSize);
    // NoFontMerging keeps glyphs missing from the symbol font from being drawn from another font.
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

QString installedFamily(const QString& family) {
    for (const Face& f : kFaces) {
        if (family == QStringView(f.family)) {
            // Only names listed in kFaces are mapped, and the installed list is compared without
            // regard to case; any other name comes back unchanged.
            if (QFontDatabase::families().contains(family, Qt::CaseInsensitive)) return family;
            return QString::fromUtf16(f.installed);
        }
    }
    return family;
}

QFont systemFont(const QString& family, double pointSize) {
    QFont f(family);
    f.setPointSizeF(pointSize);
    return f;
}

QFont font(Role role, double pointSize) {
    return role == Role::Symbol ? symbolFont(pointSize) : systemFont(family(role), pointSize);
}

QFont pixelFont(Role role, int pixels) {
    QFont f(role == Role::Symbol ? kSymbolFamily : installedFamily(family(role)));
    f.setPixelSize(pixels);
    return f;
}

}  // namespace fonts

}  // namespace ui
