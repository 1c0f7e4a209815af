/*
 * Spreads a sheet's games over one to three pages, counting the memo's slots as games on the last
 * page. firstGameOf adds up the games of the earlier pages.
 */
#include "print/Pagination.h"

#include <cstddef>

namespace print {

int Pagination::firstGameOf(int page) const {
    int first = 1;
    // Only the three game pages are summed, so a page past them starts after the last game.
    for (int p = 1; p < page && p <= 3; ++p) first += gamesOnPage[std::size_t(p - 1)];
    return first;
}

Pagination paginate(int games, int memoSlots, int onePageLimit, int twoPageLimit) {
    Pagination p;
    const int g = games < 0 ? 0 : games;
    const int m = memoSlots;
    // With limits 13 and 25 and 5 memo slots, 7 games fit one page. 15 games take two: (15+5+1)/2
    // = 10 on the first page and 5 on the second.
    if (g < onePageLimit - m) {
        p.pageCount = 1;
        p.gamesOnPage = {g, 0, 0};
    } else if (g < twoPageLimit - m) {
        const int first = (g + m + 1) / 2;
        p.pageCount = 2;
        p.gamesOnPage = {first, g - first, 0};
    } else {
        // Games plus memo slots are shared evenly, and the earlier pages take the remainder. 22
        // games + 5 slots = 27 gives 9, 9 and 4.
        const int t = g + m;
        const int q = t / 3;
        const int r = t % 3;
        p.pageCount = 3;
        if (r == 0) {
            p.gamesOnPage = {q, q, g - 2 * q};
        } else if (r == 1) {
            p.gamesOnPage = {q + 1, q, g - 2 * q - 1};
        } else {
            p.gamesOnPage = {q + 1, q + 1, g - 2 * q - 2};
        }
    }
    return p;
}

}  // namespace print
