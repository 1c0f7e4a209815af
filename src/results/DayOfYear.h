#pragma once

namespace results {

// The day number of a month and day in a year of 365 days (no leap day):
// 1 January is 1, 29 February and 1 March are both 60, 31 December is 365.
// A month outside 1..12 counts from the start of the year (the day itself).
int DayOfYear(int month, int day);

}  // namespace results
