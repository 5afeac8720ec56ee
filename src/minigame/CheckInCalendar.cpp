/*
 * Computes the check-in month grid and each weekday's reward from plain numbers, keeping no state.
 * cells takes its size from rowCount, and columns index one weekday table.
 */
#include "minigame/CheckInCalendar.h"

#include <algorithm>
#include <array>

namespace {

struct Weekday {
    int currencyType;
    const char* icon;
};

// The position in the table is the column. A missing row would still compile, leaving a null icon
// that getDayFileByIndex must not append.
constexpr std::array<Weekday, CheckInCalendar::kColumns> kWeekdays{{
    {0, "t19.png"},
    {1, "t8.png"},
    {3, "t18.png"},
    {13, "t21.png"},
    {10, "t10.png"},
    {11, "t17.png"},
    {12, "t_exp.png"},
}};

bool isColumn(int column) { return column >= 0 && column < CheckInCalendar::kColumns; }

}  // namespace

int CheckInCalendar::rowCount(int firstDayOfWeek, int dayCount) {
    const int cellsNeeded = firstDayOfWeek - 1 + dayCount;
    // Rounds up: a month of 31 days starting on weekday 4 needs 34 cells, and (34 + 6) / 7 gives 5
    // rows.
    const int rows = cellsNeeded <= 0 ? 0 : (cellsNeeded + kColumns - 1) / kColumns;
    return std::clamp(rows, 0, kMaxRows);
}

std::vector<CheckInCalendar::Cell> CheckInCalendar::cells(int firstCellNumber, int firstDayOfWeek, int dayCount) {
    std::vector<Cell> grid;
    const int rows = rowCount(firstDayOfWeek, dayCount);
    int day = firstCellNumber;
    bool started = false, monthEnded = false;
    int column = 0;
    for (int n = 0; n < rows * kColumns; ++n) {
        bool inMonth = false;
        if (!started) {
            // monthEnded stops a second month from starting: with first weekday 7 and 30 days, the
            // last row reaches column 6 again and must show 6, not 1.
            if (!monthEnded && column == firstDayOfWeek - 1) {
                day = 1;
                inMonth = true;
            }
        } else if (day > dayCount) {
            monthEnded = true;
            day = 1;
        } else {
            inMonth = true;
        }
        started = inMonth;
        grid.push_back({day, inMonth});
        ++day;
        column = (column + 1) % kColumns;
    }
    return grid;
}

// With first weekday 3 and date 10, 11 % 7 gives column 4.
int CheckInCalendar::todayWeekday(int firstDayOfWeek, int nowDate) { return (firstDayOfWeek + nowDate - 2) % kColumns; }

int CheckInCalendar::getCurrencyType(int column) {
    return isColumn(column) ? kWeekdays[static_cast<std::size_t>(column)].currencyType : -1;
}

std::string CheckInCalendar::getDayFileByIndex(int column) {
    std::string file(kIconFolder);
    if (isColumn(column)) file.append(kWeekdays[static_cast<std::size_t>(column)].icon);
    return file;
}
