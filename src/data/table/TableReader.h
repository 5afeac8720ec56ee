#pragma once

#include <functional>
#include <optional>

#include "app/util/CSVReader.h"
#include "data/table/TableRow.h"
#include "data/table/TableSpec.h"

// The one table-to-records walk every manager shares. A table with no rows logs its empty line and leaves the
// records as they were (false). Otherwise the records are cleared first, so a reload also drops rows a boss mode
// added, and each data row that passes the cell rule is handed to the manager in file order; a row that breaks it
// is logged and skipped, the rows after it still load (true).
class TableReader {
public:
    using Rows = CSVReader::Table;
    using OnRow = std::function<void(const TableRow& row, int index)>;

    // The table through the packed table archive; no rows for a missing file.
    static Rows read(const TableSpec& spec);
    static bool convert(const Rows& rows, const TableSpec& spec, const std::function<void()>& clear,
                        const OnRow& onRow);
    static void logEmpty(const TableSpec& spec);
    static void logBadRow(const TableSpec& spec, int index, std::size_t cells, std::size_t rows);
};
