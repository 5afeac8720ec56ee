#pragma once

#include <string>
#include <vector>

// Splits the text of a data table into rows and fields. The tables are tab-separated and unquoted: lines end at
// each line feed, fields at each tab, carriage returns stay in the text, a trailing empty field or line is dropped
// (the character split of StringUtil), and the text ends at its first zero byte.
class CSVReader {
public:
    using Table = std::vector<std::vector<std::string>>;

    static Table dataTo2DArray(const void* data, int length);
    // Without the first skipRows lines (empty ones included); a skipRows below 0 or past the end gives no rows.
    static Table dataTo2DArray(const void* data, int length, int skipRows);
};
