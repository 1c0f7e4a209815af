#pragma once

#include <QColor>
#include <array>
#include <cstddef>

namespace ui {

// Where a page is drawn: a window's picture (which the clipboard and the
// bitmap file take too) or a printed page.
enum class Medium { Screen, Paper };

// A colour of a page on each medium.
struct Ink {
    QRgb screen;
    QRgb paper;

    QColor on(Medium medium) const { return QColor(medium == Medium::Paper ? paper : screen); }
};

// The colours the pages share.
namespace inks {
inline constexpr QRgb kBlack = qRgb(0, 0, 0);
inline constexpr Ink kText{kBlack, kBlack};
// A page's title: the sheet's logo, the graphs' and the leave page's titles.
inline constexpr Ink kTitle{qRgb(0, 0, 200), qRgb(0, 0, 200)};
// The line beside or under a title: the graphs' period and averages, what
// the leave page analysed and its figures' parts.
inline constexpr Ink kSubtitle{qRgb(0, 80, 0), qRgb(0, 80, 0)};
// The band behind a title or a table's header.
inline constexpr Ink kTitleBand{qRgb(200, 210, 150), qRgb(200, 210, 150)};
}  // namespace inks

// A page's palette: the ink of each of its colour roles (an enumeration
// numbered from 0 to N - 1), listed in the roles' order; a palette made
// constexpr is checked with static_assert(palette.inRoleOrder()).
template <typename Role, std::size_t N>
class Palette {
  public:
    struct Entry {
        Role role;
        Ink ink;
    };

    constexpr explicit Palette(const std::array<Entry, N>& entries) : entries_(entries) {}

    // Every role listed once, in order.
    constexpr bool inRoleOrder() const {
        for (std::size_t i = 0; i < N; ++i)
            if (entries_[i].role != static_cast<Role>(i)) return false;
        return true;
    }

    constexpr const Ink& ink(Role role) const {
        return entries_[static_cast<std::size_t>(role)].ink;
    }
    QColor colour(Role role, Medium medium) const { return ink(role).on(medium); }

  private:
    std::array<Entry, N> entries_;
};

}  // namespace ui
