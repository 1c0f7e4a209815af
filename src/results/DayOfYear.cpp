/*
 * Turns a month and day into the day number of a 365-day year by adding the days of the months
 * before it, so 1 March is 59 + 1 = 60.
 */
#include "results/DayOfYear.h"

#include <array>
#include <cstddef>

namespace results {

int DayOfYear(int month, int day) {
    static constexpr std::array<int, 12> kOffsets{0,   31,  59,  90,  120, 151,
                                                  181, 212, 243, 273, 304, 334};
    if (month < 1 || month > 12) return day;
    return kOffsets[static_cast<std::size_t>(month - 1)] + day;
}

}  // namespace results
