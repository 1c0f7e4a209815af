#pragma once

#include <array>

namespace print {

// How the games of a sheet are spread over one to three pages. The memo takes
// the room of `memoSlots` games on the last page.
struct Pagination {
    int pageCount = 1;  // the pages that carry games
    std::array<int, 3> gamesOnPage{};

    // A memo longer than the room under the statistics goes on over further
    // pages after the last page of games: `memoLinesOnLastGamePage` lines
    // under the statistics (-1: all of them), then `memoLinesPerPage` on each
    // of the `memoPages` pages that follow.
    int memoPages = 0;
    int memoLinesOnLastGamePage = -1;
    int memoLinesPerPage = 0;

    // Every page, the memo's further pages included.
    int totalPages() const { return pageCount + memoPages; }

    // The number of the first game on page `page` (1-based).
    int firstGameOf(int page) const;
};

inline constexpr int kMemoSlots = 5;

// `onePageLimit` and `twoPageLimit`: a sheet of fewer games (memo slots
// included) fits one page, or two (13 and 25 on the screen, 14 and 26 on the
// printer).
Pagination paginate(int games, int memoSlots, int onePageLimit, int twoPageLimit);

}  // namespace print
