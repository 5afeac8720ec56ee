#pragma once

#include <string>
#include <vector>

// The month grid of the daily check-in, laid out from the server's status: seven columns from Sunday (column 0) to
// Saturday, the month's days from the column of its first day, the cells before day 1 counting up from the number
// the status gives for the first cell, and the cells after the month's end counting from 1 again. Each weekday
// column pays one kind of reward, which its header icon shows.
class CheckInCalendar {
public:
    static constexpr int kColumns = 7;
    // No month needs more rows than this; a status that asks for more gets no more.
    static constexpr int kMaxRows = 6;
    static constexpr const char* kIconFolder = "ccb/ccbResources/stat/";

    struct Cell {
        int day = 0;
        bool inMonth = false;
    };

    // ceil((firstDayOfWeek - 1 + dayCount) / 7), at most kMaxRows and at least 0.
    static int rowCount(int firstDayOfWeek, int dayCount);
    // Every cell of the grid, row by row; firstDayOfWeek counts from 1 (Sunday).
    static std::vector<Cell> cells(int firstCellNumber, int firstDayOfWeek, int dayCount);
    // (firstDayOfWeek + nowDate - 2) mod 7: today's column.
    static int todayWeekday(int firstDayOfWeek, int nowDate);
    // The currency type a weekday column pays (0 an item); -1 for any other index.
    static int getCurrencyType(int column);
    // The header icon of a weekday column; the folder alone for any other index.
    static std::string getDayFileByIndex(int column);
};
