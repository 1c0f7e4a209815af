#pragma once

#include <array>

// How the games of a sheet are spread over one to three pages. The memo takes
// the room of `memoSlots` games on the last page.
struct Pagination {
    int pageCount = 1;
    std::array<int, 3> gamesOnPage{};

    // The number of the first game on page `page` (1-based).
    int firstGameOf(int page) const;
};

inline constexpr int kMemoSlots = 5;

// `onePageLimit` and `twoPageLimit`: a sheet of fewer games (memo slots
// included) fits one page, or two (13 and 25 on the screen, 14 and 26 on the
// printer).
Pagination paginate(int games, int memoSlots, int onePageLimit, int twoPageLimit);
