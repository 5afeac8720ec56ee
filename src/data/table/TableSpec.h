#pragma once

#include <cstddef>
#include <string>

// How one table file is read and checked: whether the reader drops the heading line, the first row that is data,
// how many cells a row must have, and the lines logged for an empty table and for a row that breaks the rule.
//
// Most tables are read whole and parsed from row 1, so their heading line is skipped. A few are read whole and
// parsed from row 0: their first line is data, and a heading line there becomes a record of zeros.
enum class TableRead { Whole, HeaderDropped };

struct CellCount {
    enum class Kind { AtLeast, Exactly, EitherOf };
    Kind kind = Kind::AtLeast;
    std::size_t count = 0;
    std::size_t other = 0;  // the second count of EitherOf

    static constexpr CellCount atLeast(std::size_t n) { return {Kind::AtLeast, n, 0}; }
    static constexpr CellCount exactly(std::size_t n) { return {Kind::Exactly, n, 0}; }
    static constexpr CellCount eitherOf(std::size_t n, std::size_t m) { return {Kind::EitherOf, n, m}; }
    static constexpr CellCount any() { return {Kind::AtLeast, 0, 0}; }

    bool accepts(std::size_t cells) const {
        switch (kind) {
            case Kind::AtLeast:
                return cells >= count;
            case Kind::Exactly:
                return cells == count;
            case Kind::EitherOf:
                return cells == count || cells == other;
        }
        return false;
    }
};

// Which values fill the bad-row line, in its order.
enum class BadRowArgs {
    IndexAndCount,   // row index, cell count
    CountAndNeeded,  // cell count, the number the line names
    IndexAndRows,    // row index, the number of rows of the table
    Count,           // cell count
    Index,           // row index
    NeededAndCount,  // the number the line names, cell count
    CountAndIndex,   // cell count, row index
};

struct TableSpec {
    const char* file;
    TableRead read;
    std::size_t firstRow;
    CellCount cells;
    // Logged when the table has no rows; "%s" in it is filled with emptyArg.
    const char* emptyLine;
    const char* emptyArg;
    const char* badRowLine;  // null: a bad row is skipped without a line
    BadRowArgs badRowArgs;
    int needed;  // the number a bad-row line names (the rule's count)
};
